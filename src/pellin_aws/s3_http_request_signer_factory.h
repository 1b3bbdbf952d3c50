#pragma once

// Makes the HTTP layer's signers from a Signature Version 4 signer factory,
// always for one region and service (the store signs in "eu-west-2" whatever
// region hosts the bucket).

#include "pellin_aws/http_request_signer_factory.h"

#include <QByteArray>

namespace PellinAws {
class SigV4SignerFactory;
}

namespace PellinS3 {

class S3HttpRequestSignerFactory : public HttpRequestSignerFactory
{
public:
    S3HttpRequestSignerFactory(PellinAws::SigV4SignerFactory* factory, QByteArray region, QByteArray service);

    HttpRequestSigner* createSigner(HttpMethod method, QNetworkRequest& request) override;

private:
    PellinAws::SigV4SignerFactory* m_factory;
    QByteArray m_region;
    QByteArray m_service;
};

} // namespace PellinS3
