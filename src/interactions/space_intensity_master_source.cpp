/*
 * Reports a space's intensity master as a level in two steps: notifyChanged raises a flag, and
 * takeValue clears it and asks the playback hook for the level at that moment.
 */
#include "interactions/space_intensity_master_source.h"

#include "interactions/interaction_messages.h"
#include "interactions/vrod_integration.h"
#include "model/core/space.h"
#include "playback/group_fader.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

SpaceIntensityMasterSource::SpaceIntensityMasterSource(std::uint32_t spaceId, SpacePlaybackServices playback)
    : InteractionSource(InteractionPropertyKey(VrodIntegration::intensityMaster, Space::_getArrayId(), spaceId, 0))
    , m_playback(std::move(playback))
    , m_masterKey(GroupFader::spaceKey(spaceId))
{
}

InteractionValue SpaceIntensityMasterSource::takeValue(QStringList& messages)
{
    // Cleared before the level is read, so a change notified during the read raises the flag again
    // and isn't lost.
    m_changed = false;
    // The hook gives percent, capped at 100 and divided below: 40 becomes level 0.4.
    const std::int32_t level = std::min(m_playback.masterLevel(m_masterKey), 100);
    appendInteractionMessage(messages, QCoreApplication::translate("Interactions", "%1 intensity master changed to %2%")
                                           .arg(TextUtils::spaceName(getKey().providerObjectId),
                                                QString::number(double(level), 'f', 2)));
    return InteractionValue::level(level / 100.0);
}
