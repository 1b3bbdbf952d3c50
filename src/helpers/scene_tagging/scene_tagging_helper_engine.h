#pragma once

// The state of one run of the scene-tagging helper: the scenes' tags and
// which scenes are chosen for tagging, the scene list (narrowed to the space
// the application's selection points at), and the tag sets and tags
// offered.

#include "helpers/scene_tagging/scene_tagging_services.h"

#include <QObject>

#include <memory>

class SceneTaggingModel;
namespace Tagging {
class DisplayDataCache;
class TagSetModel;
} // namespace Tagging

class SceneTaggingHelperEngine : public QObject
{
    Q_OBJECT

public:
    // The context is the array the helper was opened from: 48 scenes, 45
    // spaces, -1 neither.
    SceneTaggingHelperEngine(int context, const SceneTaggingServices& services, QObject* parent = nullptr);
    ~SceneTaggingHelperEngine() override;

    // Some scene to tag and some tag to give it.
    bool isAvailable() const;
    bool hasScenes() const;

    const SceneTaggingServices& services() const { return m_services; }
    Tagging::DisplayDataCache& cache() const { return *m_cache; }
    SceneTaggingModel& model() const { return *m_model; }
    Tagging::TagSetModel& tagSets() const { return *m_tagSets; }

private:
    std::int64_t startingSpace(int context) const;
    void onScenesChanged(const QModelIndex& first, const QModelIndex& last);

    SceneTaggingServices m_services;
    std::unique_ptr<Tagging::DisplayDataCache> m_cache;
    std::unique_ptr<SceneTaggingModel> m_model;
    std::unique_ptr<Tagging::TagSetModel> m_tagSets;
};
