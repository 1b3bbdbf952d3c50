/*
 * Edits a custom tag set's description as plain text and commits it when the field loses the
 * focus. An event filter catches that moment, because a multi-line text edit has no signal for a
 * finished edit as a line edit has.
 */
#include "helpers/configure_tags/description_component.h"

#include "commands/set_property_command.h"
#include "model/core/custom_tag_set.h"
#include "pellin_widgets/shrink_wrapped_text_edit.h"

#include <QEvent>
#include <QLabel>
#include <QSignalBlocker>

QVariant DescriptionComponent::value() const
{
    return m_edit ? m_edit->toPlainText() : QString();
}

void DescriptionComponent::retranslate()
{
    if (label())
        label()->setText(tr("Description"));
    if (m_edit)
        m_edit->setPlaceholderText(tr("Enter description"));
}

QWidget* DescriptionComponent::createEditor()
{
    m_edit = new ShrinkWrappedTextEdit;
    m_edit->setMinimumLines(1);
    m_edit->setMaximumLines(5);
    m_edit->setAcceptRichText(false);
    // Tab moves the focus on instead of entering a tab character, so it also ends the edit and
    // commits it.
    m_edit->setTabChangesFocus(true);
    m_edit->installEventFilter(this);
    return m_edit;
}

void DescriptionComponent::showValue(const QVariant& value)
{
    const QSignalBlocker blocker(m_edit);
    m_edit->setPlainText(value.toString());
}

bool DescriptionComponent::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::FocusOut)
        commit();
    // The event is passed on after the commit, so the text edit still handles its loss of focus.
    return FormComponent::eventFilter(watched, event);
}

void DescriptionComponent::commit()
{
    // The command leaves out a set whose text is the same, and is then refused.
    push(std::make_unique<SetPropertyCommand<CustomTagSet, QString, const QString&>>(
        std::uint32_t(objectId), value().toString(), &CustomTagSet::getDescription, tr("Set tag description"),
        &CustomTagSet::setDescription, &getArrayIdForType<CustomTagSet>, true, -1));
}
