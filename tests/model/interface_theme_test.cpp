/*
 * Checks interface themes and the images they refer to, from a single image's digest up to
 * complete themes saved, loaded and cloned. Since version 695 a theme stores lookups, which name
 * an image by resource id or file path; at version 694 the image bytes themselves are in the
 * stream and go to a LegacyStreamedData record on loading. A theme also holds four image
 * libraries, sets of property ids, skins by item type, default skin names and default values.
 * sampleTheme() fills these parts for the clone and round trip tests. Tests that read files create
 * them in a temporary directory first.
 */
#include "archive/stream.h"
#include "model/interfaces/int_skin_property.h"
#include "model/interfaces/interface_theme.h"
#include "model/interfaces/skin_item_type.h"
#include "model/interfaces/image_data.h"
#include "model/interfaces/shared_image_data.h"
#include "model/interfaces/theme_image_source_lookup.h"
#include "model/legacy_streamed_data.h"

#include "legacy_load.h"
#include "stream_bytes.h"
#include "support/temp_dir.h"
#include "text_form.h"
#include "truncated_streams.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace InterfaceThemeTestFile {

QByteArray md5(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

QByteArray byteArray(const QByteArray& bytes)
{
    // The length comes first as four bytes, then the content. An empty array is therefore a single
    // u32 of 0, which the tests write directly for an absent digest.
    return Bytes().u32(static_cast<std::uint32_t>(bytes.size())).raw(bytes).data;
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // A failed ASSERT leaves this helper but not the test that called it; the test goes on without
    // the file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is closed when it goes out of scope, which flushes the content before a test reads
    // it.
    file.write(content);
}

// An empty theme after the name: empty id map, no skin sets, names or values.
Bytes& emptyTail(Bytes& b)
{
    // The zeros are counts: property id map, skin sets, default skin names and default values, in
    // this order. Just the first has a tag 8 before it.
    return b.tag(8).u32(0).u32(0).u32(0).u32(0);
}

// A theme with one of everything.
InterfaceTheme sampleTheme()
{
    InterfaceTheme theme;
    theme.setName("Dark");
    theme.setBackgroundImage(1, ThemeImageSourceLookup(QUuid::fromString(QStringLiteral("{6c5b0e0f-79f5-4f2b-9d5c-3f1d0a7b2c11}")), "", 2));
    // The path need not exist, since a theme stores the lookup and not the image.
    theme.addImage(2, ThemeImageSourceLookup("/nowhere/a.png", 1));
    // The ids go in as 7 and then 3 and are kept as a sorted set, so a loaded theme shows 3, 7.
    theme.addPropertyId(SkinPropertyKey(1, "backgroundImage"), 7);
    theme.addPropertyId(SkinPropertyKey(1, "backgroundImage"), 3);
    // No default skin is set at this point, so the new skin gets the built-in label values, 14 in
    // number.
    theme.addSkin(SkinItemType::Label, "Plain");
    theme.setDefaultSkinName(SkinItemType::Label, "Plain");
    theme.setValue(SkinItemType::PageSwitcher, "showTime", true);
    theme.setValue(SkinItemType::Button, "fontSize", 18u);
    return theme;
}


TEST(ImageData, DigestOfTheBytes)
{
    ImageData image;
    image.setData("abc");
    // setData works out the digest along with the bytes; there is no separate call for it.
    EXPECT_EQ(image.getDigest(), md5("abc"));
    image.setNumber(4);

    // A stream with an empty digest gets the digest of its bytes, and saves it.
    const QByteArray stored = Bytes().raw(byteArray("png!")).u32(0).i32(9).data;
    ImageData loaded;
    TestBytes::loadFrom(loaded, stored, 600);
    EXPECT_EQ(loaded.getDigest(), md5("png!"));
    EXPECT_EQ(loaded.getNumber(), 9);
    // The saved form differs from the one read: the empty digest has become the 16 bytes of the
    // MD5. Loading and saving such an image does not give the same stream back.
    EXPECT_EQ(TestBytes::saveToBytes(loaded), Bytes().raw(byteArray("png!")).raw(byteArray(md5("png!"))).i32(9).data);
    // A stored digest stays as read.
    ImageData kept;
    // xyz is not the digest of these bytes. A digest that is present is not compared with the
    // data.
    TestBytes::loadFrom(kept, Bytes().raw(byteArray("png!")).raw(byteArray("xyz")).i32(0).data, 600);
    EXPECT_EQ(kept.getDigest(), "xyz");

    TestSupport::TempDir dir;
    writeFile(dir.file("a.png"), "content");
    ImageData file;
    file.setNumber(3);
    file.loadFile(dir.file("a.png"));
    EXPECT_EQ(file.getData(), "content");
    EXPECT_EQ(file.getDigest(), md5("content"));
    // A file that cannot be read clears data and digest, so the earlier content does not remain.
    // The number belongs to the image and not to the file, and stays 3.
    file.loadFile(dir.file("missing.png"));
    EXPECT_TRUE(file.getData().isEmpty());
    EXPECT_TRUE(file.getDigest().isEmpty());
    EXPECT_EQ(file.getNumber(), 3);
}

TEST(SharedImageData, SharesUntilDetached)
{
    SharedImageData image;
    SharedImageData copy = image;
    // A plain copy points to the same image data. detach() returns a copy with data of its own.
    EXPECT_EQ(copy.shared(), image.shared());
    SharedImageData own = image.detach();
    EXPECT_NE(own.shared(), image.shared());

    std::map<std::uint32_t, SharedImageData> images;
    EXPECT_EQ(addSharedImage(images, image), 0);
    images.erase(0);
    // The ids 0, 1 and 3 leave a gap, and the lowest free id is taken: the next image gets 2, not
    // 4.
    for (std::uint32_t id : {0u, 1u, 3u})
        images.emplace(id, image);
    EXPECT_EQ(addSharedImage(images, image), 2);
    EXPECT_EQ(images.at(2).shared(), image.shared());
    // emplace skips the ids in use, so afterwards the map holds exactly 0 to 199. At 200 images
    // the next add returns -1 and leaves the map alone.
    for (std::uint32_t id = 0; id < 200; ++id)
        images.emplace(id, image);
    EXPECT_EQ(addSharedImage(images, image), -1);
    EXPECT_EQ(images.size(), 200u);
}

TEST(ThemeImageSourceLookup, SourcesAndDigests)
{
    TestSupport::TempDir dir;
    writeFile(dir.file("bg.png"), "first");
    ThemeImageSourceLookup file(dir.file("bg.png"), 1);
    EXPECT_TRUE(file.isAvailable());
    EXPECT_EQ(file.getDigest(), md5("first"));
    // Availability is looked up on disk at the time of the call, so the same lookup turns
    // unavailable once its file is gone.
    QFile::remove(dir.file("bg.png"));
    EXPECT_FALSE(file.isAvailable());
    file.setFilePath(dir.file("gone.png"));
    EXPECT_EQ(file.getFilePath(), dir.file("gone.png"));
    EXPECT_EQ(file.getDigest(), md5("first")); // an unreadable file keeps the former digest

    const QUuid id = QUuid::createUuid();
    // A resource id is enough to count as available, although the path leads nowhere. No file
    // could be read, so the digest stays empty.
    ThemeImageSourceLookup resource(id, "/no/such/file.png", 300);
    EXPECT_TRUE(resource.isAvailable());
    EXPECT_TRUE(resource.getDigest().isEmpty());
    // The mode is stored as its low byte.
    const QByteArray bytes = TestBytes::saveToBytes(resource);
    ThemeImageSourceLookup loaded;
    TestBytes::loadFrom(loaded, bytes, 791);
    // 300 is 256 + 44, so 44 comes back. Modes above 255 do not survive saving.
    EXPECT_EQ(loaded.getMode(), 300u & 0xFF);
    EXPECT_EQ(loaded.getResourceId(), id);
    ThemeImageSourceLookup text;
    TestBytes::textRoundTrip(resource, text);
    EXPECT_EQ(text.getFilePath(), "/no/such/file.png");

    resource.clear();
    EXPECT_EQ(resource, ThemeImageSourceLookup());
}

TEST(InterfaceTheme, ImageLibraries)
{
    InterfaceTheme theme;
    EXPECT_EQ(theme.nextFreeImageIndex(1), 0);
    // The values 0, 1 and 3 are loop markers rather than indexes passed in. addImage picks the
    // lowest free index, so the third call returns 2.
    for (std::uint32_t index : {0u, 1u, 3u})
        EXPECT_EQ(theme.addImage(1, ThemeImageSourceLookup()), static_cast<int>(index == 3 ? 2 : index));
    // Index 2 is freed and filled again, the next image gets 3, and then 2 is freed once more.
    // That leaves a gap in the middle for nextFreeImageIndex to find.
    theme.removeImage(1, 2);
    theme.addImage(1, ThemeImageSourceLookup());
    theme.addImage(1, ThemeImageSourceLookup());
    theme.removeImage(1, 2);
    // The library holds 0, 1 and 3.
    EXPECT_EQ(theme.imageLibrary(1).size(), 3u);
    EXPECT_EQ(theme.nextFreeImageIndex(1), 2);

    for (int i = 0; i < 200; ++i)
        theme.addImage(3, ThemeImageSourceLookup());
    EXPECT_EQ(theme.nextFreeImageIndex(3), -1);
    EXPECT_FALSE(theme.canAddImages(3, 1));
    EXPECT_TRUE(theme.canAddImages(3, 0));
    // Library 1 holds 3 images and the limit is 200: 3 + 197 just fits, 3 + 198 is one too many.
    EXPECT_TRUE(theme.canAddImages(1, 197));
    EXPECT_FALSE(theme.canAddImages(1, 198));
    // A full library refuses instead of filing under -1.
    EXPECT_EQ(theme.addImage(3, ThemeImageSourceLookup("x", 1)), -1);
    EXPECT_EQ(theme.imageLibrary(3).size(), 200u);
    EXPECT_EQ(theme.imageLibrary(3).count(0xFFFFFFFFu), 0u);
    // Libraries are 1 to 4.
    EXPECT_EQ(theme.addImage(5, ThemeImageSourceLookup()), -1);
    EXPECT_EQ(theme.addImage(0, ThemeImageSourceLookup()), -1);
    EXPECT_EQ(theme.nextFreeImageIndex(0), -1);

    const QUuid id = QUuid::createUuid();
    // The same id is filed in libraries 4 and 2, but imageResourceId returns it just for library
    // 2. For library 4, and for an index that is not filed, the id is null.
    theme.addImage(4, ThemeImageSourceLookup(id, "", 0));
    theme.addImage(2, ThemeImageSourceLookup(id, "", 0));
    EXPECT_EQ(theme.imageResourceId(2, 0), id);
    EXPECT_TRUE(theme.imageResourceId(4, 0).isNull());
    EXPECT_TRUE(theme.imageResourceId(2, 9).isNull());

    theme.setImageMode(1, 6);
    EXPECT_EQ(theme.imageMode(1), 6u);
    // Modes belong to library 1. It has no image 50, so nothing is stored and no entry appears;
    // that library 3 does hold an index 50 makes no difference.
    theme.setImageMode(50, 6);
    EXPECT_EQ(theme.imageMode(50), 0u);
    EXPECT_EQ(theme.imageLibrary(1).count(50), 0u);
}

TEST(InterfaceTheme, BackgroundsAndNames)
{
    InterfaceTheme theme;
    theme.setBackgroundImage(1, ThemeImageSourceLookup("land.png", 1));
    theme.setBackgroundImage(2, ThemeImageSourceLookup("portrait.png", 1));
    EXPECT_EQ(theme.backgroundImage(1).getFilePath(), "land.png");
    EXPECT_EQ(theme.backgroundImage(2).getFilePath(), "portrait.png");
    // 1 selects the landscape image. 0 gives the portrait one, the same as 2.
    EXPECT_EQ(theme.backgroundImage(0).getFilePath(), "portrait.png");
    theme.setName("Night\ntime");
    EXPECT_EQ(theme.getName(), "Night time");
    EXPECT_EQ(InterfaceTheme::defaultThemeName(), "Theme");
}

TEST(InterfaceTheme, PropertyIdSets)
{
    InterfaceTheme theme;
    const SkinPropertyKey key(1, "backgroundImage");
    theme.addPropertyId(key, 4);
    // Removing an id that is not in the set, or from a key that is not filed, changes nothing.
    theme.removePropertyId(key, 9);
    theme.removePropertyId(SkinPropertyKey(2, "x"), 4);
    EXPECT_EQ(theme.getPropertyIdSets().at(key), std::set<std::uint32_t>{4});
    // With its last id the key goes too. Otherwise an empty set would stay behind in the map and
    // be saved.
    theme.removePropertyId(key, 4);
    EXPECT_TRUE(theme.getPropertyIdSets().empty());
    InterfaceTheme loaded;
    TestBytes::loadFrom(loaded, TestBytes::saveToBytes(theme), 791);
    EXPECT_TRUE(loaded.getPropertyIdSets().empty());
}

TEST(InterfaceTheme, AddSkinTakesTheDefaultSkinsValues)
{
    InterfaceTheme theme;
    // An item type without a skin set gets one.
    ASSERT_TRUE(theme.addSkin(SkinItemType::Button, "Default"));
    // A name that is taken is refused and the existing skin stays in place.
    EXPECT_FALSE(theme.addSkin(SkinItemType::Button, "Default"));
    InterfaceSkin* defaults = theme.skin(SkinItemType::Button, "Default");
    ASSERT_NE(defaults, nullptr);
    // 22 is the size of the built-in button table. No default skin name is set yet, so the values
    // come straight from there.
    EXPECT_EQ(defaults->getProperties().size(), 22u);
    EXPECT_EQ(defaults->value("textColour"), QVariant(QStringLiteral("white")));
    // The default skin now differs from the table in two ways: one value is changed and one
    // property is missing. The second skin shows how both are handled.
    defaults->setValue("textColour", QStringLiteral("yellow"));
    defaults->removeProperty("radius");
    theme.setDefaultSkinName(SkinItemType::Button, "Default");
    EXPECT_EQ(theme.defaultSkin(SkinItemType::Button), defaults);

    ASSERT_TRUE(theme.addSkin(SkinItemType::Button, "Second"));
    const InterfaceSkin* second = theme.skin(SkinItemType::Button, "Second");
    // The table decides which properties a new skin has, and the default skin supplies values
    // where it can. So there are 22 again, although the default skin is down to 21.
    EXPECT_EQ(second->getProperties().size(), 22u);
    EXPECT_EQ(second->value("textColour"), QVariant(QStringLiteral("yellow")));
    EXPECT_EQ(second->value("radius"), QVariant(5)); // the default skin lacks it: built-in value
    EXPECT_EQ(second->getItemType(), SkinItemType::Button);
    // Unit and range come along from the built-in table.
    const auto& period = dynamic_cast<const IntSkinProperty&>(*second->property("opacityAnimationPeriod"));
    EXPECT_EQ(period.getUnit(), "msecs");

    // A page switcher skin starts empty; item types outside 1-7 are refused.
    EXPECT_TRUE(theme.addSkin(SkinItemType::PageSwitcher, "Bar"));
    EXPECT_TRUE(theme.skin(SkinItemType::PageSwitcher, "Bar")->getProperties().empty());
    EXPECT_FALSE(theme.addSkin(0, "X"));
    EXPECT_FALSE(theme.addSkin(8, "X"));
    EXPECT_EQ(theme.skinSet(8), nullptr);

    // insertSkin takes the pointer by reference and empties it when it succeeds. On refusal the
    // skin still belongs to the caller, who can rename it and try again, as happens here.
    auto skin = std::make_unique<InterfaceSkin>("Second", SkinItemType::Button);
    EXPECT_FALSE(theme.insertSkin(skin));
    ASSERT_NE(skin, nullptr); // left with the caller
    skin->setName("Third");
    EXPECT_TRUE(theme.insertSkin(skin));
    EXPECT_EQ(skin, nullptr);
    // The theme has no clock skins yet; inserting one sets up what the item type needs.
    auto clock = std::make_unique<InterfaceSkin>("Face", SkinItemType::Clock);
    EXPECT_TRUE(theme.insertSkin(clock));
    auto stray = std::make_unique<InterfaceSkin>("Stray", 12);
    EXPECT_FALSE(theme.insertSkin(stray));
    EXPECT_NE(stray, nullptr);

    theme.removeSkin(SkinItemType::Button, "Third");
    // Keypad has no skin set, and removing from it has no effect.
    theme.removeSkin(SkinItemType::Keypad, "Third");
    EXPECT_EQ(theme.skin(SkinItemType::Button, "Third"), nullptr);

    // A default name without a set, or naming no skin, gives no default skin.
    theme.setDefaultSkinName(SkinItemType::Keypad, "Pad");
    EXPECT_EQ(theme.defaultSkin(SkinItemType::Keypad), nullptr);
    // The name is stored without a check that such a skin exists. defaultSkin() can therefore
    // return null even when a name is set.
    theme.setDefaultSkinName(SkinItemType::Button, "Gone");
    EXPECT_EQ(theme.defaultSkin(SkinItemType::Button), nullptr);
    theme.removeDefaultSkinName(SkinItemType::Button);
    EXPECT_EQ(theme.getDefaultSkinNames().count(SkinItemType::Button), 0u);
}

TEST(InterfaceTheme, ValuesAndDeepClones)
{
    InterfaceTheme theme = sampleTheme();
    EXPECT_EQ(theme.value(SkinItemType::PageSwitcher, "showTime"), QVariant(true));
    EXPECT_FALSE(theme.value(SkinItemType::PageSwitcher, "showDate").isValid());
    EXPECT_FALSE(theme.value(9, "showTime").isValid());

    // The id is set so that the clone has something to lose: it starts without an object id.
    theme.setObjectId(4);
    auto clone = theme.clone();
    auto& copy = dynamic_cast<InterfaceTheme&>(*clone);
    EXPECT_EQ(copy.getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_NE(copy.skinSet(SkinItemType::Label), theme.skinSet(SkinItemType::Label));
    // If the clone shared its skins with the source, this change would show up in the source,
    // which must still say white.
    copy.skin(SkinItemType::Label, "Plain")->setValue("textColour", "red");
    EXPECT_EQ(theme.skin(SkinItemType::Label, "Plain")->value("textColour"), QVariant(QStringLiteral("white")));
    // Source and clone have different object ids and yet give equal bytes, so the id is not part
    // of this stream.
    EXPECT_EQ(TestBytes::saveToBytes(*theme.clone()), TestBytes::saveToBytes(theme));
}

TEST(InterfaceTheme, RoundTripsThroughBothStreams)
{
    const InterfaceTheme theme = sampleTheme();
    const QByteArray bytes = TestBytes::saveToBytes(theme);
    InterfaceTheme loaded;
    TestBytes::loadFrom(loaded, bytes, Archive::CurrentArchiveVersion);
    // Comparing the bytes covers the whole saved form at once. The checks after it tell which part
    // went wrong.
    EXPECT_EQ(TestBytes::saveToBytes(loaded), bytes);
    EXPECT_EQ(loaded.backgroundImage(1), theme.backgroundImage(1));
    EXPECT_EQ(loaded.imageLibrary(2).at(0).getFilePath(), "/nowhere/a.png");
    EXPECT_EQ(loaded.getPropertyIdSets().at(SkinPropertyKey(1, "backgroundImage")), (std::set<std::uint32_t>{3, 7}));
    EXPECT_EQ(loaded.defaultSkin(SkinItemType::Label)->getProperties().size(), 14u);
    // The number is compared as unsigned, so the test does not depend on the type the variant has
    // after loading.
    EXPECT_EQ(loaded.value(SkinItemType::Button, "fontSize").toUInt(), 18u);

    TestBytes::expectTextRoundTrip(theme);
    TestBytes::expectEveryTruncationFails<InterfaceTheme>(bytes, Archive::CurrentArchiveVersion);

    // Image properties without a value and with a URL text.
    InterfaceTheme skinned = theme;
    // The button skin has image properties without a value and the clock skin has one with a text.
    // Both must survive, and an invalid variant must not turn into an empty string.
    skinned.addSkin(SkinItemType::Button, "Blue");
    skinned.addSkin(SkinItemType::Clock, "Round");
    TestBytes::expectTextRoundTrip(skinned);
    InterfaceTheme reloaded;
    TestBytes::loadFrom(reloaded, TestBytes::saveToBytes(skinned), Archive::CurrentArchiveVersion);
    EXPECT_FALSE(reloaded.skin(SkinItemType::Button, "Blue")->value("backgroundImage").isValid());
    EXPECT_EQ(reloaded.skin(SkinItemType::Clock, "Round")->value("faceImage"),
              QVariant(QStringLiteral("qrc:/default_clock_face.svg")));
}

TEST(InterfaceTheme, LoadKeepsTheFirstDefaultValueOfAKey)
{
    auto variant = [](const QVariant& v) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        Archive::BinaryOutStream out;
        out.setDevice(&buffer);
        out << v;
        return bytes;
    };
    Bytes b;
    b.str("T").tag(711).raw(TestBytes::saveToBytes(ThemeImageSourceLookup())).tag(711).raw(
        TestBytes::saveToBytes(ThemeImageSourceLookup()));
    // The four image libraries, all empty. The line after the loop holds the empty property id map
    // and a count of 0 skin sets.
    for (int i = 0; i < 4; ++i)
        b.tag(8).u32(0);
    b.tag(8).u32(0).u32(0);
    // Two names for item type 5: the later one wins, so New is expected.
    b.u32(2).u32(5).str("Old").u32(5).str("New");
    // One item type with two values under the same key. Here the first wins, so true is expected,
    // the opposite of the names above.
    b.u32(1).u32(5).u32(2).str("showTime").raw(variant(true)).str("showTime").raw(variant(false));
    InterfaceTheme theme;
    TestBytes::loadFrom(theme, b.data, 791);
    EXPECT_EQ(theme.value(5, "showTime"), QVariant(true));
    EXPECT_EQ(theme.getDefaultSkinNames().at(5), "New");
}

TEST(InterfaceTheme, OldThemesHandTheirImagesToTheUpgrade)
{
    // Version 694: the images themselves follow the name.
    auto image = [](Bytes& b, const QByteArray& content) -> Bytes& {
        // The digest is left empty, so that loading has to work it out; the md5 check further down
        // depends on it.
        return b.tag(159).tag(158).raw(byteArray(content)).u32(0).i32(0);
    };
    Bytes b;
    b.str("Old");
    image(b, "landscape");
    image(b, "portrait");
    // The first library has two images, stored with their ids 0 and 5. The gap must survive and
    // the second image must not move to 1.
    b.tag(8).u32(2).u32(0);
    image(b, "zero");
    b.u32(5);
    image(b, "five");
    for (int i = 0; i < 3; ++i)
        b.tag(8).u32(0);
    emptyTail(b);

    auto legacy = std::make_shared<LegacyStreamedData>();
    InterfaceTheme theme;
    // 11 is the object id under which the legacy record files the images of this theme.
    TestBytes::loadWithLegacy(theme, b.data, 694, 11, legacy);
    EXPECT_EQ(theme.getName(), "Old");
    // The theme itself keeps no trace of the old images. Its backgrounds and libraries stay empty,
    // and the images can be reached through the record alone.
    EXPECT_EQ(theme.backgroundImage(1), ThemeImageSourceLookup());
    EXPECT_EQ(theme.backgroundImage(0), ThemeImageSourceLookup());
    for (int library = 1; library <= 4; ++library)
        EXPECT_TRUE(theme.imageLibrary(library).empty());

    ASSERT_EQ(legacy->getThemeImages().count(11), 1u);
    const LegacyStreamedData::ThemeImages& images = legacy->getThemeImages().at(11);
    EXPECT_EQ(images.landscapeBackground->getData(), "landscape");
    EXPECT_EQ(images.portraitBackground->getData(), "portrait");
    // Libraries are numbered from 1 in the theme but from 0 in this array, so library 1 is found
    // at 0 and library 4 at 3.
    EXPECT_EQ(images.libraries[0].at(5)->getData(), "five");
    EXPECT_EQ(images.libraries[0].at(0)->getDigest(), md5("zero"));
    EXPECT_TRUE(images.libraries[3].empty());

    // Without a legacy record the images are read and dropped.
    InterfaceTheme plain;
    // The image bytes still have to be read when there is no record to take them, or the fields
    // behind them would be read from the wrong place.
    TestBytes::loadFrom(plain, b.data, 694);
    EXPECT_EQ(plain.getName(), "Old");
    TestBytes::expectEveryTruncationFails<InterfaceTheme>(b.data, 694);

    // Version 695 holds lookups: the same bytes are no longer a theme.
    InterfaceTheme newer;
    // Image data stands where version 695 expects a lookup. The check accepts anything derived
    // from std::exception, as it matters that the load fails and not how.
    EXPECT_THROW(TestBytes::loadFrom(newer, b.data, 695), std::exception);
}

} // namespace InterfaceThemeTestFile
