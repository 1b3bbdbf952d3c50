#pragma once

// What every save fault test asks of one run of its path with call N made to
// fail, and what it counts over all of them: the path reports a success or a
// failure it recovered from, the file is the old or the new one (the new one
// when it said it succeeded), and nothing is left beside it.

#include <QStringList>

#include <set>
#include <string>
#include <utility>

namespace SaveFault {

class FailingCallTally
{
public:
    // `claim` names the path in a message ("the save", "Save as New").
    explicit FailingCallTally(std::string claim)
        : m_claim(std::move(claim))
    {
    }

    // `found` is "old", "new" or "other" for the file the run left.
    void check(long at, int result, const std::string& call, const std::string& found, const QStringList& leftovers);

    int failed() const { return m_failed; }
    // The kinds of call the path went on after, space-separated.
    std::string toleratedKinds() const;

private:
    std::string m_claim;
    int m_failed = 0;
    std::set<std::string> m_tolerated;
};

} // namespace SaveFault
