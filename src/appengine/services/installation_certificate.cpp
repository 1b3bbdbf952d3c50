/*
 * Supplies the path of a PEM file with a self-signed certificate and its private key. path()
 * reuses the stored file while it passes the check and otherwise has create() make a new pair.
 * create() builds and signs the certificate in memory first and touches the disk only once the PEM
 * text is complete, so a failure before that leaves an existing file as it was.
 */
#include "appengine/services/installation_certificate.h"

#include "appengine/services/openssl_handles.h"
#include "appengine/services/pem_certificate.h"
#include "pellin_core/io/save_file_commit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <openssl/bn.h>
#include <openssl/pem.h>
#include <openssl/rand.h>

#include <memory>

namespace {

using OpenSslHandles::BioPtr;
using OpenSslHandles::CertificatePtr;
using OpenSslHandles::KeyPtr;

// Twenty years of 365 days, 630,720,000 seconds; it still fits a 32-bit long.
constexpr long ValiditySeconds = 20L * 365 * 24 * 3600;

QByteArray pemOf(const KeyPtr& key, const CertificatePtr& certificate)
{
    // The memory BIO keeps ownership of the bytes, so they are copied into the QByteArray before
    // it is freed. The key is written without a passphrase.
    BioPtr memory(BIO_new(BIO_s_mem()));
    if (!memory || PEM_write_bio_X509(memory.get(), certificate.get()) != 1
        || PEM_write_bio_PrivateKey(memory.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return {};
    char* data = nullptr;
    const long length = BIO_get_mem_data(memory.get(), &data);
    return length > 0 ? QByteArray(data, static_cast<int>(length)) : QByteArray();
}

// A file we wrote holds a certificate and a key that belong together.
bool usable(const QString& filePath)
{
    return PemCertificate::checkFile(filePath) == PemCertificate::Verdict::Usable;
}

} // namespace

namespace InstallationCertificate {

bool create(const QString& filePath, const QString& commonName)
{
    KeyPtr key(EVP_EC_gen("P-256"));
    CertificatePtr certificate(X509_new());
    if (!key || !certificate)
        return false;
    // The field counts from zero, so 2 stands for X.509 version 3.
    X509_set_version(certificate.get(), 2);
    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1)
        return false;
    // The bytes are read as a big-endian number, so clearing the top bit of the first keeps the
    // serial positive without a 17th byte in its encoding.
    serial[0] &= 0x7f;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    const bool serialSet = number && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get()));
    // Freed before the check so that the failure return does not leak it; BN_free accepts null.
    BN_free(number);
    if (!serialSet)
        return false;
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), ValiditySeconds);
    X509_set_pubkey(certificate.get(), key.get());
    // This points into the certificate, so the entry added below changes its subject directly.
    X509_NAME* name = X509_get_subject_name(certificate.get());
    const QByteArray common = commonName.toUtf8();
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(common.constData()),
                               -1, -1, 0);
    // Issuer equal to subject makes it self-signed. The signature covers all fields set above, so
    // signing comes last.
    X509_set_issuer_name(certificate.get(), name);
    if (X509_sign(certificate.get(), key.get(), EVP_sha256()) == 0)
        return false;
    const QByteArray pem = pemOf(key, certificate);
    if (pem.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QFile::setPermissions(QFileInfo(filePath).absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write keeps the previous certificate.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Owner-only before the key is written into it.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(pem) != pem.size()) {
        SaveFileCommit::discard(file);
        return false;
    }
    return SaveFileCommit::commit(file)
        && QFile::setPermissions(filePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString path()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty())
        return {};
    const QString file = folder + QStringLiteral("/certificates/server.pem");
    if (usable(file))
        return file;
    const QString host = QSysInfo::machineHostName();
    return create(file, host.isEmpty() ? QStringLiteral("localhost") : host) ? file : QString();
}

} // namespace InstallationCertificate
