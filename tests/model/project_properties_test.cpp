/*
 * Builds the stored form of the project properties for a chosen archive version, loads it and
 * checks each field, then checks what is saved again. propertiesBytes writes the stream by the
 * version gates, with Stored supplying the values that tests vary, and loaded reads it into a
 * fresh ProjectProperties. The tests cover the gates, values adjusted on load, the newest saved
 * form and the scrambled password, which can be read only with the register stored beside it. The
 * last two tests do the same for ProjectProvenance, a map from revision number to the build that
 * saved it.
 */
#include "model/core/project_profile.h"
#include "model/core/project_properties.h"
#include "model/core/provenance_record.h"
#include "model/core/project_provenance.h"

#include "pellin_core/crypt.h"
#include "stream_bytes.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace ProjectPropertiesTestFile {

// The stored values of one properties stream; every item is written when the
// version has it.
struct Stored
{
    // Tests fill this struct by position, as in Stored{0x99, 0x26, 1, {}}, so the order of the
    // members matters.
    std::uint32_t passwordRegister = 0x11223344;
    std::uint32_t flags = 0x26;
    std::uint8_t longitudeHemisphere = 1;
    // Written to the stream as it is, so a test must pass bytes that are already scrambled with
    // passwordRegister.
    QByteArray password;
};

// Appends the location block, which has the same layout in every version; only the tag in front of
// it depends on the version. The latitude's hemisphere is fixed at 0 and the longitude's is a
// parameter, because old versions store that one differently.
Bytes& location(Bytes& b, std::uint8_t longitudeHemisphere)
{
    b.u8(0).u8(51).u8(30).u8(26);                    // latitude
    b.u8(longitudeHemisphere).u8(0).u8(7).u8(39);    // longitude
    // The offset is a signed 16-bit number, so -60 goes out as 0xFFC4 and must come back as -60.
    b.u16(static_cast<std::uint16_t>(-60)).str("London");
    b.u8(3).u8(0).u8(0).u8(2).u16(60);                // last Sunday of March, 01:00 UTC
    b.u8(10).u8(0).u8(0).u8(2).u16(60);
    // Loaded as the location's flag, which the version test expects to be true.
    return b.u8(1);
}

// The fields have no names in the stream, so the order of these calls is the format. A field
// written for a version that does not have it shifts everything after it. Each gate names the
// first version that has the field: at 653 the register and the password are both absent, at 654
// both are there.
Bytes propertiesBytes(quint16 v, const Stored& s = {})
{
    Bytes b;
    b.str("site.kvr");
    if (v >= 654)
        b.u32(s.passwordRegister);
    b.str("Museum").str("Ada").str("Line 1\nLine 2");
    if (v >= 80)
        b.u32(s.flags);
    if (v >= 120)
        b.u32(0xABCD);
    // From 406 the location has a tag and is followed by a tagged locale block: the twelve-hour
    // flag and the date format. Older streams hold the bare location and no locale.
    if (v >= 406) {
        b.tag(378);
        location(b, s.longitudeHemisphere);
        b.tag(523).u8(1).str("MM/dd/yyyy");
    } else {
        location(b, s.longitudeHemisphere);
    }
    b.u32(3).u32(0x5555);
    if (v >= 190)
        b.u8(1);
    if (v >= 22)
        b.i32(-2);
    b.str("%H:%M").str("%d.%m.%Y").u32(0xFF00FF00).u32(0xFF000000);
    if (v >= 300)
        b.u16(4);
    if (v >= 100)
        b.u16(12);
    if (v >= 271)
        b.str("portal.example").str("api.example");
    if (v >= 261)
        b.str("cloud");
    if (v >= 259)
        b.str("site-7");
    // A 32-bit length and then the bytes. The default password gives length 0, which differs from
    // the 0xFFFFFFFF that a new project saves for a null array.
    if (v >= 654)
        b.u32(static_cast<std::uint32_t>(s.password.size())).raw(s.password);
    b.tag(169).i32(800).i32(600).u32(0xFFFFFFFF);
    // This field has had four forms, and the chain takes the newest one that fits. From 303 it is
    // a tagged list, here with one id, 2. Versions 62 to 302 have a 16-byte UUID, a text and a
    // byte; 13 to 61 a 32-bit value and a byte; older ones a text and a byte. The three older
    // forms are filled with null or empty values and must load as an empty list.
    if (v >= 303)
        b.tag(6).u32(1).u32(2);
    else if (v >= 62)
        b.raw(QUuid().toRfc4122()).str("").u8(0);
    else if (v >= 13)
        b.u32(0xFFFFFFFF).u8(0);
    else
        b.str("").u8(0);
    b.u8(1).u32(0xFFA0A0A4);
    // From 763 each of the two sizes is stored twice and a byte follows; before that each is
    // stored once.
    if (v >= 763)
        b.i32(240).i32(240).i32(4).i32(4).u8(0);
    else
        b.i32(240).i32(4);
    return b;
}

