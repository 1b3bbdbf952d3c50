// The partner proxy's records, object model and message bodies.

#include "partner_integration/korv_json.h"
#include "partner_integration/korv_records.h"
#include "support/temp_dir.h"

#include <QJsonDocument>
#include <QObject>
#include <QProcess>
#include <QSignalSpy>
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// Text that does not parse, or whose top level is no object, gives an empty object. A comparison
// with an expected object that has members then fails instead of crashing.
QJsonObject parsed(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

// One line through the decoder.
KorvProxyMessage decoded(const QByteArray& line)
{
    // The decoder works on the buffer it is handed and needs a finished line, hence the copy and
    // the added line end.
    QByteArray buffer = line + "\r\n";
    return KorvProxyMessage::decode(buffer);
}

// A key and a self-signed certificate made with openssl for this run.
struct TestCredentials
{
    QSslKey key;
    QList<QSslCertificate> certificates;
};

TestCredentials makeCredentials(const QString& name)
{
    TestSupport::TempDir dir;
    QProcess openssl;
    // The key type must agree with the QSsl::Ec used for reading it below, and -nodes leaves the
    // key unencrypted, so that it can be read without a passphrase.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), dir.file(QStringLiteral("key.pem")), QStringLiteral("-out"),
                   dir.file(QStringLiteral("cert.pem")), QStringLiteral("-subj"), QStringLiteral("/CN=") + name,
                   QStringLiteral("-days"), QStringLiteral("2")});
    // The outcome is not checked here. If openssl is absent or fails, the files cannot be read and
    // the key stays null and the list empty, which the assertions in
    // CertificateOrderMattersForEquality report.
    openssl.waitForFinished(30000);
    QFile keyFile(dir.file(QStringLiteral("key.pem")));
    QFile certFile(dir.file(QStringLiteral("cert.pem")));
    TestCredentials credentials;
    if (keyFile.open(QIODevice::ReadOnly))
        credentials.key = QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
    if (certFile.open(QIODevice::ReadOnly))
        credentials.certificates = QSslCertificate::fromData(certFile.readAll(), QSsl::Pem);
    return credentials;
}

KorvAuthentication makeAuthentication()
{
    // Static, so openssl runs once per name in a test process and every later call returns the
    // same credentials.
    static const TestCredentials client = makeCredentials(QStringLiteral("client"));
    static const TestCredentials other = makeCredentials(QStringLiteral("other"));
    static const TestCredentials server = makeCredentials(QStringLiteral("server"));
    // The client side gets two certificates so that their order can be tested. The private key
    // belongs to the first.
    return KorvAuthentication{client.key, client.certificates + other.certificates, server.certificates};
}

} // namespace

TEST(KorvRecords, APairingFailureKeepsItsSerialAndDiffersFromNoPairing)
{
    const KorvPairingResult failed(KorvPairingError{"P-1", QStringLiteral("no")});
    EXPECT_TRUE(failed.isError());
    EXPECT_EQ(failed.processorSerial(), QByteArray("P-1"));
    // A failure converts to pairing info that carries the serial and no credentials. That makes it
    // unequal to a default info, whereas a failure without a serial is equal to it.
    const KorvPairingInfo info = failed.pairingInfo();
    EXPECT_EQ(info.processorSerial, QByteArray("P-1"));
    EXPECT_TRUE(info.authentication.clientPrivateKey.isNull());
    EXPECT_TRUE(info.authentication.clientCertificates.isEmpty());
    EXPECT_FALSE(info == KorvPairingInfo());
    EXPECT_TRUE(KorvPairingResult(KorvPairingError{}).pairingInfo() == KorvPairingInfo());
    // A result that was never filled in counts as a failure, not as a success.
    EXPECT_TRUE(KorvPairingResult().isError());
    EXPECT_TRUE(KorvPairingResult(KorvPairingInfo{"P-1", {}}).errorMessage().isNull());
}

