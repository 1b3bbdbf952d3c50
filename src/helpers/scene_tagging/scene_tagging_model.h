#pragma once

// The scenes the scene-tagging helper lists: narrowed to one space (or all),
// without the Off scenes, in the order of their spaces, kinds and numbers,
// with the tagging roles on top. A scene row repaints when its selection for
// tagging changes, and every row when the tag under the mouse changes, so
// that the scenes carrying it light up.

#include "models/scene_model.h"

#include <QObject>

#include <cstdint>
#include <memory>

class QAbstractItemModel;
class SceneFilterModel;
class SpaceChildSortModel;
class TaggingProxyModel;
namespace Tagging {
class DisplayDataCache;
} // namespace Tagging

class SceneTaggingModel : public QObject
{
    Q_OBJECT

public:
    // The scene rows' own roles, which the tagging rows keep.
    static constexpr int IdRole = SceneModel::ObjectIdRole;
    static constexpr int ArrayRole = SceneModel::ArrayIdRole;

    SceneTaggingModel(Tagging::DisplayDataCache& cache, QAbstractItemModel* scenes, QObject* parent = nullptr);
    ~SceneTaggingModel() override;

    // -1 for every space.
    void setSpace(std::int64_t spaceId);
    std::int64_t space() const { return m_space; }
    // The list the scene view shows.
    TaggingProxyModel* listModel() const { return m_list.get(); }

signals:
    void spaceChanged(std::int64_t spaceId);

private:
    void repaintAll();
    void repaintScene(std::int32_t sceneId);

    Tagging::DisplayDataCache& m_cache;
    std::int64_t m_space = -1;
    std::unique_ptr<SceneFilterModel> m_filter;
    std::unique_ptr<SpaceChildSortModel> m_sort;
    std::unique_ptr<TaggingProxyModel> m_list;
};
