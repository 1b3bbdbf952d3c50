/*
 * Checks how interface configurations, their pages, page switchers and fonts behave when edited,
 * and how they read bytes saved by older archive versions. The version tests build input field by
 * field with Bytes, load it under a chosen version number and compare the getters, so the order of
 * the chained writes is the file format being tested. Current formats are checked by saving and
 * loading again. Tests that follow ids from one object to another use a fixture that opens a
 * database, while the others work on plain objects. The value 0xFFFFFFFF stands for "no id"
 * throughout.
 */
#include "archive/access.h"
#include "model/interfaces/referenced_object_sets.h"
#include "model/interfaces/interface_configuration.h"
#include "model/interfaces/interface_control.h"
#include "model/interfaces/interface_button.h"
#include "model/interfaces/interface_label.h"
#include "model/interfaces/interface_clock.h"
#include "model/interfaces/interface_font.h"
#include "model/interfaces/navigation_buttons.h"
#include "model/interfaces/interface_page.h"
#include "model/interfaces/interface_page_switcher.h"
#include "model/interfaces/interface_theme.h"
#include "model/interfaces/skin_item_type.h"

#include "stream_bytes.h"
#include "text_form.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace InterfaceConfigurationTestFile {

// The configuration fields after the header: number, theme, no pages, no
// switchers, home page.
Bytes& configurationBody(Bytes& b)
{
    // Tag 6 opens an ordered list and tag 9 a set, both followed by a count, here 0. The buffer is
    // returned so that callers can chain the fields that differ between versions. HeaderForms
    // checks the theme id 3 written here, so changing it breaks that test.
    return b.u32(12).u32(3).tag(6).u32(0).tag(9).u32(0).u32(0xFFFFFFFFu);
}

// Lets the archive's own operator write the gradient, so that hand-built switcher bytes need not
// repeat the gradient's layout.
QByteArray gradientBytes(const Gradient& gradient)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Archive::BinaryOutStream out;
    out.setDevice(&buffer);
    out << gradient;
    return bytes;
}

// The table is static because its address is handed out and must outlive the call. No length goes
// with it, so the NO_ID row marks the end and has to stay last.
const Archive::ArrayInitialiser* touchArrays()
{
    static const Archive::ArrayInitialiser table[] = {
        {InterfaceConfiguration::_getArrayId(), Archive::StorageBinary, "interface_configuration", 40},
        {InterfacePage::_getArrayId(), Archive::StorageBinary, "interface_page", 10240},
        {InterfaceControl::_getArrayId(), Archive::StorageBinary, "interface_control", 163840},
        {InterfaceTheme::_getArrayId(), Archive::StorageBinary, "interface_theme", 40},
        {Archive::NO_ID, 0, "", 0},
    };
    return table;
}

// The array is chosen from the pointer's type, so passing a shared_ptr to a base class would
// select the base's array instead. The fixture test calls this inside an open EditContext.
template <class T>
void add(Archive::ObjectId id, std::shared_ptr<T> object)
{
    Archive::ObjectId wanted = id;
    Archive::addObject(T::_getArrayId(), wanted, Archive::PointerBase(std::move(object)));
}


