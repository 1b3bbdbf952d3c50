/*
 * Decides row by row from the kind role: two kinds depend on a GUI feature, any other value
 * passes. The constructor watches both features, and a change notice only invalidates the filter,
 * which makes Qt ask filterAcceptsRow again.
 */
#include "widgets/scene/scene_library_proxy_model.h"

#include "model/core/gui_feature_ids.h"
#include "model/programming/scene.h"

SceneLibraryProxyModel::SceneLibraryProxyModel(GuiFeaturesManager& features, QObject* parent)
    : QSortFilterProxyModel(parent), GuiFeatureListener(features)
{
    watchFeature(GuiFeatureIds::DynamicScene, true);
    watchFeature(GuiFeatureIds::TimelineScene, true);
}

void SceneLibraryProxyModel::onWatchedFeaturesChanged()
{
    invalidateFilter();
}

bool SceneLibraryProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // sourceRow counts in the source model, so the index must come from there and not from the
    // proxy.
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    // A row without a kind reads as a static scene.
    const auto kind = std::uint8_t(index.data(KindRole).toUInt());
    if (kind == Scene::Dynamic)
        return !isFeatureDisabled(GuiFeatureIds::DynamicScene);
    if (kind == Scene::Timeline)
        return !isFeatureDisabled(GuiFeatureIds::TimelineScene);
    return true;
}
