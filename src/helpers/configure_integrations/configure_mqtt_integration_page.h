#pragma once

// The settings page of the MQTT integration: the broker, its port, SSL/TLS
// and certificate validation, the credentials and the topic root, edited as
// a working copy. "Commit" is offered once something was changed and the
// credentials are complete (a password needs a user name); it writes every
// value as one step and returns to the cards. Cancel with edits asks
// "Discard all changes made?" and, agreed, takes the stored settings back.
// When a change made elsewhere (an undo, say) replaces the edits not yet
// committed, the page says so.

#include "helpers/helper_page.h"

class MqttIntegrationSettingsEditor;
class MqttIntegrationSettingsEditorWidget;
class QLabel;
class QScrollArea;
class UndoFramework;
class VeskoTitleLabel;

class ConfigureMqttIntegrationPage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureMqttIntegrationPage(UndoFramework& undo, HelperWidget& helper);

    void retranslate() override;
    // Something changed and the credentials are complete.
    bool isComplete() const override;
    QString incompleteReason() const override;
    void onActivated() override;
    // Finish commits (refused commits keep the page); cancel with edits asks
    // first and discards them on agreement.
    bool canLeave(HelperLeaveReason reason) override;

    MqttIntegrationSettingsEditor* editor() const { return m_editor; }
    MqttIntegrationSettingsEditorWidget* editorWidget() const { return m_widget; }

private:
    MqttIntegrationSettingsEditor* m_editor = nullptr;
    VeskoTitleLabel* m_title = nullptr;
    // Where the integration runs and what this computer does with it.
    QLabel* m_runsOn = nullptr;
    MqttIntegrationSettingsEditorWidget* m_widget = nullptr;
    QScrollArea* m_scroll = nullptr;
};