// Starts from a new object, so a field the version lacks shows either the initial value, such as
// plan units 2, or what the load puts there, such as register 0 in place of the random one.
ProjectProperties loaded(quint16 v, const Stored& s = {})
{
    ProjectProperties properties;
    TestBytes::loadFrom(properties, propertiesBytes(v, s).data, v);
    return properties;
}

// Gives the expected scrambled bytes, as many as the clear ones. reg is passed by value, so
// anything encrypt writes through the pointer stays in this copy and the caller can use its
// register again.
QByteArray scrambled(const QByteArray& clear, std::uint32_t reg)
{
    QByteArray out(clear.size(), '\0');
    Crypt::encrypt(static_cast<std::uint32_t>(clear.size()), clear.constData(), out.data(), &reg);
    return out;
}


TEST(ProjectProperties, InitialValues)
{
    const ProjectProperties p;
    // A stream older than version 80 has no flags, and a project loaded from one keeps this value.
    EXPECT_EQ(p.getProjectFlags(), 0x182u);
    EXPECT_EQ(p.getNetworkPrimaryController(), 0xFFFFFFFFu);
    EXPECT_EQ(p.getTimeFormat(), "%X");
    EXPECT_EQ(p.getDateFormat(), "%x");
    EXPECT_EQ(p.getFirstColour(), 0xFFFF0000u);
    EXPECT_EQ(p.getSecondColour(), 0xFF0000FFu);
    EXPECT_EQ(p.getPlanUnits(), 2);
    EXPECT_EQ(p.getLocationData().latitude.negative, 255);
    EXPECT_EQ(p.getLocationData().getTimeZoneData().offset, 0x7FFFFFFF);
    EXPECT_EQ(p.getLocaleData().dateFormat, "dd/MM/yyyy");
    EXPECT_FALSE(p.getLocaleData().twelveHourClock);
    EXPECT_EQ(p.getLayoutProperties(), LayoutProperties());
    EXPECT_TRUE(p.getSecureSacnPassword().isEmpty());
    // A new project scrambles its password from a random register, never 0.
    EXPECT_NE(p.getPasswordRegister(), 0u);
}

