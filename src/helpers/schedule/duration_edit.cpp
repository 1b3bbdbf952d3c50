#include "helpers/schedule/duration_edit.h"

#include "pellin_widgets/input/refused_text.h"
#include "pellin_widgets/input/section_typing_filter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTimeZone>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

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

QString DurationEdit::timeFormText()
{
    return tr("A duration's time is typed as hours and minutes (hh:mm): 01:30 for an hour and a half.");
}

bool DurationEdit::event(QEvent* event)
{
    if (event->type() == RefusedText::changeEventType())
        sayTheFormInTheRefusal();
    return TranslatableWidget::event(event);
}

void DurationEdit::showEvent(QShowEvent* event)
{
    // After the program's typing rule, which the field gets as it is first
    // polished (before this show): this filter sees a key before it does.
    if (!std::exchange(m_filtersTime, true))
        m_time->installEventFilter(this);
    TranslatableWidget::showEvent(event);
}

bool DurationEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_time) {
        if (event->type() == QEvent::FocusIn)
            m_typingStart = m_time->time();
        else if (event->type() == QEvent::KeyPress && refusesDecimal(*static_cast<QKeyEvent*>(event)))
            return true;
    }
    return TranslatableWidget::eventFilter(watched, event);
}

bool DurationEdit::refusesDecimal(const QKeyEvent& key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString typed = key.text();
    if (typed.size() != 1)
        return false;
    const QChar sign = typed.front();
    const QString decimal = m_time->locale().decimalPoint();
    if (sign != QLatin1Char(',') && sign != QLatin1Char('.') && QString(sign) != decimal)
        return false;
    // A time typed whole is read whole by its rule, and a held text is the
    // held text's own to edit.
    RefusedText* rule = RefusedText::of(*m_time);
    auto* line = m_time->findChild<QLineEdit*>();
    if (!rule || !line || rule->isHeld() || SectionTypingFilter::isTypingWhole(*m_time))
        return false;
    QString text = line->text();
    int cursor = line->cursorPosition();
    if (line->hasSelectedText()) {
        cursor = line->selectionStart();
        text.remove(cursor, int(line->selectedText().size()));
    }
    text.insert(cursor, sign);
    // The value goes back to the one the typing began from: none of the
    // times taken on the way was meant.
    if (m_typingStart.isValid())
        m_time->setTime(m_typingStart);
    rule->hold(text, cursor + 1,
               tr("\u201c%1\u201d cannot be typed into a duration's time: it holds no decimals.").arg(sign)
                   + QLatin1Char(' ') + timeFormText());
    return true;
}

void DurationEdit::sayTheFormInTheRefusal()
{
    RefusedText* rule = RefusedText::of(*m_time);
    auto* line = m_time->findChild<QLineEdit*>();
    if (!rule || !line || !rule->isHeld())
        return;
    const QString form = timeFormText();
    if (rule->reason().contains(form))
        return;
    // The text stays as typed; the reason gains the form.
    rule->hold(line->text(), line->cursorPosition(), rule->reason() + QLatin1Char(' ') + form);
}

void DurationEdit::retranslate()
{
    m_days->setSuffix(tr(" days"));
    m_days->setToolTip(tr("Whole days of the duration; its hours and minutes below."));
    m_time->setToolTip(timeFormText());
    // A reader hears each part of the duration by what it holds.
    m_days->setAccessibleName(tr("Duration in days"));
    m_time->setAccessibleName(tr("Duration in hours and minutes"));
}
