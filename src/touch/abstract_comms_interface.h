#pragma once

// The controller link of a touch runtime: what the panel asks of the
// controller (operations) and what the controller reports back (signals).
// The real link talks to a controller; the desktop simulation and the tests
// give their own.

// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "model/stations/touch_enumerations.h"
#endif
#include "touch/touch_ids.h"

#include <QColor>
#include <QObject>

namespace Touch {

class AbstractCommsInterface : public QObject
{
    Q_OBJECT

public:
    explicit AbstractCommsInterface(QObject* parent = nullptr);
    ~AbstractCommsInterface() override;

    virtual void requestState() = 0;
    virtual void activateScene(SceneId sceneId) = 0;
    // Whether panels offer the intensity slider (published to themes as "showIntensitySlider").
    virtual bool showIntensitySlider() const = 0;
    virtual void setGroupIntensityOverride(GroupId groupId, double intensity) = 0;
    virtual void setGroupColourOverride(GroupId groupId, double intensity, const QColor& colour) = 0;
    virtual void setGroupColourTemperatureOverride(GroupId groupId, double intensity, double temperature) = 0;
    virtual void setSpaceIntensityMaster(SpaceId spaceId, double level) = 0;
    virtual void setSpaceIntensityOverride(SpaceId spaceId, double intensity) = 0;
    virtual void setSpaceColourOverride(SpaceId spaceId, double intensity, const QColor& colour) = 0;
    virtual void setSpaceColourTemperatureOverride(SpaceId spaceId, double intensity, double temperature) = 0;
    virtual void activateTag(TagId tagId) = 0;
    virtual void setScheduleSuppressed(bool suppressed) = 0;

signals:
    void tagActivated(Touch::TagId tagId);
    void sceneStateChanged(Touch::SceneId sceneId, Touch::SceneState state);
    void groupIntensityOverrideChanged(Touch::GroupId groupId, double intensity);
    void groupColourOverrideChanged(Touch::GroupId groupId, const QColor& colour, double intensity);
    void groupColourTemperatureOverrideChanged(Touch::GroupId groupId, double intensity, double temperature);
    void spaceIntensityMasterChanged(Touch::SpaceId spaceId, double level);
    void spaceIntensityOverrideChanged(Touch::SpaceId spaceId, double intensity);
    void spaceColourOverrideChanged(Touch::SpaceId spaceId, const QColor& colour, double intensity);
    void spaceColourTemperatureOverrideChanged(Touch::SpaceId spaceId, double intensity, double temperature);
    void spaceOverridesInvalidated(Touch::SpaceId spaceId);
    void scheduleSuppressedChanged(bool suppressed);
};

} // namespace Touch
