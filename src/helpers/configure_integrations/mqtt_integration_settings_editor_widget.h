#pragma once

// The MQTT integration's settings on the integration helper's page: broker
// address and port, SSL/TLS and certificate validation switches, user name,
// password and topic root, each under a question, bound to the MQTT settings
// editor. The password is never shown in the clear. When a change made
// elsewhere replaces the user's uncommitted edits, the widget says so.

#include "pellin_widgets/property/abstract_property_widget.h"
#include "pellin_widgets/translatable_widget.h"

class InputRefusal;
class QLabel;
class QLineEdit;
class QSpinBox;
class SwitchControl;

class MqttIntegrationSettingsEditorWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit MqttIntegrationSettingsEditorWidget(AbstractPropertyModel* model, QWidget* parent = nullptr);
    ~MqttIntegrationSettingsEditorWidget() override;

    void updateValue(unsigned propertyId, const QVariant& value) override;
    void updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags) override;
    void retranslate() override;
    // "Required" while a password is typed, else "Optional".
    void updateUsernamePlaceholder();

    QLineEdit* brokerField() const { return m_broker; }
    QSpinBox* portField() const { return m_port; }
    SwitchControl* sslSwitch() const { return m_ssl; }
    SwitchControl* certificateSwitch() const { return m_validate; }
    QLineEdit* usernameField() const { return m_username; }
    QLineEdit* passwordField() const { return m_password; }
    QLineEdit* topicRootField() const { return m_topicRoot; }
    // Shown after a change from elsewhere replaced uncommitted edits.
    QLabel* changedElsewhereLabel() const { return m_changedElsewhere; }
    // Whether the broker or the topic root shows a text that was refused
    // (kept in the field with its reason, and not stored).
    bool hasRefusedInput() const;
    // The reason of the first field that shows a refused text; empty when none does.
    QString refusedReason() const;

signals:
    void refusedInputChanged();

protected:
    void modelChanged(AbstractPropertyModel* oldModel, AbstractPropertyModel* newModel) override;

private:
    void buildUi();
    QLabel* addQuestion(class QVBoxLayout* layout, QWidget* editor, bool spacer);

    QLabel* m_questions[7] = {};
    QLineEdit* m_broker = nullptr;
    QSpinBox* m_port = nullptr;
    SwitchControl* m_ssl = nullptr;
    SwitchControl* m_validate = nullptr;
    QLineEdit* m_username = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_topicRoot = nullptr;
    InputRefusal* m_brokerRule = nullptr;
    InputRefusal* m_topicRootRule = nullptr;
    QLabel* m_changedElsewhere = nullptr;
};
