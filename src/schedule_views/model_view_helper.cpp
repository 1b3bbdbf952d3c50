/*
 * Two steps keep the views filled: updateWindow fits the model's window to the views' dates, and
 * rebuild pours the matching occurrences into one view. When the window changes, the model's
 * scheduleChanged signal drives the refill through occurrencesChanged; when it stays, the visible
 * views are refilled from here. m_generation and the records in m_fills let isFilled skip views
 * that are up to date. The views hold pointers into the model's occurrences, so they must be
 * cleared before those occurrences go.
 */
#include "schedule_views/model_view_helper.h"

#include "schedule_views/abstract_view.h"
#include "scheduling/views/abstract_model.h"
#include "scheduling/views/event_instance.h"

#include <algorithm>

namespace Scheduling {

ModelViewHelper::ModelViewHelper(AbstractModel* model, QObject* parent) : QObject(parent), m_model(model)
{
    connectModel();
}

ModelViewHelper::~ModelViewHelper() = default;

void ModelViewHelper::connectModel()
{
    if (!m_model)
        return;
    connect(m_model, &AbstractModel::scheduleChanged, this, &ModelViewHelper::occurrencesChanged);
    connect(m_model, &AbstractModel::scheduleObjectsChanged, this, &ModelViewHelper::repaintVisible);
    // The items of every view, hidden ones too, point into the occurrence set
    // that is about to be emptied.
    connect(m_model, &AbstractModel::scheduleAboutToReset, this, &ModelViewHelper::clearAll);
}

void ModelViewHelper::setModel(AbstractModel* model)
{
    if (model == m_model)
        return;
    if (m_model) {
        disconnect(m_model, nullptr, this, nullptr);
        // The views' items point into the old model's occurrences.
        clearAll();
    }
    // Nothing is filled here: the views wait for a date change, a showing or the new model's
    // signals.
    m_model = model;
    connectModel();
}

int ModelViewHelper::addView(AbstractView* view)
{
    // A null view still uses up an id; ids only count up, so a removed view's id does not come
    // back.
    const int id = m_nextViewId++;
    if (!view)
        return id;
    m_views.emplace(id, view);
    connect(view, &AbstractView::visibilityChanged, this, &ModelViewHelper::viewVisibilityChanged);
    return id;
}

void ModelViewHelper::removeView(int id)
{
    const auto it = m_views.find(id);
    if (it == m_views.end())
        return;
    if (it->second)
        disconnect(it->second, nullptr, this, nullptr);
    m_views.erase(it);
}

// Must run before a loop that uses the views unchecked, since destroyed ones leave null entries.
// Fills are keyed by bare address, so a record goes once no registered view has that address.
void ModelViewHelper::prune()
{
    std::erase_if(m_views, [](const auto& entry) { return entry.second.isNull(); });
    std::erase_if(m_fills, [this](const auto& fill) {
        return std::none_of(m_views.begin(), m_views.end(),
                            [&fill](const auto& entry) { return entry.second.data() == fill.first; });
    });
}

const std::vector<const EventInstance*>& ModelViewHelper::occurrencePointers() const
{
    const auto& occurrences = m_model->getOccurrences();
    // The cache holds addresses into the model's occurrences, so it is reused only while no change
    // was signalled and the number is the same.
    if (m_pointersCurrent && m_pointers.size() == occurrences.size())
        return m_pointers;
    m_pointers.clear();
    m_pointers.reserve(occurrences.size());
    m_longestSeconds = 0;
    for (const EventInstance& occurrence : occurrences) {
        m_pointers.push_back(&occurrence);
        m_longestSeconds = std::max(m_longestSeconds, occurrence.durationSeconds);
    }
    m_pointersCurrent = true;
    return m_pointers;
}

bool ModelViewHelper::isFilled(const AbstractView& view) const
{
    const auto it = m_fills.find(&view);
    // A view that dropped its items since (a new grid) holds fewer.
    return it != m_fills.end() && it->second.generation == m_generation && it->second.first == view.firstDate()
        && it->second.last == view.lastDate() && it->second.items == view.items().size();
}

void ModelViewHelper::rebuild(AbstractView& view) const
{
    view.clearOccurrences();
    if (m_model) {
        // The model's order is by start: what starts after the view's last
        // day, or ends before its first, makes no item and is left out.
        const std::vector<const EventInstance*>& all = occurrencePointers();
        auto begin = all.begin();
        auto end = all.end();
        const QDate first = view.firstDate();
        const QDate last = view.lastDate();
        if (first.isValid() && last.isValid() && first <= last) {
            const auto startsBefore = [](const EventInstance* occurrence, const QDateTime& time) {
                return occurrence->start < time;
            };
            // The last day is included: for a view ending on 7 May, the range stops at the first
            // start at or after 8 May 00:00.
            end = std::lower_bound(all.begin(), all.end(), QDateTime(last.addDays(1), QTime(0, 0), Qt::UTC),
                                   startsBefore);
            // The order by start does not tell what has ended, so the search goes back by the
            // longest duration. With 36 hours and a first day of 10 May it looks from 8 May 12:00,
            // as anything that starts earlier has ended by 10 May 00:00. Shorter occurrences that
            // ended before the first day may still be in the range.
            begin = std::lower_bound(all.begin(), end,
                                     QDateTime(first, QTime(0, 0), Qt::UTC).addSecs(-m_longestSeconds), startsBefore);
        }
        view.addOccurrences(std::vector<const EventInstance*>(begin, end));
    }
    view.finishOccurrences();
    // Recorded last, when the view has its final item count, which isFilled compares.
    m_fills[&view] = Fill{view.firstDate(), view.lastDate(), m_generation, view.items().size()};
}

void ModelViewHelper::occurrencesChanged()
{
    m_pointersCurrent = false;
    // Outdates every record in m_fills, those of hidden views too, so a hidden view is refilled
    // when it is next shown.
    ++m_generation;
    rebuildVisible();
}

void ModelViewHelper::rebuildVisible() const
{
    rebuildVisibleExcept(nullptr);
}

void ModelViewHelper::rebuildVisibleExcept(const AbstractView* kept) const
{
    for (const auto& [id, view] : m_views) {
        if (view && view->isVisible() && view != kept && !isFilled(*view))
            rebuild(*view);
    }
}

void ModelViewHelper::repaintVisible() const
{
    for (const auto& [id, view] : m_views) {
        if (view && view->isVisible())
            view->viewport()->update();
    }
}

void ModelViewHelper::clearAll() const
{
    m_pointersCurrent = false;
    // A view last filled with no items would still pass isFilled after the clearing, so the
    // generation has to move on as well.
    ++m_generation;
    for (const auto& [id, view] : m_views) {
        if (view)
            view->clearOccurrences();
    }
}

void ModelViewHelper::viewVisibilityChanged(bool visible)
{
    if (!visible)
        return;
    auto* view = qobject_cast<AbstractView*>(sender());
    // A new window refills every visible view; otherwise this one is filled,
    // unless it still holds the occurrences of its dates.
    const WindowUpdate update = windowStep();
    if (update == WindowUpdate::Repopulated || !view || !m_model)
        return;
    // Moving the views to the current date may have changed the dates of others within the same
    // window, so they are checked too.
    if (update == WindowUpdate::Unchanged)
        rebuildVisibleExcept(view);
    if (!isFilled(*view))
        rebuild(*view);
}

ModelViewHelper::WindowUpdate ModelViewHelper::windowStep()
{
    prune();
    // The views move first, because updateWindow reads their dates.
    for (const auto& [id, view] : m_views)
        view->showDate(m_currentDate);
    return updateWindow();
}

void ModelViewHelper::refreshWindow()
{
    if (updateWindow() == WindowUpdate::Unchanged)
        rebuildVisible();
}

void ModelViewHelper::setWindowSpansHiddenViews(bool spans)
{
    if (spans == m_windowSpansHiddenViews)
        return;
    m_windowSpansHiddenViews = spans;
    refreshWindow();
}

ModelViewHelper::WindowUpdate ModelViewHelper::updateWindow()
{
    prune();
    // Becomes the earliest first day and the latest last day, gaps included: views of 1 to 7 May
    // and 20 to 26 May give 1 to 26 May.
    QDate first;
    QDate last;
    for (const auto& [id, view] : m_views) {
        if (!view->isVisible() && !m_windowSpansHiddenViews)
            continue;
        const QDate f = view->firstDate();
        const QDate l = view->lastDate();
        if (f.isValid() && (!first.isValid() || f < first))
            first = f;
        if (l.isValid() && (!last.isValid() || l > last))
            last = l;
    }
    if (!m_model || !first.isValid() || !last.isValid())
        return WindowUpdate::None;
    m_windowFirst = first;
    m_windowLast = last;
    const std::pair<QDateTime, QDateTime> held = m_model->getWindow();
    // The model's window is half open and in UTC: 1 to 26 May is held as 1 May 00:00 to 27 May
    // 00:00.
    if (held.first == QDateTime(first, QTime(0, 0), Qt::UTC)
        && held.second == QDateTime(last.addDays(1), QTime(0, 0), Qt::UTC)) {
        // The model holds these dates' occurrences already.
        return WindowUpdate::Unchanged;
    }
    m_model->clear();
    m_model->setWindow(first, last);
    return WindowUpdate::Repopulated;
}

void ModelViewHelper::setDate(const QDate& date)
{
    if (date == m_currentDate)
        return;
    m_currentDate = date;
    prune();
    for (const auto& [id, view] : m_views)
        view->setDate(date);
    refreshWindow();
}

void ModelViewHelper::showDate(const QDate& date)
{
    if (date == m_currentDate)
        return;
    // Stored first, since windowStep hands it to the views.
    m_currentDate = date;
    if (windowStep() == WindowUpdate::Unchanged)
        rebuildVisible();
}

std::set<const EventInstance*> ModelViewHelper::selectedOccurrences() const
{
    std::set<const EventInstance*> result;
    for (const auto& [id, view] : m_views) {
        if (view && view->isVisible()) {
            const std::set<const EventInstance*> selected = view->selectedOccurrences();
            result.insert(selected.begin(), selected.end());
        }
    }
    return result;
}

void ModelViewHelper::selectInViews(const std::set<const EventInstance*>& occurrences)
{
    for (const auto& [id, view] : m_views) {
        if (!view || !view->isVisible())
            continue;
        // The earlier state is kept and put back, so a view whose signals were already blocked
        // stays that way.
        const bool blocked = view->blockSignals(true);
        view->setSelection(occurrences);
        view->blockSignals(blocked);
    }
}

void ModelViewHelper::selectOccurrence(std::uint32_t eventId, const QDate& date)
{
    if (!m_model)
        return;
    // An occurrence that is not found leaves the selections as they were.
    if (const EventInstance* entry = m_model->findOccurrence(eventId, date))
        selectInViews({entry});
}

void ModelViewHelper::selectEvent(std::uint32_t eventId)
{
    if (!m_model)
        return;
    // Unlike in selectOccurrence, an empty result is passed on too and replaces the selections
    // with nothing.
    selectInViews(m_model->getOccurrencesOf(eventId));
}

} // namespace Scheduling
