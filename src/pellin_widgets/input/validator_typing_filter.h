#pragma once

// A line edit whose validator decides keystroke by keystroke what can be typed
// (a duration, a coordinate, a list of universe numbers, a code of digits)
// keeps what the user types and says why it cannot take it: QLineEdit drops
// a character its validator refuses without a sign, and the typing then went
// on from a text nobody typed ("1,5" as 15, "40000" as 4000). Under the
// program's one rule (RefusedText) the field holds the whole text as typed,
// marked, with the reason: the one its owner gave, or else one that says what
// the validator takes; the owner gets back the text it had as the typing
// began. A paste (Ctrl+V) the validator refuses, or one longer than the field
// takes, is refused whole with its reason: nothing of it is cut silently. So
// is one that holds a line break, a control character or a mark of the
// writing direction, none of which a one-line field shows.
// A paste from the field's menu (a spin box's too), with the middle button
// or by a drop is checked as Ctrl+V is.
// A key past the field's length limit is refused with the limit.
// Fields inside spin boxes and date fields have their own rules.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QContextMenuEvent;
class QEvent;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QWidget;

class ValidatorTypingFilter : public QObject
{
    Q_OBJECT

public:
    // Installs the filter on the field, which owns it; once only. The
    // application does it for every line edit (InputRulesInstaller).
    static ValidatorTypingFilter* install(QLineEdit& field);
    // The field's own reason, "%1" standing for the refused character.
    static void setReason(QLineEdit& field, const QString& reason);
    // The field's own reason for a refused character or text (quoted, as
    // the reason names it), worded by its owner; empty to fall back on the
    // reason set with setReason.
    static void setReasonOf(QLineEdit& field, std::function<QString(const QString& typed)> reasonOf);
    // The same, given also the whole text the field would hold with it, for
    // a reason that blames another character than the one typed last (the
    // space that groups "1 234", not the "," after it).
    static void setReasonOfTyping(QLineEdit& field,
                                  std::function<QString(const QString& typed, const QString& text)> reasonOf);
    // The field's owner keeps a paste it refuses whole, marked, with its
    // reason, and says itself which characters it takes: no paste is
    // refused here for the unseen characters it holds.
    static void setKeepsRefusedPastes(QLineEdit& field);
    // The check of a paste into the field, for the spin boxes, whose keys
    // reach their line edit past its filters: true when it is refused, with
    // its reason shown.
    static bool refusesPasteInto(QLineEdit& field, const QString& pasted);
    // The menu of `line` pastes as Ctrl+V typed into `typedInto` (the line
    // edit, or the spin box it belongs to) once the menu has closed, so that
    // it meets the same check; its Paste no longer pastes into the line edit
    // by itself.
    static void pasteThroughTheKeys(const QMenu& menu, QLineEdit& line, QWidget& typedInto);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ValidatorTypingFilter(QLineEdit& field);

    // True when the key is refused: the field then holds it, or (a paste)
    // is left as it was.
    bool onKeyPress(const QKeyEvent& key);
    // The text the event would paste into the field, if it pastes.
    std::optional<QString> pastedBy(const QEvent& event) const;
    // Opens the field's menu with its Paste checked; true when one opened.
    bool openContextMenu(const QContextMenuEvent& event);
    bool refusesPaste(const QString& pasted);
    // Why a pasted text cannot be taken for a character it holds that the
    // field would not show; empty when it holds none.
    static QString unseenCharacterReason(const QString& pasted);
    // `text` the whole text the field would hold; empty where none is known.
    QString reasonFor(const QString& typed, const QString& text = QString()) const;
    bool checksTyping() const;

    QLineEdit& m_field;
    QString m_reason;
    std::function<QString(const QString& typed, const QString& text)> m_reasonOf;
    bool m_keepsRefusedPastes = false;
    // The text the typing began from, which the owner gets back when the
    // field holds a refused text.
    QString m_typingStart;
};
