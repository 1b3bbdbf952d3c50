/*
 * Lets the user pick a date and a time and hands both to the simulated clock. Each showing loads
 * the clock's reading into the calendar and the time field; edits then stay in those fields until
 * the commit action, reached by its button or by Return, passes them on. Commit and reset both end
 * by closing the popover, and edits left uncommitted are overwritten at the next showing.
 */
#include "appengine/simulation/widgets/simulated_date_time_edit.h"

#include "appengine/simulation/simulated_absolute_time.h"
#include "pellin_widgets/popover/popover.h"
#include "schedule_views/calendar/calendar_widget.h"
#include "schedule_views/calendar/month_select_navigation_bar.h"
#include "schedule_views/calendar/navigation_bar.h"
#include "style/action_text.h"
#include "style/icons.h"
#include "style/vesko_style.h"
#include "widgets/vesko_calendar_widget_renderer.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeEdit>
#include <QToolButton>

SimulatedDateTimeEdit::SimulatedDateTimeEdit(SimulatedAbsoluteTime& clock, QWidget* parent)
    : TranslatableWidget(parent),
      m_clock(clock),
      m_commit(new QAction(this)),
      m_title(new QLabel(this)),
      m_calendar(new Scheduling::CalendarWidget(std::make_unique<Scheduling::Calendar::MonthSelectNavigationBar>(),
                                                this)),
      m_time(new QTimeEdit(this)),
      m_resetButton(new QToolButton(this)),
      m_commitButton(new QToolButton(this))
{
    setObjectName(QStringLiteral("simulatedDateTimeEdit"));
    m_title->setFont(VeskoStyle::subtitleFont());
    m_title->setAlignment(Qt::AlignCenter);
    m_calendar->setObjectName(QStringLiteral("simulatedDateCalendar"));
    m_calendar->setContentsMargins(0, 0, 0, 0);
    m_calendar->setMargins(QMargins(10, 10, 10, 10));
    m_calendar->setHeaderStyle(1);
    m_calendar->setHighlightToday(false);
    m_calendar->setRenderer(std::make_unique<VeskoCalendarWidgetRenderer>());
    // The cell size is worked out from the font, so a font change has to set it again.
    m_calendar->setCellSize(VeskoCalendarWidgetRenderer::cellSize(font()));
    m_time->setObjectName(QStringLiteral("simulatedTimeEdit"));
    m_time->setFont(VeskoStyle::titleFont());
    m_time->setDisplayFormat(timeFormat(QLocale()));
    m_resetButton->setObjectName(QStringLiteral("simulatedTimeResetButton"));
    // Both buttons take text and icon from their actions: this one from the clock's, the other
    // from m_commit, which retranslate and updateIcons fill in.
    m_resetButton->setDefaultAction(m_clock.resetAction());
    m_commitButton->setObjectName(QStringLiteral("simulatedTimeCommitButton"));
    m_commitButton->setDefaultAction(m_commit);
    const int iconSize = style()->pixelMetric(QStyle::PM_ToolBarIconSize);
    for (QToolButton* button : {m_resetButton, m_commitButton}) {
        button->setIconSize(QSize(iconSize, iconSize));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_title, 0, 0, 1, 2, Qt::AlignHCenter);
    layout->addWidget(m_calendar, 1, 0, 1, 2);
    layout->addWidget(m_time, 2, 0, 1, 2, Qt::AlignHCenter);
    layout->addWidget(m_resetButton, 3, 0, Qt::AlignLeft);
    layout->addWidget(m_commitButton, 3, 1, Qt::AlignRight);
    connect(m_commit, &QAction::triggered, this, &SimulatedDateTimeEdit::commit);
    // The clock's own action resets the time; the click also closes the
    // popover, as Commit does.
    connect(m_resetButton, &QToolButton::clicked, this, &SimulatedDateTimeEdit::closePopover);
    updateIcons();
    retranslate();
}

SimulatedDateTimeEdit::~SimulatedDateTimeEdit() = default;

QString SimulatedDateTimeEdit::timeFormat(const QLocale& locale)
{
    // The zone goes with the brackets some locales write it in ("H:mm:ss
    // (t)" in Persian): empty ones would stand after the time.
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Takes the zone letters together with the space before them: "h:mm:ss AP t" becomes "h:mm:ss
    // AP". Where the zone stands first, the space after it is left over, and trimmed removes that.
    format.remove(QRegularExpression(QStringLiteral("\\s*[(\\[]?t+[)\\]]?")));
    return format.trimmed();
}

void SimulatedDateTimeEdit::retranslate()
{
    m_title->setText(tr("Set the date and time to simulate"));
    setActionText(m_commit, tr("Commit"), tr("Set the simulated date and time"));
}

void SimulatedDateTimeEdit::updateIcons()
{
    m_commit->setIcon(Icons::loadIcon(QStringLiteral("commit")));
    // A calendar without a navigation bar has no arrows to set; the commit icon is set either way.
    if (Scheduling::Calendar::NavigationBar* bar = m_calendar->navigationBar()) {
        const auto [previous, next] = Icons::leftRightArrowIcons(QStyle::PM_SmallIconSize, style(), devicePixelRatioF());
        bar->previousAction()->setIcon(previous);
        bar->nextAction()->setIcon(next);
    }
}

void SimulatedDateTimeEdit::commit()
{
    // Date and time go to the clock in one call, so the new date is not set with the old time in
    // between.
    m_clock.setDateTime(m_calendar->selectedDate(), m_time->time());
    closePopover();
}

void SimulatedDateTimeEdit::closePopover()
{
    // The commit action can also be triggered while the editor is hidden, and then there is no
    // popover to close.
    if (isVisible())
        Popover::closeAll(this);
}

void SimulatedDateTimeEdit::showEvent(QShowEvent* event)
{
    // One reading serves both fields. Two readings around midnight could pair the old date with
    // 00:00:00 of the new day.
    const QDateTime now = m_clock.currentDateTime();
    m_calendar->showMonthOf(now.date());
    m_calendar->setSelectedDate(now.date());
    m_time->setTime(now.time());
    // With the focus in the time field the user can type at once, and Return comes from there to
    // keyPressEvent.
    m_time->setFocus();
    TranslatableWidget::showEvent(event);
}

void SimulatedDateTimeEdit::keyPressEvent(QKeyEvent* event)
{
    // The time field takes its digits and passes Return on: typed to the
    // end, the time is committed without reaching for the mouse.
    const int key = event->key();
    // Enter on the keypad carries KeypadModifier, so that one is masked out; with Shift, Ctrl or
    // Alt held, the key goes to the base class instead.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        // The same action as the button's, so Return also commits and closes the popover.
        m_commit->trigger();
        return;
    }
    TranslatableWidget::keyPressEvent(event);
}

void SimulatedDateTimeEdit::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::LocaleChange:
        // Only the way the time is written changes; the time being edited stays in the field.
        m_time->setDisplayFormat(timeFormat(QLocale()));
        break;
    case QEvent::StyleChange:
        updateIcons();
        break;
    case QEvent::FontChange:
        m_calendar->setCellSize(VeskoCalendarWidgetRenderer::cellSize(font()));
        break;
    default:
        break;
    }
    TranslatableWidget::changeEvent(event);
}
