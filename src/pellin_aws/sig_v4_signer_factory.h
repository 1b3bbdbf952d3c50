#pragma once

// Makes one Signature Version 4 signer per request attempt. The clock offset
// (the object store's clock minus ours) reaches signers made after it is set.

#include "pellin_aws/http_method.h"
#include "pellin_aws/sig_v4_signer.h"

#include <QtGlobal>

class QByteArray;
class QNetworkRequest;

namespace PellinAws {

class SigV4SignerFactory
{
public:
    virtual ~SigV4SignerFactory() = default;

    virtual SigV4Signer* createSigner(HttpMethod method, QNetworkRequest& request, const QByteArray& region,
                                      const QByteArray& service) = 0;

    void setClockOffset(qint64 seconds) { m_clockOffset = seconds; }
    qint64 clockOffset() const { return m_clockOffset; }

    // The local UTC time signers start from; tests pin it.
    void setClock(SigV4Signer::Clock clock) { m_clock = std::move(clock); }
    const SigV4Signer::Clock& clock() const { return m_clock; }

private:
    qint64 m_clockOffset = 0;
    SigV4Signer::Clock m_clock;
};

} // namespace PellinAws
