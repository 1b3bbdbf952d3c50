#include "plan/plan_feedback.h"

#include "archive/change_signals.h"
#include "archive/typed_access.h"
#include "model/programming/fixture_element.h"
#include "plan/feedback_element.h"
#include "playback/playback_engine.h"

#include <QTimerEvent>

PlanFeedback::PlanFeedback(PlanFeedbackImageSet& images, PlaybackEngine& playback, QObject* parent)
    : QObject(parent), m_images(images), m_playback(playback)
{
}

PlanFeedback::~PlanFeedback()
{
    deactivate();
}

void PlanFeedback::activate()
{
    // The engine's pass must not report into elements being replaced.
    if (m_hooked)
        m_playback.getParameterChangeHook().remove();
    rebuildElements();
    m_playback.getParameterChangeHook().install(&PlanFeedback::onOutputChanged, this);
    m_hooked = true;
    if (m_timerId == 0)
        m_timerId = startTimer(RefreshInterval);
}

void PlanFeedback::deactivate()
{
    if (m_timerId != 0) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
    // Waits for a refresh pass that may still report into the elements.
    if (m_hooked) {
        m_playback.getParameterChangeHook().remove();
        m_hooked = false;
    }
    for (auto& element : m_elements)
        element.reset();
    m_pending.store(0);
}

void PlanFeedback::rebuildElements()
{
    for (auto& element : m_elements)
        element.reset();
    auto elements = Archive::ObjectIterator<FixtureElement>::begin(0);
    while (elements.next()) {
        const auto id = std::uint32_t(elements.getObjectId());
        if (id < Capacity)
            m_elements[id] = std::make_unique<FeedbackElement>(id);
    }
}

const FeedbackElement* PlanFeedback::element(std::uint32_t elementId) const
{
    return elementId < Capacity ? m_elements[elementId].get() : nullptr;
}

std::size_t PlanFeedback::elementCount() const
{
    std::size_t count = 0;
    for (const auto& element : m_elements)
        count += element ? 1 : 0;
    return count;
}

void PlanFeedback::onOutputChanged(std::int32_t elementId, std::uint32_t functionId, void* context)
{
    auto* self = static_cast<PlanFeedback*>(context);
    if (elementId < 0 || std::size_t(elementId) >= Capacity)
        return;
    FeedbackElement* element = self->m_elements[std::size_t(elementId)].get();
    if (!element)
        return;
    element->markDirty(functionId);
    self->m_pending.fetch_add(1, std::memory_order_relaxed);
}

void PlanFeedback::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId)
        return QObject::timerEvent(event);
    if (m_pending.exchange(0, std::memory_order_relaxed) != 0)
        emit feedbackChanged();
}

void PlanFeedback::onFixtureElementArrayChanged(const Archive::ArrayChangeSignal&)
{
    // Elements are only read and replaced on the GUI thread while the hook is
    // held off, so a reported change never lands in a freed element.
    if (!isActive())
        return;
    m_playback.getParameterChangeHook().remove();
    rebuildElements();
    m_playback.getParameterChangeHook().install(&PlanFeedback::onOutputChanged, this);
}
