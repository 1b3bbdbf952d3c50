/*
 * Checks PEM text in steps from cheap to costly and returns the first failure as the verdict:
 * size, PEM marker, certificate, private key, then whether the two match. Qt's classes find out
 * whether the parts are there, and OpenSSL compares the key with the certificate. Checking a file
 * reads it with a limit and passes the text through the same steps.
 */
#include "appengine/services/pem_certificate.h"

#include "appengine/services/openssl_handles.h"

#include <QFile>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>

#include <openssl/pem.h>

namespace {

using OpenSslHandles::BioPtr;
using OpenSslHandles::CertificatePtr;
using OpenSslHandles::KeyPtr;

bool hasPrivateKey(const QByteArray& pem)
{
    // QSslKey must be told the algorithm beforehand, so each is tried until one yields a key.
    for (const QSsl::KeyAlgorithm algorithm : {QSsl::Rsa, QSsl::Ec, QSsl::Dsa, QSsl::Dh})
        if (!QSslKey(pem, algorithm, QSsl::Pem, QSsl::PrivateKey).isNull())
            return true;
    return false;
}

// The first certificate and the first private key of the text belong together.
bool keyMatches(const QByteArray& pem)
{
    BioPtr certificateText(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
    // Reading consumes a BIO, so the key gets its own and is searched for from the start,
    // whichever block comes first. Both BIOs read pem's memory without copying it.
    BioPtr keyText(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
    if (!certificateText || !keyText)
        return false;
    // An encrypted key is refused rather than asked for a pass phrase.
    const CertificatePtr certificate(PEM_read_bio_X509(certificateText.get(), nullptr, nullptr, nullptr));
    const KeyPtr key(PEM_read_bio_PrivateKey(keyText.get(), nullptr, nullptr, const_cast<char*>("")));
    return certificate && key && X509_check_private_key(certificate.get(), key.get()) == 1;
}

} // namespace

namespace PemCertificate {

Verdict check(const QByteArray& pem)
{
    // Being first, this also keeps the size within the int that keyMatches() casts it to.
    if (pem.size() > MaximumSize)
        return Verdict::TooLarge;
    if (!pem.contains("-----BEGIN "))
        return Verdict::NotPem;
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(pem, QSsl::Pem);
    if (certificates.isEmpty() || certificates.first().isNull())
        return Verdict::NoCertificate;
    // keyMatches() fails without a key as well; testing here first tells a missing key from a
    // wrong one.
    if (!hasPrivateKey(pem))
        return Verdict::NoPrivateKey;
    return keyMatches(pem) ? Verdict::Usable : Verdict::KeyMismatch;
}

Verdict checkFile(const QString& path, QByteArray* pem)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return Verdict::Unreadable;
    // The extra byte reveals an oversized file: 65536 bytes pass the size check, while a longer
    // file yields 65537 and becomes TooLarge.
    const QByteArray text = file.read(MaximumSize + 1);
    if (file.error() != QFileDevice::NoError)
        return Verdict::Unreadable;
    // Filled before the check, so the caller gets the text even with a failing verdict, but not
    // when the file is unreadable.
    if (pem)
        *pem = text;
    return check(text);
}

} // namespace PemCertificate
