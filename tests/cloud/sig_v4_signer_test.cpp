// Signature Version 4: the checker the fakes use, proved on the published
// test-suite vectors, then the program's signer: time stamps, scope, signed
// headers, canonical query and the Authorization value.

#include "s3_test_support.h"

#include <QCryptographicHash>
#include <QNetworkRequest>
#include <QTimeZone>
#include <QUrl>

namespace SigV4SignerTestFile {

// SHA-256 of zero bytes, in lower-case hex.
const QByteArray EmptyHash = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// The text has no zone, so it is first read as local time. setTimeZone() then keeps the clock
// reading and only declares it UTC; a conversion with toUTC() would shift it by the offset of the
// machine that runs the tests.
QDateTime at(const char* text)
{
    QDateTime t = QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
    t.setTimeZone(QTimeZone::utc());
    return t;
}

// What one signing left behind, copied out because the signer lives only inside signRequest().
struct Signed
{
    QNetworkRequest request;
    QByteArray stringToSign;
    QByteArray canonical;
    QByteArray timeStamp;
};

// Signs one request at a fixed time. The caller's headers are set before the signer runs, or they
// could not be part of the signature. The signer gets a pointer to out.request and writes its own
// headers there, and LocalSigV4Signer completes within sign(), so the results can be read directly
// afterwards without an event loop.
Signed signRequest(const QUrl& url, HttpMethod method, const QDateTime& now, qint64 offset,
                   const QList<QPair<QByteArray, QByteArray>>& headers = {})
{
    Signed out{QNetworkRequest(url), {}, {}, {}};
    for (const auto& [name, value] : headers)
        out.request.setRawHeader(name, value);
    LocalSigV4Signer signer(method, &out.request, QStringLiteral("eu-west-2"), QStringLiteral("s3"), offset,
                            [now] { return now; });
    signer.sign();
    out.stringToSign = signer.lastStringToSign;
    out.canonical = signer.canonicalRequest();
    out.timeStamp = signer.timeStamp();
    return out;
}

// Proves the checker in two ways for each vector: canonicalRequest() and sign() are called one by
// one against the known hash and signature, then verify() has to accept a whole Authorization
// header made of the same pieces.
TEST(SigV4Check, MatchesThePublishedVectors)
{
    struct Vector
    {
        const char* name;
        QByteArray rawQuery;
        QMap<QByteArray, QByteArray> headers;
        QByteArray signedHeaders;
        QByteArray scope;
        QByteArray canonicalHash;
        QByteArray signature;
    };
    const Vector vectors[] = {
        {"get-vanilla",
         {},
         {{"host", "example.amazonaws.com"}, {"x-amz-date", "20150830T123600Z"}},
         "host;x-amz-date",
         "20150830/us-east-1/service/aws4_request",
         "bb579772317eb040ac9ed261061d46c1f17a8133879d6129b6e1c25292927e63",
         "5fa00fa31553b73ebf1942676e86291e8372ff2a2260956d9b8aae1d763fbf31"},
        {"get-vanilla-query-order-key-case",
         "Param2=value2&Param1=value1",
         {{"host", "example.amazonaws.com"}, {"x-amz-date", "20150830T123600Z"}},
         "host;x-amz-date",
         "20150830/us-east-1/service/aws4_request",
         {},
         "b97d918cfa904a5beff61c982a1b6f458b799221646efd99d3219ec94cdf2500"},
        {"iam-list-users",
         "Action=ListUsers&Version=2010-05-08",
         {{"content-type", "application/x-www-form-urlencoded; charset=utf-8"},
          {"host", "iam.amazonaws.com"},
          {"x-amz-date", "20150830T123600Z"}},
         "content-type;host;x-amz-date",
         "20150830/us-east-1/iam/aws4_request",
         "f536975d06c0309214f805bb90ccff089219ecd68b2577efef23edd43b7e1a59",
         "5d672d79c15b13162d9279b0855cfba6789a8edb4c82c400e06b5924a6f2b5d7"},
    };
    for (const Vector& v : vectors) {
        const QByteArray canonical = SigV4Check::canonicalRequest("GET", "/", v.rawQuery, v.headers, v.signedHeaders,
                                                                  EmptyHash);
        const QByteArray hash = QCryptographicHash::hash(canonical, QCryptographicHash::Sha256).toHex();
        // The second vector carries no canonical hash, so there only the signature is compared. It
        // depends on the hash and would still show a wrong canonical request.
        if (!v.canonicalHash.isEmpty()) {
            EXPECT_EQ(hash, v.canonicalHash) << v.name;
        }
        const QByteArray stringToSign = "AWS4-HMAC-SHA256\n20150830T123600Z\n" + v.scope + '\n' + hash;
        EXPECT_EQ(SigV4Check::sign(SigV4Check::SecretKey, stringToSign), v.signature) << v.name;

        QMap<QByteArray, QByteArray> headers = v.headers;
        // This header is not named in signedHeaders, so adding it leaves the canonical header
        // lines alone; verify() reads it only as the payload hash.
        headers.insert("x-amz-content-sha256", EmptyHash);
        headers.insert("authorization", "AWS4-HMAC-SHA256 Credential=AKIDEXAMPLE/" + v.scope +
                                            ",SignedHeaders=" + v.signedHeaders + ",Signature=" + v.signature);
        // The vectors hash the empty payload; the header carries that hash.
        QString why;
        EXPECT_TRUE(SigV4Check::verify("GET", "/", v.rawQuery, headers, SigV4Check::SecretKey, &why))
            << v.name << why.toStdString();
        // One second later is still the same day, so the scope check passes and it is the
        // signature comparison that has to refuse the request.
        headers.insert("x-amz-date", "20150830T123601Z");
        EXPECT_FALSE(SigV4Check::verify("GET", "/", v.rawQuery, headers, SigV4Check::SecretKey)) << v.name;
    }
}

TEST(SigV4Signer, TheClockOffsetMovesTheTimeStampAndMidnightMovesTheScopeWithIt)
{
    const QUrl url(QStringLiteral("https://b.s3-eu-west-2.amazonaws.com/k"));
    struct Case
    {
        const char* now;
        qint64 offset;
        QByteArray timeStamp;
    };
    // The offset is in seconds and is added to the clock: 10:00:00 - 45 gives 09:59:15. In the
    // third case 23:59:50 + 30 passes midnight and New Year, so the scope must read 20270101 as
    // well. The last case checks that a year below 1000 keeps its leading zero.
    const Case cases[] = {{"2026-12-16T10:00:00", 30, "20261216T100030Z"},
                          {"2026-12-16T10:00:00", -45, "20261216T095915Z"},
                          {"2026-12-31T23:59:50", 30, "20270101T000020Z"},
                          {"0999-01-02T03:04:05", 0, "09990102T030405Z"}};
    for (const Case& c : cases) {
        const Signed s = signRequest(url, HttpMethod::PUT, at(c.now), c.offset);
        EXPECT_EQ(s.timeStamp, c.timeStamp) << c.now;
        const QList<QByteArray> lines = s.stringToSign.split('\n');
        // The string to sign has four lines: algorithm, time stamp, scope and the hash of the
        // canonical request. This is an ASSERT because the lines are indexed below.
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lines[0], "AWS4-HMAC-SHA256");
        EXPECT_EQ(lines[1], c.timeStamp);
        EXPECT_EQ(lines[2], c.timeStamp.left(8) + "/eu-west-2/s3/aws4_request");
        EXPECT_EQ(s.request.rawHeader("x-amz-date"), c.timeStamp);
    }
}

