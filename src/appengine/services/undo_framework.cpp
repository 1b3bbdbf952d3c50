#include "appengine/services/undo_framework.h"

#include "style/icons.h"

#include <QAction>

UndoFramework::UndoFramework()
{
    m_stacks.append(&m_baseStack);
    m_group.addStack(&m_baseStack);
    m_group.setActiveStack(&m_baseStack);
    m_undoAction.reset(m_group.createUndoAction(nullptr));
    m_undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redoAction.reset(m_group.createRedoAction(nullptr));
    m_redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // An undo or redo between two edits parts them (the push's own index
    // change is ignored while it runs).
    QObject::connect(&m_group, &QUndoGroup::indexChanged, [this] { endStep(); });
}

UndoFramework::~UndoFramework()
{
    m_group.setActiveStack(nullptr);
    // Nested stacks belong to their modes; only leave the group.
    for (QUndoStack* stack : m_stacks)
        if (stack != &m_baseStack)
            m_group.removeStack(stack);
    m_stacks.clear();
    m_redoAction.reset();
    m_undoAction.reset();
    m_group.removeStack(&m_baseStack);
}

namespace {

// A compound's archive commands run on their own: each is told.
void markTentative(QUndoCommand& command)
{
    if (auto* archive = dynamic_cast<ArchiveCommand*>(&command))
        archive->setTentative(true);
    for (int i = 0; i < command.childCount(); ++i)
        markTentative(*const_cast<QUndoCommand*>(command.child(i)));
}

} // namespace

bool UndoFramework::push(QUndoCommand* command)
{
    if (!command)
        return false;
    if (!isEnabled() || m_pushesHeld) {
        delete command;
        return false;
    }
    QUndoStack* stack = m_group.activeStack();
    if (isTentative(stack))
        markTentative(*command);
    const auto now = m_clock();
    if (auto* archive = dynamic_cast<ArchiveCommand*>(command); archive && !continuesStep(stack, now))
        archive->setStartsStep(true);
    m_pushing = true;
    stack->push(command);
    m_pushing = false;
    m_stepEnded = false;
    m_lastStack = stack;
    m_lastIndex = stack->index();
    m_lastPush = now;
    return true;
}

bool UndoFramework::continuesStep(const QUndoStack* stack, std::chrono::steady_clock::time_point now) const
{
    // An undo or redo since the last push moved the index: the command
    // below is no longer the last edit's.
    return !m_stepEnded && m_lastStack.data() == stack && stack->index() == m_lastIndex && now >= m_lastPush &&
           now - m_lastPush <= stepPause;
}

void UndoFramework::endStep()
{
    if (!m_pushing)
        m_stepEnded = true;
}

void UndoFramework::pushStack(QUndoStack* stack, StackEdits edits)
{
    // A stack already on top stays once: one pop takes it off again.
    if (!m_stacks.isEmpty() && m_stacks.last() == stack)
        return;
    if (edits == StackEdits::Tentative)
        m_tentativeStacks.append(stack);
    m_stacks.append(stack);
    m_group.addStack(stack);
    if (isEnabled())
        m_group.setActiveStack(stack);
}

void UndoFramework::popStack()
{
    if (m_stacks.size() < 2)
        return;
    const bool enabled = isEnabled();
    QUndoStack* popped = m_stacks.takeLast();
    m_tentativeStacks.removeOne(popped);
    m_group.removeStack(popped);
    if (enabled)
        m_group.setActiveStack(m_stacks.last());
}

void UndoFramework::popStack(QUndoStack* stack)
{
    if (!stack || stack == &m_baseStack || !m_stacks.contains(stack))
        return;
    const bool enabled = isEnabled();
    m_stacks.removeOne(stack);
    m_tentativeStacks.removeOne(stack);
    m_group.removeStack(stack);
    if (enabled)
        m_group.setActiveStack(m_stacks.last());
}

bool UndoFramework::isEnabled() const
{
    return m_group.activeStack() != &m_disabledStack;
}

void UndoFramework::setEnabled(bool enabled)
{
    // The disabled stack never joins the group's list: it is only ever made
    // active, which leaves both actions with nothing to do.
    m_group.setActiveStack(enabled ? m_stacks.last() : &m_disabledStack);
}

void UndoFramework::updateIcons()
{
    const std::vector<Icons::Variant> variants = {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}};
    m_undoAction->setIcon(Icons::loadIcon(QStringLiteral("undo"), variants));
    m_redoAction->setIcon(Icons::loadIcon(QStringLiteral("redo"), variants));
}
