#include "pellin_widgets/input/spin_box_range_filter.h"

#include "pellin_widgets/input/locale_number_text.h"
#include "pellin_widgets/input/refusal_tip.h"
#include "pellin_widgets/input/refused_text.h"
#include "pellin_widgets/input/typed_line_text.h"
#include "pellin_widgets/input/unit_spin_box.h"
#include "pellin_widgets/input/validator_typing_filter.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QSpinBox>

#include <algorithm>

namespace {

bool takesWholeNumbersOnly(const QAbstractSpinBox& box)
{
    if (qobject_cast<const QSpinBox*>(&box))
        return true;
    const auto* decimal = qobject_cast<const QDoubleSpinBox*>(&box);
    return decimal && decimal->decimals() == 0;
}

struct Range
{
    QString prefix, suffix;
    double minimum = 0;
    double maximum = 0;
    QString minimumText, maximumText;
    // Decimal places; 0 for an integer box.
    int decimals = 0;
    // The box reads its unit typed after the number (UnitSpinBox).
    bool typedUnit = false;
    QString unit;
    // Read as the unit too.
    QString otherSpelling;
};

// The prefix, suffix and range of an integer or decimal spin box; false for
// any other kind.
bool rangeOf(const QAbstractSpinBox& box, Range& range)
{
    // The limits written as the locale writes numbers, with the box's unit.
    const QLocale locale = box.locale();
    if (const auto* whole = qobject_cast<const QSpinBox*>(&box)) {
        // A box that shows its unit as part of its text says its limits so.
        const auto* unitBox = qobject_cast<const UnitSpinBox*>(whole);
        const QString unit = unitBox && unitBox->unitShown() ? unitBox->shownUnit() : whole->suffix();
        range = {whole->prefix(),
                 whole->suffix(),
                 double(whole->minimum()),
                 double(whole->maximum()),
                 LocaleNumberText::limit(locale, whole->minimum(), 0, unit),
                 LocaleNumberText::limit(locale, whole->maximum(), 0, unit),
                 0,
                 qobject_cast<const UnitSpinBox*>(whole) != nullptr};
        if (const auto* unitBox = qobject_cast<const UnitSpinBox*>(whole)) {
            range.unit = unitBox->unit();
            range.otherSpelling = unitBox->otherSpelling();
            if (const auto named = unitBox->namedRange()) {
                range.minimumText = LocaleNumberText::limit(locale, named->first, 0, unitBox->shownUnit());
                range.maximumText = LocaleNumberText::limit(locale, named->second, 0, unitBox->shownUnit());
            }
        }
        return true;
    }
    if (const auto* decimal = qobject_cast<const QDoubleSpinBox*>(&box)) {
        range = {decimal->prefix(),
                 decimal->suffix(),
                 decimal->minimum(),
                 decimal->maximum(),
                 LocaleNumberText::limit(locale, decimal->minimum(), decimal->decimals(), decimal->suffix()),
                 LocaleNumberText::limit(locale, decimal->maximum(), decimal->decimals(), decimal->suffix()),
                 decimal->decimals()};
        return true;
    }
    return false;
}

// The box's text without its prefix and suffix, as typed: a space typed
// next to them is kept.
QString numberPart(QString text, const Range& range)
{
    if (range.typedUnit)
        return UnitSpinBox::numberOf(text, range.prefix, range.suffix, range.unit, nullptr, range.otherSpelling);
    if (!range.prefix.isEmpty() && text.startsWith(range.prefix))
        text.remove(0, range.prefix.size());
    if (!range.suffix.isEmpty() && text.endsWith(range.suffix))
        text.chop(range.suffix.size());
    return text;
}

// The box's text without the prefix and suffix it shows, trimmed: what the
// user typed, a unit typed included.
QString withoutShownAffixes(QString text, const Range& range)
{
    if (!range.prefix.isEmpty() && text.startsWith(range.prefix))
        text.remove(0, range.prefix.size());
    if (!range.suffix.isEmpty() && text.endsWith(range.suffix))
        text.chop(range.suffix.size());
    return text.trimmed();
}

// The box's text without its prefix and suffix, trimmed.
QString withoutAffixes(const QString& text, const Range& range)
{
    return numberPart(text, range).trimmed();
}

// What the box's own check makes of a text of its line edit, as the line
// edit asks it (a special value text is always taken).
QValidator::State boxCheck(const QAbstractSpinBox& box, QString text, int cursor)
{
    if (!box.specialValueText().isEmpty() && text == box.specialValueText())
        return QValidator::Acceptable;
    return box.validate(text, cursor);
}

double numberOf(const QAbstractSpinBox& box)
{
    if (const auto* whole = qobject_cast<const QSpinBox*>(&box))
        return whole->value();
    if (const auto* decimal = qobject_cast<const QDoubleSpinBox*>(&box))
        return decimal->value();
    return 0;
}

void setNumberOf(QAbstractSpinBox& box, double number)
{
    if (auto* whole = qobject_cast<QSpinBox*>(&box))
        whole->setValue(int(number));
    else if (auto* decimal = qobject_cast<QDoubleSpinBox*>(&box))
        decimal->setValue(number);
}

// Keys that edit the number's text: a character or an erasure.
bool editsTheText(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete)
        return true;
    return key.text().size() == 1 && key.text().front().isPrint();
}

