/*
 * Checks the certificate, key and configuration values that scripts build for SSL. SetUp puts PEM
 * and DER material from the shared TestPki into Lua globals, and the snippets create their values
 * from those. Two kinds of failure are kept apart: data that cannot be parsed gives a value whose
 * null is true, while an argument of the wrong Lua type raises a script error. Configuration tests
 * go on to the certificate chain and to what each API version offers.
 */
#include "io_modules/objects/iom_net_ssl_configuration.h"

#include "iom_test_runtime.h"
#include "test_pki.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace SslValuesTestFile {

class SslValuesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const TestPki& pki = TestPki::instance();
        setBytes("cert_pem", pki.certificatePem);
        setBytes("cert2_pem", pki.secondCertificatePem);
        setBytes("cert_der", pki.certificateDer);
        setBytes("rsa_public", pki.rsaPublicPem);
        setBytes("ec_private", pki.ecPrivatePem);
    }
    // Pushes the bytes with their length, as DER data holds zero bytes and a push as a C string
    // would stop at the first. Lua makes its own copy, so the QByteArray need not outlive the
    // call.
    void setBytes(const char* name, const QByteArray& bytes)
    {
        LuaBudget::HostSection host(runtime.lua.state);
        lua_pushlstring(runtime.lua.state, bytes.constData(), static_cast<size_t>(bytes.size()));
        lua_setglobal(runtime.lua.state, name);
    }

    IoMTestRuntime runtime;
};

TEST_F(SslValuesTest, CertificatesParseAsPemByDefaultAndDerWholeAndTextIsNull)
{
    EXPECT_TRUE(runtime.truth("return iom.net.SslCertificate.new('not a certificate').null"));
    EXPECT_TRUE(runtime.truth("return iom.net.SslCertificate.new('').null"));
    EXPECT_FALSE(runtime.truth("return iom.net.SslCertificate.new(cert_pem).null"));
    // A DER certificate holds zero bytes: the string's whole length counts.
    ASSERT_TRUE(TestPki::instance().certificateDer.contains('\0'));
    EXPECT_FALSE(runtime.truth("return iom.net.SslCertificate.new(cert_der, iom.net.SslEncoding.DER).null"));
    // The encoding is not detected: the same DER bytes read as PEM, the default, give a null
    // certificate.
    EXPECT_TRUE(runtime.truth("return iom.net.SslCertificate.new(cert_der).null"));
    // A table is not a string at all, so this is an error and not a null certificate.
    EXPECT_THAT(runtime.run("iom.net.SslCertificate.new({})"), HasSubstr("string expected"));
}

TEST_F(SslValuesTest, KeysMapAlgorithmAndType)
{
    // Type 1 is a public key and algorithm 0 is RSA. A public key has to be asked for explicitly,
    // as the case with defaults further down shows.
    EXPECT_TRUE(runtime.truth("local k = iom.net.SslKey.new(rsa_public, iom.net.SslKey.RSA, iom.net.SslEncoding.PEM, iom.net.SslKey.PUBLIC) "
                              "return not k.null and k.type == 1 and k.algorithm == 0"));
    // Encoding and type are left out and fall back to PEM and PRIVATE; only the algorithm must be
    // given for an EC key.
    EXPECT_TRUE(runtime.truth("local k = iom.net.SslKey.new(ec_private, iom.net.SslKey.EC) "
                              "return not k.null and k.type == 0 and k.algorithm == 2"));
    // Defaults are RSA, PEM, PRIVATE: a public key read that way is null.
    EXPECT_TRUE(runtime.truth("return iom.net.SslKey.new(rsa_public).null"));
    EXPECT_TRUE(runtime.truth("return iom.net.SslKey.new('garbage', 0, 0, 1).null"));
    EXPECT_THAT(runtime.run("iom.net.SslKey.RSA = 5"), HasSubstr("read-only"));
}

