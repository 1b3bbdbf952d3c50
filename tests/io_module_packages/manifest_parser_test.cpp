/*
 * Parses package manifests with IoMPackageParser and compares the messages and the fields that end
 * up in IoMPackage. Tests start from validManifest, replace single keys in the JSON object and
 * pass it to parseManifest, so any message comes from the key that was changed. The API version in
 * the manifest matters beyond its own field, because it decides which keys name the main scripts.
 * The last test checks the version tables and the namespace names built from version numbers.
 */
#include "io_modules/packages/iom_api_versions.h"
#include "io_modules/packages/iom_package_parser.h"
#include "json_test_support.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace ManifestParserTestFile {

// Contains both the newer instanceMain and moduleMain keys and the older main key, each with a
// different file name, so the result reveals which of them the parser used.
QJsonObject validManifest(const char* apiVersion = "2.8")
{
    QJsonObject json = IoMTest::object(R"({"uuid": "6d1a8a53-5b3c-4f0e-9a43-0c1f2b3d4e5f", "version": "1.2.3",
        "controllerApiVersion": 12, "name": "Weather", "author": "Ana", "config": "config.json",
        "instanceMain": "instance.lua", "moduleMain": "module.lua", "main": "old.lua"})");
    json.insert(QStringLiteral("ioModuleApiVersion"), QString::fromLatin1(apiVersion));
    return json;
}

// Takes an object rather than text, unlike IoMTest::parse, so that tests can edit the manifest
// before parsing.
QStringList parseManifest(const QJsonObject& json, IoMPackage& package)
{
    IoMPackageParser parser;
    parser.prefix = QStringLiteral("package.json: ");
    QStringList errors;
    parser.parse(json, package, errors);
    return errors;
}

// This message carries no "package.json: " prefix, although the parser has one set.
const QString unsupported = QStringLiteral("ioModuleApiVersion: version provided is unsupported.");

TEST(IoMManifest, AValidManifestReadsEveryField)
{
    IoMPackage package;
    EXPECT_TRUE(parseManifest(validManifest(), package).isEmpty());
    EXPECT_EQ(package.version, SoftwareVersion(1, 2, 3));
    EXPECT_EQ(package.ioModuleApiVersion, SoftwareVersion(2, 8, 0));
    EXPECT_EQ(package.controllerApiVersion, 12);
    EXPECT_EQ(package.author.name, QStringLiteral("Ana"));
    EXPECT_EQ(package.getConfig(), QStringLiteral("config.json"));
    EXPECT_EQ(package.getInstanceMain(), QStringLiteral("instance.lua"));
    EXPECT_EQ(package.getModuleMain(), QStringLiteral("module.lua"));
}

TEST(IoMManifest, TheApiVersionChoosesTheMainScriptKeys)
{
    struct Case
    {
        const char* version;
        SoftwareVersion stored;
        QStringList errors;
        const char* instanceMain;
        const char* moduleMain;
    };
    // The version is compared by order, not by whether it is supported: 2.9 is reported as
    // unsupported but still reads the newer keys. "2.0 RC1" sorts before 2.0.0 and so falls back
    // to main. The unreadable "abc" gives two messages, leaves a default version and is treated as
    // old as well.
    const Case cases[] = {
        {"abc",
         SoftwareVersion(),
         {QStringLiteral("package.json: Key \"ioModuleApiVersion\" is not a valid software version, e.g. 1.0, 0.1, "
                         "2, 2.1.4"),
          unsupported},
         "old.lua",
         ""},
        {"2.0 RC1", SoftwareVersion(2, 0, 0, SoftwareVersion::ReleaseCandidate, 1), {unsupported}, "old.lua", ""},
        {"2.0", SoftwareVersion(2, 0, 0), {}, "instance.lua", "module.lua"},
        {"2.9", SoftwareVersion(2, 9, 0), {unsupported}, "instance.lua", "module.lua"},
        {"1.0", SoftwareVersion(1, 0, 0), {}, "old.lua", ""},
    };
    for (const Case& c : cases) {
        IoMPackage package;
        EXPECT_EQ(parseManifest(validManifest(c.version), package), c.errors) << c.version;
        EXPECT_EQ(package.ioModuleApiVersion, c.stored) << c.version;
        EXPECT_EQ(package.getInstanceMain(), QString::fromLatin1(c.instanceMain)) << c.version;
        EXPECT_EQ(package.getModuleMain(), QString::fromLatin1(c.moduleMain)) << c.version;
    }
}

