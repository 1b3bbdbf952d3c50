#include "pellin_widgets/input/refused_text.h"

#include "pellin_widgets/input/refusal_tip.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QValidator>
#include <QVariant>
#include <QWidget>

#include <utility>

namespace {

const char* const ruleName = "pellinRefusedText";
// The style's negative colour, as the application's style names it (a
// property of the style, so that this library needs no style of its own).
const char* const negativeColourProperty = "negativeTextColour";

QColor refusedColour(const QWidget& field)
{
    const QVariant colour = field.style() ? field.style()->property(negativeColourProperty) : QVariant();
    const QColor negative = colour.value<QColor>();
    return negative.isValid() ? negative : QColor(Qt::red);
}

bool isSpinBox(const QWidget& field)
{
    return qobject_cast<const QAbstractSpinBox*>(&field) != nullptr;
}

} // namespace

RefusedText& RefusedText::attach(QLineEdit& line, QWidget& field, Takes takes)
{
    if (RefusedText* existing = of(field))
        return *existing;
    return *new RefusedText(line, field, std::move(takes));
}

RefusedText* RefusedText::of(const QWidget& field)
{
    return field.findChild<RefusedText*>(QLatin1String(ruleName), Qt::FindDirectChildrenOnly);
}

QWidget* RefusedText::refusedFieldIn(const QWidget& area)
{
    const QList<RefusedText*> rules = area.findChildren<RefusedText*>(QLatin1String(ruleName));
    for (RefusedText* rule : rules) {
        if (rule->isHeld() && rule->m_field.isVisibleTo(&area))
            return &rule->m_field;
    }
    if (const RefusedText* own = of(area); own && own->isHeld())
        return &own->m_field;
    return nullptr;
}

QString RefusedText::reasonOf(const QWidget& field)
{
    const RefusedText* rule = of(field);
    return rule ? rule->m_reason : QString();
}

bool RefusedText::isStepKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

QString RefusedText::lengthLimitReason(int maximum)
{
    return tr("This field takes at most %n characters.", nullptr, maximum);
}

int RefusedText::changeEventType()
{
    static const int type = QEvent::registerEventType();
    return type;
}

RefusedText::RefusedText(QLineEdit& line, QWidget& field, Takes takes)
    : QObject(&field)
    , m_line(line)
    , m_field(field)
    , m_takes(std::move(takes))
{
    setObjectName(QLatin1String(ruleName));
    // A text the program sets (the owner's value, a cleared field) ends the
    // hold when the field takes it; a spin box sets its text with the line
    // edit's signals blocked (a step), which is seen as it is painted.
    connect(&line, &QLineEdit::textChanged, this, [this] {
        if (isHeld() && !m_forwarding)
            afterProgramText();
    });
    line.installEventFilter(this);
}

bool RefusedText::holdRefusedValue(QWidget& field, const QString& typed, const QString& reason)
{
    RefusedText* rule = of(field);
    if (!rule || typed == rule->m_line.text())
        return false;
    // The cursor where the number typed ends, before a unit the box writes.
    int cursor = int(typed.size());
    QString suffix;
    if (const auto* whole = qobject_cast<const QSpinBox*>(&field))
        suffix = whole->suffix();
    else if (const auto* decimal = qobject_cast<const QDoubleSpinBox*>(&field))
        suffix = decimal->suffix();
    if (!suffix.isEmpty() && typed.endsWith(suffix))
        cursor -= int(suffix.size());
    // Once the event that ends the editing is over: a spin box losing the
    // focus writes its number again after its owner has been told.
    QMetaObject::invokeMethod(
        rule,
        [rule, typed, cursor, reason] {
            if (!rule->isHeld())
                rule->hold(typed, cursor, reason);
        },
        Qt::QueuedConnection);
    return true;
}

void RefusedText::refuseTypedValue(QWidget& field, const QString& typed, const QString& shown,
                                   const QString& keptReason, const QString& emptyReason)
{
    if (shown == typed)
        return;
    const QString reason = shown.isEmpty() ? emptyReason.arg(typed) : keptReason.arg(typed, shown);
    if (!holdRefusedValue(field, typed, reason))
        showRefusalTip(field, reason);
}