TEST(KorvRecords, CertificateOrderMattersForEquality)
{
    const KorvAuthentication authentication = makeAuthentication();
    ASSERT_EQ(authentication.clientCertificates.size(), 2);
    ASSERT_FALSE(authentication.clientPrivateKey.isNull());
    KorvPairingInfo first{"P", authentication};
    KorvPairingInfo second = first;
    EXPECT_TRUE(first == second);
    // Key, server certificates and serial stay the same; only the two client certificates trade
    // places. The fixture list must hold two different ones, which the size assertion above partly
    // covers.
    std::swap(second.authentication.clientCertificates[0], second.authentication.clientCertificates[1]);
    EXPECT_FALSE(first == second);
}

TEST(KorvRecords, ProcessorsFromTheProxyKeepInvalidFirmwareAndCaseSensitiveSerials)
{
    // Five array elements give four processors. The second A1 is dropped in favour of the first,
    // a1 is a processor of its own, and the bare 3 still takes a place.
    const Korv::ProcessorMap processors = Korv::processorsFromJson(parsed(R"({"a":[
        {"processor_serial":"a1","mac_address":"m2"},
        {"processor_serial":"A1","mac_address":"m1","device_type":7},
        {"processor_serial":"A1","mac_address":"later"},
        {"processor_serial":"B","device_type":"7","ip_address":5},
        3]})").value(QLatin1String("a")).toArray());
    ASSERT_EQ(processors.size(), 4u);
    EXPECT_EQ(processors.begin()->first, QStringLiteral("")); // the number reads as an empty object
    // Keys compare by character code, so A1 comes before B and both before a1.
    EXPECT_EQ(std::next(processors.begin())->first, QStringLiteral("A1"));
    EXPECT_EQ(processors.at(QStringLiteral("A1")).macAddress, QStringLiteral("m1"));
    // The numeric 7 is a known type. The same digit as a string, as B has it, or no type at all
    // gives Unknown, and the processor is kept either way.
    EXPECT_EQ(processors.at(QStringLiteral("A1")).deviceType, Korv::NodeDeviceType::TeskHub);
    EXPECT_EQ(processors.at(QStringLiteral("a1")).deviceType, Korv::NodeDeviceType::Unknown);
    // A missing firmware version becomes five times 255, so it can be told from a version of
    // zeros.
    EXPECT_EQ(processors.at(QStringLiteral("a1")).firmwareVersion, (std::array<std::uint8_t, 5>{255, 255, 255, 255, 255}));
    EXPECT_EQ(processors.at(QStringLiteral("B")).deviceType, Korv::NodeDeviceType::Unknown);
    EXPECT_TRUE(processors.at(QStringLiteral("B")).ipAddress.isEmpty());
}

TEST(KorvRecords, ImportResultsCountOnlyTheirObjects)
{
    // Being built from a message is what makes the result an error, even when that message is
    // null.
    EXPECT_EQ(KorvImportResult(QString()).objectCount(), 0u);
    EXPECT_TRUE(KorvImportResult(QString()).isError());
    const KorvImportResult done(Korv::ObjectPtrVec{std::make_shared<Korv::Area>()});
    EXPECT_EQ(done.objectCount(), 1u);
    EXPECT_TRUE(done.errorMessage().isNull());
}

TEST(KorvRecords, TheUnknownStateCrossesAQueuedSignalUnchanged)
{
    Korv::registerMetaTypes();
    // Looking the types up by name works only after registration, and the names must be spelled
    // with their namespace. A missing registration would give an invalid type here.
    EXPECT_EQ(QMetaType::fromName("Korv::State"), QMetaType::fromType<Korv::State>());
    EXPECT_EQ(QMetaType::fromName("Korv::ProcessorMap"), QMetaType::fromType<Korv::ProcessorMap>());
    EXPECT_EQ(QMetaType::fromName("Korv::ObjectPtrVec"), QMetaType::fromType<Korv::ObjectPtrVec>());
    EXPECT_EQ(QMetaType::fromName("KorvPairingResult"), QMetaType::fromType<KorvPairingResult>());
    QObject sender;
    QObject receiver;
    std::optional<Korv::State> arrived;
    QObject::connect(&sender, &QObject::objectNameChanged, &receiver, [&](const QString&) {
        // Queued: the value goes through the meta type's copy.
        QMetaObject::invokeMethod(
            &receiver, [&arrived, state = QVariant::fromValue(static_cast<Korv::State>(2147483647))] {
                arrived = state.value<Korv::State>();
            },
            Qt::QueuedConnection);
    });
    // Setting the name runs the first lambda at once, which merely queues the second. The value
    // arrives when processEvents delivers that call.
    sender.setObjectName(QStringLiteral("go"));
    QCoreApplication::processEvents();
    // Without this the next line would read an empty optional if the queued call had not run.
    ASSERT_TRUE(arrived.has_value());
    EXPECT_EQ(static_cast<std::int32_t>(*arrived), 2147483647);
}