// A step (a key, the wheel, the arrow buttons) sets a whole number at once.
bool stepsTheNumber(const QEvent& event)
{
    if (event.type() == QEvent::Wheel || event.type() == QEvent::MouseButtonPress)
        return true;
    return event.type() == QEvent::KeyPress
           && SpinBoxRangeFilter::isStepKey(static_cast<const QKeyEvent&>(event).key());
}

// Whether whole-number digits below the minimum can still grow into the
// range as more digits are typed: "1" in a field from 10 can, "0" in a field
// from 1 cannot (nobody writes a number with a leading zero).
bool canStillReach(const QString& digits, qint64 number, qint64 minimum, qint64 maximum)
{
    if (digits.startsWith(QLatin1Char('0')))
        return false;
    qint64 lowest = number;
    qint64 highest = number;
    while (true) {
        lowest *= 10;
        highest = highest * 10 + 9;
        if (lowest > maximum)
            return false;
        if (highest >= minimum)
            return true;
    }
}

int decimalPlaces(const QString& digits, const QLocale& locale)
{
    const qsizetype point = digits.indexOf(locale.decimalPoint());
    return point < 0 ? 0 : int(digits.size() - point - locale.decimalPoint().size());
}

// Which steps the box takes now, as the box itself says (a kind of box may
// have its own say), though it says it only to its kind.
QAbstractSpinBox::StepEnabled stepsEnabled(const QAbstractSpinBox& box)
{
    struct Steps : QAbstractSpinBox
    {
        using QAbstractSpinBox::stepEnabled;
    };
    return (box.*&Steps::stepEnabled)();
}

// A step from the menu is the key a user would press: the box's rules see it
// as a step.
void stepByKey(QAbstractSpinBox& box, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &release);
}

bool isSelectAllAction(const QAction& action)
{
    return action.objectName() == QLatin1String("select-all")
           || action.text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("Select All");
}

// Why a box that reads its unit typed cannot read `text`, naming it whole as
// the user typed it.
QString unreadableText(const QString& text, const Range& range)
{
    return SpinBoxRangeFilter::tr("\u201c%1\u201d cannot be read as a number: type it in digits, with or without "
                                  "its unit \u201c%2\u201d.")
        .arg(withoutShownAffixes(text, range), range.unit);
}

