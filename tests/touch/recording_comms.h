/*
 * Turns requests made through the comms interface into lines of text in one list, so a test can
 * compare the whole traffic, order included, with a list of strings. These methods answer nothing
 * by themselves: a test plays a report by emitting the interface's signal, as in emit
 * comms->tagActivated(100). The list keeps growing until a test clears it.
 */
#pragma once

// A comms interface that records every request a touch runtime sends, in
// order, as text, and lets a test play the controller's reports.

#include "touch/abstract_comms_interface.h"

#include <QString>
#include <QStringList>

namespace TouchTest {

class RecordingComms : public Touch::AbstractCommsInterface
{
public:
    void requestState() override { sent << QStringLiteral("requestState"); }
    void activateScene(Touch::SceneId sceneId) override { sent << QStringLiteral("scene %1").arg(sceneId); }
    // Answers from the field and leaves no entry in the list, unlike the requests around it.
    bool showIntensitySlider() const override { return slider; }
    void setGroupIntensityOverride(Touch::GroupId groupId, double intensity) override
    {
        // arg() writes a double with up to six significant digits: 0.1234567 is recorded as
        // 0.123457 and 1.0 as 1.
        sent << QStringLiteral("group %1 intensity %2").arg(groupId).arg(intensity);
    }
    void setGroupColourOverride(Touch::GroupId groupId, double intensity, const QColor& colour) override
    {
        // The entry puts the colour before the intensity, the other way round from the parameters:
        // group 3 at 0.5 in pure red reads "group 3 colour #ff0000 0.5". QColor::name() leaves out
        // the alpha channel.
        sent << QStringLiteral("group %1 colour %2 %3").arg(groupId).arg(colour.name()).arg(intensity);
    }
    void setGroupColourTemperatureOverride(Touch::GroupId groupId, double intensity, double temperature) override
    {
        sent << QStringLiteral("group %1 temperature %2 %3").arg(groupId).arg(intensity).arg(temperature);
    }
    void setSpaceIntensityMaster(Touch::SpaceId spaceId, double level) override
    {
        sent << QStringLiteral("space %1 master %2").arg(spaceId).arg(level);
    }
    void setSpaceIntensityOverride(Touch::SpaceId spaceId, double intensity) override
    {
        sent << QStringLiteral("space %1 intensity %2").arg(spaceId).arg(intensity);
    }
    void setSpaceColourOverride(Touch::SpaceId spaceId, double intensity, const QColor& colour) override
    {
        sent << QStringLiteral("space %1 colour %2 %3").arg(spaceId).arg(colour.name()).arg(intensity);
    }
    void setSpaceColourTemperatureOverride(Touch::SpaceId spaceId, double intensity, double temperature) override
    {
        sent << QStringLiteral("space %1 temperature %2 %3").arg(spaceId).arg(intensity).arg(temperature);
    }
    void activateTag(Touch::TagId tagId) override { sent << QStringLiteral("tag %1").arg(tagId); }
    void setScheduleSuppressed(bool suppressed) override
    {
        sent << QStringLiteral("suppressed %1").arg(suppressed ? 1 : 0);
    }

    QStringList sent;
    bool slider = true;
};

} // namespace TouchTest
