#include "model/core/ethernet_output_scene_message.h"
#include "model/core/ethernet_output_integration_settings.h"
#include "model/core/mqtt_integration_settings.h"
#include "model/core/scrambled_secret.h"
#include "model/core/web_interface_properties.h"
#include "model/legacy_streamed_data.h"

#include "stream_bytes.h"
#include "truncated_streams.h"

#include <QDataStream>

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace IntegrationSettingsTestFile {

// The form the controllers read: the secrets readable in their fields.
constexpr Archive::SecretForm ControllerForm = Archive::SecretForm::Readable;

Bytes byteArray(const QByteArray& bytes)
{
    return Bytes().u32(static_cast<std::uint32_t>(bytes.size())).raw(bytes);
}

std::vector<std::int32_t> scenesOf(const EthernetOutputIntegrationSettings& settings)
{
    std::vector<std::int32_t> scenes;
    for (const EthernetOutputSceneMessage& entry : settings.getSceneMessages())
        scenes.push_back(entry.sceneId);
    return scenes;
}

// Loads as the project loader does, with its legacy-data record in the stream.
void loadWithLegacy(Archive::ObjectBase& object, const QByteArray& bytes, quint16 version,
                    const std::shared_ptr<LegacyStreamedData>& legacy)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    Archive::BinaryInStream in;
    in.setDevice(&buffer);
    in.version = version;
    if (legacy)
        LegacyStreamedData::attachTo(in, legacy);
    object.load(in);
    if (buffer.bytesAvailable() != 0)
        throw std::runtime_error("bytes left unread");
}


TEST(EthernetOutputIntegrationSettings, SceneMessages)
{
    EthernetOutputIntegrationSettings settings;
    EXPECT_FALSE(settings.isEnabled());
    EXPECT_EQ(settings.getDeviceAddress(), 0u);
    EXPECT_EQ(settings.getDevicePort(), 1024);
    EXPECT_EQ(settings.getTransportProtocol(), EthernetOutputIntegrationSettings::Udp);
    EXPECT_TRUE(settings.getSceneMessages().empty());
    EXPECT_EQ(EthernetOutputIntegrationSettings::transportProtocolName(0), "UDP");
    EXPECT_EQ(EthernetOutputIntegrationSettings::transportProtocolName(1), "TCP");

    settings.setSceneMessage(5, "five");
    settings.setSceneMessage(2, "two");
    settings.setSceneMessage(9, "nine");
    settings.setSceneMessage(2, QByteArray());
    EXPECT_EQ(scenesOf(settings), (std::vector<std::int32_t>{5, 9}));
    settings.setSceneMessage(5, "FIVE");
    EXPECT_EQ(scenesOf(settings), (std::vector<std::int32_t>{5, 9}));
    EXPECT_EQ(settings.getSceneMessage(5), "FIVE");
    EXPECT_TRUE(settings.getSceneMessage(2).isEmpty());
    settings.setSceneMessage(3, QByteArray()); // nothing to remove, nothing added
    EXPECT_EQ(scenesOf(settings), (std::vector<std::int32_t>{5, 9}));

    settings.setSceneMessage(2, "again");
    settings.setSceneMessage(40, "far");
    Pellin::Bitvector removed = Pellin::makeBitvector(10);
    removed.set(2);
    removed.set(9);
    settings.removeSceneMessages(removed);
    EXPECT_EQ(scenesOf(settings), (std::vector<std::int32_t>{5, 40}));
}

