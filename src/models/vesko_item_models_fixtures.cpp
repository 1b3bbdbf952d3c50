#include "models/vesko_item_models_fixtures.h"

#include "archive/array_change.h"
#include "model/programming/fixture.h"
#include "models/user_named_rows.h"

namespace VeskoItemModels {

Fixtures::Fixtures(QObject* parent)
    : ArchiveObjectModel(parent)
{
}

Fixtures::~Fixtures() = default;

void Fixtures::reload()
{
    UserNamedRows::load<Fixture>(*this);
}

void Fixtures::onFixtureArrayChanged(const Archive::ArrayChange<Fixture>& changes)
{
    UserNamedRows::follow(*this, changes);
}

void Fixtures::refreshInstanceRole()
{
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {InstanceRole});
}

} // namespace VeskoItemModels
