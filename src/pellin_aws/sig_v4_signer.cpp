/*
 * Builds the Authorization header of one request in two steps, with the signature fetched in
 * between. sign() fixes the time, writes the headers that depend on it and passes the string to
 * sign to obtainSignature(); completeSigning() then joins the signature with the stored scope and
 * the header list. Both steps work on the same request object, which must outlive them.
 */
#include "pellin_aws/sig_v4_signer.h"

#include "pellin_aws/uri_encode.h"

#include <QCryptographicHash>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace PellinAws {

namespace {

const QByteArray Algorithm = QByteArrayLiteral("AWS4-HMAC-SHA256");
// Sent as the payload header and repeated as the last line of the canonical request, where the two
// must agree. Signing therefore never has to read the body.
const QByteArray UnsignedPayload = QByteArrayLiteral("UNSIGNED-PAYLOAD");

QByteArray padded(int value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0');
}

} // namespace

SigV4Signer::SigV4Signer(HttpMethod method, QNetworkRequest* request, QString region, QString service,
                         qint64 clockOffset, Clock clock)
    : m_method(method), m_request(request), m_clockOffset(clockOffset), m_region(std::move(region)),
      m_service(std::move(service)), m_clock(std::move(clock))
{
}

void SigV4Signer::sign()
{
    // One reading feeds both stamps, since two readings around midnight could give a date that
    // contradicts the time. A clock 90 seconds behind the store needs an offset of 90.
    const QDateTime now = (m_clock ? m_clock() : QDateTime::currentDateTimeUtc()).toUTC().addSecs(m_clockOffset);
    const QDate date = now.date();
    const QTime time = now.time();
    m_dateStamp = padded(date.year(), 4) + padded(date.month(), 2) + padded(date.day(), 2);
    m_timeStamp = m_dateStamp + 'T' + padded(time.hour(), 2) + padded(time.minute(), 2) +
                  padded(time.second(), 2) + 'Z';

    m_request->setRawHeader("x-amz-date", m_timeStamp);
    m_request->setRawHeader("x-amz-content-sha256", UnsignedPayload);
    m_request->setRawHeader("host", m_request->url().host(QUrl::FullyDecoded).toUtf8());

    // Comes last because the canonical request is built from the headers the request holds at this
    // moment.
    obtainSignature(m_timeStamp, stringToSign());
}

QList<QByteArray> SigV4Signer::signedHeaderNames() const
{
    QList<QByteArray> names;
    for (const QByteArray& raw : m_request->rawHeaderList()) {
        const QByteArray lower = raw.toLower();
        // Only these headers enter the signature, so a content type has to be set before sign(),
        // while other headers do not affect it.
        if (lower == "host" || lower == "content-type" || lower.startsWith("x-amz-")) {
            if (!names.contains(lower))
                names.append(lower);
        }
    }
    // The canonical request and the SignedHeaders list both take their order from here, so they
    // cannot differ.
    std::sort(names.begin(), names.end());
    return names;
}

QByteArray SigV4Signer::signedHeaders() const
{
    return signedHeaderNames().join(';');
}

QByteArray SigV4Signer::canonicalRequest() const
{
    const QUrl url = m_request->url();
    QByteArray out = httpMethodName(m_method);
    out += '\n';

    QString path = url.path(QUrl::FullyDecoded);
    if (path.isEmpty())
        path = QStringLiteral("/");
    out += uriEncode(path, false);
    out += '\n';

    // Fully decoded values: a value holding "%", "&" or "=" is then encoded
    // once, as the store encodes it when it checks the signature.
    QList<QPair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    std::sort(items.begin(), items.end());
    QList<QByteArray> pairs;
    pairs.reserve(items.size());
    for (const auto& [name, value] : items)
        pairs.append(uriEncode(name, true) + '=' + uriEncode(value, true));
    out += pairs.join('&');
    out += '\n';

    const QList<QByteArray> names = signedHeaderNames();
    for (const QByteArray& name : names) {
        out += name;
        out += ':';
        out += m_request->rawHeader(name);
        out += '\n';
    }
    out += '\n';
    out += names.join(';');
    out += '\n';
    out += UnsignedPayload;
    return out;
}

QByteArray SigV4Signer::credentialScope() const
{
    // For example 20240305/eu-west-1/s3/aws4_request. The date is the one stored by sign(), so a
    // signature that arrives after midnight still names the day it was made for.
    return m_dateStamp + '/' + m_region.toUtf8() + '/' + m_service.toUtf8() + "/aws4_request";
}

QByteArray SigV4Signer::stringToSign() const
{
    return Algorithm + '\n' + m_timeStamp + '\n' + credentialScope() + '\n' +
           QCryptographicHash::hash(canonicalRequest(), QCryptographicHash::Sha256).toHex();
}

void SigV4Signer::completeSigning(const QByteArray& accessKeyId, const QByteArray& signature)
{
    m_request->setRawHeader("Authorization", Algorithm + " Credential=" + accessKeyId + '/' + credentialScope() +
                                                 ",SignedHeaders=" + signedHeaders() + ",Signature=" + signature);
    emit signingComplete();
}

} // namespace PellinAws
