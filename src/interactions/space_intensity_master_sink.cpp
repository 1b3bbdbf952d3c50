/*
 * Connects interaction bindings to a space's intensity master through the hooks in
 * SpacePlaybackServices. The two directions use different scales: masterLevel reports percent,
 * while setMasterLevel takes fixed point with 65536 as full. Interaction values lie between them
 * as fractions, so each method converts.
 */
#include "interactions/space_intensity_master_sink.h"

#include "interactions/interaction_messages.h"
#include "interactions/vrod_integration.h"
#include "model/core/space.h"
#include "playback/group_fader.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

// The space id goes into the property key, from which the messages take the space's name, and into
// the fader key that the playback hooks expect. Both hooks must be set, as calling an empty
// std::function throws.
SpaceIntensityMasterSink::SpaceIntensityMasterSink(std::uint32_t spaceId, SpacePlaybackServices playback)
    : InteractionSink(InteractionPropertyKey(VrodIntegration::intensityMaster, Space::_getArrayId(), spaceId, 0))
    , m_playback(std::move(playback))
    , m_masterKey(GroupFader::spaceKey(spaceId))
{
}

InteractionValue SpaceIntensityMasterSink::currentValue(QStringList& messages)
{
    // A master above 100 percent is reported as 100, so a reading of 120 gives level 1.0; there is
    // no lower limit here.
    const std::int32_t level = std::min(m_playback.masterLevel(m_masterKey), 100);
    appendInteractionMessage(messages, QCoreApplication::translate("Interactions", "%1 intensity master is %2%")
                                           .arg(TextUtils::spaceName(getKey().providerObjectId), QString::number(level)));
    return InteractionValue::level(level / 100.0);
}

void SpaceIntensityMasterSink::deliver(const InteractionValue& value, QStringList& messages)
{
    // An empty value is ignored silently, whereas one of the wrong type is reported below.
    if (value.isNone())
        return;
    const std::optional<double> level = value.toLevel();
    if (!level) {
        appendInteractionMessage(messages,
                                 QCoreApplication::translate("Interactions", "Unexpected value type for Intensity Master."));
        flushInteractionMessages(messages);
        return;
    }
    // NaN is no level: it counts as 0.
    const double x = *level >= 0.0 ? std::min(*level, 1.0) : 0.0;
    // Adding 0.5 before the cast, which cuts off the fraction, rounds to the nearest step: 0.333
    // gives 21823.988 and so 21823, and 1.0 gives 65536.5 and so 65536.
    const auto fixed = static_cast<std::int32_t>(0.5 + 65536.0 * x);
    appendInteractionMessage(messages, QCoreApplication::translate("Interactions", "Setting %1 intensity master to %2%")
                                           .arg(TextUtils::spaceName(getKey().providerObjectId),
                                                QString::number(x * 100.0, 'f', 2)));
    // The message is flushed before the hook runs, so it is passed on ahead of whatever the level
    // change sets off.
    flushInteractionMessages(messages);
    m_playback.setMasterLevel(m_masterKey, fixed);
}
