/*
 * Decides, for each undo or redo key pressed in a text field, whether the field, the project's
 * stack or neither answers it. The event filter follows the focused field and remembers its text
 * as the committed baseline; Return renews that baseline and opens a short window in which
 * historyMoved credits a pushed step to the field. A later key goes to the field while its text
 * differs from the baseline, otherwise to projectKey, which runs the project action only if it
 * would move across that credited step.
 */
#include "appengine/gui/field_key_routing.h"

#include "appengine/services/undo_framework.h"
#include "pellin_widgets/input/refusal_tip.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QUndoGroup>
#include <QUndoStack>

FieldKeyRouting::FieldKeyRouting(QWidget& window, UndoFramework& undo, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_undo(undo)
{
    // The group reports index changes of whichever stack is active, so one connection serves all
    // of them.
    connect(&m_undo.group(), &QUndoGroup::indexChanged, this, &FieldKeyRouting::historyMoved);
}

QString FieldKeyRouting::nothingToUndoText()
{
    return tr("Nothing left to undo in this field. The project's earlier edits are undone from the plan or "
              "with the Undo button.");
}

QString FieldKeyRouting::nothingToRedoText()
{
    return tr("Nothing left to redo in this field. The project's edits are redone from the plan or with the "
              "Redo button.");
}

QLineEdit* FieldKeyRouting::focusedField() const
{
    QWidget* focus = QApplication::focusWidget();
    // A field in a dialog has another window() and is left alone.
    if (!focus || focus->window() != &m_window)
        return nullptr;
    if (auto* edit = qobject_cast<QLineEdit*>(focus))
        return edit->isReadOnly() ? nullptr : edit;
    // A spin box keeps the focus itself and its text in a child line edit.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(focus))
        return spin->isReadOnly() ? nullptr : spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    // A combo box that is not editable has no line edit, so this gives null for it.
    if (auto* combo = qobject_cast<QComboBox*>(focus))
        return combo->lineEdit();
    return nullptr;
}

bool FieldKeyRouting::editInProgress() const
{
    const QLineEdit* field = focusedField();
    if (!field || !field->isModified())
        return false;
    // The modified flag alone is not enough, as it can stay set after Return: type 12, press
    // Return, and the flag still stands while text and baseline are both 12, so no edit is in
    // progress. For a field not yet followed there is no baseline, and the flag decides.
    return field != m_field || field->text() != m_committed;
}

void FieldKeyRouting::dropTypedEdit()
{
    QLineEdit* field = focusedField();
    if (!field || !editInProgress())
        return;
    // Setting the text clears the field's modified state and its own history.
    field->setText(field == m_field ? m_committed : field->text());
    // The spin box reads its value from the text again, so that the value matches the restored
    // text and not the dropped typing.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field->parentWidget()))
        spin->interpretText();
}

void FieldKeyRouting::follow(QLineEdit* field)
{
    // Keeps the baseline when the same field is reported again. Every key press comes through
    // here; taking the text anew each time would make half-typed text the baseline, and
    // editInProgress would no longer see it.
    if (field == m_field)
        return;
    m_field = field;
    m_committed = field ? field->text() : QString();
    // The step another field made is not this one's to take back.
    m_ownStep = nullptr;
    m_ownStack = nullptr;
}

void FieldKeyRouting::historyMoved(int index)
{
    // An undo or redo run by projectKey moves the index as well. Forgetting the step then would
    // leave nothing for the opposite key to bring back.
    if (m_routing)
        return;
    QUndoStack* stack = m_undo.activeStack();
    if (m_returnPending && m_field && stack && index > 0) {
        m_ownStack = stack;
        // The index counts the steps applied, so the one just pushed lies one below: after a third
        // step the index is 3 and the command is number 2.
        m_ownIndex = index - 1;
        m_ownStep = stack->command(m_ownIndex);
        return;
    }
    m_ownStep = nullptr;
    m_ownStack = nullptr;
}

bool FieldKeyRouting::reachesOwnStep(const QAction& action) const
{
    const QUndoStack* stack = m_undo.activeStack();
    // The remembered command is only compared, never dereferenced, since the stack owns it and may
    // have deleted it. Where the position no longer exists, command() gives null and the test
    // fails.
    if (!m_ownStep || !stack || stack != m_ownStack || stack->command(m_ownIndex) != m_ownStep)
        return false;
    // With the own step at 2, undo takes it back only while the stack stands at 3, and redo brings
    // it back only while it stands at 2.
    const int next = &action == m_undo.undoAction() ? m_ownIndex + 1 : m_ownIndex;
    return stack->index() == next;
}

void FieldKeyRouting::projectKey(QAction& action)
{
    if (reachesOwnStep(action)) {
        m_routing = true;
        if (action.isEnabled())
            action.trigger();
        m_routing = false;
        return;
    }
    if (QWidget* focus = QApplication::focusWidget())
        showRefusalTip(*focus, &action == m_undo.undoAction() ? nothingToUndoText() : nothingToRedoText());
}

QAction* FieldKeyRouting::projectAction(const QKeyEvent& key) const
{
    const QKeySequence pressed(key.keyCombination());
    if (m_undo.undoAction()->shortcuts().contains(pressed))
        return m_undo.undoAction();
    if (m_undo.redoAction()->shortcuts().contains(pressed))
        return m_undo.redoAction();
    return nullptr;
}

bool FieldKeyRouting::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn: follow(focusedField()); break;
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
        auto* key = static_cast<QKeyEvent*>(event);
        // An ignored key travels on to the parent widgets and passes this filter again for each;
        // only the delivery to the focus widget counts.
        if (watched != QApplication::focusWidget())
            break;
        QLineEdit* field = focusedField();
        if (!field)
            break;
        follow(field);
        if (event->type() == QEvent::KeyPress && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Return commits what was typed: from here on it is the project's
            // edit, and the step it pushes is the field's own.
            m_committed = field->text();
            // The filter runs before the field sees Return, so the flag must already be set when
            // the field's handlers push their step. The queued call clears it once control is back
            // in the event loop; a step pushed after that is not credited to the field.
            m_returnPending = true;
            QMetaObject::invokeMethod(
                this, [this] { m_returnPending = false; }, Qt::QueuedConnection);
            break;
        }
        QAction* action = projectAction(*key);
        if (!action || editInProgress())
            break;
        // The override is accepted so that the key comes as a press, where
        // the field's own step is taken back (or nothing is) instead of the
        // field's empty history.
        event->accept();
        // One keystroke can arrive twice, as override and as press. Acting on the press alone
        // keeps it to one step.
        if (event->type() == QEvent::KeyPress)
            projectKey(*action);
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
