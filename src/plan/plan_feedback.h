#pragma once

// The live feedback drawn over fixtures on the plan: one feedback element per
// fixture element of the open project, marked by the playback thread as
// channel values change, and a refresh tick that tells the plan at most every
// 66 ms that something changed.

#include "plan/plan_feedback_image_set.h"

#include <QObject>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive
class FeedbackElement;
class PlaybackEngine;

class PlanFeedback : public QObject
{
    Q_OBJECT

public:
    static constexpr std::size_t Capacity = 2000;
    static constexpr int RefreshInterval = 66;

    PlanFeedback(PlanFeedbackImageSet& images, PlaybackEngine& playback, QObject* parent = nullptr);
    ~PlanFeedback() override;

    // Builds the elements of the current database, hears the engine's
    // changes and starts the refresh tick.
    void activate();
    // Stops the tick, stops hearing the engine and drops every element.
    void deactivate();
    bool isActive() const { return m_timerId != 0; }

    // Null for an id without element and for ids beyond the capacity.
    const FeedbackElement* element(std::uint32_t elementId) const;
    std::size_t elementCount() const;

    // The engine's hook, on the playback thread.
    static void onOutputChanged(std::int32_t elementId, std::uint32_t functionId, void* context);

    // Follow the open project's edits.
    void onFixtureElementArrayChanged(const Archive::ArrayChangeSignal& signal);

signals:
    void feedbackChanged();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void rebuildElements();

    PlanFeedbackImageSet& m_images;
    PlaybackEngine& m_playback;
    std::array<std::unique_ptr<FeedbackElement>, Capacity> m_elements;
    int m_timerId = 0;
    bool m_hooked = false;
    std::atomic<int> m_pending{0};
};
