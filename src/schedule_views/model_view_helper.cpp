#include "schedule_views/model_view_helper.h"

#include "schedule_views/abstract_view.h"
#include "scheduling/views/abstract_model.h"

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
    connect(m_model, &AbstractModel::scheduleChanged, this, &ModelViewHelper::rebuildVisible);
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
    m_model = model;
    connectModel();
}

int ModelViewHelper::addView(AbstractView* view)
{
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

void ModelViewHelper::prune()
{
    std::erase_if(m_views, [](const auto& entry) { return entry.second.isNull(); });
}

void ModelViewHelper::rebuild(AbstractView& view) const
{
    view.clearOccurrences();
    if (m_model) {
        std::vector<const EventInstance*> occurrences;
        occurrences.reserve(m_model->getOccurrences().size());
        for (const EventInstance& occurrence : m_model->getOccurrences())
            occurrences.push_back(&occurrence);
        view.addOccurrences(occurrences);
    }
    view.finishOccurrences();
}

void ModelViewHelper::rebuildVisible() const
{
    for (const auto& [id, view] : m_views) {
        if (view && view->isVisible())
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
    windowStep();
    if (view && m_model)
        rebuild(*view);
}

void ModelViewHelper::windowStep()
{
    prune();
    for (const auto& [id, view] : m_views)
        view->showDate(m_currentDate);
    updateWindow();
}

void ModelViewHelper::updateWindow()
{
    prune();
    QDate first;
    QDate last;
    for (const auto& [id, view] : m_views) {
        if (!view->isVisible())
            continue;
        const QDate f = view->firstDate();
        const QDate l = view->lastDate();
        if (f.isValid() && (!first.isValid() || f < first))
            first = f;
        if (l.isValid() && (!last.isValid() || l > last))
            last = l;
    }
    if (!m_model || !first.isValid() || !last.isValid())
        return;
    m_windowFirst = first;
    m_windowLast = last;
    m_model->clear();
    m_model->setWindow(first, last);
}

void ModelViewHelper::setDate(const QDate& date)
{
    if (date == m_currentDate)
        return;
    m_currentDate = date;
    prune();
    for (const auto& [id, view] : m_views)
        view->setDate(date);
    updateWindow();
}

void ModelViewHelper::showDate(const QDate& date)
{
    if (date == m_currentDate)
        return;
    m_currentDate = date;
    windowStep();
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
        const bool blocked = view->blockSignals(true);
        view->setSelection(occurrences);
        view->blockSignals(blocked);
    }
}

void ModelViewHelper::selectOccurrence(std::uint32_t eventId, const QDate& date)
{
    if (!m_model)
        return;
    if (const EventInstance* entry = m_model->findOccurrence(eventId, date))
        selectInViews({entry});
}

void ModelViewHelper::selectEvent(std::uint32_t eventId)
{
    if (!m_model)
        return;
    selectInViews(m_model->getOccurrencesOf(eventId));
}

} // namespace Scheduling