TEST(EthernetOutputIntegrationSettings, StreamForm)
{
    // Stored entries stay as read: a duplicate, an empty message, an unknown protocol.
    const QByteArray stored = Bytes()
                                  .u8(1)
                                  .u32(0xC0A80001)
                                  .u16(5000)
                                  .u8(7)
                                  .tag(6)
                                  .u32(3)
                                  .tag(771)
                                  .u32(5)
                                  .raw(byteArray("ab").data)
                                  .tag(771)
                                  .u32(5)
                                  .raw(byteArray("cd").data)
                                  .tag(771)
                                  .u32(0xFFFFFFFF)
                                  .raw(byteArray("").data)
                                  .data;
    EthernetOutputIntegrationSettings settings;
    settings.setSceneMessage(1, "dropped on load");
    TestBytes::loadFrom(settings, stored, 791);
    EXPECT_TRUE(settings.isEnabled());
    EXPECT_EQ(settings.getDeviceAddress(), 0xC0A80001u);
    EXPECT_EQ(settings.getDevicePort(), 5000);
    EXPECT_EQ(settings.getTransportProtocol(), 7);
    EXPECT_EQ(scenesOf(settings), (std::vector<std::int32_t>{5, 5, -1}));
    EXPECT_EQ(settings.getSceneMessage(5), "ab");
    EXPECT_EQ(TestBytes::saveToBytes(settings).toHex(), stored.toHex());

    EthernetOutputIntegrationSettings text;
    TestBytes::textRoundTrip(settings, text);
    EXPECT_EQ(text.getSceneMessages(), settings.getSceneMessages());
    EXPECT_EQ(text.getTransportProtocol(), 7);

    auto clone = settings.clone();
    auto* copy = dynamic_cast<EthernetOutputIntegrationSettings*>(clone.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getSceneMessages(), settings.getSceneMessages());
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);

    // A count the stream cannot hold fails before anything is reserved.
    EthernetOutputIntegrationSettings crafted;
    EXPECT_THROW(TestBytes::loadFrom(crafted, Bytes().u8(0).u32(0).u16(1).u8(0).tag(6).u32(0x7FFFFFFF).data, 791),
                 std::exception);
}

TEST(MqttIntegrationSettings, DefaultsAndVersions)
{
    // Off, no broker, port 1883, no TLS, and (new settings) certificates
    // validated once TLS is on; no user, password or topic root.
    const MqttIntegrationSettings fresh;
    const Bytes freshBytes = Bytes().u8(0).nullStr().u16(1883).u8(0).u8(1).nullStr().nullStr().nullStr();
    EXPECT_EQ(TestBytes::saveToBytes(fresh, ControllerForm).toHex(), freshBytes.data.toHex());
    EXPECT_FALSE(fresh.hasPassword());

    struct Case
    {
        quint16 version;
        QByteArray bytes;
        bool validate;
    };
    const Bytes head = Bytes().u8(1).str("broker.example").u16(8883).u8(1);
    const Bytes tail = Bytes().str("user").str("secret").str("site");
    const Case cases[] = {
        // Before 787 there is no flag: such settings were never validated and stay so.
        {786, Bytes(head).raw(tail.data).data, false},
        {787, Bytes(head).u8(1).raw(tail.data).data, true},
        {787, Bytes(head).u8(0).raw(tail.data).data, false},
    };
    for (const Case& c : cases) {
        MqttIntegrationSettings settings;
        TestBytes::loadFrom(settings, c.bytes, c.version);
        EXPECT_EQ(settings.getValidateCertificates(), c.validate) << c.version;
        EXPECT_TRUE(settings.isEnabled());
        EXPECT_EQ(settings.getBrokerAddress(), "broker.example");
        EXPECT_EQ(settings.getBrokerPort(), 8883);
        EXPECT_TRUE(settings.getUseTls());
        EXPECT_EQ(settings.getUsername(), "user");
        EXPECT_EQ(settings.getPassword(), "secret");
        EXPECT_EQ(settings.getTopicRoot(), "site");
        // Saving always writes the flag.
        EXPECT_EQ(TestBytes::saveToBytes(settings, ControllerForm).toHex(),
                  Bytes(head).u8(c.validate ? 1 : 0).raw(tail.data).data.toHex());
        MqttIntegrationSettings text;
        TestBytes::textRoundTrip(settings, text);
        EXPECT_EQ(TestBytes::saveToBytes(text), TestBytes::saveToBytes(settings));
        EXPECT_EQ(text.getPassword(), "secret");
    }

    struct Topic
    {
        QString text;
        bool valid;
    };
    const Topic topics[] = {{"site/a", false}, {"a+b", false},      {"a#", false},          {"with space", false},
                            {"tab\t", false},  {QString(QChar(0xE9)), false}, {"kivorra-1", true}, {QString(QChar(0x100)), true},
                            {"", true}};
    for (const Topic& t : topics)
        EXPECT_EQ(MqttIntegrationSettings::isValidTopicRoot(t.text), t.valid) << t.text.toStdString();
}

// The string a stream holds at `at`.
QString passwordField(const QByteArray& bytes, qsizetype at)
{
    QDataStream in(bytes.mid(at));
    in.setVersion(QDataStream::Qt_5_4);
    QString text;
    in >> text;
    return text;
}