// The versions stand in pairs on both sides of each gate, such as 654 and 653 or 22 and 21, so a
// gate that is off by one fails in exactly one row. The expected columns are written out instead
// of computed from the version, which makes them a check on propertiesBytes too.
TEST(ProjectProperties, LoadsEveryVersionGate)
{
    struct Case
    {
        quint16 version;
        bool hasRegister, hasFlags, hasSecondFlags, hasLocationTags, hasTimelineAudio, hasPlaybackWord;
        bool hasPlanUnits, hasScheme, hasCloudHosts, hasCloudText, hasCloudSite;
    };
    const Case cases[] = {
        {791, true, true, true, true, true, true, true, true, true, true, true},
        {654, true, true, true, true, true, true, true, true, true, true, true},
        {653, false, true, true, true, true, true, true, true, true, true, true},
        {406, false, true, true, true, true, true, true, true, true, true, true},
        {405, false, true, true, false, true, true, true, true, true, true, true},
        {300, false, true, true, false, true, true, true, true, true, true, true},
        {299, false, true, true, false, true, true, false, true, true, true, true},
        {271, false, true, true, false, true, true, false, true, true, true, true},
        {270, false, true, true, false, true, true, false, true, false, true, true},
        {261, false, true, true, false, true, true, false, true, false, true, true},
        {260, false, true, true, false, true, true, false, true, false, false, true},
        {259, false, true, true, false, true, true, false, true, false, false, true},
        {258, false, true, true, false, true, true, false, true, false, false, false},
        {190, false, true, true, false, true, true, false, true, false, false, false},
        {189, false, true, true, false, false, true, false, true, false, false, false},
        {120, false, true, true, false, false, true, false, true, false, false, false},
        {119, false, true, false, false, false, true, false, true, false, false, false},
        {100, false, true, false, false, false, true, false, true, false, false, false},
        {99, false, true, false, false, false, true, false, false, false, false, false},
        {80, false, true, false, false, false, true, false, false, false, false, false},
        {79, false, false, false, false, false, true, false, false, false, false, false},
        {22, false, false, false, false, false, true, false, false, false, false, false},
        {21, false, false, false, false, false, false, false, false, false, false, false},
    };
    // Streams before 406 carry no locale and take the system's. Comparing with the system locale,
    // not with fixed texts, lets the test pass on a machine with any regional settings.
    const LocaleData system = LocaleData::fromSystemLocale();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // 0x1000 lies outside the low 8 bits, so the special case for a stored 255 does not come
        // into play.
        const ProjectProperties p = loaded(c.version, Stored{0x11223344, 0x1000, 1, {}});
        EXPECT_EQ(p.getFileName(), "site.kvr");
        EXPECT_EQ(p.getUserName(), "Museum");
        EXPECT_EQ(p.getAuthor(), "Ada");
        EXPECT_EQ(p.getProjectProfile().notes, "Line 1\nLine 2");
        // Without a stored register the result must be 0, not the random value a new object starts
        // with.
        EXPECT_EQ(p.getPasswordRegister(), c.hasRegister ? 0x11223344u : 0u);
        // The flag adjustments are tested below; 0x1000 only gains bit 0x100 before 714.
        EXPECT_EQ(p.getProjectFlags(), !c.hasFlags ? 0x182u : c.version >= 714 ? 0x1000u : 0x1100u);
        EXPECT_EQ(p.getSecondFlags(), c.hasSecondFlags ? 0xABCDu : 0u);
        const LocationData& location = p.getLocationData();
        EXPECT_EQ(location.latitude, (GeoCoord{0, 51, 30, 26}));
        // Up to version 34 the stored hemisphere flag is inverted.
        EXPECT_EQ(location.longitude, (GeoCoord{std::uint8_t(c.version <= 34 ? 0 : 1), 0, 7, 39}));
        EXPECT_EQ(location.gmtOffset, -60);
        EXPECT_EQ(location.timeZoneName, "London");
        EXPECT_EQ(location.daylightSavingStart, (DaylightSavingRule{3, 0, 0, 2, 60}));
        EXPECT_EQ(location.daylightSavingEnd, (DaylightSavingRule{10, 0, 0, 2, 60}));
        EXPECT_TRUE(location.flag);
        if (c.hasLocationTags) {
            EXPECT_TRUE(p.getLocaleData().twelveHourClock);
            EXPECT_EQ(p.getLocaleData().dateFormat, "MM/dd/yyyy");
        } else {
            EXPECT_EQ(p.getLocaleData(), system);
        }
        EXPECT_EQ(p.getNetworkPrimaryController(), 3u);
        EXPECT_EQ(p.getThirdWord(), 0x5555u);
        EXPECT_EQ(p.getTimelineAudio(), c.hasTimelineAudio);
        EXPECT_EQ(p.getPlaybackWord(), c.hasPlaybackWord ? -2 : 0);
        EXPECT_EQ(p.getTimeFormat(), "%H:%M");
        EXPECT_EQ(p.getDateFormat(), "%d.%m.%Y");
        EXPECT_EQ(p.getFirstColour(), 0xFF00FF00u);
        EXPECT_EQ(p.getSecondColour(), 0xFF000000u);
        EXPECT_EQ(p.getPlanUnits(), c.hasPlanUnits ? 4 : 2);
        EXPECT_EQ(p.getSchemeNumber(), c.hasScheme ? 12 : 0);
        EXPECT_EQ(p.getCloudOriginDomain(), c.hasCloudHosts ? "portal.example" : "");
        EXPECT_EQ(p.getCloudApiHost(), c.hasCloudHosts ? "api.example" : "");
        EXPECT_EQ(p.getCloudText(), c.hasCloudText ? "cloud" : "");
        EXPECT_EQ(p.getCloudSite(), c.hasCloudSite ? "site-7" : "");
        EXPECT_EQ(p.getLayoutProperties().size, QSize(800, 600));
        // The form changes at 303, and the cases have no version between 300 and 406, so this gate
        // is not tested at its edge.
        EXPECT_EQ(p.getLayoutProperties().backgroundElements,
                  c.version >= 303 ? std::vector<std::uint32_t>{2} : std::vector<std::uint32_t>{});
    }
}

