#include "helpers/download_and_apply_overrides/vrod_override_database_storage.h"

#include "appengine/services/undo_framework.h"
#include "archive/access.h"
#include "archive/archive_error.h"
#include "archive/typed_access.h"
#include "commands/apply_rdm_uid_overrides_command.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_overrides.h"

#include <QCoreApplication>

#include <memory>

VrodOverrideDatabaseStorage::VrodOverrideDatabaseStorage(UndoFramework& undo, const CommandServices& commands)
    : m_undo(undo), m_commands(commands)
{
}

VrodOverrideDatabaseStorage::~VrodOverrideDatabaseStorage() = default;

namespace {

QString uidText(std::uint64_t uid)
{
    return QStringLiteral("%1:%2")
        .arg(uint((uid >> 32) & 0xFFFFu), 4, 16, QLatin1Char('0'))
        .arg(uint(uid & 0xFFFFFFFFu), 8, 16, QLatin1Char('0'))
        .toUpper();
}

QString heldLine(std::uint32_t fixtureId, const FixtureOverrides::Entry& entry)
{
    QString fixture;
    try {
        // The open project's fixture, not the downloaded database's.
        if (const auto found = Archive::findCommittedObject<Fixture>(fixtureId, Archive::getCurrentDatabase())) {
            fixture = found->getUserName();
            // Fixtures of one type share their name; the number tells them apart.
            if (found->getUserNumber() != 0)
                fixture = QCoreApplication::translate("VrodOverrideDatabaseStorage", "%1 (number %2)")
                              .arg(fixture)
                              .arg(found->getUserNumber());
        }
    } catch (const Archive::archive_exception&) {
    }
    if (fixture.isEmpty())
        fixture = QCoreApplication::translate("VrodOverrideDatabaseStorage", "Fixture %1 (not in this project)")
                      .arg(fixtureId);
    QStringList uids;
    for (const std::uint64_t uid : entry.rdmUids)
        uids << uidText(uid);
    return QCoreApplication::translate("VrodOverrideDatabaseStorage", "%1: RDM UIDs %2")
        .arg(fixture, uids.isEmpty() ? QCoreApplication::translate("VrodOverrideDatabaseStorage", "none")
                                     : uids.join(QStringLiteral(", ")));
}

} // namespace

bool VrodOverrideDatabaseStorage::apply()
{
    m_pushed = false;
    m_held.clear();
    Archive::ConstObjectPtr<FixtureOverrides> overrides;
    try {
        overrides = Archive::get(FixtureOverrides::_getArrayId(), FixtureOverrides::OverridesObjectId, databaseId());
    } catch (const Archive::archive_exception&) {
        // No such object: nothing recorded on the controller.
        return true;
    }
    if (!overrides)
        return true;
    for (const auto& [fixtureId, entry] : overrides->getEntries())
        m_held << heldLine(fixtureId, entry);
    if (m_listOnly)
        return true;
    auto command = std::make_unique<ApplyRdmUidOverridesCommand>(m_commands, *overrides);
    // An empty command is refused and dropped here.
    m_pushed = m_undo.push(command);
    return true;
}
