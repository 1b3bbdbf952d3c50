/*
 * Builds the Undo and Redo actions on demand around one QUndoStack and keeps their tool tips in
 * step with the step each would take next. The stack's text signals refresh the tips, while the
 * first request for an action fills in its starting tip. A clear can be called directly or sent as
 * an event, and the event ends at the shared controller's stack whichever controller receives it.
 */
#include "pellin_widgets/undo_controller.h"

#include "pellin_widgets/action_tool_tip.h"
#include "pellin_widgets/app/archive_command.h"

#include <QAction>
#include <QIcon>
#include <QUndoStack>

QEvent::Type ClearUndoStackEvent::type()
{
    static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
    return registered;
}

UndoController& UndoController::instance()
{
    static auto* shared = new UndoController;
    return *shared;
}

UndoController::UndoController() : m_stack(new QUndoStack)
{
    // QUndoStack takes a limit only while it is empty, so it is set before anything can be pushed.
    m_stack->setUndoLimit(DefaultUndoLimit);
    connect(m_stack, &QUndoStack::undoTextChanged, this,
            [this](const QString& text) { setActionToolTip(m_undo, {}, tr("Undo ") + text); });
    connect(m_stack, &QUndoStack::redoTextChanged, this,
            [this](const QString& text) { setActionToolTip(m_redo, {}, tr("Redo ") + text); });
}

UndoController::~UndoController()
{
    // The actions are created without a parent, so they are deleted here; one that was never
    // requested is null, which delete accepts.
    delete m_undo;
    delete m_redo;
    delete m_stack;
}

QAction* UndoController::undoAction()
{
    if (!m_undo) {
        m_undo = m_stack->createUndoAction(nullptr, QString());
        m_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
        m_undo->setIcon(QIcon(QStringLiteral("pellin:/pellin_widgets/icons/undo.svg")));
        // The signal reports later changes only, so text already on the stack is put in by hand.
        setActionToolTip(m_undo, {}, tr("Undo ") + m_stack->undoText());
    }
    return m_undo;
}

QAction* UndoController::redoAction()
{
    if (!m_redo) {
        m_redo = m_stack->createRedoAction(nullptr, QString());
        m_redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
        m_redo->setIcon(QIcon(QStringLiteral("pellin:/pellin_widgets/icons/redo.svg")));
        setActionToolTip(m_redo, {}, tr("Redo ") + m_stack->redoText());
    }
    return m_redo;
}

void UndoController::setUndoLimit(int limit)
{
    // Qt ignores the new limit, with a warning, while the stack holds commands.
    m_stack->setUndoLimit(limit);
}

void UndoController::clear()
{
    m_stack->clear();
}

bool UndoController::event(QEvent* event)
{
    if (event->type() == ClearUndoStackEvent::type()) {
        instance().clear();
        return true;
    }
    return QObject::event(event);
}

bool UndoController::allChildCommandsValid(const QUndoCommand* command)
{
    for (int i = 0; i < command->childCount(); ++i) {
        // Only direct children are looked at; a child of another kind passes, and so does a
        // command without children.
        const auto* archive = dynamic_cast<const ArchiveCommand*>(command->child(i));
        if (archive && !archive->isValid())
            return false;
    }
    return true;
}
