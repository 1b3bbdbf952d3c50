#include "pellin_widgets/input/section_typing_filter.h"

#include "pellin_widgets/input/refusal_tip.h"
#include "pellin_widgets/input/spin_box_range_filter.h"
#include "pellin_widgets/input/typed_line_text.h"

#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <utility>

namespace {

// A character that goes into a section: a digit, or a letter of a month or
// day name or of AM/PM; not a shortcut, a separator or a control key.
bool typesIntoSection(const QKeyEvent& key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    return text.size() == 1 && text.front().isLetterOrNumber();
}

// What a section holds, as the reason for a refused character names it.
QString sectionRule(const QDateTimeEdit& edit, QDateTimeEdit::Section section)
{
    const bool twelveHours = edit.displayedSections() & QDateTimeEdit::AmPmSection;
    switch (section) {
    case QDateTimeEdit::HourSection:
        return twelveHours ? SectionTypingFilter::tr("an hour from 1 to 12")
                           : SectionTypingFilter::tr("an hour from 0 to 23");
    case QDateTimeEdit::MinuteSection:
        return SectionTypingFilter::tr("minutes from 0 to 59");
    case QDateTimeEdit::SecondSection:
        return SectionTypingFilter::tr("seconds from 0 to 59");
    case QDateTimeEdit::MSecSection:
        return SectionTypingFilter::tr("milliseconds from 0 to 999");
    case QDateTimeEdit::DaySection:
        return SectionTypingFilter::tr("a day of the month");
    case QDateTimeEdit::MonthSection:
        return SectionTypingFilter::tr("a month");
    case QDateTimeEdit::YearSection:
        return SectionTypingFilter::tr("a year from %1 to %2")
            .arg(edit.minimumDate().year())
            .arg(edit.maximumDate().year());
    case QDateTimeEdit::AmPmSection:
        return SectionTypingFilter::tr("AM or PM");
    default:
        return SectionTypingFilter::tr("a part of a date or time");
    }
}

// Keys that change the value or select all of it: typing after them begins
// from the value they leave. Tab, Return and the arrows left and right do
// not, so a value cut short stays cut short as the editing ends.
bool startsTypingAfresh(const QKeyEvent& key)
{
    return SpinBoxRangeFilter::isStepKey(key.key()) || key.matches(QKeySequence::SelectAll);
}

// A section that shows a name (a month's, a day's, AM or PM) rather than digits.
bool isNameSection(const QDateTimeEdit& edit, int index)
{
    const QString text = edit.sectionText(edit.sectionAt(index));
    return !text.isEmpty() && text.front().isLetter();
}

} // namespace

void SectionTypingFilter::install(QDateTimeEdit& edit)
{
    if (edit.findChild<SectionTypingFilter*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new SectionTypingFilter(edit);
    edit.installEventFilter(filter);
    // Clicks go to the field's line edit: each one ends a run of typing.
    if (filter->m_line)
        filter->m_line->installEventFilter(filter);
}

bool SectionTypingFilter::finishEditing(QDateTimeEdit& edit)
{
    edit.interpretText();
    auto* filter = edit.findChild<SectionTypingFilter*>(QString(), Qt::FindDirectChildrenOnly);
    return filter && filter->afterEditingEnds();
}

SectionTypingFilter::SectionTypingFilter(QDateTimeEdit& edit)
    : QObject(&edit)
    , m_edit(edit)
    , m_line(edit.findChild<QLineEdit*>())
{
    connect(&edit, &QAbstractSpinBox::editingFinished, this, &SectionTypingFilter::afterEditingEnds);
    m_typingStart = edit.dateTime();
    // A value changed other than by typing (a step, the calendar, the
    // program) is where the next typing begins.
    connect(&edit, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& value) {
        if (m_typed.isEmpty())
            m_typingStart = value;
    });
    // A character taken after a refused one: the user went on typing.
    if (m_line)
        connect(m_line, &QLineEdit::textEdited, this, [this] { m_cutShort = false; });
}

bool SectionTypingFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == &m_edit) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                onEditingEnds();
            else if (stepsOver(*key))
                return true;
            else
                onKeyPress(*key);
        }
        break;
    case QEvent::FocusOut:
        // A field being destroyed loses the focus as a plain widget.
        if (watched == &m_edit && qobject_cast<QDateTimeEdit*>(watched))
            onEditingEnds();
        m_typingSection = QDateTimeEdit::NoSection;
        break;
    case QEvent::MouseButtonPress:
        m_typingSection = QDateTimeEdit::NoSection;
        break;
    case QEvent::FocusIn:
        m_typingSection = QDateTimeEdit::NoSection;
        if (watched == &m_edit)
            restartTyping();
        break;
    default:
        break;
    }
    return false;
}

