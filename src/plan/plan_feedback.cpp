/*
 * Carries output changes from the playback thread to the plan. The hook marks an element dirty and
 * counts it in m_pending; the first count posts a wake event, and the GUI thread then emits
 * feedbackChanged, at once or when the frame timer fires. Values are read later, when fillRecord
 * updates an element. The slower refresh timer steps the ticking elements and tells whatever is
 * still pending. Elements may be deleted directly only while the hook is withdrawn; during a
 * commit they pass through m_retired instead.
 */
#include "plan/plan_feedback.h"

#include "archive/change_signals.h"
#include "archive/typed_access.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "plan/feedback_element.h"
#include "plan/feedback_value_source.h"
#include "plan/plan_feedback_record.h"
#include "playback/parameter_info.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimerEvent>

#include <algorithm>

namespace {

// Posted from the playback thread when a change awaits telling.
const QEvent::Type WakeEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

// The engine's current values; reading one lets the engine report the next change.
class EngineFeedbackValues : public FeedbackValueSource
{
public:
    explicit EngineFeedbackValues(PlaybackEngine& engine) : m_engine(engine) {}

    void read(std::uint32_t elementId, std::uint32_t functionId, PlaybackAPI::ParameterInfo& value) const override
    {
        PlaybackAPI::getParameterInfo(m_engine, elementId, functionId, value);
    }

private:
    PlaybackEngine& m_engine;
};

// An element without a readable fixture or model has no functions.
const FixtureModelElement& noModelElement()
{
    // Static, because callers get a reference that must outlive the call.
    static const FixtureModelElement none;
    return none;
}

} // namespace

PlanFeedback::PlanFeedback(PlanFeedbackImageSet& images, PlaybackEngine& playback, QObject* parent)
    : QObject(parent)
    , m_images(images)
    , m_playback(playback)
    , m_engineValues(std::make_unique<EngineFeedbackValues>(playback))
    , m_ticking(Capacity)
{
}

PlanFeedback::~PlanFeedback()
{
    // Withdraws the hook first, so that no engine pass can reach this object while it is being
    // destroyed.
    deactivate();
    deleteAllElements();
}

void PlanFeedback::installHook()
{
    m_playback.getParameterChangeHook().install(&PlanFeedback::onOutputChanged, this);
    m_hooked = true;
}

void PlanFeedback::removeHook()
{
    // Returns once no engine pass reports into the elements any more.
    if (m_hooked)
        m_playback.getParameterChangeHook().remove();
    m_hooked = false;
}

void PlanFeedback::activate()
{
    // The rebuild deletes elements outright, so the hook must be out until the slots are filled
    // again. Calling this while active is therefore allowed: it makes the elements anew and keeps
    // the running timer.
    removeHook();
    rebuildElements();
    installHook();
    if (m_timerId == 0)
        m_timerId = startTimer(RefreshInterval, Qt::CoarseTimer);
}

void PlanFeedback::deactivate()
{
    if (m_timerId != 0) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
    m_frameTimer.stop();
    removeHook();
    // Cleared after the hook is gone, so nothing can count up again. A wake event already posted
    // may still arrive; customEvent then clears its flag and tells nothing, as the timer id is 0.
    m_pending.store(0);
    m_retired.clear();
    m_ticking.reset();
    deleteAllElements();
}

void PlanFeedback::deleteAllElements()
{
    // Only with the hook withdrawn: nothing reads the slots meanwhile.
    for (auto& slot : m_elements)
        delete slot.exchange(nullptr, std::memory_order_acq_rel);
}

void PlanFeedback::rebuildElements()
{
    deleteAllElements();
    m_retired.clear();
    m_ticking.reset();
    auto elements = Archive::ObjectIterator<FixtureElement>::begin(0);
    while (elements.next()) {
        const auto id = std::uint32_t(elements.getObjectId());
        // Ids from 2000 on get no element. The release store pairs with the acquire loads, so a
        // reader that sees the pointer also sees the finished element.
        if (id < Capacity)
            m_elements[id].store(createElement(id).release(), std::memory_order_release);
    }
}

