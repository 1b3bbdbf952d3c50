/*
 * Fills and updates the rows of an archive object list with fixture models, leaving row keeping to
 * the base class. Both the full reload and the incremental update use the same name function, so a
 * row reads the same whichever path produced it.
 */
#include "models/fixture_model_model.h"

#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "fixture_library/fixture_library_roles.h"
#include "model/programming/fixture_model.h"

namespace {

QString fixtureModelRowName(const FixtureModel& model)
{
    // The name as stored, without the legacy suffix of the display name.
    return model.getSpec().name;
}

} // namespace

FixtureModelModel::FixtureModelModel(QObject* parent)
    : ArchiveObjectModel(parent)
{
}

FixtureModelModel::~FixtureModelModel() = default;

QVariant FixtureModelModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role == KeyRole) {
        // Read afresh: the key is not kept in the row.
        const auto id = index.data(ObjectIdRole).toUInt();
        // The object may be gone while its row still stands; the role then gives an invalid
        // variant.
        const auto model = Archive::findObject<FixtureModel>(Archive::ObjectId(id), 0);
        return model ? QVariant::fromValue(model->getSpec().key) : QVariant();
    }
    return ArchiveObjectModel::data(index, role);
}

void FixtureModelModel::reload()
{
    resetFrom<FixtureModel>(FixtureModel::_getArrayId(), 0, fixtureModelRowName);
}

void FixtureModelModel::onFixtureModelArrayChanged(const Archive::ArrayChange<FixtureModel>& changes)
{
    // The predicate accepts each modified pair without comparing names, because a changed key
    // matters to readers of KeyRole although the row's text stays the same.
    applyArrayChange(changes, fixtureModelRowName, [](const FixtureModel&, const FixtureModel&) { return true; });
}
