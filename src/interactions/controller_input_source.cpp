/*
 * Presents one controller input to bindings under a key chosen by its digital or analog reading.
 * Both readings cache an unsigned number; the flag set at construction decides whether it is
 * described and handed on as On/Off or as a level.
 */
#include "interactions/controller_input_source.h"

#include "interactions/interaction_messages.h"
#include "model/interfaces/interaction_properties.h"

#include <QCoreApplication>

#include <algorithm>

ControllerInputSource::ControllerInputSource(std::uint32_t controllerId, std::uint32_t input, bool digital)
    : CachedValueInteractionSource(
          InteractionPropertyKey(digital ? InteractionProperties::DigitalInput : InteractionProperties::AnalogInput,
                                 InteractionProperties::ControllerArray, controllerId, input))
    , m_digital(digital)
{
}

void ControllerInputSource::describe(unsigned int value, QStringList& messages)
{
    // Inputs are counted from 1 where people read them.
    const QString input = QString::number(getKey().instanceNumber + 1);
    // In the digital reading any value other than 0 is on. The analog text is a percentage with
    // two decimals: 128 of 255 reads as 50.20%.
    if (m_digital)
        appendInteractionMessage(messages, value != 0
                                               ? QCoreApplication::translate("Interactions", "Input %1 turned on").arg(input)
                                               : QCoreApplication::translate("Interactions", "Input %1 turned off").arg(input));
    else
        appendInteractionMessage(messages, QCoreApplication::translate("Interactions", "Input %1 changed to %2%")
                                               .arg(input, QString::number(100.0 * std::min(value, FullLevel) / FullLevel,
                                                                           'f', 2)));
}

InteractionValue ControllerInputSource::toValue(unsigned int value) const
{
    if (m_digital)
        return InteractionValue::onOff(value != 0);
    // Converted to double before dividing, since integer division would give 0 for everything
    // below full scale. A value of 128 gives about 0.502, and the clamp keeps the result within 0
    // to 1.
    return InteractionValue::level(double(std::min(value, FullLevel)) / FullLevel);
}
