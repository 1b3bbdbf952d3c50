#include "helpers/configure_integrations/configure_mqtt_integration_page.h"

#include "helpers/configure_integrations/mqtt_integration_settings_editor_widget.h"
#include "helpers/helper_widget.h"
#include "property_models/mqtt_integration_settings_editor.h"
#include "style/vesko_title_label.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

ConfigureMqttIntegrationPage::ConfigureMqttIntegrationPage(UndoFramework& undo, HelperWidget& helper)
    : HelperPage(helper)
{
    setObjectName(QStringLiteral("mqttPage"));
    m_editor = new MqttIntegrationSettingsEditor(undo, this);
    m_title = new VeskoTitleLabel(this);
    m_runsOn = new QLabel(this);
    m_runsOn->setObjectName(QStringLiteral("runsOn"));
    m_runsOn->setWordWrap(true);
    m_widget = new MqttIntegrationSettingsEditorWidget(m_editor, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_runsOn);
    layout->addItem(createSpacer());
    // On a small screen the fields scroll rather than shrink below their
    // height, which cut their text at its foot.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_widget);
    m_scroll = scroll;
    layout->addWidget(scroll, 1);
    setFocusProxy(m_widget);
    connect(m_editor, &AbstractPropertyModel::valueChanged, this, &HelperPage::validityChanged);
    connect(m_editor, &MqttIntegrationSettingsEditor::modifiedChanged, this, &HelperPage::validityChanged);
    connect(m_widget, &MqttIntegrationSettingsEditorWidget::refusedInputChanged, this, &HelperPage::validityChanged);
    retranslate();
}

void ConfigureMqttIntegrationPage::retranslate()
{
    m_title->setText(tr("Configure the MQTT integration"));
    // The keys stop on the scrolled area before its fields.
    m_scroll->setAccessibleName(tr("MQTT settings"));
    m_runsOn->setText(tr("The MQTT integration runs on the controller: once the project is uploaded, the controller "
                         "connects to the broker and publishes each scene it recalls. This computer never connects to "
                         "the broker, neither while simulating nor with live output on."));
    setFinishButtonText(tr("Commit"));
}

bool ConfigureMqttIntegrationPage::isComplete() const
{
    // A refused text shown in a field is not what would be committed.
    return m_editor->isModified() && m_editor->isValid() && !m_widget->hasRefusedInput();
}

QString ConfigureMqttIntegrationPage::incompleteReason() const
{
    // Beside Commit, where the user looks when it stays greyed; the fields
    // keep their own tips as well.
    if (const QString refused = m_widget->refusedReason(); !refused.isEmpty())
        return refused;
    if (!m_editor->isValid())
        return tr("A password is sent only with a user name: type the user name, or clear the password.");
    return QString();
}

void ConfigureMqttIntegrationPage::onActivated()
{
    // The note speaks of what happened during this visit only.
    m_widget->changedElsewhereLabel()->hide();
}

bool ConfigureMqttIntegrationPage::canLeave(HelperLeaveReason reason)
{
    switch (reason) {
    case HelperLeaveReason::Finish: return m_editor->commit();
    case HelperLeaveReason::Cancel:
        if (!m_editor->isModified())
            return true;
        if (!confirmDiscardChanges())
            return false;
        m_editor->reload();
        return true;
    default: return true;
    }
}