// Why a box that takes a share typed with its unit ("80 %") cannot take
// `text`: a share past its top, named whole; empty otherwise.
QString shareRefusal(const QAbstractSpinBox& box, const QString& text, const Range& range)
{
    const auto* unitBox = qobject_cast<const UnitSpinBox*>(&box);
    const std::optional<double> share = unitBox ? unitBox->shareOf(text) : std::nullopt;
    if (!share || (*share <= unitBox->unitTop() && *share >= 0))
        return QString();
    return SpinBoxRangeFilter::tr("%1 is more than %2, the largest this field takes.")
        .arg(withoutShownAffixes(text, range),
             LocaleNumberText::limit(box.locale(), unitBox->unitTop(), 0, unitBox->shownUnit()));
}

} // namespace

void SpinBoxRangeFilter::setWholeNumberWords(QAbstractSpinBox& box, const QString& words)
{
    box.setProperty(WholeNumberWordsProperty, words);
}

bool SpinBoxRangeFilter::hasWholeNumberWords() const
{
    return takesWholeNumbersOnly(m_box) && !m_box.property(WholeNumberWordsProperty).toString().isEmpty();
}

QString SpinBoxRangeFilter::wholeNumberRefusal(const QString& text) const
{
    Range range;
    if (!hasWholeNumberWords() || !rangeOf(m_box, range))
        return QString();
    // Thousands grouped ("6,500") are a separator's fault, said as such.
    const QString number = withoutAffixes(text, range);
    if (LocaleNumberText::firstDecimalSign(m_box.locale(), number).isNull()
        || LocaleNumberText::mayBeGrouped(m_box.locale(), number))
        return QString();
    return m_box.property(WholeNumberWordsProperty).toString().arg(
        QStringLiteral("\u201c%1\u201d").arg(withoutShownAffixes(text, range)));
}

bool SpinBoxRangeFilter::isStepKey(int key)
{
    return RefusedText::isStepKey(key);
}

void SpinBoxRangeFilter::install(QAbstractSpinBox& box)
{
    if (box.findChild<SpinBoxRangeFilter*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    box.installEventFilter(new SpinBoxRangeFilter(box));
}

SpinBoxRangeFilter::SpinBoxRangeFilter(QAbstractSpinBox& box)
    : QObject(&box)
    , m_box(box)
{
    // The box's line edit comes with the box.
    QLineEdit* line = box.findChild<QLineEdit*>();
    if (!line)
        return;
    m_refused = &RefusedText::attach(*line, box, [&box](const QString& text) {
        // A separator between the thousands is dropped as editing ends
        // ("1,5" would be taken as 15, "1 500" as 1500): none is taken.
        Range range;
        if (rangeOf(box, range)
            && !LocaleNumberText::firstSeparator(box.locale(), numberPart(text, range)).isNull())
            return false;
        return boxCheck(box, text, int(text.size())) != QValidator::Invalid;
    });
    // A key typed into a held number words the reason for the number now
    // typed: "99999", not the "9999" first refused. A text that reads no
    // number keeps the reason of the character refused.
    m_refused->setReasonOf([this](const QString& text, int) {
        Range range;
        if (!rangeOf(m_box, range))
            return QString();
        // A decimal typed into a box of whole numbers with words of its own
        // is named as it now reads, whichever sign wrote it.
        if (QString whole = wholeNumberRefusal(text); !whole.isEmpty())
            return whole;
        const QString digits = withoutAffixes(text, range);
        if (digits.isEmpty() || !LocaleNumberText::firstSeparator(m_box.locale(), digits).isNull())
            return QString();
        if (QString share = shareRefusal(m_box, text, range); !share.isEmpty())
            return share;
        if (range.typedUnit && boxCheck(m_box, text, int(text.size())) == QValidator::Invalid)
            return unreadableText(text, range);
        // Digits that read as no number ("26.22.755" typed into "26.25")
        // are named as the field shows them, not as they were when first
        // refused; a letter keeps the reason that named it.
        bool ok = false;
        m_box.locale().toDouble(digits, &ok);
        const bool lettered = std::any_of(digits.begin(), digits.end(), [](QChar c) { return c.isLetter(); });
        if (!ok && !lettered)
            return tr("\u201c%1\u201d is not a number: this field takes %2.")
                .arg(digits, LocaleNumberText::rangeText(range.minimumText, range.maximumText));
        return numberRefusal(digits);
    });
}

QString SpinBoxRangeFilter::textAfterTyping(const QAbstractSpinBox& box, const QString& typed)
{
    const QLineEdit* line = box.findChild<QLineEdit*>();
    Range range;
    if (!line || !rangeOf(box, range))
        return QString();
    int cursor = 0;
    return withoutAffixes(lineTextAfterTyping(*line, typed, cursor), range);
}

bool SpinBoxRangeFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ContextMenu && watched == &m_box && qobject_cast<QAbstractSpinBox*>(watched))
        return openContextMenu(*static_cast<QContextMenuEvent*>(event));
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
        break;
    default:
        return false;
    }
    // A box being destroyed loses the focus as a plain widget: it has no
    // spin box's text any more.
    if (watched != &m_box || !qobject_cast<QAbstractSpinBox*>(watched) || m_box.isReadOnly() || !m_refused)
        return false;
    // A paste is checked as in any field: QSpinBox would drop one it cannot
    // take without a word, and a held text would take it unchecked.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        QLineEdit* line = m_box.findChild<QLineEdit*>();
        const QClipboard* clipboard = QGuiApplication::clipboard();
        if (line && clipboard && refusesPastedSeparator(clipboard->text()))
            return true;
        if (line && clipboard && ValidatorTypingFilter::refusesPasteInto(*line, clipboard->text()))
            return true;
    }
    if (m_refused->isHeld()) {
        // Escape puts back the number before: the editing is over.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            m_editing = false;
        if (m_refused->filterWhileHeld(*event))
            return true;
        if (m_refused->isHeld()) {
            // A step sets a number of the box's own: what is typed next
            // starts from it.
            if (stepsTheNumber(*event))
                m_editing = false;
            return false;
        }
    }
    if (event->type() == QEvent::FocusIn || stepsTheNumber(*event)) {
        // What is typed next starts from the number the field then shows.
        m_editing = false;
    } else if (event->type() == QEvent::FocusOut) {
        onEditingEnds();
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            onEditingEnds();
        } else if (editsTheText(*key)) {
            onKeyChangingTheNumber();
            return onKeyPress(*key);
        }
    }
    // Editing ended on a text the box does not take: the box would put its
    // number back unseen.
    return m_refused->isHeld() && m_refused->filterWhileHeld(*event);
}

