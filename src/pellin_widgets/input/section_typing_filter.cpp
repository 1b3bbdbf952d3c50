#include "pellin_widgets/input/section_typing_filter.h"

#include "pellin_core/date_formats.h"
#include "pellin_widgets/input/refusal_tip.h"
#include "pellin_widgets/input/refused_text.h"
#include "pellin_widgets/input/spin_box_range_filter.h"
#include "pellin_widgets/input/typed_line_text.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QSignalBlocker>
#include <QValidator>

#include <algorithm>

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
    char letter = 0;
    switch (section) {
    case QDateTimeEdit::HourSection:
        letter = 'h';
        break;
    case QDateTimeEdit::MinuteSection:
        letter = 'm';
        break;
    case QDateTimeEdit::SecondSection:
        letter = 's';
        break;
    case QDateTimeEdit::MSecSection:
        letter = 'z';
        break;
    case QDateTimeEdit::DaySection:
        letter = 'd';
        break;
    case QDateTimeEdit::MonthSection:
        letter = 'M';
        break;
    case QDateTimeEdit::YearSection:
        letter = 'y';
        break;
    case QDateTimeEdit::AmPmSection:
        letter = 'a';
        break;
    default:
        break;
    }
    const DateTimeTyping typing(edit.displayFormat(), edit.locale(), edit.dateTime(), edit.minimumDateTime(),
                                edit.maximumDateTime(), false);
    return typing.ruleOf(QLatin1Char(letter));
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

// What the field takes, as its reasons name it.
QString kindOf(const QDateTimeEdit& edit)
{
    const QDateTimeEdit::Sections sections = edit.displayedSections();
    const bool hasDate = sections & QDateTimeEdit::DateSections_Mask;
    const bool hasTime = sections & QDateTimeEdit::TimeSections_Mask;
    return hasDate && hasTime ? SectionTypingFilter::tr("date and time")
           : hasDate          ? SectionTypingFilter::tr("date")
                              : SectionTypingFilter::tr("time");
}

// Backspace or Delete over the whole text (after Ctrl+A or Shift+Home).
bool erasesTheWholeText(const QKeyEvent& key, const QLineEdit& line)
{
    if (key.key() != Qt::Key_Backspace && key.key() != Qt::Key_Delete)
        return false;
    return line.hasSelectedText() && line.selectedText() == line.text();
}

// What the section holds as typed up to the cursor: a refused digit is
// refused for the number it ends ("32" in a day, not its "2").
QString typedInSection(const QString& text, int cursor, const QString& typed)
{
    if (!typed.front().isDigit())
        return typed;
    int start = cursor;
    while (start > 0 && text.at(start - 1).isDigit())
        --start;
    return text.mid(start, cursor - start);
}

// The most a text typed whole holds: a date and time written out in words
// is shorter.
constexpr int longestWholeText = 64;

// A press, move or release of the mouse that places the cursor or selects.
bool placesTheCursor(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

// Keys that only change the next key (Shift for a capital letter).
bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_AltGr
           || key == Qt::Key_Meta || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

// A character typed as text: not a shortcut nor a control key.
bool typesText(const QKeyEvent& key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    // A mark of the text's direction (in an Arabic date) is typed too.
    return text.size() == 1 && (text.front().isPrint() || text.front().category() == QChar::Other_Format);
}

} // namespace

