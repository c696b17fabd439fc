#pragma once

#include "random_source.h"

#include <string>
#include <vector>

struct ExamGroup {
    std::string code; // ticket digits 1-5
    std::vector<std::string> tickets; // ascending
};

// Seats the candidates: each of two room series (ticket digit 6) takes its
// groups in ascending code order and fills its rooms seat by seat, so a group
// may span rooms and a room may hold several groups.
class ExamSeating
{
public:
    static std::vector<ExamGroup> build(RandomSource &random);

private:
    struct Series {
        char digit;
        int groupCount;
        int fixedGroupSize; // the series' one smallest or largest group
        int fullRooms;
        std::vector<int> partialRooms;
    };

    static std::vector<std::string> groupCodes(RandomSource &random, int count);
    static std::vector<int> groupSizes(RandomSource &random, const Series &series, int total);
    static void seat(RandomSource &random, const Series &series, std::vector<ExamGroup *> groups);
};