// insertPage returns the index where the page ended up, which need not be the index asked for. The
// expected values build on each other, so the order of the calls matters.
TEST(InterfaceConfiguration, PagesInOrder)
{
    InterfaceConfiguration configuration;
    for (std::uint32_t id : {10u, 11u, 12u})
        configuration.insertPage(id, -1);
    // The list holds 10, 11, 12, so position 5 lies past the end and the page is appended at index
    // 3.
    EXPECT_EQ(configuration.insertPage(20, 5), 3);
    EXPECT_EQ(configuration.insertPage(21, 0), 0);
    // Any negative position appends too, not just -1: five pages are present, so the new one lands
    // at index 5.
    EXPECT_EQ(configuration.insertPage(22, -7), 5);
    EXPECT_EQ(configuration.getPageIds(), (std::vector<std::uint32_t>{21, 10, 11, 12, 20, 22}));
    EXPECT_EQ(configuration.indexOfPage(12), 3);
    // Returns the index the page had, and -1 once it is gone. The list is now 21, 10, 11, 20, 22.
    EXPECT_EQ(configuration.removePage(12), 3);
    EXPECT_EQ(configuration.removePage(12), -1);
    EXPECT_EQ(configuration.getPageAt(0), 21u);
    EXPECT_EQ(configuration.getPageAt(9), 0xFFFFFFFFu);
    // Swaps the two ends, 21 and 22. Index 4 is the last valid one, which makes 5 below the first
    // that is refused.
    EXPECT_TRUE(configuration.swapPages(0, 4));
    EXPECT_EQ(configuration.getPageAt(0), 22u);
    // An index outside the list changes nothing.
    EXPECT_FALSE(configuration.swapPages(0, 5));
    EXPECT_FALSE(configuration.swapPages(7, 1));
    EXPECT_EQ(configuration.getPageIds(), (std::vector<std::uint32_t>{22, 10, 11, 20, 21}));

    // Switcher ids form a set: adding 4 twice leaves one entry, and removing the absent 9 does
    // nothing.
    configuration.addPageSwitcher(4);
    configuration.addPageSwitcher(4);
    configuration.removePageSwitcher(9);
    EXPECT_EQ(configuration.getPageSwitcherIds(), std::set<std::uint32_t>{4});
}

TEST(InterfaceConfiguration, NamesFontsAndScreen)
{
    InterfaceConfiguration configuration;
    // Before a native size is given the result is Qt's invalid size, not 0 by 0.
    EXPECT_EQ(configuration.getSize(), QSize(-1, -1));
    configuration.setNumber(12);
    // The number supplies the display name until a name is set.
    EXPECT_EQ(configuration.displayName(), "Interface 12");
    configuration.setName("Lobby");
    EXPECT_EQ(configuration.displayName(), "Lobby");

    // The setter sorts the two sides, so 272 by 480 is kept as long 480 and short 272. getSize
    // then puts the long side first, or the short side first when the orientation is 0.
    configuration.setNativeSize(272, 480);
    EXPECT_EQ(configuration.getNativeLongSide(), 480);
    EXPECT_EQ(configuration.getNativeShortSide(), 272);
    EXPECT_EQ(configuration.getSize(), QSize(480, 272));
    configuration.setOrientation(0);
    EXPECT_EQ(configuration.getSize(), QSize(272, 480));

    // Assigning "no id" to an empty slot must not create an entry.
    configuration.setFontId(1, 0xFFFFFFFFu);
    EXPECT_TRUE(configuration.getFontIds().empty());
    configuration.setFontId(1, 3);
    // An occupied slot keeps its font, so 3 stays and 4 is ignored.
    configuration.setFontId(1, 4);
    EXPECT_EQ(configuration.getFontId(1), 3u);
    EXPECT_EQ(configuration.getFontId(2), 0xFFFFFFFFu);
    // Slot 4 is out of range and is dropped without an error. Slot 3 is still accepted, as
    // LegacyListAndFlag shows.
    configuration.setFontId(4, 8);
    EXPECT_EQ(configuration.getFontIds().size(), 1u);
    // For an occupied slot, "no id" clears the entry.
    configuration.setFontId(1, 0xFFFFFFFFu);
    EXPECT_EQ(configuration.getFontId(1), 0xFFFFFFFFu);

    // Serials come from a running counter; clones keep theirs.
    InterfaceConfiguration other;
    EXPECT_NE(other.getSerial(), configuration.getSerial());
    auto clone = configuration.clone();
    EXPECT_EQ(static_cast<InterfaceConfiguration&>(*clone).getSerial(), configuration.getSerial());
    const std::uint32_t before = configuration.getSerial();
    configuration.renewSerial();
    EXPECT_NE(configuration.getSerial(), before);
}

