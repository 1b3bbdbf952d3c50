#include "helpers/configure_controller/controller_settings_edit_page.h"

#include "controller_messages/controller_settings.h"
#include "helpers/helper_widget.h"
#include "node_network/node_editor.h"

#include <QLabel>
#include <QLayout>

ControllerSettingsEditPage::ControllerSettingsEditPage(HelperWidget& helper, NodeEditor& editor)
    : HelperPage(helper), m_editor(editor), m_error(new QLabel(this))
{
    m_error->setObjectName(QStringLiteral("settingsError"));
    m_error->setWordWrap(true);
    m_error->hide();
}

void ControllerSettingsEditPage::addErrorLabel()
{
    if (layout())
        layout()->addWidget(m_error);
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
    return !m_committing && isModified();
}

void ControllerSettingsEditPage::onActivated()
{
    m_committing = false;
    m_error->hide();
    m_editor.beginSettingsEdit();
    loadFields();
    emit validityChanged();
}

void ControllerSettingsEditPage::edited()
{
    m_error->hide();
    emit validityChanged();
}

bool ControllerSettingsEditPage::canLeave(HelperLeaveReason reason)
{
    switch (reason) {
    case HelperLeaveReason::Back:
    case HelperLeaveReason::Cancel:
        m_committing = false;
        m_editor.cancelSettingsEdit();
        return true;
    case HelperLeaveReason::Finish:
        // The controller took the edit: the editor closed it.
        if (!m_editor.isEditing())
            return true;
        if (!m_committing && !isModified()) {
            m_editor.cancelSettingsEdit();
            return true;
        }
        if (!m_committing)
            startCommit();
        return false;
    case HelperLeaveReason::Forward:
    case HelperLeaveReason::Home:
        return false;
    }
    return false;
}

void ControllerSettingsEditPage::startCommit()
{
    m_committing = true;
    m_error->hide();
    emit validityChanged();
    // Every edit of the record is the user's, however it came about.
    pending().flags &= ~ControllerSettings::Unedited;
    m_editor.applySettingsAsync(this, [this](bool taken) {
        m_committing = false;
        emit validityChanged();
        if (!taken) {
            m_error->setText(tr("%1 did not accept the settings.").arg(m_editor.displayName()));
            m_error->show();
            return;
        }
        if (HelperWidget* owner = helper(); owner && isCurrentPage())
            owner->accept();
    });
}
