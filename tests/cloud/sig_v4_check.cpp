/*
 * Recomputes the signature of a request as it was received and compares it with the one in its
 * Authorization header. verify() parses that header, lets canonicalRequest() rebuild the signed
 * text, puts its hash into a string to sign and passes that to sign(), which derives the key from
 * the scope inside the string. No state is kept between calls.
 */
#include "sig_v4_check.h"

#include <QCryptographicHash>
#include <QList>
#include <QMessageAuthenticationCode>
#include <QPair>
#include <QUrl>

#include <algorithm>

namespace SigV4Check {

namespace SigV4CheckFile {

// Qt takes the message first and the key second, the reverse of the order here. The result is the
// raw 32-byte digest, not hex, because the next step of the key chain uses it as its key.
QByteArray hmac(const QByteArray& key, const QByteArray& message)
{
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

// RFC 3986 unreserved bytes stay; the rest is %XX upper case.
QByteArray encode(const QByteArray& bytes, bool keepSlash)
{
    QByteArray out;
    for (const char c : bytes) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        // In names and values of the query a slash becomes %2F. The cast to unsigned char below
        // keeps a byte such as 0xC3 from turning negative where char is signed.
        if (unreserved || (keepSlash && c == '/'))
            out += c;
        else
            out += '%' + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0').toUpper();
    }
    return out;
}

} // namespace SigV4CheckFile

QByteArray sign(const QByteArray& secret, const QByteArray& stringToSign)
{
    const QList<QByteArray> lines = stringToSign.split('\n');
    const QList<QByteArray> scope = lines.value(2).split('/');
    // For the scope 20150830/us-east-1/service/aws4_request the chain takes the date, the region,
    // then the service. value() gives an empty array for a missing piece, so a malformed string
    // ends in a signature that does not match rather than in a failed index.
    QByteArray key = SigV4CheckFile::hmac("AWS4" + secret, scope.value(0));
    key = SigV4CheckFile::hmac(key, scope.value(1));
    key = SigV4CheckFile::hmac(key, scope.value(2));
    key = SigV4CheckFile::hmac(key, "aws4_request");
    return SigV4CheckFile::hmac(key, stringToSign).toHex();
}

QByteArray canonicalRequest(const QByteArray& method, const QByteArray& rawPath, const QByteArray& rawQuery,
                            const QMap<QByteArray, QByteArray>& headers, const QByteArray& signedHeaders,
                            const QByteArray& payloadHash)
{
    QByteArray out = method + '\n';
    // Decoding first avoids escaping twice: /a%20b stays /a%20b and does not become /a%2520b.
    out += SigV4CheckFile::encode(QByteArray::fromPercentEncoding(rawPath.isEmpty() ? "/" : rawPath), true) + '\n';
    QList<QPair<QByteArray, QByteArray>> items;
    // Splitting an empty query would still give one empty item, and so a stray "=" on the query
    // line.
    if (!rawQuery.isEmpty()) {
        for (const QByteArray& item : rawQuery.split('&')) {
            // Only the first "=" divides; a bare "uploads" comes out as "uploads=".
            const qsizetype eq = item.indexOf('=');
            items.append({QByteArray::fromPercentEncoding(eq < 0 ? item : item.left(eq)),
                          QByteArray::fromPercentEncoding(eq < 0 ? QByteArray() : item.mid(eq + 1))});
        }
    }
    std::sort(items.begin(), items.end());
    QList<QByteArray> pairs;
    for (const auto& [name, value] : items)
        pairs.append(SigV4CheckFile::encode(name, false) + '=' + SigV4CheckFile::encode(value, false));
    out += pairs.join('&') + '\n';
    for (const QByteArray& name : signedHeaders.split(';'))
        out += name + ':' + headers.value(name).trimmed() + '\n';
    out += '\n' + signedHeaders + '\n' + payloadHash;
    return out;
}

bool verify(const QByteArray& method, const QByteArray& rawPath, const QByteArray& rawQuery,
            const QMap<QByteArray, QByteArray>& headers, const QByteArray& secret, QString* why)
{
    auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    const QByteArray authorization = headers.value("authorization");
    const QByteArray prefix = "AWS4-HMAC-SHA256 ";
    if (!authorization.startsWith(prefix))
        return fail(QStringLiteral("no AWS4-HMAC-SHA256 authorization"));
    QMap<QByteArray, QByteArray> fields;
    for (const QByteArray& part : authorization.mid(prefix.size()).split(',')) {
        const qsizetype eq = part.indexOf('=');
        // A space after a comma is refused as well, so the fields must follow each other directly.
        if (eq < 0 || part.startsWith(' '))
            return fail(QStringLiteral("malformed authorization part: ") + QString::fromUtf8(part));
        fields.insert(part.left(eq), part.mid(eq + 1));
    }
    const QList<QByteArray> credential = fields.value("Credential").split('/');
    if (credential.size() != 5 || credential[4] != "aws4_request")
        return fail(QStringLiteral("bad credential"));
    const QByteArray date = headers.value("x-amz-date");
    if (!date.startsWith(credential[1]))
        return fail(QStringLiteral("scope date differs from x-amz-date"));
    // The payload hash is taken from the header as sent, so UNSIGNED-PAYLOAD works here as well as
    // a digest.
    const QByteArray canonical = canonicalRequest(method, rawPath, rawQuery, headers, fields.value("SignedHeaders"),
                                                  headers.value("x-amz-content-sha256"));
    const QByteArray stringToSign = "AWS4-HMAC-SHA256\n" + date + '\n' + credential.mid(1).join('/') + '\n' +
                                    QCryptographicHash::hash(canonical, QCryptographicHash::Sha256).toHex();
    if (sign(secret, stringToSign) != fields.value("Signature"))
        return fail(QStringLiteral("signature differs; canonical request:\n") + QString::fromUtf8(canonical));
    return true;
}

} // namespace SigV4Check
