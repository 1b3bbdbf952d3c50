#include "appengine/simulation/widgets/simulated_absolute_time_widget.h"

#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/widgets/simulated_date_time_edit.h"
#include "pellin_widgets/popover/popover.h"
#include "pellin_widgets/popover_widget_action.h"
#include "style/action_text.h"
#include "style/icons.h"
#include "style/shared_painting.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int StepIconSize = 18;

} // namespace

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

    const int gap = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_dateTimeButton = qobject_cast<QToolButton*>(m_dateTimeAction->requestWidget(this));
    m_dateTimeButton->setObjectName(QStringLiteral("simulatedDateTimeButton"));
    m_dateTimeButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(m_dateTimeButton);
    layout->addSpacing(std::max(gap, 0));
    m_rateLabel = new QLabel(this);
    m_rateLabel->setObjectName(QStringLiteral("simulationRateLabel"));
    m_rateLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_rateLabel->setMinimumWidth(
        m_rateLabel->fontMetrics().horizontalAdvance(QStringLiteral("Rate: 0000") + QChar(0x00D7)));
    layout->addWidget(m_rateLabel);
    auto makeButton = [this, layout](QAction* action, const char* name, int icon) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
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
    m_format = dateTimeFormat(QLocale());
    showTime(m_clock.currentDateTime());
    showRate(m_clock.rate());
    connect(&m_clock, &SimulatedAbsoluteTime::timeChanged, this, &SimulatedAbsoluteTimeWidget::showTime);
    connect(&m_clock, &SimulatedAbsoluteTime::rateChanged, this, &SimulatedAbsoluteTimeWidget::showRate);
    retranslate();
}

SimulatedAbsoluteTimeWidget::~SimulatedAbsoluteTimeWidget()
{
    // An open popover lets go of the editor before the editor goes.
    if (m_edit->isVisible())
        Popover::closeAll(m_edit.get());
}

int SimulatedAbsoluteTimeWidget::higherRate(int rate)
{
    const auto above = std::upper_bound(RateSteps.begin(), RateSteps.end(), rate);
    return above == RateSteps.end() ? rate : *above;
}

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
    showRate(m_clock.rate());
}

void SimulatedAbsoluteTimeWidget::showTime(const QDateTime& time)
{
    m_dateTimeAction->setText(QLocale().toString(time, m_format));
}

void SimulatedAbsoluteTimeWidget::showRate(int rate)
{
    m_rateLabel->setText(tr("Rate") + QStringLiteral(": ") + QString::number(rate) + QChar(0x00D7));
}

void SimulatedAbsoluteTimeWidget::updateIcons()
{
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
        m_format = dateTimeFormat(QLocale());
        showTime(m_clock.currentDateTime());
    }
    TranslatableWidget::changeEvent(event);
}