void SectionTypingFilter::install(QDateTimeEdit& edit)
{
    if (edit.findChild<SectionTypingFilter*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    // "02.01.27" and "1/2/27" are not how a user writes a date to be kept:
    // every field shows and takes the year whole.
    const QString format = Pellin::withFourDigitYears(edit.displayFormat());
    if (format != edit.displayFormat())
        edit.setDisplayFormat(format);
    auto* filter = new SectionTypingFilter(edit);
    edit.installEventFilter(filter);
    // Clicks go to the field's line edit: each one ends a run of typing.
    if (filter->m_line)
        filter->m_line->installEventFilter(filter);
}

bool SectionTypingFilter::isTypingWhole(const QDateTimeEdit& edit)
{
    const auto* filter = edit.findChild<SectionTypingFilter*>(QString(), Qt::FindDirectChildrenOnly);
    return filter && filter->m_typingWhole;
}

bool SectionTypingFilter::isBeingTyped(const QDateTimeEdit& edit)
{
    const auto* filter = edit.findChild<SectionTypingFilter*>(QString(), Qt::FindDirectChildrenOnly);
    return filter && (filter->m_typingWhole || (filter->m_refused && filter->m_refused->isHeld()));
}

bool SectionTypingFilter::finishEditing(QDateTimeEdit& edit)
{
    auto* filter = edit.findChild<SectionTypingFilter*>(QString(), Qt::FindDirectChildrenOnly);
    if (!filter) {
        edit.interpretText();
        return false;
    }
    filter->endWholeTyping();
    if (!filter->m_refused->isHeld())
        filter->onEditingEnds();
    if (filter->m_refused->isHeld()) {
        showRefusalTip(edit, filter->m_refused->reason());
        return true;
    }
    edit.interpretText();
    filter->restartTyping();
    return false;
}

SectionTypingFilter::SectionTypingFilter(QDateTimeEdit& edit)
    : QObject(&edit)
    , m_edit(edit)
    , m_line(edit.findChild<QLineEdit*>())
{
    m_typingStart = edit.dateTime();
    // A value changed other than by typing (a step, the calendar, the
    // program) is where the next typing begins.
    connect(&edit, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& value) {
        // A value set other than by the typing (the calendar) ends it.
        if (!m_layingOut)
            m_typingWhole = false;
        if (m_typed.isEmpty())
            m_typingStart = value;
    });
    connect(&edit, &QAbstractSpinBox::editingFinished, this, &SectionTypingFilter::restartTyping);
    if (m_line)
        m_refused = &RefusedText::attach(*m_line, edit, [&edit, self = QPointer<SectionTypingFilter>(this)](const QString& text) {
            if (self)
                return self->takesHeldText(text);
            QString checked = text;
            int cursor = int(text.size());
            return static_cast<const QAbstractSpinBox&>(edit).validate(checked, cursor) != QValidator::Invalid;
        });
    if (m_refused && DateTimeTyping(edit.displayFormat(), edit.locale(), {}, {}, {}, false).isTypable()) {
        m_refused->setReasonOf([this](const QString& text, int) { return reasonForHeld(text); });
        // A refused text put right reads as the date typed: the field
        // writes it as it writes its dates ("3/12/2027" as 03/12/2027).
        connect(m_refused, &RefusedText::released, this, [this](bool takenAsTyped) {
            if (!takenAsTyped)
                return;
            const DateTimeTyping::Reading reading = heldTyping().finish(m_line->text());
            if (reading.value.isValid()) {
                showValue(reading.value);
                restartTyping();
            }
        });
    }
}