bool SpinBoxRangeFilter::openContextMenu(const QContextMenuEvent& event)
{
    // QAbstractSpinBox opens its menu with a blocking exec() and pastes from
    // it unchecked: its entries are made here, the menu opened without
    // waiting for it, and its Paste is Ctrl+V typed into the box.
    QLineEdit* line = m_box.findChild<QLineEdit*>();
    QMenu* menu = line ? line->createStandardContextMenu() : nullptr;
    if (!menu)
        return false;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        if (!isSelectAllAction(*action))
            continue;
        // The box's own selects the number, not its prefix and suffix.
        disconnect(action, &QAction::triggered, line, nullptr);
        connect(action, &QAction::triggered, &m_box, &QAbstractSpinBox::selectAll);
    }
    ValidatorTypingFilter::pasteThroughTheKeys(*menu, *line, m_box);
    menu->addSeparator();
    const QAbstractSpinBox::StepEnabled steps = stepsEnabled(m_box);
    QAction* up = menu->addAction(QAbstractSpinBox::tr("&Step up"));
    up->setEnabled(steps.testFlag(QAbstractSpinBox::StepUpEnabled));
    QAction* down = menu->addAction(QAbstractSpinBox::tr("Step &down"));
    down->setEnabled(steps.testFlag(QAbstractSpinBox::StepDownEnabled));
    // Once the menu has closed and the box has the focus again.
    connect(
        up, &QAction::triggered, &m_box, [box = &m_box] { stepByKey(*box, Qt::Key_Up); }, Qt::QueuedConnection);
    connect(
        down, &QAction::triggered, &m_box, [box = &m_box] { stepByKey(*box, Qt::Key_Down); }, Qt::QueuedConnection);
    const QPoint at =
        event.reason() == QContextMenuEvent::Mouse ? event.globalPos() : m_box.mapToGlobal(m_box.rect().center());
    menu->popup(at);
    return true;
}

