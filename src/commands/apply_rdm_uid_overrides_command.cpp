/*
 * Settles at construction which recorded UIDs each fixture gains, then has redo add and undo
 * remove that fixed list. The constructor filters the entries by fixture and their UIDs by use,
 * and stores the result in m_uids. Both directions change the fixture and the usage tracker's
 * index together, so that the two agree.
 */
#include "commands/apply_rdm_uid_overrides_command.h"

#include "appengine/usage_tracker/record_lookup.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/project_arrays.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_overrides.h"

#include <QCoreApplication>

#include <set>

namespace {

constexpr std::uint32_t OverrideIncarnationMask = 0xFF000000u;
constexpr std::uint32_t OverrideNoFixture = 0xFFFFFFFFu;

} // namespace

ApplyRdmUidOverridesCommand::ApplyRdmUidOverridesCommand(const CommandServices& services,
                                                         const FixtureOverrides& overrides, QUndoCommand* parent)
    : VeskoUndoCommand(QCoreApplication::translate("ApplyRdmUidOverridesCommand", "Apply RDM UID Overrides"),
                       services, parent)
{
    // One number bounds both the fixture ids accepted and the UIDs read per entry.
    const std::size_t capacity = UsageTracker::Lookup::arrayBits(ProjectArrays::Fixture).size();
    std::set<std::uint64_t> taken;
    for (const auto& [fixtureId, entry] : overrides.getEntries()) {
        if (fixtureId >= capacity || entry.fixtureRevision == -1)
            continue;
        const auto fixture = Archive::findObject<Fixture>(fixtureId);
        // With the mask, sequence number 0x05000012 matches a recorded revision of 0x05000300,
        // since both have 0x05 on top, while 0x06000012 does not.
        if (!fixture
            || (fixture.getSequenceNumber() & OverrideIncarnationMask)
                   != (std::uint32_t(entry.fixtureRevision) & OverrideIncarnationMask))
            continue;
        std::vector<std::uint64_t> added;
        const std::size_t bound = std::min(entry.rdmUids.size(), capacity);
        for (std::size_t i = 0; i < bound; ++i) {
            const std::uint64_t uid = entry.rdmUids[i];
            // The index knows nothing of UIDs chosen in this loop, so the set catches those: when
            // two entries list the same free UID, the one visited first gets it.
            if (UsageTracker::getFixtureByRdmUid(uid) != OverrideNoFixture || !taken.insert(uid).second)
                continue;
            added.push_back(uid);
        }
        // Fixtures that gain nothing stay out of the map, because isValid takes a non-empty map to
        // mean there is work.
        if (!added.empty())
            m_uids.emplace(fixtureId, std::move(added));
    }
}

void ApplyRdmUidOverridesCommand::doRedo()
{
    for (const auto& [fixtureId, uids] : m_uids) {
        const auto fixture = Archive::editObject<Fixture>(fixtureId);
        if (!fixture)
            continue;
        for (std::uint64_t uid : uids) {
            fixture->addRdmUid(uid);
            UsageTracker::setFixtureRdmUid(uid, fixtureId);
        }
    }
}

void ApplyRdmUidOverridesCommand::doUndo()
{
    for (const auto& [fixtureId, uids] : m_uids) {
        const auto fixture = Archive::editObject<Fixture>(fixtureId);
        if (!fixture)
            continue;
        for (std::uint64_t uid : uids) {
            fixture->removeRdmUid(uid);
            UsageTracker::removeFixtureRdmUid(uid);
        }
    }
}