bool SectionTypingFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_edit && event->type() == QEvent::KeyPress && m_line && m_refused && !m_edit.isReadOnly()) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        // A key that is neither a key the program knows nor a character
        // (one the keyboard's map has no symbol for, as X sends it) is
        // nothing typed: the typing goes on as it was, not ended by it.
        if ((key.key() == 0 || key.key() == Qt::Key_unknown) && key.text().isEmpty())
            return true;
        if (leavesOnTab(key))
            return true;
        if (m_typingWhole ? typeWhole(key) : beginsWholeTyping(key))
            return true;
    }
    if (m_typingWhole
        && ((event->type() == QEvent::FocusOut && watched == &m_edit && qobject_cast<QDateTimeEdit*>(watched))
            || event->type() == QEvent::MouseButtonPress))
        endWholeTyping();
    if (watched == m_line && m_refused && m_refused->isHeld() && placesTheCursor(*event))
        return placeCursorInHeldText(*event);
    if (watched == &m_edit && m_refused && m_refused->isHeld() && event->type() == QEvent::KeyPress
        && m_line->text().isEmpty() && typesIntoSection(*static_cast<QKeyEvent*>(event))) {
        // A date typed into the emptied field: the typing begins afresh
        // over the date before, from its first section.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        m_refused->filterWhileHeld(escape);
        m_line->selectAll();
    }
    if (watched == &m_edit && m_refused && m_refused->isHeld()) {
        if (m_refused->filterWhileHeld(*event))
            return true;
        if (m_refused->isHeld())
            return event->type() == QEvent::KeyPress && stepsOver(*static_cast<QKeyEvent*>(event));
        // Typed over the whole refused text: a new typing from the start.
        m_edit.setCurrentSectionIndex(0);
        m_edit.setSelectedSection(m_edit.currentSection());
        m_typingSection = QDateTimeEdit::NoSection;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == &m_edit) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                return endsEditingRefused(*event);
            if (stepsOver(*key))
                return true;
            return onKeyPress(*key);
        }
        break;
    case QEvent::FocusOut:
        m_typingSection = QDateTimeEdit::NoSection;
        // A field being destroyed loses the focus as a plain widget.
        if (watched == &m_edit && qobject_cast<QDateTimeEdit*>(watched))
            return endsEditingRefused(*event);
        break;
    case QEvent::MouseButtonPress:
        m_typingSection = QDateTimeEdit::NoSection;
        break;
    case QEvent::FocusIn:
        m_typingSection = QDateTimeEdit::NoSection;
        m_typingWhole = false;
        if (watched == &m_edit)
            restartTyping();
        break;
    default:
        break;
    }
    return false;
}

bool SectionTypingFilter::endsEditingRefused(QEvent& event)
{
    onEditingEnds();
    return m_refused && m_refused->isHeld() && m_refused->filterWhileHeld(event);
}

bool SectionTypingFilter::onKeyPress(const QKeyEvent& key)
{
    if (m_line && !m_edit.isReadOnly() && erasesTheWholeText(key, *m_line)) {
        clearEverySection();
        return true;
    }
    if (!typesIntoSection(key) || m_edit.isReadOnly()) {
        m_typingSection = QDateTimeEdit::NoSection;
        // A step or a selection of everything starts the typing afresh.
        if (startsTypingAfresh(key))
            restartTyping();
        return false;
    }
    if (!m_line || !m_refused || m_edit.sectionCount() == 0)
        return false;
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
        return holdIfNotTaken(key.text());
    }
    const QString selected = m_line->selectedText();
    const bool sectionSelected = !selected.isEmpty() && selected == m_edit.sectionText(m_edit.currentSection());
    if (!sectionSelected) {
        if (!selected.isEmpty() && selected.size() >= m_line->text().size())
            m_edit.setCurrentSectionIndex(0);
        m_edit.setSelectedSection(m_edit.currentSection());
    }
    m_typingSection = m_edit.currentSection();
    return holdIfNotTaken(key.text());
}

void SectionTypingFilter::clearEverySection()
{
    // QDateTimeEdit clears a selected section, but drops the key over the
    // whole text without a sign: the field is emptied, held as unfinished
    // (its value stays the one before), until a date is typed into it or
    // Escape puts the date back.
    const QString kind = kindOf(m_edit);
    hold(QString(), 0,
         tr("The field is empty: type a %1 from %2 to %3.")
             .arg(kind, m_edit.locale().toString(m_edit.minimumDateTime(), m_edit.displayFormat()),
                  m_edit.locale().toString(m_edit.maximumDateTime(), m_edit.displayFormat())));
}

void SectionTypingFilter::restartTyping()
{
    m_typed.clear();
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
    if (!m_line || !m_refused || m_edit.isReadOnly())
        return;
    QString text = m_line->text();
    int cursor = m_line->cursorPosition();
    const auto& field = static_cast<const QAbstractSpinBox&>(m_edit);
    if (field.validate(text, cursor) != QValidator::Intermediate)
        return;
    // The field may still read the text as it ends the editing (an hour of
    // one digit, "2:30", where the format allows it).
    QString corrected = m_line->text();
    field.fixup(corrected);
    cursor = int(corrected.size());
    if (field.validate(corrected, cursor) == QValidator::Acceptable)
        return;
    // QDateTimeEdit would put back the value it had, without a word: the
    // text stays as typed, refused.
    const QLocale locale = m_edit.locale();
    const QString format = m_edit.displayFormat();
    const QString kind = kindOf(m_edit);
    hold(m_line->text(), m_line->cursorPosition(),
         tr("%1 is not a %2 this field takes, from %3 to %4.")
             .arg(m_line->text(), kind, locale.toString(m_edit.minimumDateTime(), format),
                  locale.toString(m_edit.maximumDateTime(), format)));
}

