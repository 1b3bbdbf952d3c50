#pragma once

// The program's one rule for a typed text a field cannot take. The field
// holds the whole text as the user typed it, the refused part included,
// written in the negative colour with the reason at the field and as its
// tool tip; its owner keeps the value it had before the typing, and the
// field's own check no longer edits what was typed: nothing is dropped, the
// typing never goes on from a text the program made, and no number, address
// or time the user did not type is shown or stored. The keys typed after it
// edit the held text; once it is one the field takes (a Backspace, typing
// over it), the field takes it as typed and the mark goes. Escape puts back
// the text the field had before the typing. Return and leaving the field
// keep the refused text (a spin box or date field would put its number back
// unseen) and say the reason again. A text the program sets that the field
// takes (a step, the owner's new value, a cleared field) ends the hold too;
// the owner showing again the value it kept once the focus has left (a page
// refreshing its fields) does not. A
// page whose Commit, Next, Add or Finish waits for its fields asks
// refusedFieldIn(); each change of the mark is sent to the field's ancestors
// as an event of changeEventType().

#include <QObject>
#include <QPalette>
#include <QString>

#include <functional>
#include <utility>

class QEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

class RefusedText : public QObject
{
    Q_OBJECT

public:
    // Whether the field takes a text as it is typed (it may still be
    // unfinished); a text it does not take is held as refused. Without one,
    // the line edit's validator decides.
    using Takes = std::function<bool(const QString& text)>;
    // The reason for a whole held text, cursor at `cursor`, as the rule that
    // owns the field words it; empty to keep the reason given before.
    using ReasonOf = std::function<QString(const QString& text, int cursor)>;

    // The rule of `line`, typed into through `field`: the line edit itself,
    // or the spin box or date field it belongs to, which owns the rule. Made
    // once: a later call returns the rule made first.
    static RefusedText& attach(QLineEdit& line, QWidget& field, Takes takes);
    // The rule of a field (a line edit, spin box or date field), or null.
    static RefusedText* of(const QWidget& field);
    // A visible field inside `area` (or `area` itself) that holds a refused
    // text, or null.
    static QWidget* refusedFieldIn(const QWidget& area);
    // The reason a field holds its refused text; empty when it holds none.
    static QString reasonOf(const QWidget& field);
    // Sent to a field's ancestors when it begins or stops holding a refused
    // text.
    static int changeEventType();
    // The keys that step a spin box's value (the arrows up and down, the
    // page keys) rather than type into it.
    static bool isStepKey(int key);
    // The field's owner refused the value of a text the field took (a
    // number another one has, a position outside the space) and shows its
    // own value again: the field holds `typed`, refused for `reason`, as a
    // key it refused, once the event being delivered (the focus leaving,
    // Return) is over. False when the field has no rule or shows `typed`.
    static bool holdRefusedValue(QWidget& field, const QString& typed, const QString& reason);
    // After its owner refused a typed value the field shows what the owner
    // kept: when that is not what was typed, the field holds the typed text
    // (holdRefusedValue) and says why with `keptReason` (%1 the typed text,
    // %2 the kept one) or, when the owner's value shows as nothing (values
    // that differ), `emptyReason` (%1 the typed text).
    static void refuseTypedValue(QWidget& field, const QString& typed, const QString& shown,
                                 const QString& keptReason, const QString& emptyReason);
    // What a field says when a key would take it past its length limit.
    static QString lengthLimitReason(int maximum);

    // The field now holds `text`, cursor at `cursor`: typed, and refused for
    // `reason`. The owner is to have been given back its value before.
    void hold(const QString& text, int cursor, const QString& reason);
    // Each key typed into a held text words the reason again for the whole
    // text ("99999 is more than 8192", not the "9999" first refused).
    void setReasonOf(ReasonOf reasonOf) { m_reasonOf = std::move(reasonOf); }
    bool isHeld() const { return !m_reason.isEmpty(); }
    const QString& reason() const { return m_reason; }
    QWidget& field() const { return m_field; }

    // The field's events while it holds a refused text, given first by the
    // input rule that owns it: true when the rule has taken the event. A
    // character typed over the whole refused text ends the hold: the owning
    // rule then checks it as the start of a new typing.
    bool filterWhileHeld(QEvent& event);

signals:
    // The mark went: `takenAsTyped`, the held text became one the field
    // takes and was handed over as an edit of the user's; otherwise the text
    // was put back, set by the program or is being typed over whole. For a
    // field whose value is not its text alone.
    void released(bool takenAsTyped);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RefusedText(QLineEdit& line, QWidget& field, Takes takes);

    // An editing key goes to the line edit as it is, its check and the
    // owner's signals left out: the text stays the user's.
    void forwardToLine(QEvent& event);
    // After the user's edit: a text the field takes is taken.
    void afterEdit();
    // The reason worded again for the held text as it now reads.
    void rewordReason();
    bool takes(const QString& text) const;
    bool typesOverTheWholeText(const QKeyEvent& key) const;
    // The program set a text of its own while the refused one was held.
    void afterProgramText();
    // The mark goes; `handOver` gives the field and its owner the text as
    // typed, as an edit of the user's.
    void release(bool handOver);
    void putBackTextBefore();
    void tellAncestors();

    QLineEdit& m_line;
    QWidget& m_field;
    Takes m_takes;
    ReasonOf m_reasonOf;
    QString m_reason;
    QString m_textBefore;
    QString m_heldText;
    QPalette m_palette;
    QString m_toolTip;
    bool m_forwarding = false;
    bool m_recheckQueued = false;
};
