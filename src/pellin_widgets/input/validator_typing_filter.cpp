#include "pellin_widgets/input/validator_typing_filter.h"

#include "pellin_widgets/input/refusal_tip.h"
#include "pellin_widgets/input/refused_text.h"
#include "pellin_widgets/input/typed_line_text.h"

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>

#include <utility>

namespace {

constexpr int longestPasteShown = 40;
// The name of a field's own Paste action, as its theme icon is named.
constexpr char pasteActionName[] = "edit-paste";

// QLineEdit's menu names its actions by their texts only ("&Paste", the
// shortcut after a tab), in the catalogue Qt reads them from.
bool isPasteAction(const QAction& action)
{
    return action.objectName() == QLatin1String(pasteActionName)
           || action.text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste");
}

bool isLineBreak(char32_t code)
{
    return code == U'\n' || code == U'\r' || code == 0x0B || code == 0x0C || code == 0x85 || code == 0x2028
           || code == 0x2029;
}

// The marks and controls of the writing direction: they are not seen, yet
// turn how the rest of the text reads ("abc" with a right-to-left override
// before it shows as "cba").
bool isDirectionControl(char32_t code)
{
    return code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E)
           || (code >= 0x2066 && code <= 0x2069);
}

} // namespace

ValidatorTypingFilter* ValidatorTypingFilter::install(QLineEdit& field)
{
    if (auto* existing = field.findChild<ValidatorTypingFilter*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    auto* filter = new ValidatorTypingFilter(field);
    field.installEventFilter(filter);
    return filter;
}

void ValidatorTypingFilter::setReason(QLineEdit& field, const QString& reason)
{
    install(field)->m_reason = reason;
}

void ValidatorTypingFilter::setKeepsRefusedPastes(QLineEdit& field)
{
    install(field)->m_keepsRefusedPastes = true;
}

void ValidatorTypingFilter::setReasonOf(QLineEdit& field, std::function<QString(const QString& typed)> reasonOf)
{
    install(field)->m_reasonOf = [reasonOf = std::move(reasonOf)](const QString& typed, const QString&) {
        return reasonOf ? reasonOf(typed) : QString();
    };
}

void ValidatorTypingFilter::setReasonOfTyping(
    QLineEdit& field, std::function<QString(const QString& typed, const QString& text)> reasonOf)
{
    install(field)->m_reasonOf = std::move(reasonOf);
}

bool ValidatorTypingFilter::refusesPasteInto(QLineEdit& field, const QString& pasted)
{
    return !field.isReadOnly() && install(field)->refusesPaste(pasted);
}

ValidatorTypingFilter::ValidatorTypingFilter(QLineEdit& field)
    : QObject(&field)
    , m_field(field)
{
    // A text the program sets (the owner's value, a cleared field) is where
    // the next typing begins; the user's edits mark the field modified.
    connect(&field, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_field.isModified())
            m_typingStart = text;
    });
}

bool ValidatorTypingFilter::checksTyping() const
{
    return !m_field.isReadOnly() && !qobject_cast<QAbstractSpinBox*>(m_field.parentWidget());
}

bool ValidatorTypingFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_field)
        return false;
    if (const std::optional<QString> pasted = pastedBy(*event)) {
        // Every way of pasting is checked as Ctrl+V is, on a held text too:
        // the line edit would take a paste from the menu, the middle button
        // or a drop without asking.
        if (!m_field.isReadOnly() && refusesPaste(*pasted)) {
            // A refused drop is no drop: its source keeps what it held.
            event->setAccepted(event->type() != QEvent::Drop);
            return true;
        }
    } else if (event->type() == QEvent::ContextMenu && checksTyping()) {
        return openContextMenu(*static_cast<QContextMenuEvent*>(event));
    }
    if (RefusedText* refused = RefusedText::of(m_field); refused && refused->isHeld()) {
        const bool taken = refused->filterWhileHeld(*event);
        if (taken || refused->isHeld())
            return taken;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        return onKeyPress(*static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        m_typingStart = m_field.text();
        break;
    default:
        break;
    }
    return false;
}

std::optional<QString> ValidatorTypingFilter::pastedBy(const QEvent& event) const
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    switch (event.type()) {
    case QEvent::KeyPress:
        if (clipboard && static_cast<const QKeyEvent&>(event).matches(QKeySequence::Paste))
            return clipboard->text();
        break;
    case QEvent::MouseButtonRelease:
        // As the line edit does it: the middle button pastes the selection
        // where the system keeps one.
        if (clipboard && clipboard->supportsSelection()
            && static_cast<const QMouseEvent&>(event).button() == Qt::MiddleButton)
            return clipboard->text(QClipboard::Selection);
        break;
    case QEvent::Drop:
        if (const QMimeData* dropped = static_cast<const QDropEvent&>(event).mimeData(); dropped && dropped->hasText())
            return dropped->text();
        break;
    default:
        break;
    }
    return std::nullopt;
}

bool ValidatorTypingFilter::openContextMenu(const QContextMenuEvent& event)
{
    // The field's own menu, whatever it holds; its Paste is then Ctrl+V
    // typed into the field, so it meets the same check (and the field's own
    // paste, where it has one).
    QContextMenuEvent opened(event.reason(), event.pos(), event.globalPos(), event.modifiers());
    static_cast<QObject&>(m_field).event(&opened);
    const QList<QMenu*> menus = m_field.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
    if (menus.isEmpty())
        return opened.isAccepted();
    pasteThroughTheKeys(*menus.back(), m_field, m_field);
    return true;
}