// Covers the part of the header that changed between versions: the native sides and the fonts.
TEST(InterfaceConfiguration, HeaderForms)
{
    // Before 373 no native sides: the defaults give the size by orientation.
    for (std::uint8_t orientation : {1, 0}) {
        Bytes b;
        // The last byte is the font count, zero here. It follows the orientation directly because
        // version 372 stores no sides.
        b.tag(135).str("Old").u8(orientation).u8(0);
        configurationBody(b).str("").u8(3).i32(0).u8(0);
        InterfaceConfiguration configuration;
        TestBytes::loadFrom(configuration, b.data, 372);
        EXPECT_EQ(configuration.getSize(), orientation == 1 ? QSize(480, 272) : QSize(272, 480));
        EXPECT_EQ(configuration.getThemeId(), 3u);
    }
    // Stored sides are not re-sorted.
    {
        Bytes b;
        // The sides are stored as long then short. Loading takes 272 as the long side although it
        // is smaller, so orientation 1 gives 272 by 480, where setNativeSize would have sorted
        // them.
        b.tag(135).str("").u8(1).u16(272).u16(480).u8(0);
        configurationBody(b).str("").u8(3).i32(0).u8(0);
        InterfaceConfiguration configuration;
        TestBytes::loadFrom(configuration, b.data, 373);
        EXPECT_EQ(configuration.getSize(), QSize(272, 480));
    }
    // Three font layouts: a family name, which yields no font id; a single id for slot 0, where
    // 0xFFFFFFFF means none; and a count followed by slot and id pairs. The last case names slot 0
    // twice, and the first id, 5, wins.
    const struct
    {
        quint16 version;
        QByteArray fonts;
        std::uint32_t slot0;
    } cases[] = {
        {101, Bytes().str("Arial").data, 0xFFFFFFFFu},
        {110, Bytes().u32(0xFFFFFFFFu).data, 0xFFFFFFFFu},
        {110, Bytes().u32(7).data, 7},
        {120, Bytes().u8(2).u8(0).u32(5).u8(0).u32(9).data, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        Bytes b;
        b.tag(135).str("").u8(1).raw(c.fonts);
        configurationBody(b).str("").u8(3).i32(0).u8(0);
        InterfaceConfiguration configuration;
        TestBytes::loadFrom(configuration, b.data, c.version);
        EXPECT_EQ(configuration.getFontId(0), c.slot0);
        EXPECT_EQ(configuration.getFontIds().size(), c.slot0 == 0xFFFFFFFFu ? 0u : 1u);
    }
}

TEST(InterfaceConfiguration, LegacyListAndFlag)
{
    Bytes v23;
    v23.tag(135).str("").u8(1).str("Arial");
    configurationBody(v23).u16(2).u8(1).u32(2).u8(3).u8(4).u32(5).u8(6).str("kept").u8(7).i32(-2);
    // Version 23 has a list before the text: a 16-bit count of 2, then entries of a byte, a 32-bit
    // value and a byte. It must be skipped exactly, six bytes per entry, or "kept", 7 and -2 would
    // be read from the wrong place.
    InterfaceConfiguration old;
    // Set beforehand so that the later false proves loading resets the flag when the stored form
    // has none.
    old.setFlagSetting(true);
    TestBytes::loadFrom(old, v23.data, 23);
    EXPECT_EQ(old.getTextSetting(), "kept");
    EXPECT_EQ(old.getByteSetting(), 7);
    EXPECT_EQ(old.getIntSetting(), -2);
    EXPECT_FALSE(old.getFlagSetting());

    Bytes v29;
    v29.tag(135).str("").u8(1).str("Arial");
    // By version 29 the list is gone, but the flag is still not stored.
    configurationBody(v29).str("t").u8(3).i32(0);
    InterfaceConfiguration noFlag;
    TestBytes::loadFrom(noFlag, v29.data, 29);
    EXPECT_FALSE(noFlag.getFlagSetting());

    InterfaceConfiguration configuration;
    configuration.setName("Main");
    configuration.setNativeSize(800, 480);
    configuration.setFontId(0, 2);
    configuration.setFontId(3, 9);
    // Page 4 goes in before page 1, so the final check would notice if saving sorted the ids.
    configuration.insertPage(4, -1);
    configuration.insertPage(1, -1);
    configuration.addPageSwitcher(6);
    configuration.setHomePageId(4);
    configuration.setFlagSetting(true);
    TestBytes::expectRoundTrips(configuration);
    InterfaceConfiguration loaded;
    TestBytes::loadFrom(loaded, TestBytes::saveToBytes(configuration), Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded.getSize(), QSize(800, 480));
    EXPECT_EQ(loaded.getFontId(3), 9u);
    EXPECT_EQ(loaded.getPageIds(), (std::vector<std::uint32_t>{4, 1}));
}

TEST(InterfacePage, FormsAndBackground)
{
    InterfacePage page;
    page.setUserNumber(4);
    EXPECT_EQ(page.userDisplayName(), "Page 4");
    bool fromNumber = false;
    // The optional argument reports whether the name was made up from the number instead of being
    // set by the user.
    page.userDisplayName(&fromNumber);
    EXPECT_TRUE(fromNumber);
    EXPECT_EQ(InterfacePage::displayName(0xFFFFFFFFu), "");

    // Colour and gradient exclude each other. A named gradient clears the colour and puts the
    // gradient setting at 0; an empty gradient brings back white but leaves the setting at 0.
    // Setting a colour drops the gradient and moves the setting to "no id".
    Gradient gradient;
    gradient.setName("g");
    page.setBackgroundGradient(gradient);
    EXPECT_EQ(page.getBackgroundGradientSetting(), 0u);
    EXPECT_TRUE(page.getBackgroundColour().isEmpty());
    page.setBackgroundGradient(Gradient());
    EXPECT_EQ(page.getBackgroundColour(), "#ffffff");
    EXPECT_EQ(page.getBackgroundGradientSetting(), 0u);
    page.setBackgroundColour("#102030");
    EXPECT_EQ(page.getBackgroundGradientSetting(), 0xFFFFFFFFu);
    EXPECT_TRUE(page.getBackgroundGradient().isNull());

    // Controls keep the order in which they were added, and a repeated id is ignored. Removing an
    // unknown id changes nothing.
    page.addControl(5);
    page.addControl(2);
    page.addControl(5);
    EXPECT_EQ(page.getControlIds(), (std::vector<std::uint32_t>{5, 2}));
    page.removeControl(9);
    page.removeControl(5);
    EXPECT_EQ(page.getControlIds(), std::vector<std::uint32_t>{2});

    // A new page: both navigation settings 0 and no entries.
    const QByteArray fresh = TestBytes::saveToBytes(InterfacePage());
    // Comparing the end of the bytes also proves that no field follows the navigation entries.
    EXPECT_TRUE(fresh.endsWith(Bytes().tag(144).u8(0).u8(0).tag(6).u32(0).data));

    NavigationButtons buttons;
    buttons.firstSetting = 2;
    buttons.entries = {1, 4, 9};
    page.setNavigationButtons(buttons);
    page.setUserName("Main");
    TestBytes::expectRoundTrips(page);
}

TEST(InterfacePage, OlderForms)
{
    // Writes what follows the page's identity. The first and last ids in the opening run, 7 and 8,
    // are the linked objects checked below.
    auto tail = [](Bytes& b, bool set) -> Bytes& {
        b.u32(7).str("").str("").u32(0).u32(0xFFFFFFFFu).u32(8).u8(3);
        // Older pages stored their controls as a set, so the ids come back ascending as 3, 7, 9.
        // The list form keeps the written order 9, 3, 7.
        if (set)
            b.tag(9).u32(3).u32(3).u32(7).u32(9);
        else
            b.tag(6).u32(3).u32(9).u32(3).u32(7);
        // Ends with the navigation block: settings 1 and 2, then a list with the single one-byte
        // entry 5.
        return b.u32(0xFFFFFFFFu).u32(1).str("").tag(144).u8(1).u8(2).tag(6).u32(1).u8(5);
    };
    // The identity changes shape several times. Version 2 has a name but no number, which loads as
    // 0; version 40 adds the number; version 299 no longer has the trailing integer; from 300 a
    // tagged block puts the number before the name. Version 440 has that same identity and differs
    // in the control list.
    const struct
    {
        quint16 version;
        QByteArray identity;
        bool set;
        std::uint32_t number;
        std::vector<std::uint32_t> controls;
    } cases[] = {
        {2, Bytes().str("Two").i32(0).data, true, 0, {3, 7, 9}},
        {40, Bytes().str("Two").u32(6).i32(0).data, true, 6, {3, 7, 9}},
        {299, Bytes().str("Two").u32(6).data, true, 6, {3, 7, 9}},
        {300, Bytes().tag(441).u32(6).str("Two").data, true, 6, {3, 7, 9}},
        {440, Bytes().tag(441).u32(6).str("Two").data, false, 6, {9, 3, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        Bytes b;
        b.raw(c.identity);
        tail(b, c.set);
        InterfacePage page;
        TestBytes::loadFrom(page, b.data, c.version);
        EXPECT_EQ(page.getUserName(), "Two");
        EXPECT_EQ(page.getUserNumber(), c.number);
        EXPECT_EQ(page.getControlIds(), c.controls);
        EXPECT_EQ(page.getFirstLinkedObjectId(), 7u);
        EXPECT_EQ(page.getSecondLinkedObjectId(), 8u);
        EXPECT_EQ(page.getNavigationButtons().entries, std::vector<std::uint8_t>{5});
    }
}

TEST(InterfacePageSwitcher, DefaultsAndEntries)
{
    InterfacePageSwitcher switcher;
    EXPECT_TRUE(switcher.getShowPageNames());
    EXPECT_FALSE(switcher.getShowTime());
    EXPECT_FALSE(switcher.getShowDate());
    EXPECT_EQ(switcher.getTimeFormat(), "hh:mm");
    EXPECT_EQ(switcher.getDateFormat(), "d/M/yyyy");
    EXPECT_EQ(switcher.getButtonFontSize(), 11u);
    EXPECT_EQ(switcher.getDateTimeFontSize(), 11u);
    EXPECT_EQ(switcher.getBackgroundOpacity(), 0.5);
    EXPECT_EQ(switcher.getButtonHighlightOpacity(), 0.5);
    EXPECT_EQ(switcher.getSecondSetting(), 3);
    EXPECT_EQ(switcher.getBackgroundGradient().stops().size(), 3u);
    EXPECT_EQ(switcher.displayName(), "Page Switcher 0");

    // Inserting 2 at 0 pushes 1 back, and position 100 is cut down to the end, giving 2, 1, 3.
    switcher.insertEntry(1, 0);
    switcher.insertEntry(2, 0);
    switcher.insertEntry(3, 100);
    EXPECT_EQ(switcher.getEntryIds(), (std::vector<std::uint32_t>{2, 1, 3}));
    EXPECT_EQ(switcher.removeEntry(9), -1);
    // Like removePage, this returns the former index, or -1 for an id that is not there. Entry 3
    // moves up to index 1.
    EXPECT_EQ(switcher.removeEntry(1), 1);
    EXPECT_TRUE(switcher.containsEntry(3));
    EXPECT_EQ(switcher.indexOfEntry(3), 1);
    switcher.setShowDate(true);
    switcher.setUserName("Bar");
    TestBytes::expectRoundTrips(switcher);

    InterfacePageSwitcher loaded;
    TestBytes::loadFrom(loaded, TestBytes::saveToBytes(switcher), Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded.getBackgroundGradient(), switcher.getBackgroundGradient());
}

TEST(InterfacePageSwitcher, OlderForms)
{
    auto body = [](Bytes& b, quint16 version) -> Bytes& {
        b.u8(1).u8(2).tag(6).u32(1).u32(44);
        // Version 3 has an extra number before the configuration id. If it were not skipped, 99
        // would be taken for the id instead of 5.
        if (version <= 3)
            b.u32(99);
        b.u32(5).raw(gradientBytes(Gradient())).f64(0.5).u32(11);
        if (version >= 76)
            b.str("Sans");
        return b.str("#b2b2b2").str("#4682B4").f64(0.5).u8(1).u8(0).u8(0).str("hh:mm").str("d/M/yyyy").u8(1).u32(11);
    };
    // The versions come in pairs on both sides of a change: name and number appear at 14, the font
    // family at 76 and the tagged identity at 300. Fields a version lacks must keep their
    // defaults, such as "DejaVu Sans".
    for (quint16 version : {3, 13, 14, 75, 76, 299, 300}) {
        SCOPED_TRACE(version);
        Bytes b;
        if (version >= 300)
            b.tag(441).u32(2).str("Bar");
        else if (version >= 14)
            b.str("Bar").u32(2);
        body(b, version);
        InterfacePageSwitcher switcher;
        TestBytes::loadFrom(switcher, b.data, version);
        EXPECT_EQ(switcher.getUserName(), version >= 14 ? "Bar" : "");
        EXPECT_EQ(switcher.getFontFamily(), version >= 76 ? "Sans" : "DejaVu Sans");
        EXPECT_EQ(switcher.getConfigurationId(), 5u);
        EXPECT_EQ(switcher.getEntryIds(), std::vector<std::uint32_t>{44});
    }
}

TEST(InterfacePageSwitcher, NavigationButtonLimits)
{
    EXPECT_EQ(InterfacePageSwitcher::maxNavigationButtons(1, 1, QSize(1024, 768)), 13);
    EXPECT_EQ(InterfacePageSwitcher::maxNavigationButtons(2, 1, QSize(800, 480)), 6);
    EXPECT_EQ(InterfacePageSwitcher::maxNavigationButtons(2, 2, QSize(480, 800)), 8);
    EXPECT_EQ(InterfacePageSwitcher::maxNavigationButtons(3, 2, QSize(1024, 768)), 11);
    EXPECT_EQ(InterfacePageSwitcher::maxNavigationButtons(4, 1, QSize(480, 272)), 6);
    EXPECT_EQ(InterfacePageSwitcher::maxNavigationButtons(1, 1, QSize(640, 480)), 10);
    // A second argument of 0 allows no buttons whatever the edge. Edge 5 allows none even with 1,
    // as the next check shows.
    for (int edge = 0; edge <= 5; ++edge)
        EXPECT_EQ(InterfacePageSwitcher::maxNavigationButtons(edge, 0, QSize(1024, 768)), 0);
    EXPECT_EQ(InterfacePageSwitcher::maxNavigationButtons(5, 1, QSize(1024, 768)), 0);
    EXPECT_EQ(InterfacePageSwitcher::buttonLengthAlongLongSide(117), 90);
    EXPECT_EQ(InterfacePageSwitcher::buttonLengthAlongShortSide(118), 67);
    EXPECT_EQ(InterfacePageSwitcher::buttonLengthAlongShortSide(116), 42);
}

// When switching themes, a property takes the new value only if the old theme had a value for it
// and the switcher still holds that value. Anything else counts as the user's choice and stays.
TEST(InterfacePageSwitcher, ApplyThemeKeepsTheUsersChanges)
{
    Gradient plain;
    plain.setName("plain");
    InterfaceTheme oldTheme;
    oldTheme.setValue(5, "timeFormat", QStringLiteral("hh:mm"));
    oldTheme.setValue(5, "buttonFontSize", 11u);
    // Equals the gradient a new switcher starts with, so the switcher counts as unchanged and
    // takes over "plain".
    oldTheme.setValue(5, "backgroundGradient", QVariant::fromValue(InterfacePageSwitcher::defaultBackgroundGradient()));
    InterfaceTheme newTheme;
    newTheme.setValue(5, "timeFormat", QStringLiteral("HH:mm:ss"));
    newTheme.setValue(5, "buttonFontSize", 14u);
    newTheme.setValue(5, "dateFormat", QStringLiteral("yyyy-MM-dd"));
    newTheme.setValue(5, "backgroundGradient", QVariant::fromValue(plain));
    newTheme.setValue(1, "showTime", true);

    InterfacePageSwitcher switcher;
    // 20 differs from the old theme's 11, so the new theme's 14 must not replace it.
    switcher.setButtonFontSize(20);
    switcher.applyTheme(newTheme, &oldTheme);
    EXPECT_EQ(switcher.getTimeFormat(), "HH:mm:ss");
    EXPECT_EQ(switcher.getButtonFontSize(), 20u); // changed by the user
    EXPECT_EQ(switcher.getDateFormat(), "d/M/yyyy"); // the old theme had no date format
    EXPECT_EQ(switcher.getBackgroundGradient(), plain);
    EXPECT_FALSE(switcher.getShowTime()); // a value of another item type

    InterfacePageSwitcher fresh;
    InterfaceTheme dateOnly;
    dateOnly.setValue(5, "dateFormat", QStringLiteral("d.M."));
    dateOnly.setValue(5, "dateTimeAtEnd", false);
    // Without an old theme there is nothing to compare with: the values the new theme holds are
    // applied to this untouched switcher, and properties it lacks keep their defaults.
    fresh.applyTheme(dateOnly, nullptr);
    EXPECT_EQ(fresh.getDateFormat(), "d.M.");
    EXPECT_FALSE(fresh.getDateTimeAtEnd());
    EXPECT_EQ(fresh.getTimeFormat(), "hh:mm");
    EXPECT_TRUE(fresh.getShowPageNames());
}

TEST(InterfaceFont, FormsAndName)
{
    InterfaceFont font;
    font.setNumber(2);
    EXPECT_EQ(font.displayName(), "Font 2");
    const QUuid id = QUuid::createUuid();
    InterfaceFont old;
    // A slot other than 0 is set first, to show that loading a form without a slot puts it back to
    // 0.
    old.setSlot(3);
    QByteArray uuidBytes;
    {
        QBuffer buffer(&uuidBytes);
        buffer.open(QIODevice::WriteOnly);
        Archive::BinaryOutStream out;
        out.setDevice(&buffer);
        out << id;
    }
    Bytes stored;
    // The stored order is name, number, resource id and path. The path "Default" is a keyword that
    // loading replaces with the default font's path.
    stored.str("").u32(2).raw(uuidBytes).str("Default");
    TestBytes::loadFrom(old, stored.data, 119);
    EXPECT_EQ(old.getSlot(), 0u);
    EXPECT_EQ(old.getResourceId(), id);
    EXPECT_EQ(old.getFilePath(), InterfaceFont::defaultFontPath());

    font.setSlot(2);
    font.setResourceId(id);
    font.setFilePath("fonts/a.ttf");
    TestBytes::expectRoundTrips(font);
    InterfaceFont loaded;
    // Freshly saved bytes are read as version 120, so the slot must already belong to the form of
    // that version; 119 above has none.
    TestBytes::loadFrom(loaded, TestBytes::saveToBytes(font), 120);
    EXPECT_EQ(loaded.getSlot(), 2u);
}

// Gives each test its own database and makes it the current one, which lookups by id alone depend
// on. It is closed again after the test.
class TouchInterfaceDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), touchArrays());
        Archive::setCurrentDatabase(db);
    }
    void TearDown() override { Archive::cleanupDatabase(db); }

    Archive::DatabaseId db = Archive::NO_ID;
};