TEST(KorvObjectModel, HRefsFoldCaseAndKeepKindsApart)
{
    Korv::Area upper;
    upper.reference = QStringLiteral("A12");
    Korv::Area lower;
    lower.reference = QStringLiteral("a12");
    // The reference is lowered on the way into the href, so A12 and a12 are the same area.
    EXPECT_EQ(KorvIntegration::hrefOf(upper).text, QStringLiteral("/area/a12"));
    EXPECT_EQ(KorvIntegration::hrefOf(upper), KorvIntegration::hrefOf(lower));
    Korv::Zone zone;
    zone.reference = QStringLiteral("7");
    upper.reference = QStringLiteral("7");
    EXPECT_EQ(KorvIntegration::hrefOf(zone).text, QStringLiteral("/zone/7"));
    // Both objects have the reference 7. The collection in the path, /zone/7 against /area/7,
    // keeps them apart.
    EXPECT_NE(KorvIntegration::hrefOf(zone), KorvIntegration::hrefOf(upper));
    EXPECT_TRUE(KorvIntegration::hrefOf(Korv::Device()).isNull());
    // Numbers on either side of the known collections, here 8 and 0, give a null href instead of a
    // made-up path.
    EXPECT_TRUE(KorvIntegration::makeHRef(8, QStringLiteral("x")).isNull());
    EXPECT_TRUE(KorvIntegration::makeHRef(0, QStringLiteral("x")).isNull());
    EXPECT_EQ(KorvIntegration::makeHRef(2, QStringLiteral("S")).text, QStringLiteral("/controlstation/s"));
}

TEST(KorvObjectModel, EvenKindsHaveNoNameAndNoCollection)
{
    // Besides the even numbers this takes one value below the range and one above it. All three
    // functions must reject the same numbers: an object that could be made but not named could not
    // be written.
    for (int kind : {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, -1, 19}) {
        EXPECT_FALSE(Korv::objectTypeName(static_cast<Korv::ObjectType>(kind)).has_value()) << kind;
        EXPECT_FALSE(Korv::hrefCollection(static_cast<Korv::ObjectType>(kind)).has_value()) << kind;
        EXPECT_EQ(Korv::makeObject(static_cast<Korv::ObjectType>(kind)), nullptr) << kind;
    }
    EXPECT_EQ(Korv::objectTypeFromName(QStringLiteral("control_station")), Korv::ObjectType::ControlStation);
    // Type names are lower case with underscores and are matched exactly.
    EXPECT_FALSE(Korv::objectTypeFromName(QStringLiteral("Area")).has_value());
}

TEST(KorvBodies, StationDevicesKeepTheFirstPairOfANumber)
{
    const Korv::ObjectPtr object = Korv::objectFromJson(parsed(
        R"({"type":"control_station","ref":"s","assoc_devices":[[2,"a"],[2,"b"],[1],"x",[3,7]],"name":5})"));
    ASSERT_NE(object, nullptr);
    const auto& station = static_cast<const Korv::ControlStation&>(*object);
    // Each element leaves a trace. [2,"a"] wins over [2,"b"], [1] has no reference and gets an
    // empty one, "x" is no pair and lands under 0, and the 7 in [3,7] is no string, so 3 gets an
    // empty reference too.
    EXPECT_EQ(station.devices, (std::map<std::int32_t, QString>{{0, QString()}, {1, QString()}, {2, QStringLiteral("a")},
                                                               {3, QString()}}));
    EXPECT_TRUE(station.name.isEmpty());
    const QJsonArray written = Korv::objectToJson(object).toObject().value(QLatin1String("assoc_devices")).toArray();
    EXPECT_EQ(written.size(), 4);
    // The map writes its pairs by ascending number, 0, 1, 2, 3, so index 2 holds station number 2.
    EXPECT_EQ(written.at(2).toArray(), (QJsonArray{2, QStringLiteral("a")}));
}

