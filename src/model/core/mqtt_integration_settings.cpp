/*
 * Reads and writes the broker settings in one field order that load and save must share, and
 * offers a topic root check that neither of them applies.
 */
#include "model/core/mqtt_integration_settings.h"

#include "archive/member_io.h"
#include "archive/stream.h"

#include <algorithm>

namespace {

// The first archive version that stores whether certificates are validated.
constexpr quint16 CertificateValidationVersion = 787;

} // namespace

bool MqttIntegrationSettings::isValidTopicRoot(const QString& topicRoot)
{
    // An empty root passes, since no character in it is refused.
    return std::none_of(topicRoot.begin(), topicRoot.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u == u'/' || u == u'+' || u == u'#' || u <= 0x20 || (u >= 0x80 && u <= 0xFF);
    });
}

void MqttIntegrationSettings::load(Archive::InStream& in)
{
    in >> m_enabled >> m_brokerAddress >> m_brokerPort >> m_useTls;
    // Assigned in both cases because the member starts as true and a reused object may hold an
    // earlier value.
    if (in.version >= CertificateValidationVersion)
        in >> m_validateCertificates;
    else
        m_validateCertificates = false;
    in >> m_username;
    m_password.loadText(in);
    in >> m_topicRoot;
}

void MqttIntegrationSettings::save(Archive::OutStream& out) const
{
    out << m_enabled << m_brokerAddress << m_brokerPort << m_useTls << m_validateCertificates << m_username;
    m_password.saveText(out);
    out << m_topicRoot;
}
