/*
 * Wires the arrow actions and the model's change signal to the virtual showNext, showPrevious and
 * showMonthAndYear, which a concrete bar overrides. A null model is allowed and leaves the bar
 * with no month signal to follow.
 */
#include "schedule_views/calendar/navigation_bar.h"

#include "scheduling/views/calendar/month_and_year.h"

#include <QAction>

namespace Scheduling::Calendar {

NavigationBar::NavigationBar(QWidget* parent) : NavigationBar(std::make_shared<MonthAndYear>(), parent) {}

NavigationBar::NavigationBar(std::shared_ptr<MonthAndYear> model, QWidget* parent)
    : QToolBar(parent),
      m_model(std::move(model)),
      m_nextAction(std::make_unique<QAction>()),
      m_previousAction(std::make_unique<QAction>())
{
    connect(m_nextAction.get(), &QAction::triggered, this, [this] { showNext(); });
    connect(m_previousAction.get(), &QAction::triggered, this, [this] { showPrevious(); });
    // Only connects: showing the month here would call a pure virtual, as the concrete bar is not
    // built yet.
    connectModel();
}

// The toolbar's buttons refer to the actions: they go first.
NavigationBar::~NavigationBar()
{
    clear();
}

void NavigationBar::connectModel()
{
    if (m_model)
        connect(m_model.get(), &MonthAndYear::valueChanged, this, &NavigationBar::showMonthAndYear);
}

void NavigationBar::setModel(std::shared_ptr<MonthAndYear> model)
{
    // Another owner may keep the old model alive, so its signals must be cut; this also avoids a
    // double connection when the same model is set again.
    if (m_model)
        disconnect(m_model.get(), nullptr, this, nullptr);
    m_model = std::move(model);
    connectModel();
    if (m_model)
        showMonthAndYear(m_model->month(), m_model->year());
}

QWidget* NavigationBar::makeSpacer(QWidget* parent)
{
    auto* spacer = new QWidget(parent);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    return spacer;
}

} // namespace Scheduling::Calendar