TEST(KorvBodies, ButtonReferencesAreWrittenBackSortedAndOnce)
{
    const Korv::ObjectPtr object =
        Korv::objectFromJson(parsed(R"({"type":"button_group","ref":"g","parent":"d","button_hrefs":["b","a","b"]})"));
    ASSERT_NE(object, nullptr);
    const QJsonObject written = Korv::objectToJson(object).toObject();
    // Objects compare by content, so the order of keys is free, but arrays compare by position.
    // That is what proves the references come out sorted, with the second b gone.
    EXPECT_EQ(written, parsed(R"({"ref":"g","type":"button_group","parent":"d","button_hrefs":["a","b"]})"));
}

TEST(KorvBodies, ObjectsWithoutAKnownTypeAreLeftOut)
{
    // Four elements fail in four ways: no object, no type, an unknown type and a known type in the
    // wrong case. None of them spoils the message, which still decodes with its id and an empty
    // list.
    const KorvProxyMessage message =
        decoded(R"({"id":9,"korv_objects":[5,{"ref":"x"},{"type":"lamp","ref":"y"},{"type":"AREA","ref":"z"}]})");
    ASSERT_EQ(message.id, 9);
    EXPECT_TRUE(message.body.value<Korv::ObjectPtrVec>().empty());
    EXPECT_EQ(Korv::objectToJson(nullptr), QJsonValue(QJsonValue::Null));
}

TEST(KorvBodies, EveryKindRoundTrips)
{
    // A record has to list every key that the writer puts out for its kind, since one key more or
    // less makes the comparison fail. A new field of a kind therefore belongs here as well.
    const QList<QByteArray> records{
        R"({"ref":"A","type":"area","name":"Hall","parent_area_ref":"R","is_leaf":true})",
        R"({"ref":"Z","type":"zone","name":"Z1","assoc_area_ref":"A"})",
        R"({"ref":"S","type":"control_station","name":"S1","assoc_area_ref":"A","assoc_devices":[[1,"D"]]})",
        R"({"ref":"D","type":"device","name":"D1","assoc_area_ref":"A"})",
        R"({"ref":"B","type":"button","number":3,"name":"On","parent":"G"})",
        R"({"ref":"G","type":"button_group","parent":"D","button_hrefs":["B"]})",
        R"({"ref":"C","type":"area_scene","name":"Evening","parent_area_ref":"A"})",
    };
    for (const QByteArray& record : records) {
        const Korv::ObjectPtr object = Korv::objectFromJson(parsed(record));
        ASSERT_NE(object, nullptr) << record.constData();
        // Compared as parsed objects, because the writer's key order need not be that of the text.
        EXPECT_EQ(Korv::objectToJson(object).toObject(), parsed(record)) << record.constData();
    }
}