void SectionTypingFilter::onKeyPress(const QKeyEvent& key)
{
    if (!typesIntoSection(key) || m_edit.isReadOnly()) {
        m_typingSection = QDateTimeEdit::NoSection;
        // A step or a selection of everything starts the typing afresh.
        if (startsTypingAfresh(key))
            restartTyping();
        return;
    }
    if (!m_line || m_edit.sectionCount() == 0)
        return;
    m_typed += key.text();
    // The second digit of an hour goes after the first: the section is being
    // typed, and the field moves on by itself once it is full.
    if (m_typingSection != QDateTimeEdit::NoSection && m_edit.currentSection() == m_typingSection) {
        // A letter after the digits of a day ("1" then "M" for 1 March)
        // goes on to the month's name: QDateTimeEdit waits for a second
        // digit and drops the letter.
        const int next = m_edit.currentSectionIndex() + 1;
        if (key.text().front().isLetter() && next < m_edit.sectionCount() && isNameSection(m_edit, next)
            && !isNameSection(m_edit, next - 1)) {
            m_edit.setCurrentSectionIndex(next);
            m_edit.setSelectedSection(m_edit.currentSection());
            m_typingSection = m_edit.currentSection();
        }
        if (refuseIfNotTaken(key.text()) && cutsShort(key.text()))
            m_cutShort = true;
        return;
    }
    const QString selected = m_line->selectedText();
    const bool sectionSelected = !selected.isEmpty() && selected == m_edit.sectionText(m_edit.currentSection());
    if (!sectionSelected) {
        if (!selected.isEmpty() && selected.size() >= m_line->text().size())
            m_edit.setCurrentSectionIndex(0);
        m_edit.setSelectedSection(m_edit.currentSection());
    }
    m_typingSection = m_edit.currentSection();
    // Refused after others were typed ("0" after the "4" of a day, moved on
    // to the month): the value is cut short.
    if (refuseIfNotTaken(key.text()) && cutsShort(key.text()))
        m_cutShort = true;
}

bool SectionTypingFilter::cutsShort(const QString& refused) const
{
    // A digit would have gone on with the number; a stray letter leaves
    // what was typed whole.
    return refused.front().isDigit() && m_typed.size() > 1;
}

void SectionTypingFilter::restartTyping()
{
    m_typed.clear();
    m_cutShort = false;
    m_typingStart = m_edit.dateTime();
}

bool SectionTypingFilter::stepsOver(const QKeyEvent& key)
{
    // QDateTimeEdit stops a day or a month at its last (Up on "Dec" does
    // nothing) unless it wraps it round within its own section: a date
    // goes on into the next month or year, as the user counts days.
    const int step = key.key() == Qt::Key_Up ? 1 : key.key() == Qt::Key_Down ? -1 : 0;
    const QDateTimeEdit::Section section = m_edit.currentSection();
    if (step == 0 || m_edit.isReadOnly() || m_edit.wrapping()
        || (section != QDateTimeEdit::DaySection && section != QDateTimeEdit::MonthSection))
        return false;
    const QDate date = m_edit.date();
    const bool atEdge = section == QDateTimeEdit::DaySection
                            ? (step > 0 ? date.day() == date.daysInMonth() : date.day() == 1)
                            : (step > 0 ? date.month() == 12 : date.month() == 1);
    if (!atEdge)
        return false;
    const QDate stepped = section == QDateTimeEdit::DaySection ? date.addDays(step) : date.addMonths(step);
    if (stepped < m_edit.minimumDate() || stepped > m_edit.maximumDate())
        return false;
    m_edit.setDate(stepped);
    m_edit.setSelectedSection(section);
    m_typingSection = QDateTimeEdit::NoSection;
    restartTyping();
    return true;
}

void SectionTypingFilter::onEditingEnds()
{
    if (!m_line || m_edit.isReadOnly())
        return;
    QString text = m_line->text();
    int cursor = m_line->cursorPosition();
    if (static_cast<const QAbstractSpinBox&>(m_edit).validate(text, cursor) != QValidator::Intermediate)
        return;
    // The field may still read the text as it ends the editing (an hour of
    // one digit, "2:30", where the format allows it); only a value it puts
    // back is said to be kept, once it has ended the editing.
    m_unfinishedText = m_line->text();
    m_valueBefore = m_edit.dateTime();
}

bool SectionTypingFilter::afterEditingEnds()
{
    const bool reverted = revertCutShort();
    restartTyping();
    if (reverted) {
        m_unfinishedText.clear();
        return true;
    }
    const QString unfinished = std::exchange(m_unfinishedText, QString());
    if (unfinished.isEmpty() || m_edit.dateTime() != m_valueBefore)
        return false;
    // QDateTimeEdit put back the value it had, without a word.
    const QLocale locale = m_edit.locale();
    const QString format = m_edit.displayFormat();
    const QDateTimeEdit::Sections sections = m_edit.displayedSections();
    const bool hasDate = sections & QDateTimeEdit::DateSections_Mask;
    const bool hasTime = sections & QDateTimeEdit::TimeSections_Mask;
    const QString kind = hasDate && hasTime ? tr("date and time") : hasDate ? tr("date") : tr("time");
    showRefusalTip(m_edit, tr("%1 is not a %2 this field takes, from %3 to %4: it keeps %5.")
                               .arg(unfinished, kind, locale.toString(m_edit.minimumDateTime(), format),
                                    locale.toString(m_edit.maximumDateTime(), format),
                                    locale.toString(m_edit.dateTime(), format)));
    return true;
}

bool SectionTypingFilter::refuseIfNotTaken(const QString& typed)
{
    // The field's line edit puts the character in place of the selection or
    // at the cursor and asks the field's check, undoing a text it refuses.
    int cursor = 0;
    QString text = lineTextAfterTyping(*m_line, typed, cursor);
    if (static_cast<const QAbstractSpinBox&>(m_edit).validate(text, cursor) != QValidator::Invalid)
        return false;
    showRefusalTip(m_edit, tr("\u201c%1\u201d cannot be typed here: this part of the field is %2.")
                               .arg(typed, sectionRule(m_edit, m_edit.currentSection())));
    return true;
}

bool SectionTypingFilter::revertCutShort()
{
    if (!m_cutShort || m_edit.dateTime() == m_typingStart)
        return false;
    const QString typed = m_typed;
    m_edit.setDateTime(m_typingStart);
    const QString format = m_edit.displayFormat();
    showRefusalTip(m_edit, tr("\u201c%1\u201d was cut short by a character this field cannot take: it keeps %2.")
                               .arg(typed, m_edit.locale().toString(m_edit.dateTime(), format)));
    return true;
}