bool SectionTypingFilter::holdIfNotTaken(const QString& typed)
{
    // The field's line edit puts the character in place of the selection or
    // at the cursor and asks the field's check, undoing a text it refuses.
    int cursor = 0;
    QString text = lineTextAfterTyping(*m_line, typed, cursor);
    int checkedCursor = cursor;
    QString checked = text;
    if (static_cast<const QAbstractSpinBox&>(m_edit).validate(checked, checkedCursor) != QValidator::Invalid)
        return false;
    hold(text, cursor,
         tr("\u201c%1\u201d cannot be typed here: this part of the field is %2.")
             .arg(typedInSection(text, cursor, typed), sectionRule(m_edit, m_edit.currentSection())));
    return true;
}

void SectionTypingFilter::hold(const QString& text, int cursor, const QString& reason)
{
    // The values taken on the way ("03" of "32" in a day) were none the user
    // meant: the owner gets back the one the typing began from, and its text
    // is what Escape puts back.
    m_edit.setDateTime(m_typingStart);
    m_refused->hold(text, cursor, reason);
}

DateTimeTyping SectionTypingFilter::wholeTyping() const
{
    return DateTimeTyping(m_edit.displayFormat(), m_edit.locale(), m_wholeStart, m_edit.minimumDateTime(),
                          m_edit.maximumDateTime(), m_wholeEmptied);
}

bool SectionTypingFilter::beginsWholeTyping(const QKeyEvent& key)
{
    const bool paste = key.matches(QKeySequence::Paste);
    if (!paste && (!typesText(key) || key.text().front().isSpace()))
        return false;
    const bool emptied = m_line->text().isEmpty();
    const bool overWhole = m_line->hasSelectedText() && m_line->selectedText() == m_line->text();
    // Typed or pasted into a part (selected, or the cursor in it): read
    // from there, unless a refused text is being put right.
    const bool intoPart = !emptied && !overWhole && (paste || key.text().front().isLetterOrNumber())
                          && !m_refused->isHeld() && m_edit.sectionCount() > 0;
    // Typed into a refused text where it puts nothing right (after a click
    // into "31/12/27", a whole date): a date of its own, typed afresh, not
    // one inserted into the refused text.
    const bool overHeld = !emptied && !overWhole && !paste && m_refused->isHeld() && breaksHeldText(key.text());
    if (!emptied && !overWhole && !intoPart && !overHeld)
        return false;
    if (!DateTimeTyping(m_edit.displayFormat(), m_edit.locale(), {}, {}, {}, false).isTypable())
        return false;
    if (paste && refusesPaste(QGuiApplication::clipboard()->text()))
        return true;
    m_wholeFrom = intoPart ? std::max(m_edit.currentSectionIndex(), 0) : 0;
    m_wholeIntoPart = intoPart;
    // A refused text typed over, or the emptied field: the value it holds
    // is the one kept before.
    releaseHold();
    m_wholeStart = m_edit.dateTime();
    m_wholeEmptied = emptied || overHeld;
    m_typingWhole = true;
    m_typingSection = QDateTimeEdit::NoSection;
    if (paste) {
        // A paste is a whole text: taken, or refused, at once.
        m_wholeTyped = QGuiApplication::clipboard()->text().simplified();
        m_typed += m_wholeTyped;
        endWholeTyping();
        return true;
    }
    m_wholeTyped = key.text();
    m_typed += key.text();
    showWholeTyping();
    return true;
}