// Three ranges behave differently. Up to 693 a stored 255 loads as 0xFFFF and other values gain
// bit 0x100, so 0x26 becomes 0x126. From 694 to 713 even 255 only gains the bit and becomes 0x1FF.
// From 714 the value is taken as stored.
TEST(ProjectProperties, ProjectFlagsOnLoad)
{
    struct Case
    {
        quint16 version;
        std::uint32_t stored;
        std::uint32_t loaded;
    };
    const Case cases[] = {
        {600, 255, 0xFFFF}, {600, 0x26, 0x126}, {693, 255, 0xFFFF}, {694, 255, 0x1FF},
        {700, 0x26, 0x126}, {713, 0x26, 0x126}, {714, 0x26, 0x26},  {714, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " " << c.stored);
        EXPECT_EQ(loaded(c.version, Stored{0, c.stored, 1, {}}).getProjectFlags(), c.loaded);
    }
}

// Up to 34 the flag is negated as a truth value, not bit by bit: 0 loads as 1, and both 1 and 7
// load as 0. From 35 the byte is kept unchanged, so 7 stays 7.
TEST(ProjectProperties, OldArchivesStoredTheLongitudeHemisphereTheOtherWay)
{
    struct Case
    {
        quint16 version;
        std::uint8_t stored;
        std::uint8_t loaded;
    };
    const Case cases[] = {{30, 0, 1}, {34, 0, 1}, {34, 1, 0}, {34, 7, 0}, {35, 0, 0}, {35, 7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " " << int(c.stored));
        EXPECT_EQ(loaded(c.version, Stored{0, 0, c.stored, {}}).getLocationData().longitude.negative, c.loaded);
    }
}

TEST(ProjectProperties, NewPropertiesSaveTheNewestForm)
{
    ProjectProperties p;
    // A new project has a random register, and without a fixed one the saved bytes would differ
    // from run to run.
    p.setPasswordRegister(0x01020304);
    Bytes expected;
    // The file name, the register, the three profile texts and the two flag words. Texts that were
    // never set are saved as null strings, which differ from empty ones in the stream.
    expected.nullStr().u32(0x01020304).nullStr().nullStr().nullStr().u32(0x182).u32(0);
    // Both hemispheres are 255 in a new project, not 0 or 1, and the save must keep that.
    expected.tag(378).u8(255).u8(0).u8(0).u8(0).u8(255).u8(0).u8(0).u8(0).u16(0).nullStr();
    expected.u8(0).u8(0).u8(0).u8(0).u16(0).u8(0).u8(0).u8(0).u8(0).u16(0).u8(0);
    expected.tag(523).u8(0).str("dd/MM/yyyy");
    expected.u32(0xFFFFFFFF).u32(0).u8(0).i32(0).str("%X").str("%x").u32(0xFFFF0000).u32(0xFF0000FF);
    // Plan units and scheme number, then the four cloud texts, all unset.
    expected.u16(2).u16(0).nullStr().nullStr().nullStr().nullStr();
    expected.u32(0xFFFFFFFF); // no password: a null byte array
    expected.tag(169).i32(8000).i32(6000).u32(0xFFFFFFFF).tag(6).u32(0).u8(1).u32(0xFFA0A0A4);
    expected.i32(240).i32(240).i32(4).i32(4).u8(0);
    EXPECT_EQ(TestBytes::saveToBytes(p).toHex(), expected.data.toHex());
}

