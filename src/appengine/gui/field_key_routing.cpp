#include "appengine/gui/field_key_routing.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

FieldKeyRouting::FieldKeyRouting(QWidget& window, QAction& undo, QAction& redo, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_undo(undo)
    , m_redo(redo)
{
}

QLineEdit* FieldKeyRouting::focusedField() const
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != &m_window)
        return nullptr;
    if (auto* edit = qobject_cast<QLineEdit*>(focus))
        return edit->isReadOnly() ? nullptr : edit;
    // A spin box keeps the focus itself and its text in a child line edit.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(focus))
        return spin->isReadOnly() ? nullptr : spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    if (auto* combo = qobject_cast<QComboBox*>(focus))
        return combo->lineEdit();
    return nullptr;
}

bool FieldKeyRouting::editInProgress() const
{
    const QLineEdit* field = focusedField();
    if (!field || !field->isModified())
        return false;
    return field != m_field || field->text() != m_committed;
}

void FieldKeyRouting::dropTypedEdit()
{
    QLineEdit* field = focusedField();
    if (!field || !editInProgress())
        return;
    // Setting the text clears the field's modified state and its own history.
    field->setText(field == m_field ? m_committed : field->text());
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field->parentWidget()))
        spin->interpretText();
}

void FieldKeyRouting::follow(QLineEdit* field)
{
    if (field == m_field)
        return;
    m_field = field;
    m_committed = field ? field->text() : QString();
}

QAction* FieldKeyRouting::projectAction(const QKeyEvent& key) const
{
    const QKeySequence pressed(key.keyCombination());
    if (m_undo.shortcuts().contains(pressed))
        return &m_undo;
    if (m_redo.shortcuts().contains(pressed))
        return &m_redo;
    return nullptr;
}

bool FieldKeyRouting::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn: follow(focusedField()); break;
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched != QApplication::focusWidget())
            break;
        QLineEdit* field = focusedField();
        if (!field)
            break;
        follow(field);
        if (event->type() == QEvent::KeyPress && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Return commits what was typed: from here on it is the project's edit.
            m_committed = field->text();
            break;
        }
        QAction* action = projectAction(*key);
        if (!action || editInProgress())
            break;
        // The override is accepted so that the key comes as a press, where
        // the project's action runs instead of the field's own undo.
        event->accept();
        if (event->type() == QEvent::KeyPress && action->isEnabled())
            action->trigger();
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