TEST(MqttIntegrationSettings, APasswordFieldWithoutTheScrambledFormIsReadAsTyped)
{
    const QString marker(QChar(0x0001));
    ScrambledSecret known;
    known.setText(QStringLiteral("hunter2"));
    const QString scrambled = QString::fromLatin1(known.storedForm());
    struct Case
    {
        QString field;
        QString password;
    };
    const Case cases[] = {
        {QString(), QString()},
        {QStringLiteral("hunter2"), QStringLiteral("hunter2")},
        {QStringLiteral("caf\u00E9 \u4E2D"), QStringLiteral("caf\u00E9 \u4E2D")},
        {scrambled, QStringLiteral("hunter2")},
        // The marker but not the form: kept as it stands.
        {marker + QStringLiteral("0123abcd"), marker + QStringLiteral("0123abcd")},
        {marker + QStringLiteral("0123abcd0"), marker + QStringLiteral("0123abcd0")},
        {marker + QStringLiteral("0123abcg00"), marker + QStringLiteral("0123abcg00")},
        {marker + QStringLiteral("0123abcd\u00E900"), marker + QStringLiteral("0123abcd\u00E900")},
        {scrambled.mid(1), scrambled.mid(1)},
    };
    const Bytes head = Bytes().u8(1).str("b").u16(1883).u8(0).u8(0).str("user");
    for (const Case& c : cases) {
        MqttIntegrationSettings settings;
        TestBytes::loadFrom(settings, Bytes(head).str(c.field).str("t").data, Archive::CurrentArchiveVersion);
        EXPECT_EQ(settings.getPassword(), c.password) << c.field.toStdString();
        EXPECT_EQ(settings.hasPassword(), !c.password.isEmpty());
        EXPECT_EQ(settings.getTopicRoot(), "t");
        // Whatever was read is written scrambled, and reads back the same.
        const QByteArray saved = TestBytes::saveToBytes(settings);
        if (!c.password.isEmpty())
            EXPECT_TRUE(passwordField(saved, head.data.size()).startsWith(marker));
        MqttIntegrationSettings again;
        TestBytes::loadFrom(again, saved, Archive::CurrentArchiveVersion);
        EXPECT_EQ(again.getPassword(), c.password);
    }
}

TEST(MqttIntegrationSettings, ThePasswordIsStoredScrambledAndReadableOnlyInTheControllersForm)
{
    const QString password = QStringLiteral("Tr0ub4dor-\u00E9-mqtt");
    MqttIntegrationSettings settings;
    settings.setBrokerAddress(QStringLiteral("127.0.0.1"));
    settings.setUsername(QStringLiteral("integrator"));
    settings.setPassword(password);
    settings.setTopicRoot(QStringLiteral("lobby"));
    const QByteArray stored = TestBytes::saveToBytes(settings);
    EXPECT_FALSE(stored.contains(Bytes().str(password).data.mid(4))) << "not as the string the stream writes";
    EXPECT_FALSE(stored.contains(password.toUtf8()));
    EXPECT_FALSE(stored.contains(password.toLatin1()));
    // The password's own string after the user name: the marker U+0001, the
    // register as 8 hex digits, the scrambled UTF-8 bytes in hex; the rest
    // of the layout as a reader of the readable form parses it.
    const Bytes head = Bytes().u8(0).str("127.0.0.1").u16(1883).u8(0).u8(1).str("integrator");
    ASSERT_TRUE(stored.startsWith(head.data));
    const QByteArray clear = password.toUtf8();
    const QString field = passwordField(stored, head.data.size());
    ASSERT_EQ(field.size(), 1 + 8 + 2 * clear.size());
    EXPECT_EQ(field.at(0), QChar(0x0001));
    EXPECT_EQ(field.mid(1), field.mid(1).toLower());
    bool ok = false;
    const std::uint32_t reg = field.mid(1, 8).toUInt(&ok, 16);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ScrambledSecret::unscramble(QByteArray::fromHex(field.mid(9).toLatin1()), reg), clear);
    EXPECT_EQ(stored, Bytes(head).str(field).str("lobby").data);

    MqttIntegrationSettings reopened;
    TestBytes::loadFrom(reopened, stored, Archive::CurrentArchiveVersion);
    EXPECT_EQ(reopened.getPassword(), password);
    EXPECT_TRUE(reopened.hasPassword());
    EXPECT_EQ(reopened.getTopicRoot(), "lobby");
    EXPECT_EQ(TestBytes::saveToBytes(reopened), stored) << "the register travels with the bytes";
    TestBytes::expectEveryTruncationFails<MqttIntegrationSettings>(stored, Archive::CurrentArchiveVersion);

    // The controller's form carries the password as it reads it today, and
    // an older file's readable password is scrambled by the next save.
    const QByteArray controllerForm = TestBytes::saveToBytes(settings, ControllerForm);
    EXPECT_EQ(controllerForm, Bytes(head).str(password).str("lobby").data);
    MqttIntegrationSettings old;
    TestBytes::loadFrom(old, controllerForm, Archive::CurrentArchiveVersion);
    EXPECT_EQ(old.getPassword(), password);
    EXPECT_FALSE(TestBytes::saveToBytes(old).contains(Bytes().str(password).data.mid(4)));

    // A cleared password stores nothing; no two settings scramble alike.
    MqttIntegrationSettings cleared = settings;
    cleared.setPassword(QString());
    EXPECT_FALSE(cleared.hasPassword());
    EXPECT_EQ(TestBytes::saveToBytes(cleared, ControllerForm), Bytes(head).nullStr().str("lobby").data);
    EXPECT_EQ(TestBytes::saveToBytes(cleared), Bytes(head).nullStr().str("lobby").data);
    MqttIntegrationSettings another;
    another.setBrokerAddress(QStringLiteral("127.0.0.1"));
    another.setUsername(QStringLiteral("integrator"));
    another.setPassword(password);
    another.setTopicRoot(QStringLiteral("lobby"));
    EXPECT_NE(TestBytes::saveToBytes(another), stored);
    EXPECT_EQ(TestBytes::saveToBytes(another, ControllerForm), controllerForm);
}

