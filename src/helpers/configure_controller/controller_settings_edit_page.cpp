#include "helpers/configure_controller/controller_settings_edit_page.h"

#include "controller_messages/controller_settings.h"
#include "node_network/node_editor.h"

#include <QLabel>
#include <QLayout>

ControllerSettingsEditPage::ControllerSettingsEditPage(HelperWidget& helper, NodeEditor& editor)
    : CommitOnFinishPage(helper)
    , m_editor(editor)
{
}

void ControllerSettingsEditPage::addErrorLabel()
{
    if (layout())
        layout()->addWidget(errorLabel());
}

ControllerSettings& ControllerSettingsEditPage::pending()
{
    return m_editor.editedSettings();
}

bool ControllerSettingsEditPage::isModified() const
{
    if (!m_editor.isEditing())
        return false;
    ControllerSettings edited = m_editor.editedSettings();
    const ControllerSettings& current = m_editor.networkSettings();
    edited.flags = (edited.flags & ~ControllerSettings::Unedited) | (current.flags & ControllerSettings::Unedited);
    return !(edited == current);
}

bool ControllerSettingsEditPage::isComplete() const
{
    return CommitOnFinishPage::isComplete() && isModified();
}

void ControllerSettingsEditPage::onActivated()
{
    m_editor.beginSettingsEdit();
    loadFields();
    CommitOnFinishPage::onActivated();
}

void ControllerSettingsEditPage::edited()
{
    hideError();
    emit validityChanged();
}

void ControllerSettingsEditPage::dropEdit()
{
    m_editor.cancelSettingsEdit();
}

void ControllerSettingsEditPage::send(std::function<void(bool)> done)
{
    // Every edit of the record is the user's, however it came about.
    pending().flags &= ~ControllerSettings::Unedited;
    m_editor.applySettingsAsync(this, std::move(done));
}

QString ControllerSettingsEditPage::refusalText() const
{
    return tr("%1 did not accept the settings.").arg(m_editor.displayName());
}
