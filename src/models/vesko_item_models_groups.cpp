#include "models/vesko_item_models_groups.h"

#include "archive/array_change.h"
#include "model/core/group.h"
#include "models/user_named_rows.h"

namespace VeskoItemModels {

Groups::Groups(QObject* parent)
    : ArchiveObjectModel(parent)
{
}

Groups::~Groups() = default;

void Groups::reload()
{
    UserNamedRows::load<Group>(*this);
}

void Groups::onGroupArrayChanged(const Archive::ArrayChange<Group>& changes)
{
    UserNamedRows::follow(*this, changes);
}

} // namespace VeskoItemModels
