/*
 * Passes the runtime's space model through under theme role names and keeps a QmlSpace wrapper per
 * space id. The constructor fixes the source and fills the map from its rows; later lookups read
 * that map and create nothing.
 */
#include "touch/v1/qml_space_object_model.h"

#include "touch/space_object_model.h"
#include "touch/touch_space.h"
#include "touch/v1/qml_conversions.h"
#include "touch/v1/qml_space.h"

namespace Touch::V1 {

QmlSpaceObjectModel::QmlSpaceObjectModel(Touch::SpaceObjectModel* source, QObject* parent)
    : QIdentityProxyModel(parent)
    , m_source(source)
{
    // Calls the base version by name, since this class's own setSourceModel ignores its argument
    // and would leave the proxy without a source.
    QIdentityProxyModel::setSourceModel(m_source);
    const int rows = m_source ? m_source->rowCount() : 0;
    for (int row = 0; row < rows; ++row) {
        std::shared_ptr<Touch::Space> space = m_source->spaceAt(row);
        // Empty rows are skipped, and of several rows with the same id the first one gets the
        // wrapper.
        if (!space || m_spaces.count(space->getSpaceId()) != 0)
            continue;
        // The id and the four pointers are taken before the space is moved into the wrapper,
        // because the moved-from shared_ptr is null.
        const SpaceId spaceId = space->getSpaceId();
        auto* master = &space->getIntensityMaster();
        auto* intensity = &space->getIntensityOverride();
        auto* colour = &space->getColourOverride();
        auto* colourTemperature = &space->getColourTemperatureOverride();
        m_spaces.emplace(spaceId, std::unique_ptr<QmlSpace>(keepProgramOwnership(new QmlSpace(
                                      std::move(space), master, intensity, colour, colourTemperature, nullptr))));
    }
}

QmlSpaceObjectModel::~QmlSpaceObjectModel() = default;

QHash<int, QByteArray> QmlSpaceObjectModel::roleNames() const
{
    QHash<int, QByteArray> names = QIdentityProxyModel::roleNames();
    names.insert(SpaceIdRole, "spaceId");
    names.insert(UserNumberRole, "userNumber");
    names.insert(SortNumberRole, "sortNumber");
    names.insert(NameRole, "name");
    names.insert(ChildSpacesRole, "childSpaces");
    names.insert(SceneIdsRole, "sceneIds");
    names.insert(ColourRole, "colour");
    names.insert(SceneRecallAvailableRole, "sceneRecallAvailable");
    names.insert(IntensityMasterAvailableRole, "intensityMasterAvailable");
    names.insert(IntensityOverrideAvailableRole, "intensityOverrideAvailable");
    names.insert(ColourTemperatureOverrideAvailableRole, "colourTemperatureOverrideAvailable");
    names.insert(ColourOverrideAvailableRole, "colourOverrideAvailable");
    return names;
}

// Ignores the call, as the wrappers were made from the constructor's source and would not match
// another one.
void QmlSpaceObjectModel::setSourceModel(QAbstractItemModel*)
{
}

QVariant QmlSpaceObjectModel::getSpaceObject(uint spaceId) const
{
    QmlSpace* space = spaceObject(spaceId);
    // A missing space gives an empty QVariant and not one that holds a null pointer.
    return space ? QVariant::fromValue(space) : QVariant();
}

QmlSpace* QmlSpaceObjectModel::spaceObject(SpaceId spaceId) const
{
    const auto found = m_spaces.find(spaceId);
    return found == m_spaces.end() ? nullptr : found->second.get();
}

} // namespace Touch::V1