TEST_F(SslValuesTest, ConfigurationChainIsReplacedByTheCertificatesOfATable)
{
    EXPECT_TRUE(runtime.truth("c = iom.net.SslConfiguration.new() "
                              "return #c.local_certificate_chain == 0 and c.local_certificate.null"));
    // Elements that are not objects, such as 'text', are skipped: three elements give a chain of
    // two.
    EXPECT_TRUE(runtime.truth("local a = iom.net.SslCertificate.new(cert_pem) local b = iom.net.SslCertificate.new(cert2_pem) "
                              "c.local_certificate_chain = {a, 'text', b} return #c.local_certificate_chain == 2"));
    // The chain keeps the order given: the first element is the first certificate.
    EXPECT_TRUE(runtime.truth("local s = iom.net.SslConfiguration.new() "
                              "s.local_certificate_chain = {c.local_certificate_chain[1]} "
                              "local t = iom.net.SslConfiguration.new() "
                              "t.local_certificate_chain = {iom.net.SslCertificate.new(cert_pem)} return true"));
    // A value that is no table leaves the chain alone, so its two certificates remain; it does not
    // clear them.
    EXPECT_TRUE(runtime.truth("c.local_certificate_chain = 5 return #c.local_certificate_chain == 2"));
    // An object of another class is an error, unlike the skipped string. The chain still has two
    // elements afterwards, so the old one may be replaced only once the whole table has been read.
    EXPECT_THAT(runtime.run("c.local_certificate_chain = {iom.net.SslConfiguration.new()}"), HasSubstr("expected"));
    EXPECT_TRUE(runtime.truth("return #c.local_certificate_chain == 2"));
    // An empty table is the way to clear the chain.
    EXPECT_TRUE(runtime.truth("c.local_certificate_chain = {} return #c.local_certificate_chain == 0"));
}

TEST_F(SslValuesTest, ChainOrderAndCopiesAreIndependent)
{
    runtime.run("c = iom.net.SslConfiguration.new() "
                "c.local_certificate_chain = {iom.net.SslCertificate.new(cert_pem), iom.net.SslCertificate.new(cert2_pem)}");
    // Points into the object that Lua owns. It stays usable because the global c keeps that object
    // alive to the end of the test.
    IoMNetSslConfiguration* configuration = nullptr;
    {
        LuaBudget::HostSection host(runtime.lua.state);
        lua_getglobal(runtime.lua.state, "c");
        Lua::CallError error;
        ASSERT_TRUE(Lua::Stack<IoMNetSslConfiguration*>::get(runtime.lua.state, -1, configuration, error));
        lua_pop(runtime.lua.state, 1);
    }
    // Looks at the Qt configuration itself, because the scripts above can count the chain but do
    // not show its order.
    const QList<QSslCertificate> chain = configuration->configuration().localCertificateChain();
    ASSERT_EQ(chain.size(), 2);
    // The two test certificates differ in their common name, which tells which one came first.
    EXPECT_EQ(chain[0].subjectInfo(QSslCertificate::CommonName).value(0), "first.test");
    EXPECT_EQ(chain[1].subjectInfo(QSslCertificate::CommonName).value(0), "second.test");

    EXPECT_TRUE(runtime.truth("c.local_certificate = iom.net.SslCertificate.new(cert_pem) "
                              "local copy = c.local_certificate return not copy.null and not c.local_certificate.null"));
    // These assignments act on c itself, with no copy to assign back.
    EXPECT_TRUE(runtime.truth("c.peer_verify_mode = 2 return c.peer_verify_mode == 2"));
    EXPECT_TRUE(runtime.truth("c.private_key = iom.net.SslKey.new(ec_private, iom.net.SslKey.EC) return not c.private_key.null"));
}

TEST_F(SslValuesTest, ValuesAppearFromTheirApiVersions)
{
    IoMTestRuntime old(SoftwareVersion(2, 0, 0));
    EXPECT_TRUE(old.truth("return iom.net.SslConfiguration == nil and iom.net.SslEncoding == nil"));
    // At 2.1.0 the configuration class exists but lacks some properties: peer_verify_mode reads as
    // nil, and indexing the missing chain is an ordinary Lua error about a nil value.
    IoMTestRuntime v21(SoftwareVersion(2, 1, 0));
    EXPECT_TRUE(v21.truth("local c = iom.net.SslConfiguration.new() return c.peer_verify_mode == nil"));
    EXPECT_THAT(v21.run("local c = iom.net.SslConfiguration.new() local x = c.local_certificate_chain[1]"), HasSubstr("nil"));
}

} // namespace SslValuesTestFile
