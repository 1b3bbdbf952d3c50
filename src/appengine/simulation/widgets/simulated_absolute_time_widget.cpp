/*
 * Shows the simulated clock's time and rate and lets the user change both. Buttons, menu choices
 * and keys only ask the clock for a new rate; the label and the check marks follow from the
 * clock's signals, so a rate set elsewhere shows here as well. The date-time editor sits behind a
 * popover action and works on the same clock, and its changes come back the same way.
 */
#include "appengine/simulation/widgets/simulated_absolute_time_widget.h"

#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/widgets/simulated_date_time_edit.h"
#include "pellin_core/calendar_names.h"
#include "pellin_widgets/popover/popover.h"
#include "pellin_widgets/popover_widget_action.h"
#include "style/action_text.h"
#include "style/icons.h"
#include "style/shared_painting.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int StepIconSize = 18;

QString rateText(int rate)
{
    // In the digits of the times beside it.
    return Pellin::numberText(rate) + QChar(0x00D7);
}

} // namespace

// The editor is made without a parent and belongs to the unique_ptr. m_edit is declared before
// m_dateTimeAction, which takes its pointer, and that order has to stay.
SimulatedAbsoluteTimeWidget::SimulatedAbsoluteTimeWidget(SimulatedAbsoluteTime& clock, QWidget* parent)
    : TranslatableWidget(parent),
      m_clock(clock),
      m_edit(std::make_unique<SimulatedDateTimeEdit>(clock)),
      m_dateTimeAction(new PopoverWidgetAction(m_edit.get(), this)),
      m_increase(new QAction(this)),
      m_decrease(new QAction(this)),
      m_resetRate(new QAction(this))
{
    setObjectName(QStringLiteral("simulatedTimeWidget"));
    m_dateTimeAction->setObjectName(QStringLiteral("simulatedDateTimeAction"));
    connect(m_increase, &QAction::triggered, this, [this] { m_clock.setRate(higherRate(m_clock.rate())); });
    connect(m_decrease, &QAction::triggered, this, [this] { m_clock.setRate(lowerRate(m_clock.rate())); });
    connect(m_resetRate, &QAction::triggered, this, [this] { m_clock.setRate(1); });

    // A style may answer -1 here when its spacing depends on the neighbouring controls; the clamps
    // to 0 below keep that out of the layout.
    const int gap = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The action has to hand out a QToolButton here: the cast gives null for any other widget, and
    // the result is used at once.
    m_dateTimeButton = qobject_cast<QToolButton*>(m_dateTimeAction->requestWidget(this));
    m_dateTimeButton->setObjectName(QStringLiteral("simulatedDateTimeButton"));
    m_dateTimeButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(m_dateTimeButton);
    layout->addSpacing(std::max(gap, 0));
    m_rateButton = new QToolButton(this);
    m_rateButton->setObjectName(QStringLiteral("simulationRateButton"));
    m_rateButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_rateButton->setAutoRaise(true);
    m_rateButton->setFocusPolicy(Qt::StrongFocus);
    // A sample with four digits, as many as the top step 3600 has, sets the minimum width;
    // showRate puts the real text in before the constructor ends.
    m_rateButton->setText(QStringLiteral("Rate: 0000") + QChar(0x00D7));
    m_rateButton->setMinimumWidth(m_rateButton->sizeHint().width());
    // The focus is on the button, not on this widget, so its keys are caught by a filter.
    m_rateButton->installEventFilter(this);
    connect(m_rateButton, &QToolButton::clicked, this, &SimulatedAbsoluteTimeWidget::openRateMenu);
    buildRateMenu();
    layout->addWidget(m_rateButton);
    auto makeButton = [this, layout](QAction* action, const char* name, int icon) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        // Text, icon, tool tip and enabled state follow the action from here on, and a click
        // triggers it.
        button->setDefaultAction(action);
        button->setIconSize(QSize(icon, icon));
        button->setAutoRaise(true);
        layout->addWidget(button);
        return button;
    };
    m_decreaseButton = makeButton(m_decrease, "decreaseRateButton", StepIconSize);
    m_increaseButton = makeButton(m_increase, "increaseRateButton", StepIconSize);
    layout->addSpacing(std::max(gap, 0));
    m_resetRateButton =
        makeButton(m_resetRate, "resetRateButton", style()->pixelMetric(QStyle::PM_ToolBarIconSize));

    updateIcons();
    // showTime formats with m_format, so the format comes first. The two direct calls fill the
    // labels, as no signal has arrived yet.
    m_format = dateTimeFormat(QLocale());
    showTime(m_clock.currentDateTime());
    showRate(m_clock.rate());
    connect(&m_clock, &SimulatedAbsoluteTime::timeChanged, this, &SimulatedAbsoluteTimeWidget::showTime);
    connect(&m_clock, &SimulatedAbsoluteTime::rateChanged, this, &SimulatedAbsoluteTimeWidget::showRate);
    // The base constructor cannot reach this override, so the first texts are set here, once the
    // actions and the rate menu exist.
    retranslate();
}

SimulatedAbsoluteTimeWidget::~SimulatedAbsoluteTimeWidget()
{
    // An open popover lets go of the editor before the editor goes.
    if (m_edit->isVisible())
        Popover::closeAll(m_edit.get());
}

