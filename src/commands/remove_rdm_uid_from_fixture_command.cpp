#include "commands/remove_rdm_uid_from_fixture_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/programming/fixture.h"

#include <QCoreApplication>

RemoveRdmUidFromFixtureCommand::RemoveRdmUidFromFixtureCommand(std::uint32_t fixtureId, std::uint64_t uid,
                                                               QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("RemoveRdmUidFromFixtureCommand", "Remove RDM UID from Fixture"),
                     parent)
    , m_fixtureId(fixtureId)
    , m_uid(uid)
{
}

bool RemoveRdmUidFromFixtureCommand::isValid() const
{
    const auto fixture = Archive::findCommittedObject<Fixture>(m_fixtureId);
    return fixture && fixture->hasRdmUid(m_uid);
}

void RemoveRdmUidFromFixtureCommand::doRedo()
{
    const auto fixture = Archive::editObject<Fixture>(m_fixtureId);
    if (!fixture)
        return;
    fixture->removeRdmUid(m_uid);
    UsageTracker::removeFixtureRdmUid(m_uid);
}

void RemoveRdmUidFromFixtureCommand::doUndo()
{
    const auto fixture = Archive::editObject<Fixture>(m_fixtureId);
    if (!fixture)
        return;
    fixture->addRdmUid(m_uid);
    UsageTracker::setFixtureRdmUid(m_uid, m_fixtureId);
}