TEST(KorvBodies, ProgressNeedsBothValueAndTotal)
{
    struct Case
    {
        const char* json;
        int value;
        int total;
        std::optional<Korv::ObjectType> type;
    };
    // Value and total count only as a pair of integers: 4 without a total gives 0 and 0, and so
    // does "4" with 9.5. The type is independent of them; a name in the wrong case or a number
    // leaves it unset while 4 and 9 are kept.
    const Case cases[] = {
        {R"({"value":4})", 0, 0, std::nullopt},
        {R"({"value":4,"total":9,"type":"zone"})", 4, 9, Korv::ObjectType::Zone},
        {R"({"value":4,"total":9,"type":"Zone"})", 4, 9, std::nullopt},
        {R"({"value":4,"total":9,"type":3})", 4, 9, std::nullopt},
        {R"({"value":"4","total":9.5})", 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        const KorvImportProgress progress = Korv::importProgressFromJson(parsed(c.json));
        EXPECT_EQ(progress.value, c.value) << c.json;
        EXPECT_EQ(progress.total, c.total) << c.json;
        EXPECT_EQ(progress.type, c.type) << c.json;
    }
    KorvImportProgress progress{1, 2, Korv::ObjectType::Button};
    EXPECT_EQ(Korv::importProgressToJson(progress), parsed(R"({"value":1,"total":2,"type":"button"})"));
    // Kind 2 has no name, so the type key is left out rather than written as null or as a number.
    progress.type = static_cast<Korv::ObjectType>(2);
    EXPECT_EQ(Korv::importProgressToJson(progress), parsed(R"({"value":1,"total":2})"));
}

TEST(KorvBodies, APairingResultWithAuthenticationIsASuccess)
{
    // The presence of the authentication key decides. It makes the result a success even when the
    // key holds an empty object and an error message stands beside it.
    const KorvPairingResult both = Korv::pairingResultFromJson(
        parsed(R"({"processor_serial":"P","error_message":"bad","authentication":{}})"));
    EXPECT_FALSE(both.isError());
    EXPECT_EQ(both.processorSerial(), QByteArray("P"));
    EXPECT_TRUE(Korv::pairingResultFromJson(parsed(R"({"authentication":{}})")).processorSerial().isEmpty());
    EXPECT_FALSE(Korv::pairingResultFromJson(parsed(R"({"authentication":{}})")).isError());
    // An error message of the wrong type still marks a failure and keeps the serial; only its text
    // is lost.
    const KorvPairingResult error =
        Korv::pairingResultFromJson(parsed(R"({"processor_serial":"P","error_message":7})"));
    EXPECT_TRUE(error.isError());
    EXPECT_EQ(error.processorSerial(), QByteArray("P"));
    EXPECT_TRUE(error.errorMessage().isNull());
    // With neither key the result is no usable answer, and even the serial that was sent is not
    // taken over.
    EXPECT_TRUE(Korv::pairingResultFromJson(parsed(R"({"processor_serial":"P"})")).processorSerial().isEmpty());
}

TEST(KorvBodies, StatesMatchCaseSensitively)
{
    EXPECT_EQ(Korv::stateFromJson(QStringLiteral("ready")), Korv::State::Ready);
    EXPECT_EQ(Korv::stateFromJson(QStringLiteral("Ready")), Korv::State::Unknown);
    EXPECT_EQ(Korv::stateFromJson(QStringLiteral("perform_otp_validation")), Korv::State::OtpValidation);
    QByteArray line;
    // 16 has no name and is written as null, yet the message itself is still sent.
    KorvProxyMessage::encode({KorvProxyMessage::State, QVariant::fromValue(static_cast<Korv::State>(16))}, line);
    EXPECT_EQ(parsed(line.chopped(2)), parsed(R"({"id":10,"state":null})"));
    // The same buffer is used again: encode replaces its content rather than adding to it. Cutting
    // two bytes removes the CR and LF.
    KorvProxyMessage::encode({KorvProxyMessage::State, QVariant::fromValue(Korv::State::Uninitialised)}, line);
    EXPECT_EQ(parsed(line.chopped(2)), parsed(R"({"id":10,"state":"uninitialised"})"));
}

TEST(KorvBodies, ThePairRequestCarriesThePasswordOnlyWhenThereIsOne)
{
    QByteArray line;
    using Pairing = KorvProxyMessage::ProcessorPairingInfo;
    // A null otp leaves the key out of the request altogether.
    KorvProxyMessage::encode({KorvProxyMessage::PairProcessor, QVariant::fromValue(Pairing{"S1", QString()})}, line);
    EXPECT_EQ(parsed(line.chopped(2)), parsed(R"({"id":4,"serial":"S1"})"));
    KorvProxyMessage::encode({KorvProxyMessage::PairProcessor, QVariant::fromValue(Pairing{"S1", QLatin1String("")})},
                             line);
    EXPECT_EQ(parsed(line.chopped(2)), parsed(R"({"id":4,"serial":"S1","otp":""})"));
    KorvProxyMessage::encode({KorvProxyMessage::RequestOne, {}}, line);
    // Compared byte for byte, which also fixes the compact form and the line end that the parsed
    // comparisons above ignore.
    EXPECT_EQ(line, QByteArray("{\"id\":1}\r\n"));
    // A password that is no string reads as null, the same as none, and does not cause the request
    // to be dropped.
    const KorvProxyMessage back = decoded(R"({"id":4,"serial":"S1","otp":5})");
    ASSERT_EQ(back.id, 4);
    EXPECT_TRUE(back.body.value<Pairing>().otp.isNull());
}

TEST(KorvBodies, TheStoredAuthenticationReadsBackEqual)
{
    const KorvAuthentication authentication = makeAuthentication();
    QByteArray bytes;
    ASSERT_TRUE(Korv::writeAuthentication(authentication, bytes));
    KorvAuthentication back;
    EXPECT_TRUE(Korv::readAuthentication(bytes, back));
    EXPECT_TRUE(back == authentication);
    // Starts out filled, so that the two failures below can be told apart: text that does not
    // parse leaves the target as it was, while a valid but empty object also returns false and
    // resets it.
    KorvAuthentication untouched = authentication;
    EXPECT_FALSE(Korv::readAuthentication("{", untouched));
    EXPECT_TRUE(untouched == authentication);
    EXPECT_FALSE(Korv::readAuthentication("{}", untouched));
    EXPECT_TRUE(untouched == KorvAuthentication());
}

TEST(KorvBodies, MalformedEnvelopesAreDropped)
{
    struct Case
    {
        QByteArray line;
        int id;
    };
    // An id of -1 means that the line was dropped, either for its id or for a body that is missing
    // or of the wrong type. A surplus key does no harm. A fractional id reads as 0, so 2.5 passes
    // as message 0 if an enable value comes with it. The UTF-8 case splits its literal because the
    // escape \xfe would otherwise take in the a and d that follow.
    const Case cases[] = {
        {R"({"id":7})", -1},
        {R"({"id":7,"processors":{}})", -1},
        {R"({"id":"7"})", -1},
        {R"({"id":1,"extra":5})", 1},
        {R"({"id":14})", 14},
        {R"({"id":13,"import_result":"no"})", -1},
        {R"({"id":10,"state":15})", -1},
        {R"([1,2])", -1},
        {R"()", -1},
        {R"({"id":2.5})", -1},
        {R"({"id":2.5,"enable":true})", 0},
        // What a broken or hostile peer sends: bytes that are no UTF-8, NUL
        // bytes in and outside a string, ids beyond 32 bits.
        {QByteArray("{\"id\":10,\"state\":\"re\xff\xfe"
                    "ady\"}"),
         -1},
        {QByteArray("{\"id\":10,\"state\":\"re\0ady\"}", 25), -1},
        {QByteArray("{\"id\":10\0,\"state\":\"ready\"}", 26), -1},
        {R"({"id":1e300})", -1},
        {R"({"id":2147483648})", -1},
        {R"({"id":-2147483649})", -1},
    };
    // The failing line is printed as hex, since some of them hold NUL bytes or are not valid text.
    for (const Case& c : cases)
        EXPECT_EQ(decoded(c.line).id, c.id) << c.line.toHex().constData();
    QByteArray partial("{\"id\":1}");
    // An unfinished line gives the same -1 as a bad one, but it must stay in the buffer untouched,
    // so that the rest can be appended when it arrives.
    EXPECT_EQ(KorvProxyMessage::decode(partial).id, -1);
    EXPECT_EQ(partial, QByteArray("{\"id\":1}"));
    // Nesting far beyond the parser's limit is a parse error, not a crash.
    QByteArray deep = QByteArray(200000, '[') + QByteArray(200000, ']');
    EXPECT_EQ(decoded(deep).id, -1);
}
