#pragma once

// Keeps the window's Undo and Redo shortcuts (Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y)
// for the project while a text field of the window has the focus: a line
// edit, a spin box or an editable combo box takes those keys for its own
// text, which would leave the project's history out of reach wherever the
// user last typed. While the field holds a typed edit of its own (changed
// since the focus came or its last Return), the keys stay the field's and
// take back the typing; once it holds none, they reach the project's undo
// stack. Watches the whole application once, as its event filter; only the
// fields of its own window are concerned.

#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

class FieldKeyRouting : public QObject
{
    Q_OBJECT

public:
    FieldKeyRouting(QWidget& window, QAction& undo, QAction& redo, QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The text of the focused field of the window, or null.
    QLineEdit* focusedField() const;
    // Whether the focused field holds typed text not yet committed.
    bool editInProgress() const;
    // Puts the focused field's text back to what it held before the typing,
    // so that the focus can leave without committing it.
    void dropTypedEdit();

private:
    // The project action the key stands for, or null.
    QAction* projectAction(const QKeyEvent& key) const;
    void follow(QLineEdit* field);

    QWidget& m_window;
    QAction& m_undo;
    QAction& m_redo;
    QPointer<QLineEdit> m_field;
    // What the followed field held when the focus came or at its last Return.
    QString m_committed;
};