TEST(ProjectProperties, ProjectOfVersion653HasNoPasswordAndRegisterZero)
{
    // The load sets the register to 0, and a later save must not replace it with a random one.
    ProjectProperties p = loaded(653);
    EXPECT_EQ(p.getPasswordRegister(), 0u);
    EXPECT_TRUE(p.getSecureSacnPassword().isEmpty());
    // Saved again it writes the register and an empty password.
    ProjectProperties again;
    // Saving always uses the newest form, so these bytes must be read as the current version. Read
    // as 653, the register would be taken for the start of the user name.
    TestBytes::loadFrom(again, TestBytes::saveToBytes(p), Archive::CurrentArchiveVersion);
    EXPECT_EQ(again.getPasswordRegister(), 0u);
    EXPECT_TRUE(again.getScrambledSecureSacnPassword().isEmpty());
}

TEST(ProjectProperties, SecureSacnPasswordIsStoredScrambled)
{
    // The ä takes two bytes in UTF-8, so 8 characters become 9 bytes. A password handled by its
    // character count would lose the last byte.
    const QByteArray clear = QString::fromUtf8("Pässwort").toUtf8();
    // A stored project reads back with the register it carries.
    const ProjectProperties stored = loaded(791, Stored{0xCAFEF00D, 0, 1, scrambled(clear, 0xCAFEF00D)});
    EXPECT_EQ(stored.getSecureSacnPassword(), QString::fromUtf8("Pässwort"));
    EXPECT_EQ(stored.getPasswordRegister(), 0xCAFEF00Du);

    ProjectProperties p;
    p.setPasswordRegister(0x0BADBEEF);
    p.setSecureSacnPassword(QString::fromUtf8("Pässwort"));
    // The setter scrambles with the register the object has at that moment, so the register is set
    // first.
    EXPECT_EQ(p.getScrambledSecureSacnPassword(), scrambled(clear, 0x0BADBEEF));
    EXPECT_NE(p.getScrambledSecureSacnPassword(), clear);
    EXPECT_EQ(p.getPasswordRegister(), 0x0BADBEEFu); // the register itself never moves
    EXPECT_EQ(p.getSecureSacnPassword(), QString::fromUtf8("Pässwort"));
    // The clear text never reaches the stored form.
    EXPECT_FALSE(TestBytes::saveToBytes(p).contains(clear));

    // A null text leaves no scrambled bytes behind, so the getter has nothing to decode and gives
    // an empty text.
    p.setSecureSacnPassword(QString());
    EXPECT_TRUE(p.getScrambledSecureSacnPassword().isEmpty());
    EXPECT_TRUE(p.getSecureSacnPassword().isEmpty());
}

TEST(ProjectProperties, NamesAreSingleLineNotesAreNot)
{
    ProjectProperties p;
    p.setUserName("a\nb");
    EXPECT_EQ(p.getUserName(), "a b");
    p.setAuthor("c\nd");
    EXPECT_EQ(p.getAuthor(), "c d");
    // The profile as a whole follows the same rule as the single setters: line breaks in the first
    // two texts become spaces, those in the notes stay.
    p.setProjectProfile({"x\ny", "z\nw", "one\ntwo"});
    EXPECT_EQ(p.getProjectProfile(), (ProjectProfile{"x y", "z w", "one\ntwo"}));
}

TEST(ProjectProperties, RoundTripsAndClones)
{
    ProjectProperties p = loaded(791, Stored{0x99, 0x26, 1, {}});
    // Gives the object an id so that the check on the clone means something: the copy must come
    // back without one.
    p.setObjectId(0);
    p.setSecureSacnPassword("secret");
    // The getter returns a reference to the object's own layout, so this changes p directly and
    // the ids are part of the save below.
    p.getLayoutProperties().backgroundElements = {5, 6};
    const QByteArray saved = TestBytes::saveToBytes(p);

    const auto copy = p.clone();
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(TestBytes::saveToBytes(static_cast<const ProjectProperties&>(*copy)), saved);

    ProjectProperties binary;
    TestBytes::loadFrom(binary, saved, Archive::CurrentArchiveVersion);
    EXPECT_EQ(TestBytes::saveToBytes(binary), saved);
    // The password can be read because the register, 0x99, travels in the same stream.
    EXPECT_EQ(binary.getSecureSacnPassword(), "secret");
}

