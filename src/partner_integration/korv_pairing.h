#pragma once

// The credentials a pairing with a partner processor produces, and the
// outcome of a pairing: the credentials, or the serial with the reason it
// failed. Plain values; copies share Qt's implicitly shared data.

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

#include <variant>

struct KorvAuthentication
{
    QSslKey clientPrivateKey;
    QList<QSslCertificate> clientCertificates;
    QList<QSslCertificate> serverCertificates;

    // Certificates compared position by position: order matters.
    bool operator==(const KorvAuthentication& other) const
    {
        return clientPrivateKey == other.clientPrivateKey && clientCertificates == other.clientCertificates &&
               serverCertificates == other.serverCertificates;
    }
};

// The default (empty serial, null key, no certificates) means no pairing.
struct KorvPairingInfo
{
    QByteArray processorSerial;
    KorvAuthentication authentication;

    bool operator==(const KorvPairingInfo& other) const
    {
        return processorSerial == other.processorSerial && authentication == other.authentication;
    }
};

struct KorvPairingError
{
    QByteArray processorSerial;
    QString errorMessage;
};

// A default result holds an empty error.
class KorvPairingResult
{
public:
    KorvPairingResult() = default;
    KorvPairingResult(KorvPairingError error)
        : m_value(std::move(error))
    {
    }
    KorvPairingResult(KorvPairingInfo info)
        : m_value(std::move(info))
    {
    }

    bool isError() const { return m_value.index() == 0; }
    const QByteArray& processorSerial() const;
    // For an error: its serial with an empty authentication.
    KorvPairingInfo pairingInfo() const;
    // Null for a success.
    QString errorMessage() const;

private:
    std::variant<KorvPairingError, KorvPairingInfo> m_value;
};

Q_DECLARE_METATYPE(KorvPairingInfo)
Q_DECLARE_METATYPE(KorvPairingResult)