TEST(WebInterfaceProperties, OldFormsByVersion)
{
    struct Case
    {
        quint16 version;
        QByteArray bytes;
        bool legacyFiles;
        bool flag;
        QString text;
    };
    const QByteArray webUser = Bytes().tag(456).raw(byteArray("<html/>").data).u8(1).data;
    const Case cases[] = {
        {400, Bytes().u8(1).str("abc").data, false, true, "abc"},
        {350, Bytes().tag(8).u32(0).u8(9).u8(1).str("t").data, false, true, "t"},
        {350, Bytes().tag(8).u32(1).str("index.html").raw(webUser).u8(9).u8(1).str("t").data, true, true, "t"},
        {300, Bytes().tag(8).u32(1).str("a").raw(webUser).u8(0).u8(0).str("u").data, true, false, "u"},
        {299, Bytes().u8(0).u8(1).str("v").data, false, true, "v"},
        {20,
         Bytes()
             .u8(2)
             .str("a.html")
             .raw(byteArray("one").data)
             .u8(0)
             .str("b.css")
             .raw(byteArray("two").data)
             .u8(1)
             .str("text")
             .raw(byteArray("skipped").data)
             .data,
         true, false, "text"},
        {10, Bytes().u8(1).str("old.html").str("contents as text").u8(0).str("w").raw(byteArray("x").data).data, true,
         false, "w"},
        {70, Bytes().u8(0).u8(1).str("x").data, false, true, "x"},
        {69, Bytes().u8(0).u8(1).str("x").raw(byteArray("skipped").data).data, false, true, "x"},
        {5, Bytes().str("only").raw(byteArray("skipped").data).data, false, false, "only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        auto legacy = std::make_shared<LegacyStreamedData>();
        WebInterfaceProperties properties;
        loadWithLegacy(properties, c.bytes, c.version, legacy);
        EXPECT_EQ(legacy->hasWebInterfaceFiles(), c.legacyFiles);
        EXPECT_EQ(properties.getInterfaceFlag(), c.flag);
        EXPECT_EQ(properties.getInterfaceText(), c.text);
        EXPECT_EQ(TestBytes::saveToBytes(properties).toHex(), Bytes().u8(c.flag).str(c.text).data.toHex());

        // Without a legacy-data record the old entries are still read past.
        WebInterfaceProperties plain;
        loadWithLegacy(plain, c.bytes, c.version, nullptr);
        EXPECT_EQ(plain.getInterfaceText(), c.text);
    }

    WebInterfaceProperties properties;
    properties.setInterfaceFlag(true);
    properties.setInterfaceText("abc");
    WebInterfaceProperties text;
    TestBytes::textRoundTrip(properties, text);
    EXPECT_TRUE(text.getInterfaceFlag());
    EXPECT_EQ(text.getInterfaceText(), "abc");
}

} // namespace IntegrationSettingsTestFile
