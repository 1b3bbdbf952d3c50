#pragma once

// Signs one request in place with AWS Signature Version 4 ("AWS4-HMAC-SHA256"):
// sets the date, payload and host headers, builds the canonical request, the
// credential scope and the string to sign, and hands the string to sign to
// `obtainSignature`. The desktop never holds the secret key: a subclass gets
// the signature from whoever does and finishes with `completeSigning`.

#include "pellin_aws/http_method.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

class QNetworkRequest;

namespace PellinAws {

class SigV4Signer : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    // `clock` answers the local UTC time (tests pin it); empty: the system clock.
    SigV4Signer(HttpMethod method, QNetworkRequest* request, QString region, QString service, qint64 clockOffset,
                Clock clock = {});

    void sign();
    // Writes the Authorization header and emits `signingComplete`; the
    // request's headers must not have changed since `sign`.
    void completeSigning(const QByteArray& accessKeyId, const QByteArray& signature);

    QByteArray timeStamp() const { return m_timeStamp; }
    QByteArray dateStamp() const { return m_dateStamp; }
    qint64 clockOffset() const { return m_clockOffset; }

    // The pieces of the signature, from the request as it is now.
    QByteArray canonicalRequest() const;
    QByteArray credentialScope() const;
    QByteArray stringToSign() const;
    QByteArray signedHeaders() const;

signals:
    void signingComplete();
    void signingFailed();

protected:
    // Must end, sooner or later, in `completeSigning` or `signingFailed`.
    virtual void obtainSignature(const QByteArray& timeStamp, const QByteArray& stringToSign) = 0;

private:
    QList<QByteArray> signedHeaderNames() const;

    HttpMethod m_method;
    QNetworkRequest* m_request;
    qint64 m_clockOffset;
    QByteArray m_timeStamp;
    QByteArray m_dateStamp;
    QString m_region;
    QString m_service;
    Clock m_clock;
};

} // namespace PellinAws
