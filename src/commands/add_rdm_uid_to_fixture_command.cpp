/*
 * Writes a UID into a fixture and into the usage tracker's index in one step, and takes it out of
 * both on undo. isValid asks the index first and then the committed fixture, so a UID known to
 * either is refused.
 */
#include "commands/add_rdm_uid_to_fixture_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/programming/fixture.h"

#include <QCoreApplication>

AddRdmUidToFixtureCommand::AddRdmUidToFixtureCommand(std::uint32_t fixtureId, std::uint64_t uid, QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("AddRdmUidToFixtureCommand", "Add RDM UID to Fixture"), parent)
    , m_fixtureId(fixtureId)
    , m_uid(uid)
{
}

bool AddRdmUidToFixtureCommand::isValid() const
{
    if (UsageTracker::getFixtureByRdmUid(m_uid) != UsageRecords::NoId)
        return false;
    const auto fixture = Archive::findCommittedObject<Fixture>(m_fixtureId);
    return fixture && !fixture->hasRdmUid(m_uid);
}

void AddRdmUidToFixtureCommand::doRedo()
{
    const auto fixture = Archive::editObject<Fixture>(m_fixtureId);
    // Without the fixture the index stays untouched too, or it would name a fixture that does not
    // carry the UID.
    if (!fixture)
        return;
    fixture->addRdmUid(m_uid);
    UsageTracker::setFixtureRdmUid(m_uid, m_fixtureId);
}

void AddRdmUidToFixtureCommand::doUndo()
{
    const auto fixture = Archive::editObject<Fixture>(m_fixtureId);
    if (!fixture)
        return;
    fixture->removeRdmUid(m_uid);
    UsageTracker::removeFixtureRdmUid(m_uid);
}