TEST(IoMManifest, BadFieldsGiveTheirMessages)
{
    struct Case
    {
        const char* key;
        const char* json; // the value, as JSON
        QStringList errors;
    };
    // Positions in messages count from 1 and include bad entries, so the 5 in ["a.lua", 5,
    // "a.lua"] is Source 2. The repeated name gives no message, and neither does an unknown key.
    const Case cases[] = {
        {"main", "null", {QStringLiteral("package.json: Key \"main\" requires a value")}},
        {"controllerApiVersion",
         "70000",
         {QStringLiteral("package.json: Key \"controllerApiVersion\" must be a 16-bit unsigned integer")}},
        {"controllerApiVersion",
         "\"12\"",
         {QStringLiteral("package.json: Key \"controllerApiVersion\" requires a value of type Number")}},
        {"author",
         "42",
         {QStringLiteral("package.json: Author can be a name. Otherwise, it must be an object with a name, and "
                         "optionally an email and url")}},
        {"author", "{}", {QStringLiteral("package.json: Author: JSON document is empty")}},
        {"author", R"({"email": "a@b"})", {QStringLiteral("package.json: Author: Key \"name\" must be specified")}},
        {"contributors",
         R"([5, {"name": "B"}])",
         {QStringLiteral("package.json: Contributor 1: This must be an object with a name, and optionally an email "
                         "and url")}},
        {"sources", R"(["a.lua", 5, "a.lua"])", {QStringLiteral("package.json: Source 2: This must be a string")}},
        {"sources",
         R"(["../up.lua"])",
         {QStringLiteral("package.json: Source 1: Key \"sources\" must name a file inside the IO module directory")}},
        {"config",
         R"("/etc/config.json")",
         {QStringLiteral("package.json: Key \"config\" must name a file inside the IO module directory")}},
        {"uuid",
         "\"nope\"",
         {QStringLiteral("package.json: Key \"uuid\" must be a uuid in the format xxxxxxxx-xxxx-xxxx-xxxx-"
                         "xxxxxxxxxxxx where each x is a hexadecimal digit")}},
        {"unknownKey", "1", {}},
    };
    for (const Case& c : cases) {
        // Version 1.0 makes the parser read "main", which the first row needs in order to get its
        // message.
        QJsonObject json = validManifest("1.0");
        // The value is wrapped in an object because the text is parsed as a document, and a bare
        // 42 or null would not give an object to read from.
        const QJsonObject holder = IoMTest::object(("{\"v\": " + std::string(c.json) + "}").c_str());
        // Replaces the key if the manifest already has it, and adds it otherwise.
        json.insert(QString::fromLatin1(c.key), holder.value(QStringLiteral("v")));
        IoMPackage package;
        EXPECT_EQ(parseManifest(json, package), c.errors) << c.key << " " << c.json;
    }
}

TEST(IoMManifest, PeopleAndSourcesKeepWhatCouldBeRead)
{
    QJsonObject json = validManifest();
    json.insert(QStringLiteral("author"), IoMTest::object(R"({"email": "a@b", "url": "http://x.test/a b"})"));
    json.insert(QStringLiteral("contributors"), IoMTest::object(R"({"v": [5, {"name": "B"}]})").value("v"));
    json.insert(QStringLiteral("sources"), IoMTest::object(R"({"v": ["b.lua", 5, "b.lua", "a.lua"]})").value("v"));
    IoMPackage package;
    // The messages are dropped on purpose; this test looks only at what remains in the record.
    parseManifest(json, package);
    EXPECT_EQ(package.author.email, QStringLiteral("a@b"));
    // The space in the address does not make the url invalid.
    EXPECT_TRUE(package.author.url.isValid());
    // The entry 5 is no object and leaves no empty contributor behind, so B moves to index 0.
    ASSERT_EQ(package.contributors.size(), 1u);
    EXPECT_EQ(package.contributors[0].name, QStringLiteral("B"));
    // The sources are a set: the second "b.lua" disappears and the order in the manifest is not
    // kept.
    EXPECT_EQ(package.sources, (std::set<QString>{QStringLiteral("a.lua"), QStringLiteral("b.lua")}));
}

TEST(IoMApiVersions, TheSupportedSetAndNamespaceNames)
{
    // A fixed count, so adding or removing a supported version means changing this number too.
    EXPECT_EQ(IoM::supportedApiVersions().size(), 11u);
    EXPECT_TRUE(IoM::isApiVersionSupported(SoftwareVersion(2, 2, 1)));
    // Support is exact: 2.0.0 is accepted in the manifest test above, but its beta is not.
    EXPECT_FALSE(IoM::isApiVersionSupported(SoftwareVersion(2, 0, 0, SoftwareVersion::Beta, 1)));
    EXPECT_EQ(IoM::latestApiVersion(), SoftwareVersion(2, 8, 0));
    // A release candidate of the latest version counts as older than the release.
    EXPECT_TRUE(IoM::isOlderThanLatestApiVersion(SoftwareVersion(2, 8, 0, SoftwareVersion::ReleaseCandidate, 2)));
    // The three numbers are joined without separators, so 2, 2, 1 gives 221 and 2, 10, 0 gives
    // 2100.
    EXPECT_EQ(IoM::apiNamespaceName(SoftwareVersion(2, 2, 1)), QStringLiteral("iomodulesV221"));
    EXPECT_EQ(IoM::apiNamespaceName(SoftwareVersion(2, 10, 0)), QStringLiteral("iomodulesV2100"));
    EXPECT_EQ(IoM::controllerNamespaceName(12), QStringLiteral("controllerV12"));
    EXPECT_EQ(IoM::supportedControllerApiVersions().size(), 12u);
}

} // namespace ManifestParserTestFile
