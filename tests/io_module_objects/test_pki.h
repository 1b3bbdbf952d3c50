/*
 * Builds the whole set on the first call of instance() and hands out the same constant object
 * afterwards, so the cost of key generation is paid once per process. make() creates the keys,
 * certificate() signs with one of them, and drain() turns each PEM text written to a memory BIO
 * into a QByteArray.
 */
#pragma once

// Certificates and keys made at test time with the crypto library, so no
// private key lives in the sources: a self-signed RSA certificate in PEM and
// DER, a second certificate, the RSA public key and an EC private key.

#include <QByteArray>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

struct TestPki {
    QByteArray certificatePem;
    QByteArray certificateDer;
    QByteArray secondCertificatePem;
    QByteArray rsaPublicPem;
    QByteArray ecPrivatePem;

    static const TestPki& instance()
    {
        static const TestPki pki = make();
        return pki;
    }

private:
    using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
    using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;

    // The pointer from BIO_get_mem_data belongs to the BIO, so the bytes are copied before the
    // caller's BIO is freed.
    static QByteArray drain(BIO* bio)
    {
        char* data = nullptr;
        const long length = BIO_get_mem_data(bio, &data);
        return QByteArray(data, static_cast<qsizetype>(length));
    }

    static std::unique_ptr<X509, decltype(&X509_free)> certificate(EVP_PKEY* key, const char* commonName, long serial)
    {
        std::unique_ptr<X509, decltype(&X509_free)> x509(X509_new(), &X509_free);
        // X.509 versions count from zero, so 2 means version 3.
        X509_set_version(x509.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x509.get()), serial);
        X509_gmtime_adj(X509_getm_notBefore(x509.get()), 0);
        // The certificate expires 3600 seconds after it is made; a process running longer than an
        // hour would hold an expired one.
        X509_gmtime_adj(X509_getm_notAfter(x509.get()), 3600);
        X509_set_pubkey(x509.get(), key);
        // This name is owned by the certificate and must not be freed. Using it as the issuer too
        // makes the certificate self-signed.
        X509_NAME* name = X509_get_subject_name(x509.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
        X509_set_issuer_name(x509.get(), name);
        // Signing comes last because the signature covers the fields set above.
        X509_sign(x509.get(), key, EVP_sha256());
        return x509;
    }

    static TestPki make()
    {
        TestPki pki;
        Key rsa(EVP_RSA_gen(2048), &EVP_PKEY_free);
        Key ec(EVP_EC_gen("P-256"), &EVP_PKEY_free);
        const auto first = certificate(rsa.get(), "first.test", 1);
        // Both certificates share the RSA key and differ in name and serial number.
        const auto second = certificate(rsa.get(), "second.test", 2);
        {
            Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
            PEM_write_bio_X509(bio.get(), first.get());
            pki.certificatePem = drain(bio.get());
        }
        {
            Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
            PEM_write_bio_X509(bio.get(), second.get());
            pki.secondCertificatePem = drain(bio.get());
        }
        {
            unsigned char* der = nullptr;
            // With a null output pointer i2d_X509 allocates the buffer itself, so it has to be
            // released with OPENSSL_free after the copy.
            const int length = i2d_X509(first.get(), &der);
            pki.certificateDer = QByteArray(reinterpret_cast<const char*>(der), length);
            OPENSSL_free(der);
        }
        {
            Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
            PEM_write_bio_PUBKEY(bio.get(), rsa.get());
            pki.rsaPublicPem = drain(bio.get());
        }
        {
            Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
            // A null cipher writes the key unencrypted, so no passphrase is needed to load it.
            PEM_write_bio_PrivateKey(bio.get(), ec.get(), nullptr, nullptr, 0, nullptr, nullptr);
            pki.ecPrivatePem = drain(bio.get());
        }
        return pki;
    }
};
