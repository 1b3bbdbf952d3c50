/*
 * Translates between PanelMessage values and the type 44 and type 55 project records that carry
 * them. Building picks the record type from the kind, joins the group flag to the kind byte and
 * fills four data bytes. Reading goes the other way and yields nothing when the type, kind, group
 * flag, data size or a range-checked value does not fit. Both directions share carriesGroup and
 * matching fraction helpers, so a change to a kind's layout has to be made in the build switch and
 * the read switch together.
 */
#include "panel_messages.h"

#include "controller_messages/codec_only_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace {

using Kind = PanelMessage::Kind;

// Scales 0 to 1 onto 0 to 10000: 0.5 becomes 5000, and 1.7 is clamped to 10000. A negative value
// means none and becomes 0xFFFF, which no clamped fraction can reach.
std::uint16_t fraction(double value)
{
    if (value < 0)
        return 0xFFFF;
    return std::uint16_t(std::lround(std::clamp(value, 0.0, 1.0) * PanelMessage::FractionScale));
}

// High byte first: 0x13 0x88 is 5000 and reads as 0.5. 0xFFFF reads as -1, and other values above
// 10000 are capped at 1.0, not refused.
double fractionOf(std::uint8_t high, std::uint8_t low)
{
    const int value = (int(high) << 8) | int(low);
    return value == 0xFFFF ? -1.0 : std::min(1.0, double(value) / PanelMessage::FractionScale);
}

// The kinds leave gaps: 0x82 lies between SceneState and IntensityOverrideState and names no kind,
// so a single range test would let it through to the cast.
bool isKnown(std::uint8_t kind)
{
    return (kind >= std::uint8_t(Kind::StateRequest) && kind <= std::uint8_t(Kind::ClockRequest))
           || kind == std::uint8_t(Kind::SceneState)
           || (kind >= std::uint8_t(Kind::IntensityOverrideState) && kind <= std::uint8_t(Kind::Refused));
}

bool carriesGroup(Kind kind)
{
    switch (kind) {
    case Kind::IntensityOverride:
    case Kind::ColourOverride:
    case Kind::ColourTemperatureOverride:
    case Kind::IntensityOverrideState:
    case Kind::ColourOverrideState:
    case Kind::ColourTemperatureOverrideState:
    case Kind::Release:
        return true;
    default:
        return false;
    }
}

void setPair(QByteArray& data, int at, std::uint16_t value)
{
    data[at] = char(value >> 8);
    data[at + 1] = char(value & 0xFF);
}

} // namespace

QDateTime PanelMessage::siteTime() const
{
    return QDateTime::fromMSecsSinceEpoch(utcMs, QTimeZone(offsetMinutes * 60));
}

void buildPanelMessage(NetMessage& message, const PanelMessage& panel)
{
    ProjectRecordMessage record;
    record.project = panel.project;
    // The flag is dropped without a word for a kind that has no group form, since the reader
    // refuses such a record.
    record.byte = std::uint8_t(panel.kind) | (panel.group && carriesGroup(panel.kind) ? PanelMessage::GroupFlag : 0);
    if (panel.kind == Kind::ClockReport) {
        record.objectNumber = 0;
        record.values[0] = std::uint64_t(panel.utcMs);
        record.values[1] = std::uint32_t(panel.offsetMinutes);
        buildProjectRecordMessage(message, MessageType::Type55, record);
        return;
    }
    record.objectNumber = panel.object;
    // Kinds without a value send these four zero bytes as they are; the reader insists on the size
    // of 4 for them too.
    QByteArray data(4, '\0');
    switch (panel.kind) {
    case Kind::IntensityOverride:
    case Kind::IntensityOverrideState:
        setPair(data, 0, fraction(panel.intensity));
        break;
    case Kind::ColourOverride:
    case Kind::ColourOverrideState: {
        // An intensity of 0.5 travels as 127 + 1 = 128 in the fourth byte and reads back as 127 /
        // 254. An invalid colour goes as black with a fourth byte of 0.
        const QColor colour = panel.colour.isValid() ? panel.colour.toRgb() : QColor(0, 0, 0);
        data[0] = char(colour.red());
        data[1] = char(colour.green());
        data[2] = char(colour.blue());
        // The intensity as 1 + 254ths: 0 says that no colour override is set.
        data[3] = char(panel.intensity < 0 || !panel.colour.isValid()
                           ? 0
                           : std::lround(std::clamp(panel.intensity, 0.0, 1.0) * 254) + 1);
        break;
    }
    case Kind::ColourTemperatureOverride:
    case Kind::ColourTemperatureOverrideState:
        setPair(data, 0, fraction(panel.intensity));
        setPair(data, 2, fraction(panel.temperature));
        break;
    case Kind::SceneState:
        data[0] = char(panel.sceneState);
        break;
    default:
        break;
    }
    record.data = data;
    buildProjectRecordMessage(message, MessageType::Type44, record);
}

std::optional<PanelMessage> readPanelMessage(const NetMessageView& message)
{
    ProjectRecordMessage record;
    const bool clock = message.is(MessageType::Type55);
    if ((!clock && !message.is(MessageType::Type44)) || !readProjectRecordMessage(message, record))
        return std::nullopt;
    PanelMessage panel;
    panel.project = record.project;
    // The flag comes off before the kind is tested: 0x43 is kind 3 for a group.
    const std::uint8_t kind = record.byte & std::uint8_t(~PanelMessage::GroupFlag);
    // A clock report is taken from type 55 alone, and type 55 carries nothing else.
    if (!isKnown(kind) || (clock != (kind == std::uint8_t(Kind::ClockReport))))
        return std::nullopt;
    panel.kind = Kind(kind);
    panel.group = (record.byte & PanelMessage::GroupFlag) != 0;
    if (panel.group && !carriesGroup(panel.kind))
        return std::nullopt;
    panel.object = record.objectNumber;
    if (clock) {
        panel.utcMs = std::int64_t(record.values[0]);
        // Narrowed to 32 bits before the sign is read: an offset of -60 travels as 0xFFFFFFC4 and
        // comes back as -60.
        panel.offsetMinutes = std::int32_t(std::uint32_t(record.values[1]));
        // No zone is more than a day from UTC.
        if (panel.offsetMinutes < -24 * 60 || panel.offsetMinutes > 24 * 60)
            return std::nullopt;
        return panel;
    }
    if (record.data.size() != 4)
        return std::nullopt;
    const auto byte = [&](int at) { return std::uint8_t(record.data[at]); };
    switch (panel.kind) {
    case Kind::IntensityOverride:
    case Kind::IntensityOverrideState:
        panel.intensity = fractionOf(byte(0), byte(1));
        break;
    case Kind::ColourOverride:
    case Kind::ColourOverrideState:
        // With a fourth byte of 0 the colour stays invalid and the intensity -1, the defaults that
        // mean no override.
        if (byte(3) != 0) {
            panel.colour = QColor(byte(0), byte(1), byte(2));
            panel.intensity = double(byte(3) - 1) / 254;
        }
        break;
    case Kind::ColourTemperatureOverride:
    case Kind::ColourTemperatureOverrideState:
        panel.intensity = fractionOf(byte(0), byte(1));
        panel.temperature = fractionOf(byte(2), byte(3));
        break;
    case Kind::SceneState:
        if (byte(0) > 4)
            return std::nullopt;
        panel.sceneState = byte(0);
        break;
    default:
        break;
    }
    return panel;
}