bool SectionTypingFilter::placeCursorInHeldText(QEvent& event)
{
    if (m_placingCursor)
        return false;
    // The line edit places the cursor; the field, told of it, would read
    // the refused text for the part clicked into and write its own value
    // over it.
    m_typingSection = QDateTimeEdit::NoSection;
    m_placingCursor = true;
    {
        const QSignalBlocker blocker(m_line);
        QCoreApplication::sendEvent(m_line, &event);
    }
    m_placingCursor = false;
    return true;
}

bool SectionTypingFilter::breaksHeldText(const QString& typed) const
{
    if (!typed.front().isLetterOrNumber())
        return false;
    int cursor = 0;
    const QString edited = lineTextAfterTyping(*m_line, typed, cursor);
    const DateTimeTyping held(m_edit.displayFormat(), m_edit.locale(), m_edit.dateTime(), m_edit.minimumDateTime(),
                              m_edit.maximumDateTime(), false);
    if (!held.read(edited).isRefused())
        return false;
    const DateTimeTyping fresh(m_edit.displayFormat(), m_edit.locale(), m_edit.dateTime(), m_edit.minimumDateTime(),
                               m_edit.maximumDateTime(), true);
    return !fresh.read(typed).isRefused();
}

DateTimeTyping SectionTypingFilter::heldTyping() const
{
    return DateTimeTyping(m_edit.displayFormat(), m_edit.locale(), m_typingStart, m_edit.minimumDateTime(),
                          m_edit.maximumDateTime(), false);
}

bool SectionTypingFilter::takesHeldText(const QString& text) const
{
    QString checked = text;
    int cursor = int(text.size());
    const QValidator::State state = static_cast<const QAbstractSpinBox&>(m_edit).validate(checked, cursor);
    if (state != QValidator::Intermediate || text.isEmpty())
        return state != QValidator::Invalid;
    // A text cut short ("31/12/227", the century being typed in) stays
    // held until it reads as a date: handed over, the field would read it
    // part by part again, from the value before.
    if (!heldTyping().isTypable())
        return true;
    return heldTyping().finish(text).value.isValid();
}

QString SectionTypingFilter::reasonForHeld(const QString& text) const
{
    // Worded for the text the field now holds, not the one first refused.
    const QString reason = heldTyping().finish(text).reason;
    if (!reason.isEmpty())
        return reason;
    return tr("%1 is not a %2 this field takes, from %3 to %4.")
        .arg(text, kindOf(m_edit), m_edit.locale().toString(m_edit.minimumDateTime(), m_edit.displayFormat()),
             m_edit.locale().toString(m_edit.maximumDateTime(), m_edit.displayFormat()));
}

bool SectionTypingFilter::typeWhole(const QKeyEvent& key)
{
    if (isModifierKey(key.key()))
        return false;
    if (key.key() == Qt::Key_Escape) {
        // The value the typing began from, as it was.
        m_typingWhole = false;
        releaseHold();
        showValue(m_wholeStart);
        restartTyping();
        return true;
    }
    if (key.key() == Qt::Key_Backspace && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        m_wholeTyped.chop(1);
        showWholeTyping();
        return true;
    }
    QString typed;
    if (key.matches(QKeySequence::Paste)) {
        if (refusesPaste(QGuiApplication::clipboard()->text())) {
            m_typingWhole = false;
            return true;
        }
        typed = QGuiApplication::clipboard()->text().simplified();
    } else if (typesText(key))
        typed = key.text();
    if (!typed.isEmpty()) {
        if (m_wholeTyped.size() + typed.size() > longestWholeText) {
            showRefusalTip(m_edit, RefusedText::lengthLimitReason(longestWholeText));
            return true;
        }
        m_wholeTyped += typed;
        m_typed += typed;
        showWholeTyping();
        return true;
    }
    // Any other key (Return, Tab, an arrow, Ctrl+A) ends the typing of the
    // whole text, and then does what it does.
    endWholeTyping();
    return false;
}