// Records are kept by revision number, and each call to addRecord uses up one number. If the
// newest record equals the added one, its entry moves to the new number instead of a second entry
// being made: three equal calls leave one entry, at 3.
TEST(ProjectProvenance, RepeatedSavesByOneBuildKeepOneEntry)
{
    const ProvenanceRecord build(SoftwareVersion(3, 2, 0, SoftwareVersion::Beta, 4), "1a2b3c", 791, "Ubuntu 24.04");
    ProjectProvenance provenance;
    EXPECT_EQ(provenance.getLatestRevision(), 0u);
    for (int i = 0; i < 3; ++i)
        provenance.addRecord(build);
    ASSERT_EQ(provenance.getRecords().size(), 1u);
    EXPECT_EQ(provenance.getRecords().begin()->first, 3u);
    EXPECT_EQ(provenance.getLatestRevision(), 3u);

    // A different system text alone makes this another build, so it gets entry 4 and the entry at
    // 3 stays as it was.
    ProvenanceRecord other = build;
    other.system = "Debian 12";
    provenance.addRecord(other);
    ASSERT_EQ(provenance.getRecords().size(), 2u);
    EXPECT_EQ(provenance.getRecords().at(3), build);
    EXPECT_EQ(provenance.getRecords().at(4), other);
    EXPECT_EQ(provenance.getLatestRevision(), 4u);

    // Each field takes part in the comparison.
    ProvenanceRecord changed = build;
    // One field is changed at a time, starting again from build, so each check depends on that
    // field alone. The system text was covered by the record above.
    changed.archiveVersion = 790;
    EXPECT_NE(changed, build);
    changed = build;
    changed.revision = "1a2b3d";
    EXPECT_NE(changed, build);
    changed = build;
    changed.version = SoftwareVersion(3, 2, 0, SoftwareVersion::Beta, 5);
    EXPECT_NE(changed, build);
}

TEST(ProjectProvenance, StreamForm)
{
    // Writes one entry of the map, the key and then the tagged record. Only the key and the system
    // text vary, so the system text tells which entry survived.
    auto entry = [](Bytes& b, std::uint32_t key, const char* system) {
        b.u32(key).tag(366).u32(4).u8(3).u8(2).u8(0).u8(0x84).str("1a2b3c").u16(791).str(system);
    };
    Bytes stored;
    // The count covers stored entries, not distinct keys: three are read and two remain.
    stored.tag(8).u32(3);
    entry(stored, 7, "Later");
    entry(stored, 2, "First");
    entry(stored, 7, "Latest");
    ProjectProvenance provenance;
    // Loading must drop this record, or three entries would be left instead of two.
    provenance.addRecord({});
    TestBytes::loadFrom(provenance, stored.data, 791);
    ASSERT_EQ(provenance.getRecords().size(), 2u);
    EXPECT_EQ(provenance.getRecords().at(2).system, "First");
    EXPECT_EQ(provenance.getRecords().at(7).system, "Latest"); // a repeated key keeps the later record
    // The version bytes 3, 2, 0, 0x84 read as "3.2 B4"; the format leaves out the patch number
    // when it is 0.
    EXPECT_EQ(provenance.getRecords().at(2).version.toString("M.m<.p>< b>"), "3.2 B4");
    EXPECT_EQ(provenance.getRecords().at(2).archiveVersion, 791);

    Bytes expected;
    // The save writes the count after merging, 2, and the entries by rising key, so 2 comes before
    // 7 although 7 was stored first.
    expected.tag(8).u32(2);
    entry(expected, 2, "First");
    entry(expected, 7, "Latest");
    EXPECT_EQ(TestBytes::saveToBytes(provenance).toHex(), expected.data.toHex());

    ProjectProvenance text;
    TestBytes::textRoundTrip(provenance, text);
    EXPECT_EQ(TestBytes::saveToBytes(text), expected.data);
    EXPECT_EQ(TestBytes::saveToBytes(static_cast<const ProjectProvenance&>(*provenance.clone())), expected.data);

    Bytes huge;
    // A count of about 268 million with no entry behind it; the load must throw and not accept the
    // number.
    huge.tag(8).u32(0x10000000);
    ProjectProvenance bad;
    EXPECT_THROW(TestBytes::loadFrom(bad, huge.data, 791), std::runtime_error);
}

} // namespace ProjectPropertiesTestFile