TEST_F(TouchInterfaceDatabase, UsedSkinsAndReferencedObjects)
{
    {
        // The objects are added under one edit and committed before the block ends, so the queries
        // below run on finished data.
        Archive::EditContext edit;
        auto theme = std::make_shared<InterfaceTheme>();
        // Skins are stored per item type, so "Blue" for buttons and "Blue" for labels are separate
        // entries.
        theme->addSkin(SkinItemType::Button, "Blue");
        theme->addSkin(SkinItemType::Label, "Blue");
        theme->addSkin(SkinItemType::Clock, "Round");
        add(2, theme);

        auto button = std::make_shared<InterfaceButton>();
        button->setSkinName("Blue");
        button->setLinkedObjectId(70);
        add(0, button);
        auto label = std::make_shared<InterfaceLabel>();
        label->setSkinName("Blue");
        add(1, label);
        // Has no skin name and so adds nothing to the used skins, but its linked object 71 must
        // still be collected.
        auto unskinned = std::make_shared<InterfaceButton>();
        unskinned->setLinkedObjectId(71);
        add(2, unskinned);
        auto wrongName = std::make_shared<InterfaceClock>();
        // Differs from the theme's "Round" only in case, which is enough for the lookup to find no
        // skin.
        wrongName->setSkinName("round");
        add(3, wrongName);
        auto secondButton = std::make_shared<InterfaceButton>();
        secondButton->setSkinName("Blue");
        add(4, secondButton);

        auto page = std::make_shared<InterfacePage>();
        // Control 99 does not exist; the queries must pass over it.
        page->setControlIds({0, 1, 2, 3, 99});
        page->setFirstLinkedObjectId(50);
        page->setSecondLinkedObjectId(60);
        add(0, page);
        auto other = std::make_shared<InterfacePage>();
        other->setControlIds({4});
        other->setFirstLinkedObjectId(50);
        add(1, other);
        edit.commit();
    }
    InterfaceConfiguration configuration;
    configuration.setThemeId(2);
    configuration.insertPage(0, -1);
    // Page 77 does not exist either, and page 1 after it must still be visited.
    configuration.insertPage(77, -1);
    configuration.insertPage(1, -1);
    const QMultiMap<int, InterfaceSkin> skins = configuration.getUsedSkins();
    // There is one entry per control, not per distinct skin: buttons 0 and 4 both use "Blue" and
    // count twice, the label adds one and the clock none, making 3.
    EXPECT_EQ(skins.size(), 3);
    EXPECT_EQ(skins.count(SkinItemType::Button), 2);
    EXPECT_EQ(skins.count(SkinItemType::Label), 1);
    EXPECT_EQ(skins.count(SkinItemType::Clock), 0);
    EXPECT_EQ(skins.value(SkinItemType::Label).getProperties().size(), 14u);

    // No theme has id 5, so no skin name can be resolved and the result is empty.
    configuration.setThemeId(5);
    EXPECT_TRUE(configuration.getUsedSkins().isEmpty());

    // Page 42 is missing and is skipped. The sets do not follow the order of the page's fields:
    // first holds the second linked object, 60, and second holds the first linked object, 50, once
    // although both pages name it. The third set gathers the controls' links, and ids left unset
    // add nothing.
    const ReferencedObjectSets sets = InterfaceConfiguration::getReferencedObjects({0, 1, 42}, db);
    EXPECT_EQ(sets.first, std::set<std::uint32_t>{60});
    EXPECT_EQ(sets.second, std::set<std::uint32_t>{50});
    EXPECT_EQ(sets.third, (std::set<std::uint32_t>{70, 71}));

    auto page = Archive::ConstObjectPtr<InterfacePage>(0, 0);
    // The static form looks the page up by id in the current database: a stored page without a
    // name gets a numbered one, while an id with no page gives an empty string.
    EXPECT_EQ(InterfacePage::displayName(0), "Page 0");
    EXPECT_EQ(InterfacePage::displayName(5), "");
}

} // namespace InterfaceConfigurationTestFile