bool SectionTypingFilter::refusesPaste(const QString& pasted)
{
    const QString trimmed = pasted.trimmed();
    // Outside text: a line break or a control character inside it is no
    // part of a date, and the field would hold it unseen.
    const bool broken = std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
               || c.category() == QChar::Separator_Paragraph;
    });
    if (!broken) {
        if (trimmed.size() <= longestWholeText)
            return false;
        // Too long to be a date: cut short it would be another text.
        showRefusalTip(m_edit, RefusedText::lengthLimitReason(longestWholeText));
        return true;
    }
    QString oneLine;
    for (const QChar c : trimmed)
        oneLine += c.category() == QChar::Other_Control || c.isSpace() ? QChar(u' ') : c;
    oneLine = oneLine.simplified().left(longestWholeText);
    releaseHold();
    hold(oneLine, int(oneLine.size()),
         tr("The text pasted holds a line break or a control character: a %1 is pasted on one line, as in %2.")
             .arg(kindOf(m_edit), DateTimeTyping::example(m_edit.displayFormat(), m_edit.locale())));
    showRefusalTip(m_edit, m_refused->reason());
    return true;
}

void SectionTypingFilter::showWholeTyping()
{
    lay(wholeTyping().read(m_wholeTyped, m_wholeFrom));
}

void SectionTypingFilter::lay(const DateTimeTyping::Reading& reading)
{
    m_layingOut = true;
    // The field's check would put its own text in place of the one typed
    // ("28/02/2027" for "30/02/2027"): the text is the user's.
    const QPointer<const QValidator> validator = m_line->validator();
    if (reading.isRefused()) {
        // The field keeps the value the typing began from; Escape puts back
        // its text.
        if (!m_refused->isHeld())
            m_edit.setDateTime(m_wholeStart);
        m_line->setValidator(nullptr);
        m_refused->hold(reading.shown, reading.cursor, reading.reason);
    } else {
        releaseHold();
        // The value the text reads as so far; one that reads as none yet
        // ("31 Ju") leaves it.
        if (reading.value.isValid())
            m_edit.setDateTime(reading.value);
        const QSignalBlocker blocker(m_line);
        m_line->setValidator(nullptr);
        m_line->setText(reading.shown);
        m_line->setCursorPosition(reading.cursor);
    }
    m_line->setValidator(validator);
    m_layingOut = false;
}

void SectionTypingFilter::endWholeTyping()
{
    if (!m_typingWhole)
        return;
    m_typingWhole = false;
    if (m_wholeTyped.isEmpty()) {
        releaseHold();
        if (m_wholeEmptied) {
            clearEverySection();
            return;
        }
        showValue(m_wholeStart);
        restartTyping();
        return;
    }
    const DateTimeTyping::Reading reading = wholeTyping().finish(m_wholeTyped, m_wholeFrom);
    if (reading.isRefused()) {
        lay(reading);
        return;
    }
    releaseHold();
    showValue(reading.value);
    // The field goes on from the part the typing stopped in, as it would
    // have moved on part by part.
    if (m_wholeIntoPart)
        m_edit.setCurrentSectionIndex(reading.part);
    restartTyping();
}

void SectionTypingFilter::showValue(const QDateTime& value)
{
    m_layingOut = true;
    // Written again even when the value is the same: the text typed goes.
    m_edit.setDateTime(value);
    m_layingOut = false;
}

void SectionTypingFilter::releaseHold()
{
    if (!m_refused || !m_refused->isHeld())
        return;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    m_refused->filterWhileHeld(escape);
}

bool SectionTypingFilter::leavesOnTab(const QKeyEvent& key)
{
    if ((key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab)
        || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    if (!m_typingWhole && !m_refused->isHeld())
        return false;
    // Typed part by part: Tab goes on from the part the typing stopped in,
    // as the field's own Tab does.
    if (m_typingWhole && m_wholeIntoPart) {
        endWholeTyping();
        if (!m_refused->isHeld())
            return false;
    }
    // Tab after a whole date, or on a refused one, goes on to the next
    // field: QDateTimeEdit would step to another section of it, and write
    // its value over the refused text.
    endWholeTyping();
    QWidget* parent = m_edit.parentWidget();
    if (!parent)
        return false;
    // The parent moves the focus on from the field, as Tab does anywhere.
    QKeyEvent tab(QEvent::KeyPress, key.key(), key.modifiers(), key.text());
    QCoreApplication::sendEvent(parent, &tab);
    return true;
}
