/*
 * Checks packages, modules and module instances by composing their streams for a given format
 * version and loading them at that same version. A module stream nests a package and a
 * configuration, each built by its own helper with its own version gates, so one wrong gate shifts
 * all that follows. Loaded objects are then saved, converted through text or cloned, and must keep
 * their content. Other tests use the setters directly to cover type mappings, default values and
 * the refusal of paths outside the module folder.
 */
#include "model/interfaces/io_m_type_key.h"
#include "model/interfaces/io_m_package.h"
#include "model/interfaces/io_module.h"
#include "model/interfaces/io_module_instance.h"

#include "stream_bytes.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

#include <stdexcept>

using TestBytes::Bytes;

namespace IoModuleTestFile {

const QUuid moduleUuid = QUuid::fromString(QLatin1String("{6B1D6A4A-0F1E-4C55-9A3B-2D2B5D0C7E11}"));

Bytes& uuid(Bytes& b, const QUuid& id)
{
    // A UUID has a fixed size of 16 bytes and no length prefix: one 32-bit and two 16-bit fields,
    // then eight single bytes.
    b.u32(id.data1).u16(id.data2).u16(id.data3);
    for (unsigned char c : id.data4)
        b.u8(c);
    return b;
}

Bytes& byteArray(Bytes& b, const QByteArray& bytes)
{
    // The length precedes the data. An empty array written here would have length 0, which differs
    // from the null marker used by contributor.
    return b.u32(static_cast<std::uint32_t>(bytes.size())).raw(bytes);
}

// No URL is written as the null byte array.
Bytes& contributor(Bytes& b, const char* name, const char* email, const QByteArray& url)
{
    // A URL travels in its encoded form, so "%20" in these bytes is read back as a space in the
    // URL that the tests expect.
    b.tag(282).str(QString::fromLatin1(name)).str(QString::fromLatin1(email));
    return url.isEmpty() ? b.u32(0xFFFFFFFF) : byteArray(b, url);
}

struct VersionBytes
{
    // Each part takes 32 bits in the stream, although the loaded version keeps only the low byte
    // of it.
    std::uint32_t major, minor, patch, pre;
};

// A package in the form of the given version.
Bytes& packageBytes(Bytes& b, quint16 version, VersionBytes v = {1, 2, 3, 0})
{
    // The package's own version comes first, then the module API version 2.0.0 in the same
    // four-part form, then the controller API version as a 16-bit number.
    uuid(b, moduleUuid).u32(v.major).u32(v.minor).u32(v.patch).u32(v.pre);
    b.u32(2).u32(0).u32(0).u32(0).u16(7).str("Hue").str("Lights");
    contributor(b, "Ann", "ann@example.com", "https://example.com/a%20b");
    b.tag(6).u32(1);
    contributor(b, "Bob", "", "");
    b.str("config.json").str("instance.lua");
    // This path is inserted between the instance script and the source list, not appended, so the
    // gate must match the loader's exactly.
    if (version >= 150)
        b.str("module.lua");
    if (version >= 130)
        b.tag(9).u32(2).str("a.lua").str("b.lua");
    if (version >= 300)
        b.str("Lighting").str("stable");
    return b;
}

Bytes& emptyConfigurationBytes(Bytes& b, quint16 version)
{
    // An empty configuration still needs its tags, zero counts and version-dependent fields,
    // because the module's type maps follow directly after it.
    b.str("").tag(6).u32(0);
    if (version >= 150)
        b.tag(6).u32(0);
    b.tag(8).u32(0);
    if (version >= 150)
        b.u8(0);
    if (version >= 206)
        b.tag(6).u32(0);
    if (version >= 207)
        b.str("");
    return b;
}

QByteArray moduleBytes(quint16 version)
{
    Bytes b;
    // The source path is written for every version, even those below 139, for which the loader is
    // expected to read it and leave the module's path empty.
    b.str("/projects/p/io_modules/hue/package.json").tag(283);
    packageBytes(b, version).tag(280);
    emptyConfigurationBytes(b, version);
    // The type mapping is stored in both directions. This map leads from array 16 and type number
    // 40 to template index 2.
    b.tag(8).u32(1).tag(331).u32(16).u16(40).u16(2);
    // The inverse map, nested by array: index 2 leads back to number 40. Both maps are read from
    // the stream, so they have to agree here.
    b.tag(8).u32(1).u32(16).tag(8).u32(1).u16(2).u16(40);
    if (version >= 150)
        b.tag(8).u32(1).str("bridge").u32(10).u8(0).str("10.0.0.2");
    return b.data;
}

IoMTriggerConditionActionTemplate named(const char* name)
{
    IoMTriggerConditionActionTemplate t;
    t.name = QString::fromLatin1(name);
    return t;
}

IoMPropertyTemplate spinboxProperty(const char* name, std::int32_t defaultValue)
{
    IoMPropertyTemplate p;
    p.name = QString::fromLatin1(name);
    p.type = IoMPropertyTemplate::Int;
    // The kind has to be set first, since getParamsAs reaches the spinbox parameters only once
    // they are installed.
    p.editor.setType(IoMPropertyEditorTemplate::Spinbox);
    p.editor.getParamsAs<IoMSpinboxParams>()->defaultValue = defaultValue;
    return p;
}


TEST(IoModule, LoadsEveryVersion)
{
    struct Case
    {
        quint16 version;
        bool path;
        bool sources;
        bool moduleMain;
        bool values;
        bool category;
    };
    // The rows enclose each gate: 129/130 for sources, 138/139 for the source path, 149/150 for
    // the module script and property values, and 299/300 for category and status.
    const Case cases[] = {
        {129, false, false, false, false, false}, {130, false, true, false, false, false},
        {138, false, true, false, false, false},  {139, true, true, false, false, false},
        {149, true, true, false, false, false},   {150, true, true, true, true, false},
        {299, true, true, true, true, false},     {300, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        IoModule module;
        TestBytes::loadFrom(module, moduleBytes(c.version), c.version);
        EXPECT_EQ(module.getSourcePath(), c.path ? "/projects/p/io_modules/hue/package.json" : "");
        const IoMPackage& package = module.getPackage();
        EXPECT_EQ(package.uuid, moduleUuid);
        EXPECT_EQ(package.version, SoftwareVersion(1, 2, 3));
        EXPECT_EQ(package.ioModuleApiVersion, SoftwareVersion(2, 0, 0));
        EXPECT_EQ(package.controllerApiVersion, 7);
        EXPECT_EQ(package.name, "Hue");
        EXPECT_EQ(package.description, "Lights");
        EXPECT_EQ(package.author.email, "ann@example.com");
        EXPECT_EQ(package.author.url, QUrl("https://example.com/a b"));
        // An assertion, because the next lines index the first contributor and must not run on an
        // empty list.
        ASSERT_EQ(package.contributors.size(), 1u);
        EXPECT_EQ(package.contributors[0].name, "Bob");
        EXPECT_TRUE(package.contributors[0].url.isEmpty());
        EXPECT_EQ(package.getConfig(), "config.json");
        EXPECT_EQ(package.getInstanceMain(), "instance.lua");
        EXPECT_EQ(package.getModuleMain(), c.moduleMain ? "module.lua" : "");
        EXPECT_EQ(package.sources.size(), c.sources ? 2u : 0u);
        EXPECT_EQ(package.category, c.category ? "Lighting" : "");
        EXPECT_EQ(package.status, c.category ? "stable" : "");
        EXPECT_EQ(module.templateIndex(IoMTypeKey(16, 40)), 2);
        EXPECT_EQ(module.typeNumber(16, 2), 40);
        EXPECT_EQ(module.modulePropertyValue("bridge"), c.values ? QVariant(QStringLiteral("10.0.0.2")) : QVariant());
    }

    // The current form is written as read, and every truncation is reported.
    const QByteArray current = moduleBytes(791);
    IoModule module;
    TestBytes::loadFrom(module, current, 791);
    EXPECT_EQ(TestBytes::saveToBytes(module).toHex(), current.toHex());
    TestBytes::expectEveryTruncationFails<IoModule>(current, 791);

    // Comparing the saved bytes after the text form checks the complete content at once, including
    // fields not listed above.
    IoModule text;
    TestBytes::textRoundTrip(module, text);
    EXPECT_EQ(TestBytes::saveToBytes(text), current);
}

TEST(IoMPackage, VersionBytes)
{
    struct Case
    {
        VersionBytes stored;
        SoftwareVersion expected;
    };
    // The fourth part carries the release stage and its number: 65 is release candidate 1 and 128
    // is beta 0. A 5 is dropped to 0, which makes it a plain release, while 64 is kept as it is.
    const Case cases[] = {
        {{1, 2, 3, 5}, SoftwareVersion(1, 2, 3)},
        {{1, 2, 3, 64}, SoftwareVersion::fromByteArray(QByteArray("\x01\x02\x03\x40", 4))},
        {{1, 2, 3, 65}, SoftwareVersion(1, 2, 3, SoftwareVersion::ReleaseCandidate, 1)},
        {{1, 2, 3, 128}, SoftwareVersion(1, 2, 3, SoftwareVersion::Beta, 0)},
        {{1, 2, 3, 0}, SoftwareVersion(1, 2, 3)},
        {{256, 2, 259, 0}, SoftwareVersion(0, 2, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.pre);
        Bytes bytes;
        packageBytes(bytes, 791, c.stored);
        IoMPackage package;
        TestBytes::loadFrom(package, bytes.data, 791);
        EXPECT_EQ(package.version, c.expected);
        // The version bytes are plain char, which can be signed. The cast turns 128 into the same
        // char value that the array holds, so both sides compare equal.
        EXPECT_EQ(package.version.toByteArray().at(3), static_cast<char>(c.stored.pre == 5 ? 0 : c.stored.pre));
    }
    EXPECT_EQ(SoftwareVersion(1, 2, 3, SoftwareVersion::Beta, 0).toByteArray().at(3), static_cast<char>(128));
}

TEST(IoMPackage, FilePathsStayInTheModuleFolder)
{
    IoMPackage package;
    EXPECT_TRUE(package.setConfig("config.json"));
    EXPECT_FALSE(package.setConfig("../../secret.json"));
    EXPECT_FALSE(package.setInstanceMain("/usr/lib/x.lua"));
    EXPECT_TRUE(package.setModuleMain("lib/module.lua"));
    EXPECT_EQ(package.getConfig(), "config.json");
    EXPECT_TRUE(package.getInstanceMain().isEmpty());

    // A stored path that leaves the folder loads as no path.
    Bytes bytes;
    uuid(bytes, moduleUuid).u32(1).u32(0).u32(0).u32(0).u32(2).u32(0).u32(0).u32(0).u16(0).str("").str("");
    contributor(bytes, "", "", "");
    // The first two paths leave the folder and are blanked, yet "ok.lua" after them still loads. A
    // bad path therefore neither ends the loading nor affects its neighbours.
    bytes.tag(6).u32(0).str("../config.json").str("C:\\main.lua").str("ok.lua").tag(9).u32(0).str("").str("");
    IoMPackage loaded;
    TestBytes::loadFrom(loaded, bytes.data, 791);
    EXPECT_TRUE(loaded.getConfig().isEmpty());
    EXPECT_TRUE(loaded.getInstanceMain().isEmpty());
    EXPECT_EQ(loaded.getModuleMain(), "ok.lua");

    IoModule module;
    EXPECT_TRUE(module.getModuleFilePath("main.lua").isEmpty()); // no folder yet
    module.setSourcePath("/projects/p/io_modules/hue/package.json");
    // The folder is the source path without its file name, and the "./" segment is removed from
    // the result.
    EXPECT_EQ(module.getModuleFilePath("scripts/./main.lua"), "/projects/p/io_modules/hue/scripts/main.lua");
    EXPECT_TRUE(module.getModuleFilePath("../other/main.lua").isEmpty());
    EXPECT_TRUE(module.getModuleFilePath("/etc/passwd").isEmpty());
}

TEST(IoModule, TypeMappingsAndTemplates)
{
    IoModule module;
    IoMConfiguration configuration;
    // Three templates take the indexes 0 to 2, which makes index 3 below the first one out of
    // range.
    configuration.setTemplates(16, {named("Pressed"), named("Released"), named("Held")});
    module.setConfiguration(configuration);

    EXPECT_EQ(module.setTypeMapping(IoMTypeKey(16, 300), 1), 300);
    // Setting a mapping does not check the index against the templates. Index 3 is accepted here
    // and fails only when templateForKey looks it up.
    EXPECT_EQ(module.setTypeMapping(IoMTypeKey(16, 301), 3), 301);
    EXPECT_EQ(module.setTypeMapping(IoMTypeKey(18, 5), 0), 5);
    EXPECT_EQ(module.templateIndex(IoMTypeKey(16, 300)), 1);
    // 0xFFFF means that no mapping exists, in both directions. The number 300 is known for array
    // 16 only, so asking with 17 finds nothing.
    EXPECT_EQ(module.templateIndex(IoMTypeKey(17, 300)), 0xFFFF);
    EXPECT_EQ(module.typeNumber(16, 1), 300);
    // Index 2 has a template, "Held", but no type number was assigned to it. The answer comes from
    // the mappings, not from the templates.
    EXPECT_EQ(module.typeNumber(16, 2), 0xFFFF);
    EXPECT_EQ(module.typeNumber(17, 1), 0xFFFF);

    EXPECT_EQ(module.templateForKey(IoMTypeKey(16, 300)).name, "Released");
    EXPECT_THROW(module.templateForKey(IoMTypeKey(16, 301)), std::out_of_range); // index 3 of three
    EXPECT_THROW(module.templateForKey(IoMTypeKey(18, 5)), std::out_of_range);   // no actions at all
    EXPECT_THROW(module.templateForKey(IoMTypeKey(16, 999)), std::out_of_range); // unknown key

    // Both directions must be emptied together, or a lookup by index would still find a number
    // whose key is gone.
    module.clearTypeMappings();
    EXPECT_TRUE(module.getTypeIndexByKey().empty());
    EXPECT_TRUE(module.getTypeNumberByIndex().empty());
}

TEST(IoModule, PropertyValuesAndClone)
{
    IoModule module;
    IoMConfiguration configuration;
    configuration.addInstanceProperty(spinboxProperty("port", 80));
    configuration.addInstanceProperty(spinboxProperty("timeout", 5));
    // The name "port" appears twice. The values are keyed by name and the later property wins,
    // giving 8080 and not 80.
    configuration.addInstanceProperty(spinboxProperty("port", 8080));
    configuration.addModuleProperty(spinboxProperty("poll", 30));
    module.setConfiguration(configuration);
    EXPECT_EQ(module.defaultInstancePropertyValues(), (IoMPropertyValues{{"port", 8080}, {"timeout", 5}}));
    EXPECT_EQ(module.defaultModulePropertyValues(), (IoMPropertyValues{{"poll", 30}}));

    module.setModulePropertyValue("Key", QStringLiteral("abc"));
    EXPECT_EQ(module.modulePropertyValue("Key"), QVariant(QStringLiteral("abc")));
    // Names are case-sensitive, and an unknown name gives an invalid variant.
    EXPECT_FALSE(module.modulePropertyValue("key").isValid());
    module.setModulePropertyValue("Key", 4);
    EXPECT_EQ(module.modulePropertyValue("Key"), QVariant(4));

    TestBytes::loadFrom(module, moduleBytes(791), 791);
    // A real id is set first, so that the clone's invalid id proves a reset and not merely a value
    // that was never assigned.
    module.setObjectId(3);
    const std::unique_ptr<Archive::ObjectBase> copy = module.clone();
    // Casting to a reference throws if the clone is of another type, which fails the test before
    // any comparison.
    const auto& clone = dynamic_cast<const IoModule&>(*copy);
    EXPECT_EQ(clone.getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(clone.getPackage(), module.getPackage());
    EXPECT_EQ(clone.getConfiguration(), module.getConfiguration());
    EXPECT_EQ(clone.getTypeIndexByKey(), module.getTypeIndexByKey());
    EXPECT_EQ(clone.getTypeNumberByIndex(), module.getTypeNumberByIndex());
    EXPECT_EQ(clone.getModulePropertyValues(), module.getModulePropertyValues());
    EXPECT_EQ(TestBytes::saveToBytes(clone), TestBytes::saveToBytes(module));
}

TEST(IoMInstance, LoadsEveryVersion)
{
    // The explicit reference return type matters: without it the lambda would return a copy, and
    // the calls chained after values() would write to that temporary and be lost.
    const auto values = [](Bytes& b) -> Bytes& { return b.tag(8).u32(1).str("ip").u32(10).u8(0).str("10.0.0.9"); };
    Bytes v141;
    // The order is module id, auxiliary value from 142 on, property values and user id. Before 300
    // the user id is the name and a 16-bit number; from 300 on it is a tag, a 32-bit number and
    // then the name.
    v141.u32(3);
    values(v141).str("Lobby").u16(7);
    Bytes v142;
    v142.u32(3).u32(12);
    values(v142).str("Lobby").u16(7);
    Bytes v299;
    v299.u32(3).u32(0xFFFFFFFE);
    values(v299).str("Lobby").u16(7);
    Bytes v300;
    v300.u32(3).u32(0xFFFFFFFE);
    values(v300).tag(441).u32(7).str("Lobby");

    struct Case
    {
        quint16 version;
        QByteArray bytes;
        std::int32_t aux;
    };
    // At 141 the auxiliary value is absent and stays at its default of -4. The bits 0xFFFFFFFE are
    // read as a signed number, which gives -2.
    const Case cases[] = {{141, v141.data, -4}, {142, v142.data, 12}, {299, v299.data, -2}, {300, v300.data, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        IoMInstance instance;
        TestBytes::loadFrom(instance, c.bytes, c.version);
        EXPECT_EQ(instance.getModuleId(), 3u);
        EXPECT_EQ(instance.getAuxValue(), c.aux);
        EXPECT_EQ(instance.getUserId(), UserObjectId(7, "Lobby"));
        EXPECT_EQ(instance.propertyValue("ip"), QVariant(QStringLiteral("10.0.0.9")));
        EXPECT_FALSE(instance.propertyValue("port").isValid());
        // The streams of 299 and 300 hold the same data, so both must save as the 300 form. The
        // older rows have other auxiliary values and cannot match it.
        if (c.version >= 299)
            EXPECT_EQ(TestBytes::saveToBytes(instance).toHex(), v300.data.toHex());
    }
    TestBytes::expectEveryTruncationFails<IoMInstance>(v300.data, 791);

    const IoMInstance fresh;
    EXPECT_EQ(fresh.getModuleId(), 0xFFFFFFFFu);
    EXPECT_EQ(fresh.getAuxValue(), -4);
    EXPECT_EQ(fresh.getUserId(), UserObjectId());

    IoMInstance instance;
    TestBytes::loadFrom(instance, v300.data, 791);
    instance.setObjectId(9);
    const std::unique_ptr<Archive::ObjectBase> copy = instance.clone();
    const auto& clone = dynamic_cast<const IoMInstance&>(*copy);
    EXPECT_EQ(clone.getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(clone.getModuleId(), 3u);
    EXPECT_EQ(clone.getPropertyValues(), instance.getPropertyValues());
    EXPECT_EQ(clone.getUserId(), instance.getUserId());
    IoMInstance text;
    TestBytes::textRoundTrip(instance, text);
    // The source instance had object id 9, yet the bytes equal the original stream, so the id is
    // not part of what an instance saves.
    EXPECT_EQ(TestBytes::saveToBytes(text), v300.data);
}

} // namespace IoModuleTestFile
