#pragma once

// What a scene shows of its space: not active, active, active while its
// space has an override, or active while an enclosing space has taken the
// space over. One signed byte in streams and queued signals; compared as
// the unsigned byte.

#include <QDataStream>
#include <QMetaType>

#include <cstdint>

namespace PlaybackAPI {

enum class SceneState : std::int8_t {
    NotActive = 0,
    Active = 1,
    ActiveOverridden = 2,
    ActiveHeldByParent = 3,
};

inline bool operator<(SceneState a, SceneState b)
{
    return static_cast<std::uint8_t>(a) < static_cast<std::uint8_t>(b);
}

inline QDataStream& operator<<(QDataStream& stream, SceneState state)
{
    return stream << static_cast<qint8>(state);
}

// A byte outside the four states reads as not active.
inline QDataStream& operator>>(QDataStream& stream, SceneState& state)
{
    qint8 value = 0;
    stream >> value;
    state = value >= 0 && value <= 3 ? static_cast<SceneState>(value) : SceneState::NotActive;
    return stream;
}

// The space state word (scene id in the high 32 bits, 0xffffffff for none)
// and its flags (bit 0 overridden, bit 8 taken over by an enclosing space).
inline SceneState sceneStateOf(std::uint64_t word, std::uint16_t flags)
{
    if ((word >> 32) == 0xffffffffu)
        return SceneState::NotActive;
    if (flags & 0x100)
        return SceneState::ActiveHeldByParent;
    return (flags & 0x1) ? SceneState::ActiveOverridden : SceneState::Active;
}

} // namespace PlaybackAPI

Q_DECLARE_METATYPE(PlaybackAPI::SceneState)