void ValidatorTypingFilter::pasteThroughTheKeys(const QMenu& menu, QLineEdit& line, QWidget& typedInto)
{
    for (QAction* action : menu.actions()) {
        if (!isPasteAction(*action))
            continue;
        disconnect(action, &QAction::triggered, &line, nullptr);
        // Once the menu has closed and the field has the focus again, so
        // that the reason of a refused paste stays in view.
        connect(
            action, &QAction::triggered, &typedInto,
            [field = &typedInto] {
                QKeyEvent pasteKey(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
                QCoreApplication::sendEvent(field, &pasteKey);
                keepRefusalTipThroughReactivation(*field);
            },
            Qt::QueuedConnection);
    }
}

bool ValidatorTypingFilter::onKeyPress(const QKeyEvent& key)
{
    if (!checksTyping())
        return false;
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        // The next typing begins from the text taken.
        m_typingStart = m_field.text();
        return false;
    }
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString typed = key.text();
    if (typed.size() != 1 || !typed.front().isPrint())
        return false;
    // As the line edit does it: the character typed, then the validator's
    // check, which undoes a refused text.
    int cursor = 0;
    const QString text = lineTextAfterTyping(m_field, typed, cursor);
    if (m_field.maxLength() < text.size()) {
        showRefusalTip(m_field, RefusedText::lengthLimitReason(m_field.maxLength()));
        return true;
    }
    const QValidator* validator = m_field.validator();
    QString checked = text;
    int checkedCursor = cursor;
    if (!validator || validator->validate(checked, checkedCursor) != QValidator::Invalid)
        return false;
    // The texts taken on the way ("4000" of "40000") were none the user
    // meant: the owner gets back the text the typing began from.
    if (m_field.text() != m_typingStart) {
        m_field.selectAll();
        m_field.insert(m_typingStart);
    }
    // A digit is refused for the number it ends ("40000" past the largest
    // universe, not its last "0"): the reason names what was typed whole,
    // and so it does for each key typed into the held text after it.
    RefusedText& refused = RefusedText::attach(m_field, m_field, {});
    const bool namesTheText = typed.front().isDigit();
    // A reason that names more than the refused character (the space of
    // "1 234,5") names the held text as it reads after each key.
    refused.setReasonOf([this, namesTheText, typed](const QString& held, int) {
        return namesTheText ? reasonFor(quotedPaste(held, longestPasteShown)) : reasonFor(typed, held);
    });
    refused.hold(text, cursor, namesTheText ? reasonFor(quotedPaste(text, longestPasteShown)) : reasonFor(typed, text));
    return true;
}

QString ValidatorTypingFilter::unseenCharacterReason(const QString& pasted)
{
    for (const char32_t code : pasted.toUcs4()) {
        const QString named = QStringLiteral("U+%1").arg(quint32(code), 4, 16, QLatin1Char('0')).toUpper();
        if (isLineBreak(code))
            return tr("The pasted text holds a line break, and this field takes one line: nothing of it was "
                      "taken.");
        if (isDirectionControl(code))
            return tr("The pasted text holds a mark that sets the writing direction (%1), which is not seen but "
                      "changes how the text reads: nothing of it was taken.")
                .arg(named);
        if (QChar::category(code) == QChar::Other_Control)
            return tr("The pasted text holds a control character (%1), which this field cannot show: nothing of "
                      "it was taken.")
                .arg(named);
    }
    return QString();
}

bool ValidatorTypingFilter::refusesPaste(const QString& pasted)
{
    if (pasted.isEmpty())
        return false;
    // Taken, they would be kept unseen, or the line edit would show them as
    // blanks: refused whole, and said why.
    if (const QString reason = m_keepsRefusedPastes ? QString() : unseenCharacterReason(pasted); !reason.isEmpty()) {
        showRefusalTip(m_field, reason);
        return true;
    }
    int cursor = 0;
    QString text = lineTextAfterTyping(m_field, pasted, cursor);
    // QLineEdit would cut the paste at its length limit without a sign.
    if (m_field.maxLength() < text.size()) {
        const int room = m_field.maxLength() - int(m_field.text().size() - m_field.selectedText().size());
        showRefusalTip(m_field, tr("The pasted text has %n characters: ", nullptr, int(pasted.size()))
                                    + tr("this field takes at most %n, so nothing of it was taken.", nullptr,
                                         qMax(0, room)));
        return true;
    }
    const QValidator* validator = m_field.validator();
    if (!validator || validator->validate(text, cursor) != QValidator::Invalid)
        return false;
    // Refused whole, as the line edit drops it; no longer than a tip can hold.
    showRefusalTip(m_field, reasonFor(quotedPaste(pasted, longestPasteShown), text));
    return true;
}

QString ValidatorTypingFilter::reasonFor(const QString& typed, const QString& text) const
{
    if (m_reasonOf)
        if (QString reason = m_reasonOf(typed, text); !reason.isEmpty())
            return reason;
    if (!m_reason.isEmpty())
        return m_reason.arg(typed);
    if (const auto* whole = qobject_cast<const QIntValidator*>(m_field.validator()))
        return tr("\u201c%1\u201d cannot be typed here: this field takes a whole number from %2 to %3.")
            .arg(typed)
            .arg(whole->bottom())
            .arg(whole->top());
    return tr("\u201c%1\u201d cannot be typed into this field.").arg(typed);
}
