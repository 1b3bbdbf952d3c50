/*
 * Tests the project facts a theme reads through QmlProjectModel: initial page, page names and
 * availability, access code, welcome zones and device state. Most tests load a ProjectData into a
 * ProjectModel, put the wrapper on top and compare the converted values; runtime changes must come
 * back as the wrapper's signals. The ThemeProject fixture repeats this with a loaded QML theme, so
 * bindings and script writes are covered too. Writes that reach the station are checked through
 * RecordingComms.
 */
#include "qml_test_engine.h"
#include "recording_comms.h"

#include "model/stations/page_identifier.h"
#include "model/stations/page_set.h"
#include "touch/project_model.h"
#include "touch/touch_project_data.h"
#include "touch/v1/qml_project_model.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace QmlProjectModelTestFile {

using namespace Touch;
using TouchTest::RecordingComms;

// The id that stands for no space or group: the largest unsigned 32-bit value.
constexpr uint None = 4294967295u;

// Makes a project with a single page set that opens on the given page. The object says which space
// or group the page belongs to and is left out for pages of the project itself.
ProjectData withInitialPage(PageTemplateType type, std::optional<PageObject> object)
{
    ProjectData data;
    PageSet pages;
    pages.pageIdentifier.templateType = type;
    pages.pageIdentifier.object = object;
    data.pages = {pages};
    return data;
}

// A page that belongs to a space or group is split in two for the theme: the project page becomes
// Spaces or Groups, and the id and actual template come from the matching pair of getters. The
// other pair then reads as unset.
TEST(QmlProjectModel, TheInitialPageNamesItsObjectOnlyForFixturePages)
{
    struct Case
    {
        const char* name;
        PageTemplateType type;
        std::optional<PageObject> object;
        V1::PageTemplateType project;
        uint spaceId;
        V1::PageTemplateType spacePage;
        uint groupId;
        V1::PageTemplateType groupPage;
    };
    // In PageObject the first number tells the kind, 0 for a space and 1 for a group, and the
    // second is the id. Group 12 with an intensity page thus gives project page Groups, group id
    // 12 and no space.
    const Case cases[] = {
        {"welcome", PageTemplateType::Welcome, std::nullopt, V1::PageTemplateType::Welcome, None,
         V1::PageTemplateType::Invalid, None, V1::PageTemplateType::Invalid},
        {"group 12", PageTemplateType::IntensityOverride, PageObject{1, 12}, V1::PageTemplateType::Groups, None,
         V1::PageTemplateType::Invalid, 12, V1::PageTemplateType::IntensityOverride},
        {"space 3", PageTemplateType::SceneRecall, PageObject{0, 3}, V1::PageTemplateType::Spaces, 3,
         V1::PageTemplateType::SceneRecall, None, V1::PageTemplateType::Invalid},
        {"unset", PageTemplateType::Invalid, std::nullopt, V1::PageTemplateType::Invalid, None,
         V1::PageTemplateType::Invalid, None, V1::PageTemplateType::Invalid},
        // A space named with a project page template is no space page.
        {"space with tags", PageTemplateType::Tags, PageObject{0, 3}, V1::PageTemplateType::Tags, None,
         V1::PageTemplateType::Invalid, None, V1::PageTemplateType::Invalid},
    };
    for (const Case& c : cases) {
        // A new project for each case, so nothing carries over from the one before; the case name
        // in the messages tells which row failed.
        ProjectModel project;
        project.load(withInitialPage(c.type, c.object));
        const V1::QmlProjectModel model(&project, nullptr, nullptr);
        EXPECT_EQ(model.initialProjectPage(), c.project) << c.name;
        EXPECT_EQ(model.initialSpaceId(), c.spaceId) << c.name;
        EXPECT_EQ(model.initialSpacePage(), c.spacePage) << c.name;
        EXPECT_EQ(model.initialGroupId(), c.groupId) << c.name;
        EXPECT_EQ(model.initialGroupPage(), c.groupPage) << c.name;
    }
}

TEST(QmlProjectModel, PageNamesAvailabilityAndWelcomeZonesComeConverted)
{
    ProjectData data;
    PageSet pages;
    pages.projectPages = {{PageTemplateType::Tags, 0}, {PageTemplateType::Schedule, 0}};
    pages.welcomePage.zones[0].mode = WelcomePageZoneMode::TagsPanel;
    // No zone mode has this meaning in V1, so it must come out as Nothing. The zone's text is
    // still passed on, as the check of zone B's data shows.
    pages.welcomePage.zones[1].mode = static_cast<WelcomePageZoneMode>(9);
    pages.welcomePage.zones[1].value = QStringLiteral("Hello");
    data.pages = {pages};
    data.pageNames = {{PageTemplateType::Tags, QString()}, {PageTemplateType::Schedule, QString()}};
    ProjectModel project;
    project.load(data);
    const V1::QmlProjectModel model(&project, nullptr, nullptr);
    // Both page entries were given a default-constructed name, yet only Tags falls back to a
    // built-in one; Schedule stays without. Spaces has no entry and reads its built-in name.
    EXPECT_EQ(model.tagsPageName(), QStringLiteral("Tags"));
    EXPECT_EQ(model.schedulePageName(), QString());
    EXPECT_EQ(model.spacesPageName(), QStringLiteral("Spaces"));
    EXPECT_EQ(model.tagsEventFilterName(), QStringLiteral("Tags"));
    EXPECT_TRUE(model.tagsAvailable());
    EXPECT_TRUE(model.scheduleAvailable());
    // Availability follows the list of project pages, and Welcome is not in it, although its zones
    // are filled in.
    EXPECT_FALSE(model.welcomeAvailable());
    EXPECT_EQ(model.welcomePageZoneAMode(), V1::WelcomePageZoneMode::TagsPanel);
    EXPECT_EQ(model.welcomePageZoneBMode(), V1::WelcomePageZoneMode::Nothing);
    EXPECT_EQ(model.welcomePageZoneBData(), QVariant(QStringLiteral("Hello")));
    EXPECT_FALSE(model.developerMode());
}

