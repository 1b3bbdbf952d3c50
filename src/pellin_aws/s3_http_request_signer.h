#pragma once

// The HTTP layer's signer over one Signature Version 4 signer: passes its
// signals on; without a signer it fails (through the reply's event loop).

#include "pellin_aws/http_request_signer.h"

#include <memory>

namespace PellinAws {
class SigV4Signer;
}

namespace PellinS3 {

class S3HttpRequestSigner : public HttpRequestSigner
{
    Q_OBJECT

public:
    explicit S3HttpRequestSigner(PellinAws::SigV4Signer* signer);
    ~S3HttpRequestSigner() override;

    void sign() override;

private:
    std::unique_ptr<PellinAws::SigV4Signer> m_signer;
};

} // namespace PellinS3