std::unique_ptr<FeedbackElement> PlanFeedback::createElement(std::uint32_t elementId)
{
    static const std::vector<HueTable> noEmitters;
    const Archive::ConstObjectPtr<FixtureElement> element(elementId, 0);
    const Archive::ConstObjectPtr<Fixture> fixture(element ? element->getFixtureId() : Archive::INVALID_OBJECT, 0);
    const Archive::ConstObjectPtr<FixtureModel> model(fixture ? fixture->getModelId() : Archive::INVALID_OBJECT, 0);
    // Each lookup above falls back to an invalid id, so this one test covers a missing element,
    // fixture or model. Below it, all three can be dereferenced.
    if (!model)
        return FeedbackElement::create(elementId, noModelElement(), 0, noEmitters, m_emitterColours, &m_ticking);
    const std::vector<std::uint32_t>& ids = fixture->getElementIds();
    const auto at = std::find(ids.begin(), ids.end(), elementId);
    // The place in the fixture's own list decides which model element applies: with ids 40, 41 and
    // 42, element 42 has position 2. An element not in the list uses its stored index. A position
    // past the model's elements gets the one without functions.
    const std::size_t position = at != ids.end() ? std::size_t(at - ids.begin()) : element->getElementIndex();
    const std::vector<FixtureModelElement>& modelElements = model->getElements();
    const FixtureModelElement& modelElement = position < modelElements.size() ? modelElements[position] : noModelElement();
    return FeedbackElement::create(elementId, modelElement, model->getSpec().modelClass, model->getHueTables(),
                                   m_emitterColours, &m_ticking);
}

const FeedbackElement* PlanFeedback::element(std::uint32_t elementId) const
{
    return elementId < Capacity ? m_elements[elementId].load(std::memory_order_acquire) : nullptr;
}

std::size_t PlanFeedback::elementCount() const
{
    return std::size_t(std::count_if(m_elements.begin(), m_elements.end(),
                                     [](const auto& slot) { return slot.load(std::memory_order_acquire) != nullptr; }));
}

bool PlanFeedback::fillRecord(std::uint32_t elementId, PlanFeedbackRecord& record)
{
    FeedbackElement* element = elementId < Capacity ? m_elements[elementId].load(std::memory_order_acquire) : nullptr;
    if (!element)
        return false;
    // Reading the values also lets the engine report their next change, so an element that is not
    // read here stays quiet.
    element->update(m_values ? *m_values : *m_engineValues);
    // Read at each fill: a range set in the fixture's properties shows at
    // the next repaint, without the element being made again.
    const Archive::ConstObjectPtr<FixtureElement> fixtureElement(elementId, 0);
    const Archive::ConstObjectPtr<Fixture> fixture(
        fixtureElement ? fixtureElement->getFixtureId() : Archive::INVALID_OBJECT, 0);
    const Pellin::ColourTemperatureRange range =
        fixture && fixture->getColourTemperatureRange().isValid() ? fixture->getColourTemperatureRange()
                                                                  : Pellin::ColourTemperatureRange::standard();
    record.fill(*element, range);
    return true;
}

void PlanFeedback::onOutputChanged(std::int32_t elementId, std::uint32_t functionId, void* context)
{
    auto* self = static_cast<PlanFeedback*>(context);
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (elementId < 0 || std::size_t(elementId) >= Capacity)
        return;
    FeedbackElement* element = self->m_elements[std::size_t(elementId)].load(std::memory_order_acquire);
    // Only a mark that markDirty accepts is counted, and only the step from 0 to 1 wakes the GUI
    // thread. Later changes join the pending count until a telling sets it back to 0.
    if (element && element->markDirty(functionId) && self->m_pending.fetch_add(1, std::memory_order_acq_rel) == 0)
        self->wake();
}

void PlanFeedback::wake()
{
    // One event at a time: later changes are told with the first.
    if (!m_wakePosted.exchange(true, std::memory_order_acq_rel))
        QCoreApplication::postEvent(this, new QEvent(WakeEventType), Qt::HighEventPriority);
}

