/*
 * Checks the small value types behind a touch station's pages: how sizes turn with orientation,
 * the texts and options of page templates, the rules that make a default page null, and how the
 * enumerations are registered, printed and streamed. Two template helpers turn a value into its
 * debug text or its bytes, so that names and stored formats can be compared exactly.
 */
#include "touch/default_page.h"
#include "touch/touch_ids.h"
#include "touch/touch_page_types.h"

#include <QBuffer>
#include <QDataStream>
#include <QDebug>
#include <QMetaType>

#include <gtest/gtest.h>

namespace PageTypesTestFile {

using namespace Touch;

TEST(PageTypes, OrientedSizeTurnsTheScreen)
{
    struct Case
    {
        QSize size;
        Orientation orientation;
        QSize expected;
    };
    // Width and height are swapped only when the size does not already fit the requested
    // orientation. Unspecified and the unknown value 9 leave the size as it is.
    const Case cases[] = {
        {{800, 480}, Orientation::Portrait, {480, 800}},
        {{800, 480}, Orientation::Landscape, {800, 480}},
        {{480, 800}, Orientation::Landscape, {800, 480}},
        {{480, 800}, Orientation::Unspecified, {480, 800}},
        {{800, 480}, static_cast<Orientation>(9), {800, 480}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orientedSize(c.size, c.orientation), c.expected) << int(c.orientation);
    EXPECT_EQ(otherOrientation(Orientation::Unspecified), Orientation::Unspecified);
    EXPECT_EQ(otherOrientation(Orientation::Portrait), Orientation::Landscape);
}

TEST(PageTypes, NamesDescriptionsAndOptions)
{
    EXPECT_EQ(pageTemplateOptionName(PageTemplateType::ColourTemperatureOverride), "Tunable White Override");
    // An unknown value such as 205 gives an empty text, and so does a known template without a
    // description, like scene recall.
    EXPECT_TRUE(pageTemplateOptionName(static_cast<PageTemplateType>(205)).isEmpty());
    EXPECT_TRUE(pageTemplateOptionDescription(PageTemplateType::SceneRecall).isEmpty());
    EXPECT_EQ(pageTemplateOptionDescription(PageTemplateType::Groups), "Control fixtures in groups");
    EXPECT_EQ(welcomeZoneModeName(WelcomePageZoneMode::ScenesPanel), "Scene controls");
    EXPECT_TRUE(welcomeZoneModeName(static_cast<WelcomePageZoneMode>(6)).isEmpty());
    EXPECT_EQ(pageTemplateOptions(PageTemplateType::IntensityMaster),
              (std::vector<PageTemplateOptionFlag>{IntensityMasterIncludeChildSpaces, IntensityMasterAlwaysShowMaster}));
    EXPECT_TRUE(pageTemplateOptions(PageTemplateType::Tags).empty());
    EXPECT_TRUE(isFixturePageTemplate(PageTemplateType::ColourOverride));
    // The End values are exclusive bounds of their ranges and are not templates themselves.
    EXPECT_FALSE(isFixturePageTemplate(PageTemplateType::FixtureTemplatesEnd));
    EXPECT_TRUE(isProjectPageTemplate(PageTemplateType::Groups));
    EXPECT_FALSE(isProjectPageTemplate(PageTemplateType::ProjectTemplatesEnd));
}

// A default page holds either a project template or a fixture template with a key. A template from
// the wrong range, or a key without an id, turns the whole record into null.
TEST(DefaultPages, InconsistentRecordsBecomeNull)
{
    EXPECT_TRUE(DefaultPage(PageTemplateType::IntensityOverride, FixturePageKey{0, NoId}).isNull());
    EXPECT_TRUE(DefaultPage(static_cast<PageTemplateType>(4 + 196)).isProjectPage());
    EXPECT_TRUE(DefaultPage(PageTemplateType::ColourOverride).isNull()); // template 4 as a project page
    EXPECT_TRUE(DefaultPage(PageTemplateType::Tags, FixturePageKey{0, 3}).isNull());

    // The first number of the key selects the kind, with 1 for a group, and the second is the id.
    // Asking for the space id therefore gives NoId, and switching to a project page clears the
    // group id too.
    DefaultPage page(PageTemplateType::SceneRecall, FixturePageKey{1, 7});
    EXPECT_TRUE(page.isGroupPage());
    EXPECT_EQ(page.groupId(), 7u);
    EXPECT_EQ(page.spaceId(), NoId);
    page.setProjectPage(PageTemplateType::Schedule);
    EXPECT_TRUE(page.isProjectPage());
    EXPECT_EQ(page.groupId(), NoId);
    page.setProjectPage(PageTemplateType::SceneRecall);
    EXPECT_TRUE(page.isNull());
}

TEST(DefaultPages, ValidateKeepsOnlyPagesTheStationOffers)
{
    const FixturePageKey group7{1, 7};
    PageSet::FixturePages withPage{{group7, {{PageTemplateType::SceneRecall, 0}, {PageTemplateType::IntensityOverride, 1}}}};
    PageSet::FixturePages withoutPage{{group7, {{PageTemplateType::SceneRecall, 0}}}};
    // The same id 7 under kind 0 is a space, so it must not satisfy a default page that belongs to
    // group 7.
    PageSet::FixturePages otherKind{{FixturePageKey{0, 7}, {{PageTemplateType::IntensityOverride, 0}}}};
    const std::vector<PageTemplateEntry> project{{PageTemplateType::Welcome, 0}};

    DefaultPage kept(PageTemplateType::IntensityOverride, group7);
    kept.validate(project, withPage);
    EXPECT_TRUE(kept.isGroupPage());
    // The page is dropped if its group lacks the template, if only another kind of object has it,
    // or if there are no fixture pages at all.
    for (const auto& pages : {withoutPage, otherKind, PageSet::FixturePages{}}) {
        DefaultPage dropped(PageTemplateType::IntensityOverride, group7);
        dropped.validate(project, pages);
        EXPECT_TRUE(dropped.isNull());
    }
    // Project pages are checked against the project list alone: Welcome survives with no fixture
    // pages, while Schedule falls because the list does not name it.
    DefaultPage welcome(PageTemplateType::Welcome);
    welcome.validate(project, {});
    EXPECT_TRUE(welcome.isProjectPage());
    DefaultPage schedule(PageTemplateType::Schedule);
    schedule.validate(project, withPage);
    EXPECT_TRUE(schedule.isNull());
    DefaultPage null;
    null.validate({}, {});
    EXPECT_TRUE(null.isNull());
}

template <class T>
QString debugText(const T& value)
{
    QString text;
    // The temporary QDebug is destroyed at the end of this statement, which flushes its text into
    // the string before it is returned. Without nospace() a trailing blank would break the exact
    // comparisons.
    QDebug(&text).nospace().noquote() << value;
    return text;
}

template <class T>
QByteArray streamed(const T& value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Pins the stream format, so that the expected bytes do not depend on the Qt release the tests
    // are built with.
    out.setVersion(QDataStream::Qt_6_4);
    out << value;
    return bytes;
}

TEST(PageTypes, TheNamespaceNamesItsValuesAndRegistersItsTypes)
{
    // Called twice because registering again has to be harmless.
    registerEnumerationMetaTypes();
    registerEnumerationMetaTypes();
    EXPECT_STREQ(Touch::staticMetaObject.className(), "Touch");
    EXPECT_EQ(debugText(GraphicsQuality::High), QStringLiteral("Touch::GraphicsQuality::High"));
    EXPECT_EQ(debugText(PageTemplateType::Welcome), QStringLiteral("Touch::PageTemplateType::Welcome"));
    // The two bits by name (every template's aliases share the two values).
    const QString flags = debugText(PageTemplateOptionFlags(SceneRecallShowIntensityMaster | SceneRecallShowOffScene));
    EXPECT_TRUE(flags.startsWith(QStringLiteral("QFlags<Touch::PageTemplateOptionFlag>("))) << flags.toStdString();
    // One separator means exactly two names. Aliases sharing a value could otherwise be printed in
    // addition.
    EXPECT_EQ(flags.count(QLatin1Char('|')), 1) << flags.toStdString();
    EXPECT_TRUE(flags.contains(QStringLiteral("AlwaysShowMaster"))) << flags.toStdString();
    for (const char* name : {"Touch::GraphicsQuality", "Touch::PageTemplateOptionFlag", "Touch::PageTemplateOptionFlags",
                             "Touch::WelcomePageZoneMode"}) {
        EXPECT_TRUE(QMetaType::fromName(name).isValid()) << name;
    }
    EXPECT_EQ(QMetaType::fromName("Touch::PageTemplateOptionFlags"), QMetaType::fromType<PageTemplateOptionFlags>());
    EXPECT_STREQ(QMetaType::fromType<GraphicsQuality>().name(), "Touch::GraphicsQuality");
    // Ordered by their numbers.
    EXPECT_LT(PageTemplateOptionFlags(SceneRecallShowIntensityMaster).toInt(),
              PageTemplateOptionFlags(SceneRecallShowOffScene).toInt());

    EXPECT_EQ(streamed(GraphicsQuality::High), QByteArray("\x01", 1));
    // Flags and single options are written as four bytes, highest first, while the graphics
    // quality above takes one. The explicit length is needed because the leading zero byte would
    // otherwise end the literal.
    EXPECT_EQ(streamed(PageTemplateOptionFlags(IntensityMasterAlwaysShowMaster)), QByteArray("\0\0\0\x02", 4));
    EXPECT_EQ(streamed(IntensityMasterAlwaysShowMaster), QByteArray("\0\0\0\x02", 4));
}

} // namespace PageTypesTestFile
