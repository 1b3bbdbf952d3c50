#pragma once

// Keeps the window's Undo and Redo shortcuts (Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y)
// sensible while a text field of the window has the focus. A line edit, a
// spin box or an editable combo box takes those keys for its own text; while
// the field holds a typed edit of its own (changed since the focus came or
// its last Return), the keys stay the field's and take back the typing. Once
// it holds none, the keys reach the project's undo stack only for the step
// this field's own Return made (so the value just entered can be taken back
// and forth where it was typed); any other step of the project is out of the
// field's reach, as in a plain line edit, and the field says that nothing is
// left to undo there. Watches the whole application once, as its event
// filter; only the fields of its own window are concerned.

#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QEvent;
class QKeyEvent;
class QLineEdit;
class QUndoCommand;
class QUndoStack;
class QWidget;
class UndoFramework;

class FieldKeyRouting : public QObject
{
    Q_OBJECT

public:
    FieldKeyRouting(QWidget& window, UndoFramework& undo, QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The text of the focused field of the window, or null.
    QLineEdit* focusedField() const;
    // Whether the focused field holds typed text not yet committed.
    bool editInProgress() const;
    // Puts the focused field's text back to what it held before the typing,
    // so that the focus can leave without committing it.
    void dropTypedEdit();

    // What the field says when Ctrl+Z (or Redo) finds nothing of its own.
    static QString nothingToUndoText();
    static QString nothingToRedoText();

private:
    // The project action the key stands for, or null.
    QAction* projectAction(const QKeyEvent& key) const;
    void follow(QLineEdit* field);
    // The project's history moved: a step pushed right after the followed
    // field's Return is that field's own; anything else the field did not do
    // leaves it with no step of its own.
    void historyMoved(int index);
    // Whether the action would undo (or redo) the followed field's own step.
    bool reachesOwnStep(const QAction& action) const;
    // Ctrl+Z or a redo key in a field with no typing of its own.
    void projectKey(QAction& action);

    QWidget& m_window;
    UndoFramework& m_undo;
    QPointer<QLineEdit> m_field;
    // What the followed field held when the focus came or at its last Return.
    QString m_committed;

    // The step the followed field's last Return pushed, where it stands.
    QPointer<QUndoStack> m_ownStack;
    const QUndoCommand* m_ownStep = nullptr;
    int m_ownIndex = -1;
    // Between a Return and the end of its delivery: a push now is the field's.
    bool m_returnPending = false;
    // While the field itself runs Undo or Redo on its own step.
    bool m_routing = false;
};