void SimulatedAbsoluteTimeWidget::buildRateMenu()
{
    m_rateMenu = new QMenu(this);
    m_rateMenu->setObjectName(QStringLiteral("simulationRateMenu"));
    m_rateChoices = new QActionGroup(m_rateMenu);
    // At most one choice is marked, and none has to be: a rate of 45 lies between the steps 30 and
    // 60 and leaves them all unmarked.
    m_rateChoices->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const int rate : RateSteps) {
        QAction* choice = m_rateMenu->addAction(rateText(rate));
        choice->setCheckable(true);
        // showRate finds the choice to mark by this number, not by its text, which is made for
        // display.
        choice->setData(rate);
        m_rateChoices->addAction(choice);
        connect(choice, &QAction::triggered, this, [this, rate] { m_clock.setRate(rate); });
    }
}

void SimulatedAbsoluteTimeWidget::openRateMenu()
{
    // A rate set elsewhere between two steps marks none; the keys then
    // start from the top of the list.
    QAction* current = m_rateChoices->checkedAction();
    // popup returns with the menu still open, so the next line can set the active entry; exec
    // would hold that line back until the menu had closed.
    m_rateMenu->popup(m_rateButton->mapToGlobal(QPoint(0, m_rateButton->height())));
    m_rateMenu->setActiveAction(current);
}

bool SimulatedAbsoluteTimeWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_rateButton || event->type() != QEvent::KeyPress)
        return TranslatableWidget::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Shift and the keypad modifier are not in this test, so a plus typed with Shift and the
    // keypad's own keys still step the rate.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Plus:
        // Triggering the action takes the same path as a click on the step button, and does
        // nothing while the action is disabled.
        m_increase->trigger();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Minus:
        m_decrease->trigger();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        openRateMenu();
        return true;
    // Space passes through here to the button, whose own click opens the menu.
    default:
        return false;
    }
}

// Finds the first step strictly above the rate: 60 gives 120, 45 gives 60, and 3600 finds none and
// stays. This search and the one in lowerRate need RateSteps in ascending order.
int SimulatedAbsoluteTimeWidget::higherRate(int rate)
{
    const auto above = std::upper_bound(RateSteps.begin(), RateSteps.end(), rate);
    return above == RateSteps.end() ? rate : *above;
}

// Finds the first step not below the rate and takes the one before it: 60 gives 30, and so does
// 45. A rate above the list, such as 5000, gives 3600.
int SimulatedAbsoluteTimeWidget::lowerRate(int rate)
{
    const auto notBelow = std::lower_bound(RateSteps.begin(), RateSteps.end(), rate);
    return notBelow == RateSteps.begin() ? rate : *(notBelow - 1);
}

QString SimulatedAbsoluteTimeWidget::dateTimeFormat(const QLocale& locale)
{
    // The clock holds wall-clock readings without a zone (kept as UTC
    // date-times): a zone in the text would name the wrong one.
    return locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') + SimulatedDateTimeEdit::timeFormat(locale);
}

void SimulatedAbsoluteTimeWidget::retranslate()
{
    setActionText(m_increase, tr("Increase rate"), tr("Increase the simulation rate"));
    setActionText(m_decrease, tr("Decrease rate"), tr("Decrease the simulation rate"));
    setActionText(m_resetRate, tr("Reset rate"), tr("Reset the simulation rate"));
    m_rateButton->setToolTip(tr("Choose the simulation rate (Up and Down step it)"));
    m_rateButton->setAccessibleName(tr("Simulation rate"));
    // The button's label contains a translated word, so it is put together again from the clock's
    // rate.
    showRate(m_clock.rate());
}

void SimulatedAbsoluteTimeWidget::showTime(const QDateTime& time)
{
    m_dateTimeAction->setText(QLocale().toString(time, m_format));
}

void SimulatedAbsoluteTimeWidget::showRate(int rate)
{
    m_rateButton->setText(tr("Rate") + QStringLiteral(": ") + rateText(rate));
    // setChecked does not emit triggered, so marking a choice does not send the rate back to the
    // clock.
    for (QAction* choice : m_rateChoices->actions())
        choice->setChecked(choice->data().toInt() == rate);
}

void SimulatedAbsoluteTimeWidget::updateIcons()
{
    // The arrows are made for the palette and pixel ratio of this moment, which is why a palette
    // change calls this again.
    const double ratio = devicePixelRatioF();
    m_decrease->setIcon(Icons::arrowIcon(ArrowDirection::Left, StepIconSize, palette(), ratio));
    m_increase->setIcon(Icons::arrowIcon(ArrowDirection::Right, StepIconSize, palette(), ratio));
    m_resetRate->setIcon(Icons::loadIcon(QStringLiteral("reset")));
}

void SimulatedAbsoluteTimeWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange) {
        updateIcons();
    } else if (event->type() == QEvent::LocaleChange) {
        // The kept format belongs to the old locale; it is replaced before the time is written
        // again, without waiting for the clock's next signal.
        m_format = dateTimeFormat(QLocale());
        showTime(m_clock.currentDateTime());
    }
    TranslatableWidget::changeEvent(event);
}
