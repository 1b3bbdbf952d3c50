#include "helpers/configure_controller/controller_settings_edit_page.h"

#include "controller_messages/controller_settings.h"
#include "helpers/controller_settings_report.h"
#include "helpers/helper_widget.h"
#include "node_network/node_controller.h"
#include "node_network/node_editor.h"
#include "style/future_variant.h"

#include <QLabel>
#include <QLayout>

ControllerSettingsEditPage::ControllerSettingsEditPage(HelperWidget& helper, NodeEditor& editor)
    : CommitOnFinishPage(helper)
    , m_editor(editor)
{
}

ControllerSettingsEditPage::~ControllerSettingsEditPage() = default;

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

bool ControllerSettingsEditPage::holdsUncommittedEdits() const
{
    return !isCommitting() && isModified();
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
    const ControllerSettings before = m_editor.networkSettings();
    const ControllerSettings sent = pending();
    m_editor.applySettingsWithResult(this, [this, before, sent, done = std::move(done)](int result) {
        m_lastResult = result;
        done(result == 0);
        // The session ended with it, and the helper leaves this page for its
        // start: the words go over whichever page shows.
        if (result == NodeController::AnsweredForAnotherController) {
            if (HelperWidget* owner = HelperWidget::ofPage(*this))
                m_report.reset(
                    owner->showMessageAsync(tr("The settings could not be confirmed."), refusalText(), tr("OK")));
            return;
        }
        if (result != 0)
            return;
        // The page has moved on; the report stays over whichever page shows.
        const QString name = m_editor.displayName();
        if (HelperWidget* owner = HelperWidget::ofPage(*this))
            m_report.reset(owner->showMessageAsync(ControllerSettingsReport::sentTitle(name),
                                                   ControllerSettingsReport::answerText(name, before, sent, result),
                                                   tr("OK")));
    });
}

QString ControllerSettingsEditPage::refusalText() const
{
    if (m_lastResult == NodeController::AnsweredForAnotherController) {
        const auto named = m_editor.controller().answeredAsAnother(m_editor.nodeKey());
        return ControllerSettingsReport::foreignAnswerText(
            m_editor.displayName(), named ? named->getSerialNumber() : QString(), m_editor.nodeKey().getSerialNumber());
    }
    return tr("%1 did not accept the settings (answer %2); they are unchanged on it.")
        .arg(m_editor.displayName())
        .arg(m_lastResult);
}
