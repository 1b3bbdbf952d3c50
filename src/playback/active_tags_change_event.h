#pragma once

// Tells the GUI thread which tags are active after an engine pass changed
// them, and which of those became active in that pass. Posted to the
// application object at most once per pass.

#include <QEvent>

#include <boost/dynamic_bitset.hpp>

#include <cstdint>

namespace PlaybackAPI {

class ActiveTagsChangeEvent : public QEvent
{
public:
    using Tags = boost::dynamic_bitset<std::uint64_t>;

    ActiveTagsChangeEvent(Tags active, Tags activated);

    // Registered once, on first use.
    static QEvent::Type type();

    const Tags& getActive() const { return m_active; }
    const Tags& getActivated() const { return m_activated; }

private:
    Tags m_active;
    Tags m_activated;
};

} // namespace PlaybackAPI
