#include "plan/feedback_element.h"

#include "plan/feedback_value_source.h"
#include "playback/parameter_info.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

std::array<std::uint8_t, 101> buildPerceptualTable()
{
    std::array<std::uint8_t, 101> table{};
    for (int i = 0; i < 100; ++i)
        table[std::size_t(i)] = std::uint8_t(std::pow(float(i) / 100.0f, 0.45f) * 100.0f);
    table[100] = 100;
    return table;
}

} // namespace

FeedbackElement::FeedbackElement(std::uint32_t elementId, std::uint32_t functions, bool intensityScalesColour,
                                 bool noMixedColour, Emitters emitters)
    : m_dirty(functions)
    , m_elementId(elementId)
    , m_intensityScalesColour(intensityScalesColour)
    , m_noMixedColour(noMixedColour)
    , m_emitters(std::move(emitters))
{
}

FeedbackElement::~FeedbackElement() = default;

bool FeedbackElement::markDirty(std::uint32_t functionId)
{
    std::uint32_t bit;
    if (functionId < 28)
        bit = 1u << functionId;
    else if (m_emitters.count(functionId))
        bit = EmitterBit;
    else
        return false;
    m_dirty.fetch_or(bit, std::memory_order_acq_rel);
    countChange();
    return true;
}

void FeedbackElement::adoptChangeCount(const FeedbackElement& previous)
{
    m_changeCount.exchange(previous.changeCount(), std::memory_order_acq_rel);
}

std::uint8_t FeedbackElement::perceptual(int percent)
{
    static const std::array<std::uint8_t, 101> table = buildPerceptualTable();
    return table[std::size_t(std::clamp(percent, 0, 100))];
}

int FeedbackElement::wholePercent(std::int32_t value)
{
    return std::clamp(value >> 16, 0, 100);
}

bool FeedbackElement::read(const FeedbackValueSource& values, std::uint32_t functionId,
                           PlaybackAPI::ParameterInfo& value) const
{
    values.read(m_elementId, functionId, value);
    return value.percentage != PlaybackAPI::ParameterInfo::NoValue;
}

void FeedbackElement::updateWorkingColour(QColor& colour, std::uint32_t mask, const FeedbackValueSource& values) const
{
    constexpr std::int64_t Hundred = PlaybackAPI::ParameterInfo::Hundred;
    PlaybackAPI::ParameterInfo value;
    int channels[3] = {colour.red(), colour.green(), colour.blue()};
    for (std::uint32_t function = 1; function <= 3; ++function) {
        if (!(mask & (1u << function)) || !read(values, function, value))
            continue;
        const std::int64_t v = std::clamp<std::int64_t>(value.percentage, 0, Hundred);
        channels[function - 1] = int((255 * Hundred - v * 255) / Hundred);
    }
    colour = QColor(channels[0], channels[1], channels[2]);
    const bool subtractive = (mask & 0xEu) != 0;
    if (!(mask & EmitterBit) && !(subtractive && !m_emitters.empty()))
        return;
    if (m_emitters.empty())
        return;
    EmitterColour::Contributions sums{0.0, 0.0, 0.0};
    EmitterColour::Contributions peaks{0.0, 0.0, 0.0};
    for (const auto& [function, contributions] : m_emitters) {
        if (!read(values, function, value))
            return;
        const double level = double(std::clamp<std::int64_t>(value.percentage, 0, Hundred)) / double(Hundred);
        for (std::size_t c = 0; c < 3; ++c) {
            sums[c] += level * contributions[c];
            peaks[c] = std::max(peaks[c], contributions[c]);
        }
    }
    // The cell's level follows the light mixed, not the emitter set highest:
    // a white emitter carrying the grey part of a colour gives the same light
    // as red, green and blue together, so the same colour draws the same on
    // an RGB and an RGBW fixture. With one emitter per primary this is the
    // largest level.
    double brightness = 0.0;
    for (std::size_t c = 0; c < 3; ++c)
        if (peaks[c] > 0.0)
            brightness = std::max(brightness, sums[c] / peaks[c]);
    const QColor mixed = EmitterColour::toQColor(sums);
    // Levels arrive in steps of 1/65536 %; split over several emitters they may
    // sum a few steps short of a whole percent, which still counts as that percent.
    const int scale = perceptual(int(std::min(brightness, 1.0) * 100.0 + 1e-3));
    colour = QColor(mixed.red() * scale / 100, mixed.green() * scale / 100, mixed.blue() * scale / 100);
}