// Compares the signer's canonical request byte for byte with texts written out by hand.
TEST(SigV4Signer, CanonicalRequestTable)
{
    const QDateTime now = at("2026-12-16T10:00:00");
    struct Case
    {
        const char* name;
        QByteArray url;
        HttpMethod method;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray canonical;
    };
    // In the first case port 8443 is absent from the host line, and the header value keeps its
    // inner and trailing spaces while its name is lowered. In the second, a=%2F moves to the
    // front, "uploads" gains an "=", and z=1 comes before z=2. The third leaves Range unsigned.
    // The fourth shows that a method outside the enum is still signed, under the word UNHANDLED.
    const Case cases[] = {
        {"caller x-amz header in mixed case, sorted after host",
         "https://b.s3-eu-west-2.amazonaws.com:8443/a/b",
         HttpMethod::PUT,
         {{"X-Amz-Meta-A", "Value  with  spaces "}},
         "PUT\n/a/b\n\nhost:b.s3-eu-west-2.amazonaws.com\nx-amz-content-sha256:UNSIGNED-PAYLOAD\n"
         "x-amz-date:20261216T100000Z\nx-amz-meta-a:Value  with  spaces \n\n"
         "host;x-amz-content-sha256;x-amz-date;x-amz-meta-a\nUNSIGNED-PAYLOAD"},
        {"query without value, repeated names by value, path with a space",
         "https://h/a%20b/c?uploads&z=2&z=1&a=%2F",
         HttpMethod::POST,
         {},
         "POST\n/a%20b/c\na=%2F&uploads=&z=1&z=2\nhost:h\nx-amz-content-sha256:UNSIGNED-PAYLOAD\n"
         "x-amz-date:20261216T100000Z\n\nhost;x-amz-content-sha256;x-amz-date\nUNSIGNED-PAYLOAD"},
        {"content type is signed, other headers are not",
         "https://h/k",
         HttpMethod::POST,
         {{"Content-Type", "text/xml"}, {"Range", "bytes=0-9"}},
         "POST\n/k\n\ncontent-type:text/xml\nhost:h\nx-amz-content-sha256:UNSIGNED-PAYLOAD\n"
         "x-amz-date:20261216T100000Z\n\ncontent-type;host;x-amz-content-sha256;x-amz-date\nUNSIGNED-PAYLOAD"},
        {"unknown method code",
         "https://h/",
         static_cast<HttpMethod>(42),
         {},
         "UNHANDLED\n/\n\nhost:h\nx-amz-content-sha256:UNSIGNED-PAYLOAD\nx-amz-date:20261216T100000Z\n\n"
         "host;x-amz-content-sha256;x-amz-date\nUNSIGNED-PAYLOAD"},
    };
    for (const Case& c : cases) {
        // fromEncoded() takes the bytes as an already escaped URL, so %20 and %2F reach the signer
        // as escapes.
        const Signed s = signRequest(QUrl::fromEncoded(c.url), c.method, now, 0, c.headers);
        EXPECT_EQ(s.canonical, c.canonical) << c.name;
        // The fourth line is checked against the hash of the expected text, which ties the string
        // to sign to the same canonical request. value(3) gives an empty array if the line is
        // missing.
        EXPECT_EQ(s.stringToSign.split('\n').value(3),
                  QCryptographicHash::hash(c.canonical, QCryptographicHash::Sha256).toHex())
            << c.name;
    }
}

TEST(SigV4Signer, TheAuthorizationHasOneSpaceAndNamesScopeHeadersAndSignature)
{
    const Signed s = signRequest(QUrl(QStringLiteral("https://b.s3-eu-west-2.amazonaws.com:444/k")), HttpMethod::GET,
                                 at("2026-12-16T10:00:00"), 0);
    const QByteArray authorization = s.request.rawHeader("Authorization");
    // The single space is the one after the algorithm name. The fields are joined by bare commas,
    // which is also the form SigV4Check::verify() insists on.
    EXPECT_EQ(authorization.count(' '), 1);
    EXPECT_TRUE(authorization.startsWith("AWS4-HMAC-SHA256 Credential=AKIDEXAMPLE/20261216/eu-west-2/s3/aws4_request,"
                                         "SignedHeaders=host;x-amz-content-sha256;x-amz-date,Signature="));
    EXPECT_EQ(s.request.rawHeader("x-amz-content-sha256"), "UNSIGNED-PAYLOAD");
    // Port 444 of the URL must not appear in the header, just as it is left out of the signed host
    // line.
    EXPECT_EQ(s.request.rawHeader("host"), "b.s3-eu-west-2.amazonaws.com");
}

} // namespace SigV4SignerTestFile
