#pragma once

// Examines a PEM file that is to become a server's certificate before
// anything is copied: it must be PEM text no larger than 64 KiB holding an
// X.509 certificate and the private key that belongs to it. The contents
// are never logged; the verdict names only what is wrong.

#include <QByteArray>
#include <QString>

namespace PemCertificate {

// The largest file taken, in bytes.
constexpr qint64 MaximumSize = 64 * 1024;

enum class Verdict {
    Usable,
    Unreadable,
    TooLarge,
    NotPem,
    NoCertificate,
    NoPrivateKey,
    KeyMismatch,
};

Verdict check(const QByteArray& pem);
// Reads at most one byte past the limit, so that a large file is never
// read whole; the text read is put in pem when given.
Verdict checkFile(const QString& path, QByteArray* pem = nullptr);

} // namespace PemCertificate