TEST(QmlProjectModel, TheAccessCodeIsRequiredOnlyWhenItIsDigits)
{
    struct Case
    {
        const char* code;
        bool expected;
    };
    // Every case asks for a code, so the result depends on the text alone. A trailing space or a
    // minus sign is enough to fail, even though a lenient number parser might take such text.
    const Case cases[] = {{"2468", true}, {"24a8", false}, {"", false}, {"12 ", false}, {"-12", false}};
    for (const Case& c : cases) {
        ProjectData data;
        data.accessCodeRequired = true;
        data.accessCode = QString::fromLatin1(c.code);
        ProjectModel project;
        project.load(data);
        const V1::QmlProjectModel model(&project, nullptr, nullptr);
        EXPECT_EQ(model.accessCodeRequired(), c.expected) << c.code;
        // The text is handed on unchanged, including when it does not count as a usable code.
        EXPECT_EQ(model.accessCode(), QString::fromLatin1(c.code));
    }
}

TEST(QmlProjectModel, TheIntensitySliderNeedsACommsInterface)
{
    ProjectModel project;
    const V1::QmlProjectModel model(&project, nullptr, nullptr);
    EXPECT_FALSE(model.showIntensitySlider());
    auto comms = std::make_shared<RecordingComms>();
    // Set after the wrapper was made, which shows that it asks the project on each call and keeps
    // no copy. The same goes for the interface's own answer, switched off below.
    project.setCommsInterface(comms);
    EXPECT_TRUE(model.showIntensitySlider());
    comms->slider = false;
    EXPECT_FALSE(model.showIntensitySlider());
}

TEST(QmlProjectModel, RuntimeChangesAreRelayedAndEnumerationsConverted)
{
    ProjectModel project;
    V1::QmlProjectModel model(&project, nullptr, nullptr);
    QSignalSpy orientation(&model, &V1::QmlProjectModel::orientationChanged);
    QSignalSpy quality(&model, &V1::QmlProjectModel::graphicsQualityChanged);
    QSignalSpy reconnecting(&model, &V1::QmlProjectModel::controllerReconnectingChanged);
    QSignalSpy blackout(&model, &V1::QmlProjectModel::backlightBlackout);
    QSignalSpy loaded(&model, &V1::QmlProjectModel::windowLoaded);
    QSignalSpy codeRequired(&model, &V1::QmlProjectModel::accessCodeRequiredChanged);
    // Runtime changes are made on the project only; the spies all listen on the wrapper, so each
    // count proves a relay.
    project.setAccessCodeEnabled(false);
    project.setOrientation(Orientation::Portrait);
    project.setGraphicsQuality(GraphicsQuality::Low);
    project.setControllerReconnecting(true);
    // These two are bare events with no value to set, so the test emits them directly on the
    // project.
    emit project.backlightBlackout();
    emit project.windowLoaded();
    EXPECT_EQ(orientation.count(), 1);
    EXPECT_EQ(model.orientation(), V1::Orientation::Portrait);
    EXPECT_EQ(quality.count(), 1);
    EXPECT_EQ(model.graphicsQuality(), V1::GraphicsQuality::Low);
    ASSERT_EQ(reconnecting.count(), 1);
    EXPECT_TRUE(reconnecting.at(0).at(0).toBool());
    EXPECT_TRUE(model.controllerReconnecting());
    EXPECT_EQ(blackout.count(), 1);
    EXPECT_EQ(loaded.count(), 1);
    ASSERT_EQ(codeRequired.count(), 1);
    EXPECT_FALSE(codeRequired.at(0).at(0).toBool());

    // The opposite direction: a call on the wrapper surfaces as a signal of the project.
    QSignalSpy settings(&project, &ProjectModel::showDeviceSettings);
    model.showSettings();
    EXPECT_EQ(settings.count(), 1);
}

