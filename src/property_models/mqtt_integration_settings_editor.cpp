/*
 * Holds an editable copy of the MQTT settings between the archive and the undo stack. Each setter
 * ignores an equal value; otherwise it stores the value, marks the editor modified and announces
 * the property. commit() puts the whole copy into one command, and the transponder's callback
 * reloads the copy when the settings object changes, which is also what makes the editor clean
 * after its own commit. The callback uses m_modified and m_committing to tell that commit from a
 * change that overwrites pending edits.
 */
#include "property_models/mqtt_integration_settings_editor.h"

#include "appengine/services/undo_framework.h"
#include "archive/transponders.h"
#include "archive/typed_access.h"
#include "commands/configure_mqtt_integration_command.h"
#include "model/core/mqtt_integration_settings.h"

namespace {

// Stores the value and says whether it changed; texts compare case-sensitively.
template <class T>
bool assign(T& member, const T& value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

} // namespace

MqttIntegrationSettingsEditor::MqttIntegrationSettingsEditor(UndoFramework& undo, QObject* parent)
    : AbstractPropertyModel(parent)
    , m_undo(undo)
    , m_transponder(std::make_unique<Archive::ObjectTransponder>(0, MqttIntegrationSettings::SingletonId, 0))
{
    m_transponder->callback = [this](const Archive::ObjectChangeSignal&) {
        // Worked out before reload(), which clears m_modified; asked afterwards, it would always
        // be false. The signal follows the reload, so its listeners read the new values.
        const bool replaced = m_modified && !m_committing;
        reload();
        if (replaced)
            emit editsReplaced();
    };
    // The callback reports later changes only, so the first load is done here.
    reload();
}

MqttIntegrationSettingsEditor::~MqttIntegrationSettingsEditor() = default;

std::vector<unsigned> MqttIntegrationSettingsEditor::propertyIds() const
{
    return {BrokerAddress, BrokerPort, UseSsl, ValidateCertificates, Username, Password, TopicRoot};
}

QVariant MqttIntegrationSettingsEditor::value(unsigned propertyId) const
{
    switch (propertyId) {
    case BrokerAddress: return m_brokerAddress;
    case BrokerPort: return int(m_brokerPort);
    case UseSsl: return m_useSsl;
    case ValidateCertificates: return m_validateCertificates;
    case Username: return m_username;
    case Password: return m_password;
    case TopicRoot: return m_topicRoot;
    default: return {};
    }
}

bool MqttIntegrationSettingsEditor::setValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case BrokerAddress: return setBrokerAddress(value.toString());
    case BrokerPort: {
        // A port outside 1 to 65535 is refused rather than cut to 16 bits:
        // 65536 would otherwise be stored as 0, another port than the one typed.
        bool number = false;
        const qlonglong port = value.toLongLong(&number);
        if (!number || port < 1 || port > 65535)
            return false;
        return setBrokerPort(std::uint16_t(port));
    }
    case UseSsl: {
        const bool use = value.toBool();
        // Switched on by the user: the connection is checked unless they say otherwise.
        if (use && !m_useSsl)
            setValidateCertificates(true);
        return setUseSsl(use);
    }
    case ValidateCertificates: return setValidateCertificates(value.toBool());
    case Username: return setUsername(value.toString());
    case Password: return setPassword(value.toString());
    case TopicRoot: return setTopicRoot(value.toString());
    default: return false;
    }
}

AbstractPropertyModel::Flags MqttIntegrationSettingsEditor::flags(unsigned propertyId) const
{
    if (propertyId == ValidateCertificates)
        return m_useSsl ? Flags(Enabled | Visible) : Flags(Visible);
    return Enabled | Visible;
}

// The editor is marked modified before the value is announced, so a listener that asks
// isModified() already gets true. An equal value returns early, which also stops a field that
// writes back what it was just told. setUseSsl() is written out because it has flags to announce
// as well.
#define MQTT_EDITOR_SETTER(Name, Type, member, id)                                                                     \
    bool MqttIntegrationSettingsEditor::Name(Type value)                                                               \
    {                                                                                                                  \
        if (!assign(member, value))                                                                                    \
            return false;                                                                                              \
        setModified(true);                                                                                             \
        notifyValueChanged(id);                                                                                        \
        return true;                                                                                                   \
    }

MQTT_EDITOR_SETTER(setBrokerAddress, const QString&, m_brokerAddress, BrokerAddress)
MQTT_EDITOR_SETTER(setBrokerPort, std::uint16_t, m_brokerPort, BrokerPort)
MQTT_EDITOR_SETTER(setValidateCertificates, bool, m_validateCertificates, ValidateCertificates)
MQTT_EDITOR_SETTER(setUsername, const QString&, m_username, Username)
MQTT_EDITOR_SETTER(setPassword, const QString&, m_password, Password)
MQTT_EDITOR_SETTER(setTopicRoot, const QString&, m_topicRoot, TopicRoot)

#undef MQTT_EDITOR_SETTER

bool MqttIntegrationSettingsEditor::setUseSsl(bool use)
{
    if (!assign(m_useSsl, use))
        return false;
    setModified(true);
    notifyValueChanged(UseSsl);
    // Whether certificate validation can be edited depends on m_useSsl, so its flags change with
    // this value.
    notifyFlagsChanged(ValidateCertificates);
    return true;
}

bool MqttIntegrationSettingsEditor::commit()
{
    if (!m_modified)
        return true;
    if (!isValid())
        return false;
    auto command = std::make_unique<ConfigureMqttIntegrationCommand>();
    command->setBrokerAddress(m_brokerAddress);
    command->setBrokerPort(m_brokerPort);
    command->setUseSsl(m_useSsl);
    command->setValidateCertificates(m_validateCertificates);
    command->setUsername(m_username);
    command->setPassword(m_password);
    command->setTopicRoot(m_topicRoot);
    // m_modified is still true while the command runs, so without this flag a callback arriving
    // inside push() would report the user's own edits as replaced.
    m_committing = true;
    const bool pushed = m_undo.push(command);
    m_committing = false;
    // m_modified is not cleared here: after a refused push no reload follows, and the edits stay
    // pending for another try.
    return pushed;
}

void MqttIntegrationSettingsEditor::reload()
{
    readSettings();
    // Must come last, because readSettings() goes through the setters, which mark the editor
    // modified. A clean editor whose values change therefore emits modifiedChanged(true) and then
    // modifiedChanged(false).
    setModified(false);
}

void MqttIntegrationSettingsEditor::setModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

void MqttIntegrationSettingsEditor::readSettings()
{
    const auto settings = Archive::findObject<MqttIntegrationSettings>(MqttIntegrationSettings::SingletonId);
    // With no settings object the copy keeps what it holds; in a new editor that is port 1883 with
    // SSL/TLS off and empty texts. reload() still marks it clean.
    if (!settings)
        return;
    setBrokerAddress(settings->getBrokerAddress());
    setBrokerPort(settings->getBrokerPort());
    setUseSsl(settings->getUseTls());
    setValidateCertificates(settings->getValidateCertificates());
    setUsername(settings->getUsername());
    setPassword(settings->getPassword());
    setTopicRoot(settings->getTopicRoot());
}