void PlanFeedback::customEvent(QEvent* event)
{
    if (event->type() != WakeEventType)
        return QObject::customEvent(event);
    // Cleared before telling, so that a change arriving during the telling can post an event of
    // its own.
    m_wakePosted.store(false, std::memory_order_release);
    if (isActive())
        tellChangesWithinFrame();
}

void PlanFeedback::tellChangesWithinFrame()
{
    // Before the first telling the clock is invalid, and a full frame counts as passed. If the
    // last telling was 5 ms ago, the timer is set for the remaining 11 ms; a timer already running
    // is left alone, so a stream of changes cannot push it back.
    const qint64 since = m_sinceTold.isValid() ? m_sinceTold.elapsed() : qint64(ChangeFrameInterval);
    if (since >= ChangeFrameInterval)
        tellChanges();
    else if (!m_frameTimer.isActive())
        m_frameTimer.start(int(ChangeFrameInterval - since), Qt::PreciseTimer, this);
}

void PlanFeedback::tellChanges()
{
    // A basic timer repeats until stopped, so it is stopped even when refresh has already told the
    // changes.
    m_frameTimer.stop();
    if (m_pending.exchange(0, std::memory_order_acq_rel) == 0)
        return;
    m_sinceTold.start();
    emit feedbackChanged();
}

void PlanFeedback::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_frameTimer.timerId()) {
        tellChanges();
        return;
    }
    if (event->timerId() != m_timerId)
        return QObject::timerEvent(event);
    refresh();
}

void PlanFeedback::refresh()
{
    // Taken before the steps, so that a pass which empties the set is still drawn.
    const bool ticking = m_ticking.any();
    for (std::size_t id = m_ticking.find_first(); id != Pellin::Bitvector::npos; id = m_ticking.find_next(id))
        if (FeedbackElement* element = m_elements[id].load(std::memory_order_acquire))
            element->tick();
    // The exchange stands first so that it also runs while something ticks. Were it skipped, the
    // count would stay above 0 and the hook would not wake the GUI thread for the next change.
    if (m_pending.exchange(0, std::memory_order_acq_rel) != 0 || ticking) {
        m_frameTimer.stop();
        m_sinceTold.start();
        emit feedbackChanged();
    }
}

void PlanFeedback::dropRetired()
{
    // A hook call that loaded a retired element before its slot was cleared
    // runs inside an engine pass; once that pass is over nothing holds it.
    if (!m_retired.empty() && m_hooked)
        m_playback.getParameterChangeHook().waitUntilQuiet();
    // Without the hook no wait is needed, as no engine pass can then be holding an element.
    m_retired.clear();
}

void PlanFeedback::retire(std::uint32_t elementId, std::unique_ptr<FeedbackElement> replacement)
{
    // The slot is swapped in one step, so the hook finds either the old element or the new one.
    // The unique pointer lets go only after the change count is carried over; from then on the
    // slot owns the element.
    FeedbackElement* old = m_elements[elementId].exchange(replacement.get(), std::memory_order_acq_rel);
    if (old && replacement)
        replacement->adoptChangeCount(*old);
    replacement.release();
    if (old)
        m_retired.emplace_back(old);
    // The bit belonged to the old element; refresh passes over this id until it is set again.
    Pellin::safeBitvectorReset(m_ticking, elementId);
}

void PlanFeedback::onFixtureElementArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    if (!isActive() || !signal.getChanges())
        return;
    // Frees what earlier commits retired. Elements retired below stay until the next commit, or
    // until the feedback is activated again or deactivated.
    dropRetired();
    // Room for one element per change, so that retire does not reallocate the list.
    m_retired.reserve(signal.getChanges()->size());
    for (const Archive::ArrayObjectChange& change : *signal.getChanges()) {
        if (change.objectId >= Capacity)
            continue;
        const auto id = std::uint32_t(change.objectId);
        // Added and modified elements are both made anew; a removed one leaves its slot null.
        retire(id, change.after.holdsObject() ? createElement(id) : nullptr);
    }
}
