#pragma once

// A working copy of the MQTT integration's settings (broker, port, SSL/TLS,
// certificate validation, user name, password, topic root) that the user
// edits freely and commits as one undo step. Switching SSL/TLS on turns
// certificate validation on with it, so a secure connection is checked
// unless the user says otherwise. Every committed change of the settings,
// from this editor or elsewhere (an undo, say), reloads the copy; edits not
// yet committed are then replaced, which the editor announces.
//
// The password is a secret: nothing here prints or logs it.

#include "pellin_widgets/property/abstract_property_model.h"

#include <QString>

#include <cstdint>
#include <memory>

class UndoFramework;
namespace Archive {
class ObjectTransponder;
} // namespace Archive

class MqttIntegrationSettingsEditor : public AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property : unsigned {
        BrokerAddress = 0,
        BrokerPort = 1,
        UseSsl = 2,
        ValidateCertificates = 3,
        Username = 4,
        Password = 5,
        TopicRoot = 6,
    };

    explicit MqttIntegrationSettingsEditor(UndoFramework& undo, QObject* parent = nullptr);
    ~MqttIntegrationSettingsEditor() override;

    std::vector<unsigned> propertyIds() const override;
    QVariant value(unsigned propertyId) const override;
    bool setValue(unsigned propertyId, const QVariant& value) override;
    // Certificate validation is enabled only while SSL/TLS is on.
    Flags flags(unsigned propertyId) const override;

    // Each false when the value is already held; otherwise the editor is
    // modified and the value announced.
    bool setBrokerAddress(const QString& address);
    bool setBrokerPort(std::uint16_t port);
    bool setUseSsl(bool use);
    bool setValidateCertificates(bool validate);
    bool setUsername(const QString& username);
    bool setPassword(const QString& password);
    bool setTopicRoot(const QString& topicRoot);

    bool isModified() const { return m_modified; }
    // A password needs a user name.
    bool isValid() const { return m_password.isEmpty() || !m_username.isEmpty(); }
    // Pushes the seven values as one command. True on a clean editor
    // (nothing pushed); false for incomplete credentials or when the push
    // was refused or failed, so the page stays where it is.
    bool commit();
    // Takes the committed settings; the editor is clean afterwards.
    void reload();

signals:
    // A committed change from elsewhere replaced edits not yet committed.
    void editsReplaced();
    // The editor became modified, or clean again (a reload).
    void modifiedChanged(bool modified);

private:
    void readSettings();
    void setModified(bool modified);

    UndoFramework& m_undo;
    QString m_brokerAddress;
    std::uint16_t m_brokerPort = 1883;
    bool m_useSsl = false;
    bool m_validateCertificates = false;
    QString m_username;
    QString m_password;
    QString m_topicRoot;
    bool m_modified = false;
    // Set while the editor's own commit runs, so its reload is not taken
    // for a change from elsewhere.
    bool m_committing = false;
    std::unique_ptr<Archive::ObjectTransponder> m_transponder;
};
