#pragma once

// The scenes a touch station recalls, as a list model for the theme in the
// order they were added. Each row is a Touch::Scene holding the state the
// controller reports; a scene's activation goes out through sceneActivated.
// Themes read it through Touch::V1::QmlSceneObjectModel, which names the roles.

// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "model/stations/touch_enumerations.h"
#include "touch/touch_project_data.h"
#endif
#include "touch/scene_property_lookup.h"
#include "touch/touch_ids.h"

#include <QAbstractListModel>

#include <map>
#include <memory>
#include <vector>

namespace Touch {

class Scene;

class SceneObjectModel : public QAbstractListModel, public ScenePropertyLookup
{
    Q_OBJECT

public:
    enum Role : int {
        SceneRole = Qt::UserRole + 1,
        NameRole,
        NumberRole,
        SpaceIdRole,
    };

    struct Entry
    {
        SceneId sceneId = NoId;
        ProjectData::Scene record;
        SpaceId spaceId = NoId;
    };

    explicit SceneObjectModel(QObject* parent = nullptr);
    ~SceneObjectModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // One reset; an id listed twice gives two rows, and lookups find the first.
    void setScenes(const std::vector<Entry>& entries);
    // Appended as a row; an id already listed keeps its first row for lookups.
    void addScene(SceneId sceneId, const ProjectData::Scene& record, SpaceId spaceId);
    void clear();
    // Every scene back to inactive until the controller reports again.
    void resetSceneStates();
    // The same request as the scene's own activation; unknown ids are ignored.
    void activateScene(SceneId sceneId);
    // The controller's report; unknown ids are ignored.
    void setSceneState(Touch::SceneId sceneId, Touch::SceneState state);
    SceneState sceneState(SceneId sceneId) const;
    Scene* getScene(SceneId sceneId) const;
    // The scene of a row, shared; null outside the rows.
    std::shared_ptr<Scene> sceneAt(int row) const;

    SpaceId getSceneSpaceId(SceneId sceneId) const override;
    QString getSceneName(SceneId sceneId) const override;

signals:
    void sceneActivated(Touch::SceneId sceneId);

private:
    void append(SceneId sceneId, const ProjectData::Scene& record, SpaceId spaceId);

    std::vector<std::shared_ptr<Scene>> m_scenes;
    std::map<SceneId, int> m_rowOfScene;
};

} // namespace Touch