// With no project behind it the wrapper answers with neutral values, so a theme's bindings still
// get something of the right type.
TEST(QmlProjectModel, WithoutSourcesItReadsAnEmptyProject)
{
    V1::QmlProjectModel model(nullptr, nullptr, nullptr);
    EXPECT_EQ(model.rootSpaceId(), None);
    EXPECT_EQ(model.skinId(), 255);
    EXPECT_TRUE(model.themeRoot().isEmpty());
    EXPECT_EQ(model.initialProjectPage(), V1::PageTemplateType::Invalid);
    EXPECT_FALSE(model.accessCodeRequired());
    // There is nowhere to keep the value, so the write is dropped and the property still reads
    // false.
    model.setScheduleSuppressed(true);
    EXPECT_FALSE(model.scheduleSuppressed());
    model.showSettings();
}

// Loads the ProjectFacts theme against a project that opens on Welcome. Each test first asserts
// that the theme loaded, since the constructor leaves it null on failure.
class ThemeProject : public ::testing::Test
{
protected:
    ThemeProject()
    {
        ProjectData data = withInitialPage(PageTemplateType::Welcome, std::nullopt);
        data.rootSpaceId = 1;
        data.accessCodeRequired = true;
        // The letter makes this code unusable, so the theme sees no code required although the
        // project asks for one.
        data.accessCode = QStringLiteral("12a4");
        data.pageNames = {{PageTemplateType::Tags, QString()}, {PageTemplateType::Schedule, QString()}};
        project.load(data);
        project.setCommsInterface(comms);
        // Has to precede the load: the theme's bindings look up the name project when they are
        // first evaluated.
        qml.rootContext()->setContextProperty(QStringLiteral("project"), &model);
        theme = qml.load(QStringLiteral("ProjectFacts"));
    }

    // Members are destroyed in reverse order, so the theme goes first, then the wrapper, then the
    // project it points to, and the engine last. Keep this order when adding members.
    TestSupport::QmlTestEngine qml;
    std::shared_ptr<RecordingComms> comms = std::make_shared<RecordingComms>();
    ProjectModel project;
    V1::QmlProjectModel model{&project, nullptr, nullptr};
    std::unique_ptr<QObject> theme;
};

TEST_F(ThemeProject, AThemeReadsTheFactsThroughItsBindings)
{
    ASSERT_TRUE(theme);
    EXPECT_TRUE(theme->property("opensOnWelcome").toBool());
    // Pins the number a theme gets for Welcome, because a theme may compare against the number
    // instead of the name.
    EXPECT_EQ(theme->property("initialPage").toInt(), 9);
    EXPECT_EQ(theme->property("initialSpaceId").toDouble(), 4294967295.0);
    EXPECT_EQ(theme->property("initialGroupId").toDouble(), 4294967295.0);
    EXPECT_EQ(theme->property("rootSpaceId").toDouble(), 1.0);
    EXPECT_FALSE(theme->property("codeRequired").toBool());
    EXPECT_EQ(theme->property("tagsName").toString(), QStringLiteral("Tags"));
    EXPECT_EQ(theme->property("scheduleName").toString(), QString());
    EXPECT_TRUE(theme->property("slider").toBool());

    // Changed after loading, so the property turns true only if the change signal made the binding
    // run again.
    project.setOrientation(Orientation::Portrait);
    EXPECT_TRUE(theme->property("portrait").toBool());
}

TEST_F(ThemeProject, WritingScheduleSuppressionSendsItOnceAndTheSameValueEmitsNothing)
{
    ASSERT_TRUE(theme);
    // False is already the current value, so this first call must not signal. Arguments travel as
    // QVariant because an untyped QML function parameter is one.
    QMetaObject::invokeMethod(theme.get(), "suppress", Q_ARG(QVariant, QVariant(false)));
    EXPECT_EQ(theme->property("suppressedSignals").toInt(), 0);
    QMetaObject::invokeMethod(theme.get(), "suppress", Q_ARG(QVariant, QVariant(true)));
    QMetaObject::invokeMethod(theme.get(), "suppress", Q_ARG(QVariant, QVariant(true)));
    EXPECT_EQ(theme->property("suppressedSignals").toInt(), 1);
    EXPECT_TRUE(theme->property("suppressed").toBool());
    // Of the three calls only the change from false to true is sent; the repeated true adds
    // neither a signal nor a message.
    EXPECT_EQ(comms->sent, QStringList{QStringLiteral("suppressed 1")});
}

// The theme's script tries the writes itself, so QML's own conversions apply before the wrapper
// sees anything.
TEST_F(ThemeProject, WritesOfTheWrongKindChangeNothing)
{
    ASSERT_TRUE(theme);
    QMetaObject::invokeMethod(theme.get(), "writeWrongTypes");
    EXPECT_EQ(model.accessCode(), QStringLiteral("12a4"));
    // Landscape is the value the project started with.
    EXPECT_EQ(model.orientation(), V1::Orientation::Landscape);
    // QML itself turns a non-empty text written to a bool into true, as
    // JavaScript does; the read-only facts refuse every write.
    EXPECT_EQ(comms->sent, QStringList{QStringLiteral("suppressed 1")});
}

} // namespace QmlProjectModelTestFile
