#pragma once

#include "roster_record.h"

#include <string>
#include <vector>

// Re-derives every fact the roster must show from the finished records, so a
// change to the generator cannot quietly break one of them.
class RosterSelfCheck
{
public:
    static std::vector<std::string> violations(const std::vector<RosterRecord> &records);

private:
    explicit RosterSelfCheck(const std::vector<RosterRecord> &records)
        : m_records(records)
    { }

    void expect(bool holds, const std::string &fact);
    void checkIdNumbers();
    void checkTicketNumbers();
    void checkNames();
    void checkScoreTexts();
    void checkBlocks();

    const std::vector<RosterRecord> &m_records;
    std::vector<std::string> m_violations;
};
