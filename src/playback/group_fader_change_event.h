#pragma once

// Tells the GUI thread which masters moved in an engine tick: group masters
// by group id, or space masters by space index with their levels.

#include <QEvent>

#include <boost/dynamic_bitset.hpp>

#include <array>
#include <cstdint>

namespace PlaybackAPI {

class GroupFaderChangeEvent : public QEvent
{
public:
    using Bits = boost::dynamic_bitset<std::uint64_t>;
    static constexpr std::size_t SpaceCount = 30;

    // Kind 1 (groups) or 3 (spaces); the levels are those of the spaces
    // whose bit is set, 0..65535, 0 elsewhere.
    GroupFaderChangeEvent(std::uint8_t kind, Bits changed, const std::array<std::uint16_t, SpaceCount>& levels);

    // Registered once, on first use.
    static QEvent::Type type();

    GroupFaderChangeEvent* clone() const override { return new GroupFaderChangeEvent(*this); }

    std::uint8_t getKind() const { return m_kind; }
    const Bits& getChanged() const { return m_changed; }
    const std::array<std::uint16_t, SpaceCount>& getLevels() const { return m_levels; }

private:
    Bits m_changed;
    std::uint8_t m_kind;
    std::array<std::uint16_t, SpaceCount> m_levels;
};

} // namespace PlaybackAPI
