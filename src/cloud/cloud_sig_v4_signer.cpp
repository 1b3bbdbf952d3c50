/*
 * Bridges the signing base class to the cloud connection: the factory builds a signer for a
 * request, and the signer turns the service's answer into either a completed or a failed signing.
 */
#include "cloud/cloud_sig_v4_signer.h"

#include "cloud/cloud_promise.h"
#include "cloud/cloud_sig_v4_signer_factory.h"

CloudSigV4Signer::CloudSigV4Signer(HttpMethod method, QNetworkRequest* request, CloudConnection* connection,
                                   QString region, QString service, qint64 clockOffset, Clock clock)
    : SigV4Signer(method, request, std::move(region), std::move(service), clockOffset, std::move(clock)),
      m_connection(connection)
{
}

// Dropping the promise aborts its request; no signal follows.
CloudSigV4Signer::~CloudSigV4Signer() = default;

void CloudSigV4Signer::obtainSignature(const QByteArray& timeStamp, const QByteArray& stringToSign)
{
    // The member keeps the promise alive until the answer comes; were it dropped, the query would
    // be aborted. The callback may hold a bare this because the promise goes with the signer.
    m_pendingSignature = m_connection->fileUploadSign(timeStamp, stringToSign);
    m_pendingSignature->setCallback([this](const CloudConnection::SignerResponse& response, const QString& error) {
        if (!error.isEmpty())
            emit signingFailed();
        else
            completeSigning(response.accessKeyId, response.signature);
    });
}

PellinAws::SigV4Signer* CloudSigV4SignerFactory::createSigner(HttpMethod method, QNetworkRequest& request,
                                                               const QByteArray& region, const QByteArray& service)
{
    // The signer keeps a pointer to the request, so the request must stay valid while signing
    // runs.
    return new CloudSigV4Signer(method, &request, m_connection, QString::fromUtf8(region), QString::fromUtf8(service),
                                clockOffset(), clock());
}
