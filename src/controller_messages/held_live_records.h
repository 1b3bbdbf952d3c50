#pragma once

// The universes a desktop holds at one controller through live-output
// records, pass by pass: every record sent in a pass is noted; at the pass's
// end each universe held before and not sent again (renumbered, deleted,
// moved to another supply, no longer selected) gets its release, its last
// record with the mask emptied. The releases come after the pass's own
// records, so that the controller holds the new universe before it lets the
// old one go and never runs short of the desktop in between. A universe is
// named as the controller tells them apart (`LiveOutputOverrides::universeKey`),
// so that only what was held is released, and only once.

#include <QByteArray>

#include <cstddef>
#include <map>
#include <set>
#include <vector>

class HeldLiveRecords
{
public:
    // A record sent in the current pass: held while its mask overrides a
    // channel, let go by one that overrides none. Records of another size
    // are no live-output records and are ignored.
    void sent(const QByteArray& record);
    // Ends the pass: the releases of the universes held before and not sent
    // in it, in the order of their keys; they are held no more.
    std::vector<QByteArray> endPass();
    // The releases of every universe held; none is held afterwards.
    std::vector<QByteArray> releaseAll();
    // Forgets what is held without releasing it (the controller let go of
    // everything itself, told the end of live output).
    void clear();
    std::size_t heldCount() const { return m_held.size(); }
    bool holds(const QByteArray& record) const;

    // The record with no channel overridden: the release of its universe.
    static QByteArray releaseOf(const QByteArray& record);

private:
    static QByteArray keyOf(const QByteArray& record);

    std::map<QByteArray, QByteArray> m_held;
    std::set<QByteArray> m_sentInPass;
};
