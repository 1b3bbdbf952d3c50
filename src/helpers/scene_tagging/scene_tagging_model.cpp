/*
 * Chains three proxies over the scene source: a filter by space, a sort by space order, Off kind
 * and number, and on top the tagging roles read from the cache. Views see the last of them. The
 * cache's signals come back as repaints of one row or of the whole list, because a change there
 * does not pass through the scene source.
 */
#include "helpers/scene_tagging/scene_tagging_model.h"

#include "models/scene_filter_model.h"
#include "models/space_child_sort_model.h"
#include "models/tagging_display_data_cache.h"
#include "models/tagging_proxy_model.h"

SceneTaggingModel::SceneTaggingModel(Tagging::DisplayDataCache& cache, QAbstractItemModel* scenes, QObject* parent)
    : QObject(parent)
    , m_cache(cache)
    , m_filter(std::make_unique<SceneFilterModel>())
    , m_sort(std::make_unique<SpaceChildSortModel>())
    , m_list(std::make_unique<TaggingProxyModel>(&cache, ArrayRole, IdRole))
{
    // Matches the initial m_space of -1, so that setSpace(-1) may return early without touching
    // the filter.
    m_filter->setFilterKey(-1);
    // The Off scenes are not tagged.
    m_filter->setIncludeOffScene(false);
    m_filter->setSourceModel(scenes);
    m_sort->setFirstSortRole(SceneModel::SpaceOrderRole);
    m_sort->setSecondSortRole(SceneModel::OffSceneRole);
    m_sort->setThirdSortRole(SceneModel::UserNumberRole);
    m_sort->setDynamicSortFilter(true);
    m_sort->setSourceModel(m_filter.get());
    // A sort proxy keeps its source's order until sort() is called; the dynamic setting then keeps
    // new and changed rows in place.
    m_sort->sort(0, Qt::AscendingOrder);
    m_list->setSourceModel(m_sort.get());
    connect(&m_cache, &Tagging::DisplayDataCache::hoveredTagChanged, this, &SceneTaggingModel::repaintAll);
    connect(&m_cache, &Tagging::DisplayDataCache::objectSelectionChanged, this,
            [this](std::int32_t sceneId) { repaintScene(sceneId); });
}

// The proxies go before the cache and the source they watch.
SceneTaggingModel::~SceneTaggingModel()
{
    m_list.reset();
    m_sort.reset();
    m_filter.reset();
}

void SceneTaggingModel::setSpace(std::int64_t spaceId)
{
    if (spaceId == m_space)
        return;
    m_space = spaceId;
    m_filter->setFilterKey(int(spaceId));
    emit spaceChanged(spaceId);
}

void SceneTaggingModel::repaintAll()
{
    // An empty list has no last row to name, so nothing is announced.
    const int rows = m_list->rowCount();
    if (rows > 0)
        m_list->notifyRangeChanged(m_list->index(0, 0), m_list->index(rows - 1, 0));
}

void SceneTaggingModel::repaintScene(std::int32_t sceneId)
{
    // The row is searched for each time, as filtering and sorting move it. A scene the filter
    // leaves out matches no row, and nothing happens.
    for (int row = 0; row < m_list->rowCount(); ++row) {
        const QModelIndex index = m_list->index(row, 0);
        if (index.data(IdRole).toInt() == sceneId) {
            m_list->notifyIndexChanged(index);
            return;
        }
    }
}
