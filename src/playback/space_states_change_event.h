#pragma once

// Tells the GUI thread which spaces changed state in an engine pass and how
// the scenes concerned stand now: released, active, overridden, or held by
// an enclosing space. Posted to the application object at most once per pass.

#include <QEvent>

#include <cstdint>
#include <set>
#include <vector>

namespace PlaybackAPI {

// The pending change of one scene: the space it was first noted in, the
// scene and its state code (0 released, 1 active, 2 overridden, 3 held by a
// parent space).
struct SceneStateChange
{
    std::uint8_t space = 0;
    std::int32_t scene = -1;
    std::uint8_t state = 0;

    bool operator==(const SceneStateChange&) const = default;
};

class SpaceStatesChangeEvent : public QEvent
{
public:
    SpaceStatesChangeEvent(std::set<std::uint32_t> spaces, std::vector<SceneStateChange> changes);

    SpaceStatesChangeEvent* clone() const override { return new SpaceStatesChangeEvent(*this); }

    // Registered once, on first use.
    static QEvent::Type type();

    const std::set<std::uint32_t>& getSpaces() const { return m_spaces; }
    const std::vector<SceneStateChange>& getChanges() const { return m_changes; }

private:
    std::set<std::uint32_t> m_spaces;
    std::vector<SceneStateChange> m_changes;
};

} // namespace PlaybackAPI
