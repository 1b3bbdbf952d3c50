#pragma once

// The live feedback drawn over fixtures on the plan: one feedback element per
// fixture element of the open project, marked by the playback thread as
// channel values change, and a refresh tick every 66 ms that steps the
// running strobes. A change is told to the plan at once, without waiting for
// the tick (a press on a station is drawn as soon as the engine plays it),
// but never sooner than one screen frame after the last: a stream of
// changes is drawn at the screen's rate and no more often.
//
// The engine's hook reads the element slots from the playback thread, so the
// slots are atomic and written only on the GUI thread; an element taken out
// of its slot while the hook is installed is retired and deleted only once
// no hook call can still hold it.

#include "pellin_core/id_set.h"
#include "plan/plan_feedback_image_set.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Archive {
class ArrayChangeSignal;
} // namespace Archive
class EmitterColour;
class FeedbackElement;
class FeedbackValueSource;
class PlaybackEngine;
struct PlanFeedbackRecord;

class PlanFeedback : public QObject
{
    Q_OBJECT

public:
    static constexpr std::size_t Capacity = 2000;
    static constexpr int RefreshInterval = 66;
    // The least time between two tellings of a change: one frame of a 60 Hz screen.
    static constexpr int ChangeFrameInterval = 16;

    PlanFeedback(PlanFeedbackImageSet& images, PlaybackEngine& playback, QObject* parent = nullptr);
    ~PlanFeedback() override;

    // The emitter colours of colour-mixing fixtures; without them emitters
    // play no part in an element's colour.
    void setEmitterColours(const EmitterColour* colours) { m_emitterColours = colours; }
    // Tests read their own values instead of the engine's; null restores the engine.
    void setValueSource(const FeedbackValueSource* values) { m_values = values; }

    // Builds the elements of the current database, hears the engine's
    // changes and starts the refresh tick (a coarse timer).
    void activate();
    // Stops the tick, stops hearing the engine and drops every element.
    void deactivate();
    bool isActive() const { return m_timerId != 0; }

    // Null for an id without element and for ids beyond the capacity.
    const FeedbackElement* element(std::uint32_t elementId) const;
    std::size_t elementCount() const;
    std::size_t retiredCount() const { return m_retired.size(); }
    const Pellin::Bitvector& tickingSet() const { return m_ticking; }
    int pendingChanges() const { return m_pending.load(std::memory_order_acquire); }

    // Reads the element's changed values and fills the record from it; false
    // for an id without element.
    bool fillRecord(std::uint32_t elementId, PlanFeedbackRecord& record);

    // The engine's hook, on the playback thread.
    static void onOutputChanged(std::int32_t elementId, std::uint32_t functionId, void* context);

    // Follows a commit's added, removed and modified fixture elements.
    void onFixtureElementArrayChanged(const Archive::ArrayChangeSignal& signal);

    // One refresh: the running strobes step, and the plan hears of any
    // change since the last one. The timer calls it; tests call it directly.
    void refresh();

signals:
    void feedbackChanged();

protected:
    void timerEvent(QTimerEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    std::unique_ptr<FeedbackElement> createElement(std::uint32_t elementId);
    void rebuildElements();
    void deleteAllElements();
    void retire(std::uint32_t elementId, std::unique_ptr<FeedbackElement> replacement);
    void dropRetired();
    void installHook();
    void removeHook();
    // From the playback thread: the GUI thread is to tell the first change
    // since the last telling.
    void wake();
    void tellChanges();
    void tellChangesWithinFrame();

    PlanFeedbackImageSet& m_images;
    PlaybackEngine& m_playback;
    const EmitterColour* m_emitterColours = nullptr;
    const FeedbackValueSource* m_values = nullptr;
    std::unique_ptr<FeedbackValueSource> m_engineValues;
    // Owning: each slot's element is deleted when the slot is cleared with
    // the hook withdrawn, or through the retired list.
    std::array<std::atomic<FeedbackElement*>, Capacity> m_elements{};
    std::vector<std::unique_ptr<FeedbackElement>> m_retired;
    Pellin::Bitvector m_ticking;
    int m_timerId = 0;
    bool m_hooked = false;
    std::atomic<int> m_pending{0};
    // A wake event is on its way to the GUI thread.
    std::atomic<bool> m_wakePosted{false};
    QBasicTimer m_frameTimer;
    QElapsedTimer m_sinceTold;
};
