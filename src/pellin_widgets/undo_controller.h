#pragma once

// The widget library's own undo stack (for edits that are not archive
// commands), shared by the whole program, with the Undo and Redo actions the
// main window shows; their tool tips name the next step and the shortcut.

#include <QEvent>
#include <QObject>

class QAction;
class QUndoCommand;
class QUndoStack;

// Sent or posted to an UndoController: clears the shared stack.
class ClearUndoStackEvent : public QEvent
{
public:
    ClearUndoStackEvent() : QEvent(type()) {}
    // Registered once per process, on first use.
    static QEvent::Type type();
};

class UndoController : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultUndoLimit = 20;

    // The shared controller, created on first use (GUI thread); never destroyed.
    static UndoController& instance();

    UndoController();
    ~UndoController() override;

    QAction* undoAction();
    QAction* redoAction();
    QUndoStack* undoStack() const { return m_stack; }
    void setUndoLimit(int limit);
    void clear();

    bool event(QEvent* event) override;

    // True when every child that is an archive command reports itself valid.
    static bool allChildCommandsValid(const QUndoCommand* command);

private:
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    QUndoStack* m_stack;
};
