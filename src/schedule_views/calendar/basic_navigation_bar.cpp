/*
 * Puts a centred title between two arrow actions and keeps it in step with a month model. Stepping
 * only moves the model; the title is written by showMonthAndYear alone.
 */
#include "schedule_views/calendar/basic_navigation_bar.h"

#include "pellin_core/calendar_names.h"
#include "scheduling/views/calendar/month_and_year.h"

#include <QAction>
#include <QLabel>

namespace Scheduling::Calendar {

BasicNavigationBar::BasicNavigationBar(QWidget* parent)
    : TranslatableWidget<NavigationBar, Ui::NoForm>(parent), m_titleLabel(new QLabel(this))
{
    addAction(previousAction());
    addWidget(makeSpacer(this));
    addWidget(m_titleLabel);
    addWidget(makeSpacer(this));
    addAction(nextAction());
}

QString BasicNavigationBar::title() const
{
    return m_titleLabel->text();
}

void BasicNavigationBar::showMonthAndYear(Pellin::Month month, int year)
{
    m_titleLabel->setText(Pellin::monthString(month) + QLatin1Char(' ') + Pellin::numberText(year));
}

void BasicNavigationBar::showNext()
{
    // Without a model the arrow does nothing.
    if (model())
        model()->next();
}

void BasicNavigationBar::showPrevious()
{
    if (model())
        model()->previous();
}

void BasicNavigationBar::retranslate()
{
    nextAction()->setToolTip(tr("Next month"));
    previousAction()->setToolTip(tr("Previous month"));
    // The month name is translated text fixed when the title was set, so it is built again from
    // the model; with no model the title stays as it was.
    if (model())
        showMonthAndYear(model()->month(), model()->year());
}

} // namespace Scheduling::Calendar