bool SpinBoxRangeFilter::refusesPastedSeparator(const QString& pasted) const
{
    // A number in another locale's form ("41.5" where a decimal comma is
    // written, "1,500.25") would be read as another number, or dropped.
    if (const QString whole = wholeNumberRefusal(pasted.trimmed()); !whole.isEmpty()) {
        showRefusalTip(m_box, whole);
        return true;
    }
    const QChar separator = LocaleNumberText::firstSeparator(m_box.locale(), pasted.trimmed());
    Range range;
    if (separator.isNull() || !rangeOf(m_box, range))
        return false;
    showRefusalTip(m_box, LocaleNumberText::separatorRefusal(
                              m_box.locale(), separator, LocaleNumberText::rangeText(range.minimumText, range.maximumText),
                              !hasWholeNumberWords()));
    return true;
}

void SpinBoxRangeFilter::onKeyChangingTheNumber()
{
    // Typing over the whole number starts a new typing from the number
    // shown, though the focus stayed (a box whose owner took the numbers
    // typed before).
    const QLineEdit* line = m_box.findChild<QLineEdit*>();
    Range range;
    const bool overWhole = line && line->hasSelectedText() && rangeOf(m_box, range)
                           && line->selectedText() == withoutAffixes(line->text(), range);
    if (!m_editing || overWhole) {
        m_editing = true;
        m_numberBefore = numberOf(m_box);
    }
}

void SpinBoxRangeFilter::holdRefused(const QString& text, int cursor, const QString& reason)
{
    // The numbers taken on the way ("7000" of "70000") were none the user
    // meant: the owner gets back the one the editing began from, and the
    // field's text before the typing is what Escape puts back.
    if (m_editing)
        setNumberOf(m_box, m_numberBefore);
    m_refused->hold(text, cursor, reason);
}

bool SpinBoxRangeFilter::onKeyPress(const QKeyEvent& key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString typed = key.text();
    Range range;
    const QLineEdit* line = m_box.findChild<QLineEdit*>();
    if (typed.size() != 1 || !typed.front().isPrint() || !line || !rangeOf(m_box, range))
        return false;
    int cursor = 0;
    const QString text = lineTextAfterTyping(*line, typed, cursor);
    const QString reason = refusalOf(typed, text, cursor);
    if (reason.isEmpty())
        return false;
    holdRefused(text, cursor, reason);
    return true;
}

