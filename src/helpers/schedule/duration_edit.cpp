#include "helpers/schedule/duration_edit.h"

#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTimeZone>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr std::int64_t DaySeconds = 86400;

} // namespace

DurationEdit::DurationEdit(QWidget* parent)
    : TranslatableWidget(parent)
    , m_days(new QSpinBox(this))
    , m_time(new QTimeEdit(this))
{
    m_days->setRange(0, MaximumDays);
    m_time->setTimeSpec(Qt::UTC);
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_days);
    column->addWidget(m_time);
    column->addStretch();
    setFocusProxy(m_days);
    connect(m_days, &QSpinBox::editingFinished, this, [this] { emit editingFinished(value()); });
    connect(m_time, &QTimeEdit::editingFinished, this, [this] { emit editingFinished(value()); });
    connect(m_days, &QSpinBox::valueChanged, this, [this] { emit valueChanged(value()); });
    connect(m_time, &QTimeEdit::timeChanged, this, [this] { emit valueChanged(value()); });
    retranslate();
}

DurationEdit::~DurationEdit()
{
    // The fields go after this object, and one that has the focus finishes
    // its editing as it goes: it tells this object, no longer there, nothing.
    m_days->disconnect(this);
    m_time->disconnect(this);
}

std::int64_t DurationEdit::value() const
{
    return std::int64_t(m_days->value()) * DaySeconds + QTime(0, 0).secsTo(m_time->time());
}

void DurationEdit::setValue(std::int64_t seconds)
{
    const QSignalBlocker daysBlocker(m_days);
    const QSignalBlocker timeBlocker(m_time);
    seconds = std::clamp<std::int64_t>(seconds, 0, std::int64_t(MaximumDays) * DaySeconds + DaySeconds - 60);
    m_days->setValue(int(seconds / DaySeconds));
    m_time->setTime(QTime(0, 0).addSecs(int(seconds % DaySeconds)));
}

void DurationEdit::setDaysVisible(bool visible)
{
    m_days->setVisible(visible);
}

void DurationEdit::retranslate()
{
    m_days->setSuffix(tr(" days"));
}
