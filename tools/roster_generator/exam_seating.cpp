#include "exam_seating.h"

#include "apportion.h"
#include "roster_figures.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <stdexcept>

namespace {

using roster_figures::kFullRoomSeats;
constexpr int kMinGroupSize = roster_figures::kSmallestBlock;
constexpr int kMaxGroupSize = roster_figures::kLargestBlock;

std::string twoDigits(int value)
{
    return std::string {char('0' + value / 10), char('0' + value % 10)};
}

int seatCount(int fullRooms, const std::vector<int> &partialRooms)
{
    return fullRooms * kFullRoomSeats + std::accumulate(partialRooms.begin(), partialRooms.end(), 0);
}

} // namespace

std::vector<ExamGroup> ExamSeating::build(RandomSource &random)
{
    // 42 full rooms and five partial ones seat all 1345 candidates.
    const Series first {'1', 26, kMaxGroupSize, 25, {9, 18, 26}};
    const Series second {'2', 18, kMinGroupSize, 17, {10, 22}};

    std::vector<ExamGroup> groups;
    for (std::string &code : groupCodes(random, first.groupCount + second.groupCount))
        groups.push_back({std::move(code), {}});

    std::vector<ExamGroup *> shuffled;
    for (ExamGroup &group : groups)
        shuffled.push_back(&group);
    random.shuffle(shuffled);
    const auto split = shuffled.begin() + first.groupCount;
    seat(random, first, {shuffled.begin(), split});
    seat(random, second, {split, shuffled.end()});
    return groups;
}

std::vector<std::string> ExamSeating::groupCodes(RandomSource &random, int count)
{
    std::set<int> codes;
    while (static_cast<int>(codes.size()) < count)
        codes.insert(random.between(10101, 29899));
    std::vector<std::string> texts;
    for (const int code : codes)
        texts.push_back(std::to_string(code));
    return texts;
}

std::vector<int> ExamSeating::groupSizes(RandomSource &random, const Series &series, int total)
{
    // Every other group gets at least one more than the minimum and one less
    // than the maximum, so the fixed group stays the series' extreme.
    const int otherCount = series.groupCount - 1;
    const int floorSize = kMinGroupSize + 1;
    std::vector<std::int64_t> weights;
    for (int i = 0; i < otherCount; ++i) {
        // One draw per statement: the order of evaluating operands is unspecified.
        const int base = random.between(0, 9);
        const int spread = random.between(0, 9);
        const int scale = random.between(0, 3);
        weights.push_back(2 + base + spread * scale);
    }
    std::vector<int> sizes = apportion(total - series.fixedGroupSize - otherCount * floorSize, weights);
    for (int &size : sizes) {
        size += floorSize;
        if (size >= kMaxGroupSize)
            throw std::logic_error("group size out of range");
    }
    sizes.push_back(series.fixedGroupSize);
    random.shuffle(sizes);
    return sizes;
}

void ExamSeating::seat(RandomSource &random, const Series &series, std::vector<ExamGroup *> groups)
{
    std::vector<int> roomSeats(series.fullRooms, kFullRoomSeats);
    roomSeats.insert(roomSeats.end(), series.partialRooms.begin(), series.partialRooms.end());
    random.shuffle(roomSeats);

    const std::vector<int> sizes = groupSizes(random, series, seatCount(series.fullRooms, series.partialRooms));
    std::sort(groups.begin(), groups.end(), [](const ExamGroup *a, const ExamGroup *b) { return a->code < b->code; });

    std::size_t room = 0;
    int seat = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (int member = 0; member < sizes[g]; ++member) {
            if (seat == roomSeats.at(room)) {
                ++room;
                seat = 0;
            }
            ++seat;
            groups[g]->tickets.push_back(groups[g]->code + series.digit + twoDigits(static_cast<int>(room) + 1)
                                         + twoDigits(seat));
        }
    }
    if (room + 1 != roomSeats.size() || seat != roomSeats.back())
        throw std::logic_error("groups and rooms of one series do not add up");
}
