#include "helpers/download_and_apply_overrides/vrod_override_database_storage.h"

#include "appengine/services/undo_framework.h"
#include "archive/access.h"
#include "archive/archive_error.h"
#include "commands/apply_rdm_uid_overrides_command.h"
#include "model/programming/fixture_overrides.h"

#include <memory>

VrodOverrideDatabaseStorage::VrodOverrideDatabaseStorage(UndoFramework& undo, const CommandServices& commands)
    : m_undo(undo), m_commands(commands)
{
}

VrodOverrideDatabaseStorage::~VrodOverrideDatabaseStorage() = default;

bool VrodOverrideDatabaseStorage::apply()
{
    m_pushed = false;
    Archive::ConstObjectPtr<FixtureOverrides> overrides;
    try {
        overrides = Archive::get(FixtureOverrides::_getArrayId(), FixtureOverrides::OverridesObjectId, databaseId());
    } catch (const Archive::archive_exception&) {
        // No such object: nothing recorded on the controller.
        return true;
    }
    if (!overrides)
        return true;
    auto command = std::make_unique<ApplyRdmUidOverridesCommand>(m_commands, *overrides);
    // An empty command is refused and dropped here.
    m_pushed = m_undo.push(command);
    return true;
}
