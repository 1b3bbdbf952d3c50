#pragma once

// A scene on a touch panel: its identity, the state the controller last
// reported and the user's request to recall it. The request leaves as the
// activated signal; the scene model turns it into a call on the controller.

// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "model/stations/touch_enumerations.h"
#include "touch/touch_project_data.h"
#endif
#include "touch/touch_ids.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace Touch {

class Scene : public QObject
{
    Q_OBJECT

public:
    Scene(SceneId sceneId, const ProjectData::Scene& record, SpaceId spaceId, QObject* parent = nullptr);
    ~Scene() override;

    SceneId getId() const { return m_id; }
    std::uint32_t getNumber() const { return m_number; }
    const QString& getName() const { return m_name; }
    SceneState getState() const { return m_state; }
    SpaceId getSpaceId() const { return m_spaceId; }

    void setState(Touch::SceneState state);

    // Every call is a request, whatever the state shows. Themes call it
    // through the scene's QML object.
    void activate();

signals:
    void activated();
    void stateChanged(Touch::SceneState state);

private:
    SceneId m_id;
    std::uint32_t m_number;
    QString m_name;
    SceneState m_state = SceneState::Inactive;
    SpaceId m_spaceId;
};

} // namespace Touch
