#pragma once

// The scenes a touch station recalls, as a list model for the theme in the
// order they were added, each with its space and the state the controller
// reports. Activating a scene goes out through sceneActivated.

// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "model/stations/touch_enumerations.h"
#endif
#include "touch/scene_property_lookup.h"
#include "touch/touch_ids.h"
// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "touch/touch_project_data.h"
#endif

#include <QAbstractListModel>

#include <map>
#include <vector>

namespace Touch {

class SceneObjectModel : public QAbstractListModel, public ScenePropertyLookup
{
    Q_OBJECT

public:
    enum Role : int {
        SceneIdRole = Qt::UserRole + 1,
        UserNumberRole,
        NameRole,
        SpaceIdRole,
        StateRole,
    };

    explicit SceneObjectModel(QObject* parent = nullptr);
    ~SceneObjectModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A scene already listed is not added again.
    void addScene(SceneId sceneId, const ProjectData::Scene& record, SpaceId spaceId);
    void clear();
    // Every scene back to inactive until the controller reports again.
    void resetRemote();
    void activateScene(SceneId sceneId);
    void setSceneState(SceneId sceneId, SceneState state);
    SceneState sceneState(SceneId sceneId) const;

    SpaceId sceneSpaceId(SceneId sceneId) const override;
    QString sceneName(SceneId sceneId) const override;

signals:
    void sceneActivated(Touch::SceneId sceneId);

private:
    struct Row
    {
        SceneId id = NoId;
        ProjectData::Scene record;
        SpaceId spaceId = NoId;
        SceneState state = SceneState::Inactive;
    };

    const Row* find(SceneId sceneId) const;

    std::vector<Row> m_rows;
    std::map<SceneId, int> m_byId;
};

} // namespace Touch
