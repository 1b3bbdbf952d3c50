/*
 * Keeps the last loaded name beside the line edit and treats typing as uncommitted while the two
 * differ. A commit does not touch the kept name; it changes when the owner loads the object again.
 */
#include "helpers/configure_tags/name_component.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

QVariant NameComponent::value() const
{
    return m_edit ? m_edit->text() : QString();
}

void NameComponent::retranslate()
{
    if (label())
        label()->setText(tr("Name"));
}

void NameComponent::setPlaceholderText(const QString& text)
{
    if (m_edit)
        m_edit->setPlaceholderText(text);
}

bool NameComponent::hasTypingNotCommitted() const
{
    // With "Hall" shown, typing "Hall 2" gives true and typing back to "Hall" gives false. Before
    // the editor exists it is false.
    return m_edit && m_edit->text() != m_shown;
}

void NameComponent::commitTyping()
{
    if (hasTypingNotCommitted())
        commit();
}

void NameComponent::dropTyping()
{
    if (!hasTypingNotCommitted())
        return;
    const QSignalBlocker blocker(m_edit);
    m_edit->setText(m_shown);
}

void NameComponent::selectAll()
{
    if (m_edit)
        m_edit->selectAll();
}

QWidget* NameComponent::createEditor()
{
    m_edit = new QLineEdit;
    connect(m_edit, &QLineEdit::editingFinished, this, [this] { commit(); });
    return m_edit;
}

void NameComponent::showValue(const QVariant& value)
{
    const QSignalBlocker blocker(m_edit);
    m_shown = value.toString();
    m_edit->setText(m_shown);
}
