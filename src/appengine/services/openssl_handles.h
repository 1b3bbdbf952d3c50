#pragma once

// Owning handles of the OpenSSL objects the certificate code uses, freed
// with OpenSSL's own functions.

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace OpenSslHandles {

template <class T, void (*Release)(T*)>
struct Deleter
{
    void operator()(T* value) const { Release(value); }
};

using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertificatePtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

} // namespace OpenSslHandles