QString SpinBoxRangeFilter::refusalOf(const QString& typed, const QString& text, int cursor) const
{
    Range range;
    rangeOf(m_box, range);
    // A box with words of its own for a decimal says them for every
    // decimal sign alike: the other convention's is no separator to it.
    if (LocaleNumberText::isAnyDecimalSign(m_box.locale(), typed.front()))
        if (QString whole = wholeNumberRefusal(text); !whole.isEmpty())
            return whole;
    // The box would take a group separator and drop it when editing ends:
    // "2,5" meant as two and a half would become 25 unseen, "1 500" 1500.
    // A space after the number, before its unit ("2700 K"), separates
    // nothing.
    const bool beforeUnit = range.typedUnit && typed.front().isSpace()
                            && LocaleNumberText::firstSeparator(m_box.locale(), textAfterTyping(m_box, typed)).isNull();
    if (LocaleNumberText::isSeparator(m_box.locale(), typed.front()) && !beforeUnit)
        return LocaleNumberText::separatorRefusal(m_box.locale(), typed.front(),
                                                  LocaleNumberText::rangeText(range.minimumText, range.maximumText),
                                                  !hasWholeNumberWords());
    // A box of whole numbers would hold the decimal sign as unfinished and
    // then refuse the digit after it, blaming that digit.
    if (typed == m_box.locale().decimalPoint() && takesWholeNumbersOnly(m_box))
        return tr("\u201c%1\u201d cannot be typed here: this field takes whole numbers from %2 to %3.")
            .arg(typed, range.minimumText, range.maximumText);
    // A decimal box takes a minus sign it has no room for as unfinished, and
    // "-3" then reads as 3 once the sign is dropped.
    if (typed == m_box.locale().negativeSign() && range.minimum >= 0)
        return tr("\u201c%1\u201d cannot be typed here: this field takes a number from %2 to %3.")
            .arg(typed, range.minimumText, range.maximumText);
    const QString digits = textAfterTyping(m_box, typed);
    if (typed.front().isDigit()) {
        // Said as it is typed, not only as the editing ends: a page that
        // waits for a valid number (its Commit disabled meanwhile) would
        // otherwise give no reason while the user looks at it.
        if (QString reason = numberRefusal(digits); !reason.isEmpty())
            return reason;
    }
    if (boxCheck(m_box, text, cursor) != QValidator::Invalid)
        return QString();
    if (QString share = shareRefusal(m_box, text, range); !share.isEmpty())
        return share;
    // A box that reads its unit typed names the whole text it cannot read:
    // the letter typed may be the fault of another one before it.
    if (range.typedUnit)
        return unreadableText(text, range);
    return tr("\u201c%1\u201d cannot be typed here: this field takes a number from %2 to %3.")
        .arg(typed, range.minimumText, range.maximumText);
}

QString SpinBoxRangeFilter::numberRefusal(const QString& digits) const
{
    Range range;
    if (!rangeOf(m_box, range))
        return QString();
    bool ok = false;
    const double number = m_box.locale().toDouble(digits, &ok);
    if (!ok)
        return QString();
    if (number > range.maximum)
        return tr("%1 is more than %2, the largest this field takes.").arg(digits, range.maximumText);
    // Below a negative minimum no further digit brings it back: "-361" in a
    // field from -360.
    if (number < 0 && number < range.minimum)
        return tr("%1 is less than %2, the smallest this field takes.").arg(digits, range.minimumText);
    if (range.decimals == 0 && number >= 0 && number < range.minimum
        && !canStillReach(digits, qint64(number), qint64(range.minimum), qint64(range.maximum)))
        return tr("%1 is less than %2, the smallest this field takes.").arg(digits, range.minimumText);
    if (range.decimals > 0 && decimalPlaces(digits, m_box.locale()) > range.decimals)
        return tr("%1 has more decimal places than the %n this field takes.", nullptr, range.decimals).arg(digits);
    return QString();
}

void SpinBoxRangeFilter::onEditingEnds()
{
    Range range;
    const QLineEdit* line = m_box.findChild<QLineEdit*>();
    if (!line || !rangeOf(m_box, range)) {
        m_editing = false;
        return;
    }
    // An empty field is left alone: a box may be blank on purpose (the
    // differing values of a selection), and an erased number is no typing
    // error.
    const QString digits = withoutAffixes(line->text(), range);
    if (digits.isEmpty() || boxCheck(m_box, line->text(), line->cursorPosition()) != QValidator::Intermediate) {
        m_editing = false;
        return;
    }
    // The box's own correction may still read it (group separators).
    QString corrected = line->text();
    m_box.fixup(corrected);
    if (boxCheck(m_box, corrected, int(corrected.size())) == QValidator::Acceptable) {
        m_editing = false;
        return;
    }
    // The box would put back the number it had, unseen: the text stays as
    // typed, refused, until the user puts it right.
    bool ok = false;
    const double number = m_box.locale().toDouble(digits, &ok);
    const QString reason =
        ok && number < range.minimum
            ? tr("%1 is less than %2, the smallest this field takes.").arg(digits, range.minimumText)
            : tr("%1 is not a number from %2 to %3.").arg(digits, range.minimumText, range.maximumText);
    holdRefused(line->text(), line->cursorPosition(), reason);
    m_editing = false;
}
