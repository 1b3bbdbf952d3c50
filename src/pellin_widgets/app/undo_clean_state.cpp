#include "pellin_widgets/app/undo_clean_state.h"

#include <QTimer>

UndoCleanState::UndoCleanState(QObject* parent)
    : QObject(parent)
{
}

void UndoCleanState::follow(QUndoStack* stack)
{
    if (stack == m_stack)
        return;
    disconnect(m_cleanConnection);
    disconnect(m_indexConnection);
    m_stack = stack;
    if (!stack)
        return;
    m_cleanConnection = connect(stack, &QUndoStack::cleanChanged, this, &UndoCleanState::onCleanChanged);
    m_indexConnection = connect(stack, &QUndoStack::indexChanged, this, [this] { ++m_moves; });
}

void UndoCleanState::editApplied()
{
    if (!m_stack) {
        m_changedOutside = true;
        return;
    }
    const quint64 moves = m_moves;
    QTimer::singleShot(0, this, [this, moves, stack = m_stack] {
        // A step merged into the one before leaves the index too: counted
        // as a change outside, the project stays modified until saved.
        if (stack == m_stack && moves == m_moves)
            m_changedOutside = true;
    });
}

void UndoCleanState::markClean()
{
    m_changedOutside = false;
    if (m_stack)
        m_stack->setClean();
}

void UndoCleanState::onCleanChanged(bool clean)
{
    // An emptied stack (the project closing, or an open that failed) is clean
    // too, but nothing was undone: the project's mark stays as it was.
    if (clean && m_stack && m_stack->count() > 0 && !m_changedOutside && returnedToClean)
        returnedToClean();
}
