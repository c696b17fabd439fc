#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace search {

struct Candidate {
    QString name;
    QString scoreText;
};

// What a query gives: the candidate, or none; and whether the search could
// not be run at all (the sealed roster's derivation found no memory).
struct QueryResult {
    std::optional<Candidate> candidate;
    bool couldNotRun = false;
};

// The built-in roster as the query window holds it, and the query against it.
class CandidateLookup
{
public:
    CandidateLookup();
    ~CandidateLookup();

    // The roster fill: run once, while the window loads.
    void load();
    QueryResult find(const QString &idText, const QString &ticketText) const;
    // Whether a query takes long enough to show the user a wait cursor.
    static bool takesTime();

private:
    struct Roster;
    std::unique_ptr<Roster> roster_;
};

} // namespace search
