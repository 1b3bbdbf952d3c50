#include "helpers/configure_tags/opening_times/configure_open_period_widget.h"

#include "appengine/services/undo_framework.h"
#include "commands/open_period_command.h"
#include "helpers/configure_tags/opening_times/day_select.h"
#include "models/opening_times_model.h"
#include "pellin_core/calendar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimeEdit>

namespace {

std::uint8_t weekdayOf(const QDateTime& at)
{
    return std::uint8_t(Pellin::getDay(at.date()));
}

QLabel* rowLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

ConfigureOpenPeriodWidget::ConfigureOpenPeriodWidget(const ConfigureTagsServices& services, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_services(services)
{
    createLayout();
    if (m_services.openingTimes)
        connect(m_services.openingTimes, &OpeningTimesModel::itemsChanged, this, &ConfigureOpenPeriodWidget::refill);
    connect(m_startDay, &QComboBox::currentIndexChanged, this, &ConfigureOpenPeriodWidget::onStartDayChanged);
    connect(m_startTime, &QTimeEdit::timeChanged, this, &ConfigureOpenPeriodWidget::onStartTimeChanged);
    connect(m_endDay, &QComboBox::currentIndexChanged, this, &ConfigureOpenPeriodWidget::onEndChanged);
    connect(m_endTime, &QTimeEdit::timeChanged, this, &ConfigureOpenPeriodWidget::onEndChanged);
    connect(m_sameDayBox, &QCheckBox::clicked, this, [this] {
        // Only to the closing day: same-day mode is decided when a period loads.
        showSameDayMode(false);
    });
    retranslate();
}

void ConfigureOpenPeriodWidget::createLayout()
{
    m_opens = rowLabel(this);
    m_startTimeLabel = rowLabel(this);
    m_endTimeLabel = rowLabel(this);
    m_closes = rowLabel(this);
    m_closesSameDay = rowLabel(this);
    m_startDay = new DaySelect(this);
    m_endDay = new DaySelect(this);
    m_startTime = new QTimeEdit(this);
    m_endTime = new QTimeEdit(this);
    m_sameDayBox = new QCheckBox(this);
    m_labelStack = new QStackedWidget(this);
    m_labelStack->addWidget(m_closes);
    m_labelStack->addWidget(m_closesSameDay);
    m_controlStack = new QStackedWidget(this);
    m_controlStack->addWidget(m_endDay);
    m_controlStack->addWidget(m_sameDayBox);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_opens, 0, 0);
    grid->addWidget(m_startDay, 0, 1);
    grid->addWidget(m_startTimeLabel, 0, 2);
    grid->addWidget(m_startTime, 0, 3);
    grid->addWidget(m_labelStack, 1, 0);
    grid->addWidget(m_controlStack, 1, 1);
    grid->addWidget(m_endTimeLabel, 1, 2);
    grid->addWidget(m_endTime, 1, 3);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(2, 1);
    showSameDayMode(false);
}

void ConfigureOpenPeriodWidget::retranslate()
{
    m_opens->setText(tr("Opens"));
    m_startTimeLabel->setText(tr("Time"));
    m_closes->setText(tr("Closes"));
    m_endTimeLabel->setText(tr("Time"));
    m_closesSameDay->setText(tr("Closes on same day"));
}

void ConfigureOpenPeriodWidget::setOpenPeriod(std::int64_t eventId)
{
    m_period.reset();
    m_awaited = -1;
    if (eventId < 0 || !m_services.openingTimes)
        return;
    m_period = m_services.openingTimes->findItem(std::uint32_t(eventId));
    if (!m_period) {
        // A period made a moment ago shows once the week is rebuilt.
        m_awaited = eventId;
        return;
    }
    // Same day: no midnight passed, an end at exactly midnight not counted.
    const QDateTime end = m_period->getEnd();
    const QDateTime lastMoment = end.addSecs(-1);
    m_sameDay = m_period->start.date().daysTo(lastMoment.date()) <= 0;
    showSameDayMode(m_sameDay);
    fill();
}

void ConfigureOpenPeriodWidget::clear()
{
    m_period.reset();
    m_awaited = -1;
    m_tagSetId = -1;
}

void ConfigureOpenPeriodWidget::showSameDayMode(bool sameDay)
{
    m_labelStack->setCurrentWidget(sameDay ? m_closesSameDay : m_closes);
    m_controlStack->setCurrentWidget(sameDay ? static_cast<QWidget*>(m_sameDayBox) : m_endDay);
    const QSignalBlocker blocker(m_sameDayBox);
    m_sameDayBox->setChecked(sameDay);
    if (!sameDay)
        m_sameDay = false;
}

void ConfigureOpenPeriodWidget::refill()
{
    if (!m_period && m_awaited >= 0) {
        setOpenPeriod(m_awaited);
        return;
    }
    if (!m_period || !m_services.openingTimes)
        return;
    // The model rebuilt its items: look the period up again.
    m_period = m_services.openingTimes->findItem(m_period->eventId);
    if (m_period)
        fill();
}

void ConfigureOpenPeriodWidget::fill()
{
    const QSignalBlocker startDay(m_startDay);
    const QSignalBlocker startTime(m_startTime);
    const QSignalBlocker endDay(m_endDay);
    const QSignalBlocker endTime(m_endTime);
    const QDateTime end = m_period->getEnd();
    m_startDay->setDay(weekdayOf(m_period->start));
    m_startTime->setTime(m_period->start.time());
    m_endDay->setDay(weekdayOf(end));
    m_endTime->setTime(end.time());
    emit startDayChanged();
}

void ConfigureOpenPeriodWidget::onStartDayChanged()
{
    using Edit = OpenPeriodCommand::Edit;
    push(int(m_sameDay ? Edit::Move : Edit::SetStart), m_startDay->day(), m_startTime->time());
}

void ConfigureOpenPeriodWidget::onStartTimeChanged()
{
    push(int(OpenPeriodCommand::Edit::SetStart), m_startDay->day(), m_startTime->time());
}

void ConfigureOpenPeriodWidget::onEndChanged()
{
    push(int(OpenPeriodCommand::Edit::SetEnd), m_endDay->day(), m_endTime->time());
}

void ConfigureOpenPeriodWidget::push(int edit, std::uint8_t day, const QTime& time)
{
    if (!m_period || m_tagSetId < 0)
        return;
    auto command = OpenPeriodCommand::change(m_services.commands, OpenPeriodCommand::Edit(edit),
                                             std::uint32_t(m_tagSetId), m_period->eventId, day, time);
    m_services.undo.push(command);
}
