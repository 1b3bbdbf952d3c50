#pragma once

// An independent Signature Version 4 checker for the fakes: derives the
// signing key, signs a string to sign, and rebuilds the canonical request of
// a request as it arrived on the wire. Written apart from the program's
// signer so that a wrong signer cannot pass a matching wrong check; it is
// itself checked against the published test-suite vectors.

#include <QByteArray>
#include <QMap>
#include <QString>

namespace SigV4Check {

inline const QByteArray AccessKeyId = "AKIDEXAMPLE";
inline const QByteArray SecretKey = "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY";

// Signature (lower-case hex) of a string to sign, the scope read from its
// third line.
QByteArray sign(const QByteArray& secret, const QByteArray& stringToSign);

// From the request line's path and query as sent, the headers (lower-case
// names, values as received) and the signed header list.
QByteArray canonicalRequest(const QByteArray& method, const QByteArray& rawPath, const QByteArray& rawQuery,
                            const QMap<QByteArray, QByteArray>& headers, const QByteArray& signedHeaders,
                            const QByteArray& payloadHash);

// Checks the request's Authorization header against the secret; `why` says
// what did not match.
bool verify(const QByteArray& method, const QByteArray& rawPath, const QByteArray& rawQuery,
            const QMap<QByteArray, QByteArray>& headers, const QByteArray& secret, QString* why = nullptr);

} // namespace SigV4Check