void RefusedText::hold(const QString& text, int cursor, const QString& reason)
{
    const bool wasHeld = isHeld();
    if (!wasHeld) {
        m_textBefore = m_line.text();
        m_palette = m_line.palette();
        m_toolTip = m_field.toolTip();
    }
    {
        // A text set whole stays even when the line edit's check refuses it,
        // and so do the edits of it after (QLineEdit undoes only an edit that
        // turns an accepted text into a refused one); its owner and the
        // field's number hear nothing of it.
        const QSignalBlocker blocker(m_line);
        // Nor does the check correct it as it is set: a spin box's would
        // drop a space typed next to its unit ("1 m" for "1 500 m").
        const QPointer<const QValidator> validator = m_line.validator();
        m_line.setValidator(nullptr);
        m_line.setText(text);
        m_line.setValidator(validator);
        m_line.setCursorPosition(cursor);
        // Typed by the user, as an edit is.
        m_line.setModified(true);
    }
    m_heldText = m_line.text();
    const QString sentence = refusalSentence(reason);
    const bool reworded = wasHeld && sentence != m_reason;
    m_reason = sentence;
    QPalette refused = m_palette;
    refused.setColor(QPalette::All, QPalette::Text, refusedColour(m_field));
    m_line.setPalette(refused);
    m_field.setToolTip(m_reason);
    showRefusalTip(m_field, m_reason);
    keepRefusalTipShown(m_field);
    // A reader hears the reason as it is refused; it reads it after as the
    // field's description (its tool tip).
    if (!wasHeld || reworded) {
        QAccessibleEvent alert(&m_field, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
    // A page that shows the reason beside its buttons words it for the
    // text as it now reads, as the tool tip does.
    if (!wasHeld || reworded)
        tellAncestors();
}

bool RefusedText::filterWhileHeld(QEvent& event)
{
    if (!isHeld() || m_forwarding)
        return false;
    switch (event.type()) {
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(event);
        switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Nothing is taken nor committed from a refused text.
            showRefusalTip(m_field, m_reason);
            return true;
        case Qt::Key_Escape:
            putBackTextBefore();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return false;
        default:
            break;
        }
        // A step sets a number of the box's own, from its value.
        if (isSpinBox(m_field) && isStepKey(key.key()))
            return false;
        // The line edit would drop a character past its length limit unseen.
        if (key.text().size() == 1 && key.text().front().isPrint() && !m_line.hasSelectedText()
            && m_line.text().size() >= m_line.maxLength()) {
            showRefusalTip(m_field, lengthLimitReason(m_line.maxLength()));
            return true;
        }
        // Typed over the whole refused text: a new typing, checked afresh
        // by the field's own rule.
        if (typesOverTheWholeText(key)) {
            release(false);
            return false;
        }
        forwardToLine(event);
        afterEdit();
        rewordReason();
        // The tool tip goes with every key: the reason, worded for the text
        // as it now reads, stays beside it until it is put right.
        if (isHeld())
            showRefusalTip(m_field, m_reason);
        return true;
    }
    case QEvent::FocusOut: {
        // A text the program set meanwhile (a page cleared as it is left).
        afterProgramText();
        if (!isHeld())
            return false;
        showRefusalTip(m_field, m_reason);
        // A spin box or date field would put back its number as it loses
        // the focus, and a line edit would tell its owner the editing
        // finished on the refused text: only the line edit itself hears of
        // it.
        forwardToLine(event);
        afterProgramText();
        m_field.update();
        return true;
    }
    default:
        return false;
    }
}

bool RefusedText::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_line && event->type() == QEvent::Paint && isHeld() && !m_forwarding && !m_recheckQueued
        && m_line.text() != m_heldText) {
        // Not while the line edit paints: the mark changes its palette.
        m_recheckQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_recheckQueued = false;
                afterProgramText();
            },
            Qt::QueuedConnection);
    }
    return false;
}

void RefusedText::forwardToLine(QEvent& event)
{
    m_forwarding = true;
    {
        const QSignalBlocker blocker(m_line);
        // The line edit's check would undo an edit of the refused text, and
        // losing the focus it would correct it ("1,5" into 15, an unreadable
        // time into 0): not while it is the user's.
        const QPointer<const QValidator> validator = m_line.validator();
        m_line.setValidator(nullptr);
        QCoreApplication::sendEvent(&m_line, &event);
        m_line.setValidator(validator);
    }
    m_forwarding = false;
}

bool RefusedText::typesOverTheWholeText(const QKeyEvent& key) const
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return key.text().size() == 1 && key.text().front().isPrint() && m_line.hasSelectedText()
           && m_line.selectedText() == m_line.text();
}

bool RefusedText::takes(const QString& text) const
{
    if (m_takes)
        return m_takes(text);
    const QValidator* validator = m_line.validator();
    if (!validator)
        return true;
    QString checked = text;
    int cursor = int(text.size());
    return validator->validate(checked, cursor) != QValidator::Invalid;
}

void RefusedText::afterEdit()
{
    m_heldText = m_line.text();
    if (takes(m_heldText))
        release(true);
}

void RefusedText::rewordReason()
{
    if (!isHeld() || !m_reasonOf)
        return;
    const QString reason = refusalSentence(m_reasonOf(m_line.text(), m_line.cursorPosition()));
    if (reason.isEmpty() || reason == m_reason)
        return;
    m_reason = reason;
    m_field.setToolTip(reason);
    tellAncestors();
}

void RefusedText::afterProgramText()
{
    if (!isHeld() || m_line.text() == m_heldText)
        return;
    // The owner shows its value again once the focus has left (a page
    // refreshing its fields, a spin box putting its number back): that is
    // the value it kept, and the field goes on holding what was typed. An
    // emptied field is a cleared one, and the hold ends.
    if (m_line.text() == m_textBefore && !m_textBefore.isEmpty() && !m_line.hasFocus()) {
        const QSignalBlocker blocker(m_line);
        m_line.setText(m_heldText);
        return;
    }
    m_heldText = m_line.text();
    if (takes(m_heldText))
        release(false);
}

void RefusedText::release(bool handOver)
{

    if (!isHeld())
        return;
    m_line.setPalette(m_palette);
    m_field.setToolTip(m_toolTip);
    withdrawRefusalTip(m_field);
    m_reason.clear();
    if (handOver) {
        // As an edit of the user's: the owner and the spin box's value
        // follow the line edit's edits.
        const QString text = m_line.text();
        const int cursor = m_line.cursorPosition();
        m_line.selectAll();
        m_line.insert(text);
        m_line.setCursorPosition(cursor);
    }
    emit released(handOver);
    tellAncestors();
}

void RefusedText::putBackTextBefore()
{
    {
        const QSignalBlocker blocker(m_line);
        m_line.setText(m_textBefore);
    }
    // The owner was given this text back as the refused one was held.
    release(false);
}

void RefusedText::tellAncestors()
{
    QEvent change{QEvent::Type(changeEventType())};
    for (QWidget* ancestor = m_field.parentWidget(); ancestor; ancestor = ancestor->parentWidget())
        QCoreApplication::sendEvent(ancestor, &change);
}
