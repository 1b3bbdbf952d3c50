/*
 * Keeps a map from feature id to state, filled with defaults by the constructor and then changed
 * by setState or load. Two bit masks decide the defaults, and their union names the features that
 * may not hold Auto, a rule that both setState and load apply.
 */
#include "model/core/gui_features.h"

#include "archive/stream.h"

#include <stdexcept>

namespace {

// Bit masks over the feature ids 0 to 50.
constexpr std::uint64_t DefaultDisabled = 0x47F0CD0940000ull;
// Bit n stands for feature n. Bit 18 is in the first mask, so feature 18 starts Disabled; bit 14
// is in this one, so 14 starts Enabled; feature 0 is in neither and starts as Auto.
constexpr std::uint64_t DefaultEnabled = 0x200000908C000ull;
constexpr std::uint64_t NoAuto = DefaultDisabled | DefaultEnabled;
constexpr GuiFeature LastMaskedFeature = 50;

bool inMask(std::uint64_t mask, GuiFeature feature)
{
    // The range test comes before the shift, since a negative or too large shift count is
    // undefined. Feature 51 is in no mask and so defaults to Auto.
    return feature >= 0 && feature <= LastMaskedFeature && (mask >> feature) & 1u;
}

} // namespace

static_assert(NoAuto == 0x67F0CD99CC000ull);

GuiFeatures::GuiFeatures()
{
    for (GuiFeature feature = 0; feature < FeatureCount; ++feature)
        m_states.emplace(feature, getDefaultState(feature));
}

bool GuiFeatures::allowsAuto(GuiFeature feature)
{
    return !inMask(NoAuto, feature);
}

GuiFeatures::State GuiFeatures::getDefaultState(GuiFeature feature)
{
    if (inMask(DefaultDisabled, feature))
        return Disabled;
    if (inMask(DefaultEnabled, feature))
        return Enabled;
    return Auto;
}

GuiFeatures::State GuiFeatures::getState(GuiFeature feature) const
{
    const auto it = m_states.find(feature);
    return it == m_states.end() ? Disabled : it->second;
}

void GuiFeatures::setState(GuiFeature feature, State state)
{
    const auto it = m_states.find(feature);
    if (it == m_states.end() || state < Disabled || state > Enabled)
        return;
    it->second = (state == Auto && !allowsAuto(feature)) ? Disabled : state;
}

void GuiFeatures::load(Archive::InStream& in)
{
    quint8 count = 0;
    in >> count;
    in.checkCount(count, 2);
    for (int i = 0; i < count; ++i) {
        quint8 feature = 0;
        quint8 stored = 0;
        in >> feature >> stored;
        State state = static_cast<State>(stored);
        if (state == Auto && !allowsAuto(feature))
            state = Disabled;
        // Ids that the archive does not list keep the state they had before loading.
        const auto it = m_states.find(feature);
        if (it != m_states.end())
            it->second = state;
        else if (m_states.size() < MaxEntries)
            m_states.emplace(feature, state); // kept as read, up to what a save can count
    }
}

void GuiFeatures::save(Archive::OutStream& out) const
{
    if (m_states.size() > MaxEntries)
        throw std::runtime_error("Too many feature switches to save");
    out << static_cast<quint8>(m_states.size());
    for (const auto& [feature, state] : m_states)
        out << static_cast<quint8>(feature) << static_cast<quint8>(state);
}

std::unique_ptr<Archive::ObjectBase> GuiFeatures::clone() const
{
    return std::make_unique<GuiFeatures>(*this);
}
