/*
 * Works in two modes told apart by m_yearChoice: empty while the days show, holding a candidate
 * year while the months page is up. The arrows move the model in the first mode and only that
 * candidate in the second. A pick writes month and year to the model, whose change signal comes
 * back through showMonthAndYear and closes the choice. m_updatingPage marks selections the bar
 * itself makes on the months page, so that takeChosenMonth does not take them for the user's.
 */
#include "schedule_views/calendar/month_select_navigation_bar.h"

#include "pellin_core/calendar_names.h"
#include "schedule_views/calendar/calendar_widget.h"
#include "scheduling/views/calendar/month_and_year.h"
#include "scheduling/views/calendar/months_of_year_page.h"

#include <QAction>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

namespace Scheduling::Calendar {

namespace {

// Sets a flag for the length of a scope.
class FlagScope
{
public:
    explicit FlagScope(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    // Puts back the value found on entry, not false, so a scope inside another leaves the outer
    // one in force.
    ~FlagScope() { m_flag = m_was; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

} // namespace

MonthSelectNavigationBar::MonthSelectNavigationBar(QWidget* parent)
    : TranslatableWidget<NavigationBar, Ui::NoForm>(parent),
      m_monthsPage(std::make_shared<MonthsOfYearPage>()),
      m_selectMonthAction(std::make_unique<QAction>()),
      m_monthButton(new QToolButton(this)),
      m_yearLabel(new QLabel(this)),
      m_stack(new QStackedWidget(this))
{
    connect(m_selectMonthAction.get(), &QAction::triggered, this, [this] { enterMonthChoice(); });
    // The months page is shared and may outlive the bar; with the bar as context, Qt drops the
    // connection when the bar goes.
    connect(m_monthsPage.get(), &MonthsOfYearPage::selectedMonthChanged, this, [this] { takeChosenMonth(); });
    m_yearLabel->setAlignment(Qt::AlignCenter);
    m_monthButton->setDefaultAction(m_selectMonthAction.get());
    m_stack->addWidget(m_monthButton);
    m_stack->addWidget(m_yearLabel);
    addAction(previousAction());
    addWidget(makeSpacer(this));
    addWidget(m_stack);
    addWidget(makeSpacer(this));
    addAction(nextAction());
}

// Members are destroyed before QWidget deletes its children, so without this the button would
// outlive its default action.
MonthSelectNavigationBar::~MonthSelectNavigationBar()
{
    // The button shows the action: it goes first.
    delete m_stack;
}

void MonthSelectNavigationBar::enterMonthChoice()
{
    if (model()) {
        {
            // m_yearChoice is still empty here, so without the flag a change signal from the page
            // would make takeChosenMonth send the model to today.
            FlagScope updating(m_updatingPage);
            if (Pellin::isSpecificMonth(model()->month()))
                m_monthsPage->setSelectedMonth(model()->month());
            else
                m_monthsPage->clearSelection();
        }
        m_yearChoice = model()->year();
        m_yearLabel->setText(Pellin::numberText(*m_yearChoice));
    }
    if (calendar())
        calendar()->showOverlayPage(m_monthsPage);
    m_stack->setCurrentWidget(m_yearLabel);
    updateArrowToolTips();
}

void MonthSelectNavigationBar::leaveMonthChoice()
{
    m_stack->setCurrentWidget(m_monthButton);
    if (calendar())
        calendar()->restoreMainPage();
    {
        // Clearing leaves no chosen month, which takeChosenMonth would answer by moving the model
        // to today.
        FlagScope updating(m_updatingPage);
        m_monthsPage->clearSelection();
    }
    m_yearChoice.reset();
    updateArrowToolTips();
}

void MonthSelectNavigationBar::takeChosenMonth()
{
    if (m_updatingPage || !model())
        return;
    const std::optional<Pellin::Month> chosen = m_monthsPage->selectedMonth();
    // With the model at March 2024, two steps forward and a pick of June give June 2026. An
    // emptied selection goes to today instead.
    if (chosen && m_yearChoice)
        model()->setMonthAndYear(*chosen, *m_yearChoice);
    else
        model()->setToday();
}

void MonthSelectNavigationBar::showMonthAndYear(Pellin::Month month, int year)
{
    // A pick and a change made elsewhere both arrive here through the model's valueChanged, so
    // either ends the choice.
    if (m_yearChoice && !m_updatingPage)
        leaveMonthChoice();
    m_selectMonthAction->setText(Pellin::monthString(month) + QLatin1Char(' ') + Pellin::numberText(year));
}

// Needs m_yearChoice set, which showNext and showPrevious check. The model stays put, so a month
// is marked only when the year reached is the model's: from March 2024, a step forward clears the
// mark and a step back restores March.
void MonthSelectNavigationBar::stepYear(int delta)
{
    *m_yearChoice += delta;
    m_yearLabel->setText(Pellin::numberText(*m_yearChoice));
    if (!model())
        return;
    FlagScope updating(m_updatingPage);
    if (model()->year() == *m_yearChoice && Pellin::isSpecificMonth(model()->month()))
        m_monthsPage->setSelectedMonth(model()->month());
    else
        m_monthsPage->clearSelection();
}

void MonthSelectNavigationBar::showNext()
{
    if (m_yearChoice)
        stepYear(1);
    else if (model())
        model()->next();
}

void MonthSelectNavigationBar::showPrevious()
{
    if (m_yearChoice)
        stepYear(-1);
    else if (model())
        model()->previous();
}

void MonthSelectNavigationBar::showMonthText()
{
    if (model())
        m_selectMonthAction->setText(Pellin::monthString(model()->month()) + QLatin1Char(' ')
                                     + Pellin::numberText(model()->year()));
}

void MonthSelectNavigationBar::retranslate()
{
    if (m_yearChoice)
        m_yearLabel->setText(Pellin::numberText(*m_yearChoice));
    else
        showMonthText();
    m_selectMonthAction->setToolTip(tr("Select month"));
    updateArrowToolTips();
}

void MonthSelectNavigationBar::updateArrowToolTips()
{
    if (m_yearChoice) {
        nextAction()->setToolTip(tr("Next year"));
        previousAction()->setToolTip(tr("Previous year"));
    } else {
        nextAction()->setToolTip(tr("Next month"));
        previousAction()->setToolTip(tr("Previous month"));
    }
}

} // namespace Scheduling::Calendar
