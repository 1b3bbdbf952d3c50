#include "helpers/schedule/recurrence_edit.h"

#include "helpers/schedule/flag_check_boxes.h"
#include "pellin_widgets/layout/shrink_wrapped_stacked_widget.h"
#include "scheduling/event/scheduling_calendar.h"
#include "scheduling/event/scheduling_names.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int TypeCount = 6; // Once to Yearly; the library's later types are not offered
constexpr int MaximumInterval = 366;

std::map<std::uint64_t, QString> flagBits(std::uint64_t last)
{
    std::map<std::uint64_t, QString> bits;
    for (std::uint64_t bit = 1; bit <= last; bit <<= 1)
        bits.emplace(bit, QString());
    return bits;
}

QHBoxLayout* centredRow(QWidget* page, std::initializer_list<QWidget*> parts)
{
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* part : parts)
        row->addWidget(part, 0, Qt::AlignVCenter);
    row->addStretch();
    return row;
}

} // namespace

RecurrenceEdit::RecurrenceEdit(QWidget* parent)
    : TranslatableWidget(parent)
    , m_type(new QComboBox(this))
    , m_stack(new ShrinkWrappedStackedWidget(this))
    , m_interval(new QSpinBox)
    , m_weekly(new FlagCheckBoxes(flagBits(64), Qt::Vertical))
    , m_monthlyWeeks(new FlagCheckBoxes(flagBits(16), Qt::Vertical))
    , m_monthlyDays(new FlagCheckBoxes(flagBits(64), Qt::Vertical))
    , m_dayOfMonth(new QSpinBox)
{
    setObjectName(QStringLiteral("recurrenceEdit"));
    m_type->setObjectName(QStringLiteral("typeEdit"));
    m_interval->setObjectName(QStringLiteral("daysEdit"));
    m_weekly->setObjectName(QStringLiteral("weeklyPicker"));
    m_monthlyWeeks->setObjectName(QStringLiteral("monthlyWeekPicker"));
    m_monthlyDays->setObjectName(QStringLiteral("monthlyDayPicker"));
    m_dayOfMonth->setObjectName(QStringLiteral("monthlyDateEdit"));
    for (int type = 0; type < TypeCount; ++type)
        m_type->addItem(QString(), type);
    m_interval->setRange(1, MaximumInterval);
    m_dayOfMonth->setRange(1, 31);
    m_stack->addWidget(new QWidget);
    m_stack->addWidget(dailyPage());
    m_stack->addWidget(weeklyPage());
    m_stack->addWidget(monthlyByDayPage());
    m_stack->addWidget(monthlyByDatePage());
    m_stack->addWidget(new QWidget);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_type, 0, Qt::AlignLeft);
    column->addWidget(m_stack);
    setFocusProxy(m_type);

    connect(m_type, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_stack->setCurrentIndex(index);
        emitRule();
    });
    connect(m_interval, &QSpinBox::valueChanged, this, &RecurrenceEdit::emitRule);
    connect(m_interval, &QSpinBox::valueChanged, this, &RecurrenceEdit::showDaysWord);
    connect(m_dayOfMonth, &QSpinBox::valueChanged, this, &RecurrenceEdit::emitRule);
    for (FlagCheckBoxes* picker : {m_weekly, m_monthlyWeeks, m_monthlyDays})
        connect(picker, &FlagCheckBoxes::flagsChanged, this, &RecurrenceEdit::emitRule);
    retranslate();
}

QWidget* RecurrenceEdit::dailyPage()
{
    auto* page = new QWidget;
    m_every = new QLabel;
    m_days = new QLabel;
    centredRow(page, {m_every, m_interval, m_days});
    return page;
}

QWidget* RecurrenceEdit::weeklyPage()
{
    auto* page = new QWidget;
    m_everyWeekOn = new QLabel;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_everyWeekOn);
    column->addWidget(m_weekly);
    column->addStretch();
    return page;
}

QWidget* RecurrenceEdit::monthlyByDayPage()
{
    auto* page = new QWidget;
    m_weeksTitle = new QLabel;
    m_daysTitle = new QLabel;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_weeksTitle, 0, 0);
    grid->addWidget(m_daysTitle, 0, 1);
    grid->addWidget(m_monthlyWeeks, 1, 0, Qt::AlignTop);
    grid->addWidget(m_monthlyDays, 1, 1, Qt::AlignTop);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget* RecurrenceEdit::monthlyByDatePage()
{
    auto* page = new QWidget;
    m_day = new QLabel;
    m_ofEveryMonth = new QLabel;
    centredRow(page, {m_day, m_dayOfMonth, m_ofEveryMonth});
    return page;
}

