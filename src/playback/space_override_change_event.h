#pragma once

// Tells the GUI thread which space and group overrides were set in an engine
// pass: per override key, the intensity, red, green, blue and colour
// temperature last set (16.16; -1 for a component left alone). Clearing an
// override shows in the space states instead.

#include <QEvent>

#include <array>
#include <cstdint>
#include <map>

namespace PlaybackAPI {

class SpaceOverrideChangeEvent : public QEvent
{
public:
    using Components = std::array<std::int32_t, 5>;
    using Overrides = std::map<std::uint32_t, Components>;

    explicit SpaceOverrideChangeEvent(Overrides overrides);

    SpaceOverrideChangeEvent* clone() const override { return new SpaceOverrideChangeEvent(*this); }

    // Registered once, on first use.
    static QEvent::Type type();

    const Overrides& getOverrides() const { return m_overrides; }

private:
    Overrides m_overrides;
};

} // namespace PlaybackAPI
