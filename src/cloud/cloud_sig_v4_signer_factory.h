#pragma once

// Makes one service-signed Signature Version 4 signer per request attempt for
// the object-storage layer, bound to a cloud connection that outlives it.

#include "pellin_aws/sig_v4_signer_factory.h"

class CloudConnection;

class CloudSigV4SignerFactory : public PellinAws::SigV4SignerFactory
{
public:
    explicit CloudSigV4SignerFactory(CloudConnection* connection) : m_connection(connection) {}

    PellinAws::SigV4Signer* createSigner(HttpMethod method, QNetworkRequest& request, const QByteArray& region,
                                         const QByteArray& service) override;

private:
    CloudConnection* m_connection;
};