Scheduling::WeekFlags RecurrenceEdit::proposedWeek(const QDate& date)
{
    if (!date.isValid())
        return {};
    return Scheduling::WeekFlags::fromInt(1u << ((date.day() - 1) / 7));
}

Scheduling::RecurrenceRule RecurrenceEdit::rule() const
{
    using Scheduling::RecurrenceType;
    Scheduling::RecurrenceRule rule;
    rule.setType(RecurrenceType(std::max(0, m_type->currentIndex())));
    switch (rule.getType()) {
    case RecurrenceType::Daily:
        rule.setDaily(std::uint16_t(m_interval->value()));
        break;
    case RecurrenceType::Weekly:
        rule.setWeekly(Scheduling::DayFlags::fromInt(m_weekly->flags() & 0xFFu));
        break;
    case RecurrenceType::MonthlyByDay:
        rule.setMonthlyByDay(Scheduling::DayFlags::fromInt(m_monthlyDays->flags() & 0xFFu),
                             Scheduling::WeekFlags::fromInt(m_monthlyWeeks->flags() & 0xFFu));
        break;
    case RecurrenceType::MonthlyByDate:
        rule.setMonthlyByDate(m_dayOfMonth->value());
        break;
    default:
        break;
    }
    return rule;
}

void RecurrenceEdit::emitRule()
{
    emit editingFinished(rule());
}

void RecurrenceEdit::setRule(const Scheduling::RecurrenceRule& rule, const QDate& start)
{
    using Scheduling::RecurrenceType;
    const QSignalBlocker typeBlocker(m_type);
    const QSignalBlocker intervalBlocker(m_interval);
    const QSignalBlocker weeklyBlocker(m_weekly);
    const QSignalBlocker weeksBlocker(m_monthlyWeeks);
    const QSignalBlocker daysBlocker(m_monthlyDays);
    const QSignalBlocker dayBlocker(m_dayOfMonth);
    const std::uint64_t day = Scheduling::dayFlagOf(start).toInt();
    const std::uint64_t week = proposedWeek(start).toInt();
    const RecurrenceType type = rule.getType();
    const int index = int(type) < TypeCount ? int(type) : 0;
    m_type->setCurrentIndex(index);
    m_stack->setCurrentIndex(index);
    m_interval->setValue(type == RecurrenceType::Daily ? rule.getInterval() : 1);
    m_weekly->setFlags(type == RecurrenceType::Weekly         ? rule.getWeekDays().toInt()
                       : type == RecurrenceType::MonthlyByDay ? 0
                                                              : day);
    const bool byDay = type == RecurrenceType::MonthlyByDay;
    m_monthlyDays->setFlags(byDay ? (rule.getMonthlyDays() & 0xFFu) : day);
    m_monthlyWeeks->setFlags(byDay ? (rule.getMonthlyDays() >> 8) & 0xFFu : week);
    m_dayOfMonth->setValue(type == RecurrenceType::MonthlyByDate ? rule.getDayOfMonth()
                                                                 : (start.isValid() ? start.day() : 1));
}

void RecurrenceEdit::setTypeVisible(bool visible)
{
    m_type->setVisible(visible);
}

// "Every 1 day", "Every 3 days": the word after the interval follows it.
void RecurrenceEdit::showDaysWord()
{
    m_days->setText(tr("day(s)", "Every %n day(s)", m_interval->value()));
}

void RecurrenceEdit::retranslate()
{
    for (std::uint64_t bit = 1; bit <= 64; bit <<= 1) {
        const QString name = Scheduling::dayFlagName(Scheduling::DayFlags::fromInt(bit));
        m_weekly->setFlagText(bit, name);
        m_monthlyDays->setFlagText(bit, name);
    }
    for (std::uint64_t bit = 1; bit <= 16; bit <<= 1)
        m_monthlyWeeks->setFlagText(bit, Scheduling::weekOrdinalName(Scheduling::WeekFlags::fromInt(bit)));
    {
        const QSignalBlocker blocker(m_type);
        for (int type = 0; type < TypeCount; ++type)
            m_type->setItemText(type, Scheduling::recurrenceTypeName(Scheduling::RecurrenceType(type)));
    }
    m_every->setText(tr("Every", "Every %1 days"));
    showDaysWord();
    m_everyWeekOn->setText(tr("Every week on:"));
    m_weeksTitle->setText(tr("Weeks"));
    m_daysTitle->setText(tr("Days"));
    m_day->setText(tr("Day", "Day %1 of every month"));
    m_ofEveryMonth->setText(tr("of every month", "Day %1 of every month"));
}
