#pragma once

// Finishes a Signature Version 4 signing through the remote-site service: the
// desktop never holds the object store's secret key, so the string to sign
// and its time stamp go to the service, which answers with the signature and
// the access key id. Destroying the signer aborts a signing still under way.

#include "cloud/cloud_connection.h"
#include "pellin_aws/sig_v4_signer.h"

#include <memory>

namespace Cloud {
template <typename T>
class Promise;
}

class CloudSigV4Signer : public PellinAws::SigV4Signer
{
public:
    CloudSigV4Signer(HttpMethod method, QNetworkRequest* request, CloudConnection* connection, QString region,
                     QString service, qint64 clockOffset, Clock clock = {});
    ~CloudSigV4Signer() override;

protected:
    void obtainSignature(const QByteArray& timeStamp, const QByteArray& stringToSign) override;

private:
    CloudConnection* m_connection;
    std::shared_ptr<Cloud::Promise<CloudConnection::SignerResponse>> m_pendingSignature;
};
