// The application's own touch theme in the real QML engine, as a station
// shows it: a bar of every page the station turns on (welcome, spaces, the
// fixture pages of each space, groups, tags, schedule), the scene buttons of
// each space under the space's name, the controls of each fixture page kind
// sending their requests when pressed and dragged, each skin drawn in its
// own colours and the screen filled at every size.

#include "every_page_project.h"
#include "recording_comms.h"
#include "recording_schedule_comms.h"
#include "scheduling/scoped_default_locale.h"
#include "support/built_path.h"
#include "touch/app_engine.h"
#include "touch/project_manager.h"
#include "touch/system_time_monitor.h"
#include "touch/theme_library.h"
#include "touch/theme_library_model.h"
#include "touch/touch_project_data.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace StandardThemeTestFile {

using namespace Touch;

using TouchTest::everyPage;
using TouchTest::StandardThemeUuid;
constexpr SkinId Light = TouchTest::LightSkin;
constexpr SkinId Dark = TouchTest::DarkSkin;

// Every visible item below the root, depth first, through the visual
// children (delegates of views have no QObject parent).
void visitVisible(QQuickItem* root, const std::function<void(QQuickItem*)>& visit)
{
    if (!root || !root->isVisible())
        return;
    visit(root);
    for (QQuickItem* child : root->childItems())
        visitVisible(child, visit);
}

std::vector<QQuickItem*> visibleNamed(QQuickItem* root, const QString& name)
{
    std::vector<QQuickItem*> found;
    visitVisible(root, [&](QQuickItem* item) {
        if (item->objectName() == name)
            found.push_back(item);
    });
    return found;
}

QStringList texts(const std::vector<QQuickItem*>& items)
{
    QStringList list;
    for (QQuickItem* item : items)
        list << item->property("text").toString();
    return list;
}

QQuickItem* withText(QQuickItem* root, const QString& name, const QString& text)
{
    for (QQuickItem* item : visibleNamed(root, name))
        if (item->property("text").toString() == text)
            return item;
    return nullptr;
}

class StandardTheme : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    StandardTheme()
    {
        themes.loadThemeFolder(TestSupport::builtPath(TOUCH_STANDARD_THEME));
        app.setThemeContentContainer(window.contentItem());
        app.setCommsInterface(comms, schedule);
        QObject::connect(&engine, &QQmlEngine::warnings, &engine, [this](const QList<QQmlError>& list) {
            for (const QQmlError& error : list)
                warnings << error.toString();
        });
    }
    ~StandardTheme() override { app.clearProject(); }

    // Shows the station's screen at the size and loads the record.
    bool show(std::unique_ptr<ProjectData> data, const QSize& screen = QSize(800, 480))
    {
        window.resize(screen);
        window.contentItem()->setSize(screen);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        const bool loaded = app.setProjectData(data, {});
        settle();
        return loaded;
    }
    // Polishes and draws the scene, as a frame of the station's screen does:
    // views lay out their delegates then.
    void settle()
    {
        QCoreApplication::processEvents();
        window.grabWindow();
    }
    QQuickItem* content() const { return app.themeContent(); }
    // A click at the middle of the item, as a finger gives it.
    void press(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        settle();
    }
    void pressTab(const QString& title) { press(withText(content(), QStringLiteral("pageTab"), title)); }
    void pressKind(const QString& title) { press(withText(content(), QStringLiteral("kindTab"), title)); }
    // Press at a fraction of the slider's track, drag to another, release.
    void drag(QQuickItem* track, double from, double to)
    {
        ASSERT_NE(track, nullptr);
        const auto at = [track](double fraction) {
            return track->mapToScene(QPointF(track->width() * fraction, track->height() / 2)).toPoint();
        };
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, at(from));
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(&window, at(from + (to - from) * step / 4));
        QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, at(to));
        settle();
    }
    // The value the last request of this kind sent, from its text.
    double lastValue(const QString& prefix) const
    {
        for (qsizetype i = comms->sent.size() - 1; i >= 0; --i)
            if (comms->sent[i].startsWith(prefix))
                return comms->sent[i].mid(prefix.size()).split(QLatin1Char(' ')).first().toDouble();
        return -100.0;
    }
    QImage grab()
    {
        QCoreApplication::processEvents();
        return window.grabWindow();
    }

    QTemporaryDir cache;
    ThemeLibrary themes{false, cache.path()};
    QQmlEngine engine;
    QQuickWindow window;
    AppEngine app{engine, themes};
    std::shared_ptr<TouchTest::RecordingComms> comms = std::make_shared<TouchTest::RecordingComms>();
    std::shared_ptr<TouchTest::RecordingScheduleComms> schedule = std::make_shared<TouchTest::RecordingScheduleComms>();
    QStringList warnings;
};

TEST_F(StandardTheme, TheBarLeadsToEveryPageTheStationTurnsOn)
{
    ASSERT_TRUE(themes.contains(StandardThemeUuid));
    ASSERT_TRUE(show(everyPage()));
    ASSERT_NE(content(), nullptr);
    EXPECT_EQ(texts(visibleNamed(content(), QStringLiteral("pageTab"))),
              QStringList({"Welcome", "Spaces", "Project Space", "Lobby", "Groups", "Tags", "Schedule"}));

    const std::vector<std::pair<QString, QString>> projectPages{
        {"Welcome", "welcomePage"}, {"Spaces", "spacesPage"}, {"Groups", "groupsPage"},
        {"Tags", "tagsPage"},       {"Schedule", "schedulePage"}, {"Project Space", "sceneRecallPage"}};
    for (const auto& [tab, page] : projectPages) {
        pressTab(tab);
        EXPECT_EQ(visibleNamed(content(), page).size(), 1u) << tab.toStdString();
    }

    // The Lobby's own pages, one tab each, in the order the kinds are offered.
    pressTab(QStringLiteral("Lobby"));
    EXPECT_EQ(texts(visibleNamed(content(), QStringLiteral("kindTab"))),
              QStringList({"Scene Recall", "Intensity Master", "Intensity Override", "Tunable White",
                           "Colour Override"}));
    const std::vector<std::pair<QString, QString>> kinds{{"Intensity Master", "intensityMasterPage"},
                                                         {"Intensity Override", "intensityOverridePage"},
                                                         {"Tunable White", "tunableWhitePage"},
                                                         {"Colour Override", "colourOverridePage"},
                                                         {"Scene Recall", "sceneRecallPage"}};
    for (const auto& [tab, page] : kinds) {
        pressKind(tab);
        EXPECT_EQ(visibleNamed(content(), page).size(), 1u) << tab.toStdString();
    }

    // The Spaces page leads to a space's pages.
    pressTab(QStringLiteral("Spaces"));
    press(withText(content(), QStringLiteral("spaceButton"), QStringLiteral("Lobby")));
    EXPECT_EQ(visibleNamed(content(), QStringLiteral("kindTab")).size(), 5u);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(StandardTheme, TheButtonsOfEachSpaceAreUnderItsNameAndEachOffIsItsSpaces)
{
    ASSERT_TRUE(show(everyPage()));
    // The welcome page's scene controls: both spaces, each under its name.
    EXPECT_EQ(texts(visibleNamed(content(), QStringLiteral("sceneSectionTitle"))),
              QStringList({"Project Space", "Lobby"}));
    EXPECT_EQ(withText(content(), QStringLiteral("welcomeText"), QStringLiteral("Good morning")) != nullptr, true);
    std::vector<QQuickItem*> offs;
    for (QQuickItem* button : visibleNamed(content(), QStringLiteral("sceneButton")))
        if (button->property("text").toString() == QStringLiteral("Off"))
            offs.push_back(button);
    ASSERT_EQ(offs.size(), 2u);
    EXPECT_EQ(offs[0]->property("spaceName").toString(), QStringLiteral("Project Space"));
    EXPECT_EQ(offs[1]->property("spaceName").toString(), QStringLiteral("Lobby"));
    comms->sent.clear();
    press(offs[1]);
    press(offs[0]);
    press(withText(content(), QStringLiteral("sceneButton"), QStringLiteral("Lobby Green")));
    EXPECT_EQ(comms->sent, QStringList({"scene 20", "scene 10", "scene 22"}));

    // The buttons use the width of the screen, not half of it.
    QQuickItem* blue = withText(content(), QStringLiteral("sceneButton"), QStringLiteral("Lobby Blue"));
    ASSERT_NE(blue, nullptr);
    QQuickItem* green = withText(content(), QStringLiteral("sceneButton"), QStringLiteral("Lobby Green"));
    const double right = green->mapToScene(QPointF(green->width(), 0)).x();
    EXPECT_GT(right - blue->mapToScene(QPointF(0, 0)).x(), 0.0);
    double widest = 0;
    for (QQuickItem* button : visibleNamed(content(), QStringLiteral("sceneButton")))
        widest = std::max(widest, button->mapToScene(QPointF(button->width(), 0)).x());
    EXPECT_GT(widest, 800 * 0.6);
}

TEST_F(StandardTheme, EachPagesControlsSendTheirRequestsWhenPressedAndDragged)
{
    ASSERT_TRUE(show(everyPage()));
    pressTab(QStringLiteral("Lobby"));

    pressKind(QStringLiteral("Intensity Master"));
    std::vector<QQuickItem*> tracks = visibleNamed(content(), QStringLiteral("sliderTrack"));
    ASSERT_EQ(tracks.size(), 1u);
    drag(tracks[0], 0.9, 0.5);
    EXPECT_NEAR(lastValue(QStringLiteral("space 2 master ")), 0.5, 0.02);

    pressKind(QStringLiteral("Intensity Override"));
    tracks = visibleNamed(content(), QStringLiteral("sliderTrack"));
    ASSERT_EQ(tracks.size(), 1u);
    drag(tracks[0], 0.1, 0.75);
    EXPECT_NEAR(lastValue(QStringLiteral("space 2 intensity ")), 0.75, 0.02);

    pressKind(QStringLiteral("Tunable White"));
    tracks = visibleNamed(content(), QStringLiteral("sliderTrack"));
    ASSERT_EQ(tracks.size(), 2u);
    drag(tracks[1], 0.2, 1.0);
    // The controller takes the temperature as a fraction of the fixtures'
    // range (1 the coolest), never in kelvin.
    EXPECT_NEAR(comms->sent.last().section(QLatin1Char(' '), 4, 4).toDouble(), 1.0, 0.02)
        << comms->sent.last().toStdString();
    EXPECT_TRUE(comms->sent.last().startsWith(QStringLiteral("space 2 temperature "))) << comms->sent.last().toStdString();

    pressKind(QStringLiteral("Colour Override"));
    std::vector<QQuickItem*> swatches = visibleNamed(content(), QStringLiteral("colourSwatch"));
    ASSERT_GE(swatches.size(), 6u);
    press(swatches[5]);
    EXPECT_EQ(comms->sent.last(), QStringLiteral("space 2 colour #007aff 1"));

    // The group's pages.
    pressTab(QStringLiteral("Groups"));
    tracks = visibleNamed(content(), QStringLiteral("sliderTrack"));
    ASSERT_FALSE(tracks.empty());
    drag(tracks[0], 0.0, 0.25);
    EXPECT_NEAR(lastValue(QStringLiteral("group 5 intensity ")), 0.25, 0.02);

    // Tags.
    pressTab(QStringLiteral("Tags"));
    press(withText(content(), QStringLiteral("tagButton"), QStringLiteral("Summer")));
    EXPECT_EQ(comms->sent.last(), QStringLiteral("tag 31"));
}

int differingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

TEST_F(StandardTheme, TheLightAndDarkSkinsAreDrawnInTheirOwnColours)
{
    ASSERT_TRUE(show(everyPage(Light)));
    pressTab(QStringLiteral("Project Space"));
    const QImage light = grab();
    ASSERT_FALSE(light.isNull());
    auto darkData = everyPage(Dark);
    ASSERT_TRUE(app.setProjectData(darkData, {}));
    settle();
    pressTab(QStringLiteral("Project Space"));
    const QImage dark = grab();
    ASSERT_EQ(light.size(), dark.size());
    // Nearly every pixel differs: the background, the bar and the buttons.
    EXPECT_GT(differingPixels(light, dark), light.width() * light.height() * 3 / 4);
    // The dark skin is darker.
    EXPECT_LT(qGray(dark.pixel(dark.width() / 2, dark.height() - 2)), 80);
    EXPECT_GT(qGray(light.pixel(light.width() / 2, light.height() - 2)), 180);
}

TEST_F(StandardTheme, TheScreenIsFilledAtEverySizeAndOrientation)
{
    for (const QSize screen : {QSize(800, 480), QSize(480, 800), QSize(1024, 768), QSize(768, 1024), QSize(360, 620),
                               QSize(620, 360)}) {
        ASSERT_TRUE(show(everyPage(), screen));
        ASSERT_NE(content(), nullptr);
        EXPECT_EQ(QSizeF(content()->width(), content()->height()), QSizeF(screen)) << screen.width();
        // The last tab can be reached, and the scenes fit across the screen.
        pressTab(QStringLiteral("Lobby"));
        QQuickItem* blue = withText(content(), QStringLiteral("sceneButton"), QStringLiteral("Lobby Blue"));
        ASSERT_NE(blue, nullptr) << screen.width();
        EXPECT_LE(blue->mapToScene(QPointF(blue->width(), 0)).x(), screen.width());
        // Every page kind of the space can be pressed: none lies beyond the screen.
        const std::vector<QQuickItem*> kindTabs = visibleNamed(content(), QStringLiteral("kindTab"));
        ASSERT_EQ(kindTabs.size(), 5u) << screen.width();
        for (QQuickItem* tab : kindTabs)
            EXPECT_LE(tab->mapToScene(QPointF(tab->width(), 0)).x(), screen.width())
                << tab->property("text").toString().toStdString() << " at " << screen.width();
    }
    // A size change after loading is followed too.
    window.contentItem()->setSize(QSize(1280, 800));
    settle();
    EXPECT_EQ(content()->width(), 1280);
}

TEST_F(StandardTheme, ADefaultPageOfAGoneSpaceOpensTheFirstPage)
{
    auto data = everyPage();
    data->pages[0].pageIdentifier.templateType = PageTemplateType::IntensityMaster;
    data->pages[0].pageIdentifier.object = PageObject{0, 77};
    ASSERT_TRUE(show(std::move(data)));
    const std::vector<QQuickItem*> tabs = visibleNamed(content(), QStringLiteral("pageTab"));
    ASSERT_FALSE(tabs.empty());
    EXPECT_TRUE(tabs.front()->property("lit").toBool());
    EXPECT_EQ(visibleNamed(content(), QStringLiteral("welcomePage")).size(), 1u);

    // The Lobby's intensity master as the default page opens there.
    auto lobby = everyPage();
    lobby->pages[0].pageIdentifier.templateType = PageTemplateType::IntensityMaster;
    lobby->pages[0].pageIdentifier.object = PageObject{0, 2};
    ASSERT_TRUE(app.setProjectData(lobby, {}));
    settle();
    EXPECT_EQ(visibleNamed(content(), QStringLiteral("intensityMasterPage")).size(), 1u);
    EXPECT_TRUE(withText(content(), QStringLiteral("pageTab"), QStringLiteral("Lobby"))->property("lit").toBool());
}

// Pages that name what the project no longer has (a deleted space, group or
// tag set, a scene gone from its space) draw the rest of the station and
// press through without a crash or a warning; a gone page has no tab.
TEST_F(StandardTheme, PagesOfDeletedSpacesGroupsTagSetsAndScenesLeaveTheRestWorking)
{
    auto data = everyPage();
    PageSet& pages = data->pages[0];
    using TouchTest::entry;
    pages.fixturePages[PageObject{0, 77}] = {entry(PageTemplateType::SceneRecall),
                                             entry(PageTemplateType::IntensityMaster)};
    pages.fixturePages[PageObject{1, 99}] = {entry(PageTemplateType::IntensityOverride)};
    data->tagSetSelection.set(6); // a tag set the project no longer has
    data->spaces[2].scenes.erase(21); // "Lobby Blue" deleted
    pages.welcomePage.zones[1].mode = WelcomePageZoneMode::ScenesPanel;
    ASSERT_TRUE(show(std::move(data)));
    ASSERT_NE(content(), nullptr);
    EXPECT_EQ(texts(visibleNamed(content(), QStringLiteral("pageTab"))),
              QStringList({"Welcome", "Spaces", "Project Space", "Lobby", "Groups", "Tags", "Schedule"}));
    for (const QString& tab : texts(visibleNamed(content(), QStringLiteral("pageTab"))))
        pressTab(tab);
    pressTab(QStringLiteral("Lobby"));
    EXPECT_EQ(withText(content(), QStringLiteral("sceneButton"), QStringLiteral("Lobby Blue")), nullptr);
    EXPECT_NE(withText(content(), QStringLiteral("sceneButton"), QStringLiteral("Lobby Green")), nullptr);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

// A screen too narrow for the whole page bar (panels and phones turned
// upright): every page's tab lies whole on the screen, left of the clock and
// clear of the others, and a press on each opens its page.
TEST_F(StandardTheme, EveryPagesTabIsWholeAndPressableOnANarrowScreen)
{
    for (const QSize screen : {QSize(480, 800), QSize(768, 1024), QSize(360, 620)}) {
        ASSERT_TRUE(show(everyPage(), screen));
        const std::vector<QQuickItem*> shownTabs = visibleNamed(content(), QStringLiteral("pageTab"));
        ASSERT_EQ(shownTabs.size(), 7u) << screen.width();
        const std::vector<QQuickItem*> clocks = visibleNamed(content(), QStringLiteral("clock"));
        ASSERT_EQ(clocks.size(), 1u);
        const QRectF clock = clocks[0]->mapRectToScene(QRectF(0, 0, clocks[0]->width(), clocks[0]->height()));
        std::vector<QRectF> places;
        for (QQuickItem* tab : shownTabs) {
            const QRectF place = tab->mapRectToScene(QRectF(0, 0, tab->width(), tab->height()));
            const std::string name = tab->property("text").toString().toStdString();
            EXPECT_GE(place.left(), 0) << name << " at " << screen.width();
            EXPECT_LE(place.right(), clock.left()) << name << " at " << screen.width();
            for (const QRectF& other : places)
                EXPECT_FALSE(place.intersects(other)) << name << " at " << screen.width();
            places.push_back(place);
        }
        const std::vector<std::pair<QString, QString>> pages{{"Schedule", "schedulePage"}, {"Tags", "tagsPage"},
                                                             {"Groups", "groupsPage"}, {"Welcome", "welcomePage"}};
        for (const auto& [tab, page] : pages) {
            pressTab(tab);
            EXPECT_EQ(visibleNamed(content(), page).size(), 1u) << tab.toStdString() << " at " << screen.width();
        }
    }
}

// The schedule page's day is written as the program's one locale writes a
// whole date (its order, its punctuation, the year whole), the names in the
// texts' language: the English the texts are written in, with no catalogue.
TEST_F(StandardTheme, TheSchedulesDayIsWrittenInTheProgramsLocale)
{
    struct Case
    {
        const char* locale;
        const char* day;
    };
    const Case cases[] = {
        {"en_GB", "Sunday, 3 January 2027"},
        {"en_US", "Sunday, January 3, 2027"},
        {"de_DE", "Sunday, 3. January 2027"},
        {"fr_FR", "Sunday 3 January 2027"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const ScopedDefaultLocale formats{QLocale(QString::fromLatin1(c.locale))};
        ASSERT_TRUE(show(everyPage()));
        pressTab(QStringLiteral("Schedule"));
        const std::vector<QQuickItem*> pages = visibleNamed(content(), QStringLiteral("schedulePage"));
        ASSERT_EQ(pages.size(), 1u);
        auto* state = qmlContext(pages[0])->contextProperty(QStringLiteral("scheduleState")).value<QObject*>();
        ASSERT_NE(state, nullptr);
        state->setProperty("selectedDate", QDateTime(QDate(2027, 1, 3), QTime(12, 0)));
        settle();
        const std::vector<QQuickItem*> day = visibleNamed(content(), QStringLiteral("scheduleDay"));
        ASSERT_EQ(day.size(), 1u);
        EXPECT_EQ(day[0]->property("text").toString().toStdString(), c.day);
        app.clearProject();
        settle();
    }
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

// A station whose tags page is on in a project without tag sets says so on
// the page instead of showing it empty; with a tag set the words go.
TEST_F(StandardTheme, ATagsPageWithoutTagSetsSaysSo)
{
    auto bare = everyPage();
    bare->tagSets.clear();
    bare->tagSetSelection = Pellin::Bitvector(8);
    ASSERT_TRUE(show(std::move(bare)));
    pressTab(QStringLiteral("Tags"));
    ASSERT_EQ(visibleNamed(content(), QStringLiteral("tagsPage")).size(), 1u);
    const std::vector<QQuickItem*> said = visibleNamed(content(), QStringLiteral("noTagSets"));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0]->property("text").toString(), QStringLiteral("There are no tags to show"));
    EXPECT_TRUE(visibleNamed(content(), QStringLiteral("tagButton")).empty());

    auto seasons = everyPage();
    ASSERT_TRUE(app.setProjectData(seasons, {}));
    settle();
    pressTab(QStringLiteral("Tags"));
    EXPECT_TRUE(visibleNamed(content(), QStringLiteral("noTagSets")).empty());
    EXPECT_EQ(visibleNamed(content(), QStringLiteral("tagButton")).size(), 2u);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

// Each welcome zone shows what it is set to: the scene controls of the
// space it names (not of every space), the tag controls of the tag set it
// names; a zone that names none shows them all, and a zone whose space went
// says so.
TEST_F(StandardTheme, EachWelcomeZoneShowsWhatItIsSetTo)
{
    struct Case
    {
        QVariant space;
        QStringList sections;
    };
    const std::vector<Case> cases{{QVariant(2u), {"Lobby"}},
                                  {QVariant(1u), {"Project Space"}},
                                  {QVariant(), {"Project Space", "Lobby"}},
                                  {QVariant(77u), {"Space no longer exists"}}};
    for (const Case& zone : cases) {
        auto data = everyPage();
        ProjectData::TagSet mood;
        mood.id = 4;
        mood.name = QStringLiteral("Mood");
        mood.tags = {{40, QStringLiteral("Calm"), 1}};
        data->tagSets.push_back(mood);
        data->tagSetSelection.set(4);
        PageSet& pages = data->pages[0];
        pages.welcomePage.zones[0].mode = WelcomePageZoneMode::TagsPanel;
        pages.welcomePage.zones[0].value = QVariant(3u);
        pages.welcomePage.zones[1].mode = WelcomePageZoneMode::ScenesPanel;
        pages.welcomePage.zones[1].value = zone.space;
        ASSERT_TRUE(show(std::move(data)));
        const std::vector<QQuickItem*> zoneB = visibleNamed(content(), QStringLiteral("welcomeZoneB"));
        ASSERT_EQ(zoneB.size(), 1u);
        EXPECT_EQ(texts(visibleNamed(zoneB[0], QStringLiteral("sceneSectionTitle"))), zone.sections)
            << zone.space.toString().toStdString();
        const std::vector<QQuickItem*> zoneA = visibleNamed(content(), QStringLiteral("welcomeZoneA"));
        ASSERT_EQ(zoneA.size(), 1u);
        EXPECT_EQ(texts(visibleNamed(zoneA[0], QStringLiteral("tagButton"))), QStringList({"Winter", "Summer"}));
        EXPECT_TRUE(visibleNamed(zoneA[0], QStringLiteral("sceneButton")).empty());
        app.clearProject();
    }
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

// A picture's file as the project holds it: one colour all over.
QByteArray pictureFile(const QColor& colour, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString projectImageUrl(const QUuid& uuid)
{
    return QStringLiteral("image://projectImages/") + uuid.toString(QUuid::WithoutBraces);
}

// A welcome zone set to a picture shows the project's picture itself, drawn
// in the zone; a zone whose picture the project does not hold says so in
// words instead of staying blank.
TEST_F(StandardTheme, AnImageZoneShowsTheProjectsPictureOrSaysItCannot)
{
    const QColor colour(192, 32, 64);
    const QUuid held = QUuid::createUuid();
    auto data = everyPage();
    data->images.emplace(held, pictureFile(colour, QSize(64, 32)));
    PageSet& pages = data->pages[0];
    pages.welcomePage.zones[0].mode = WelcomePageZoneMode::Image;
    pages.welcomePage.zones[0].value = projectImageUrl(held);
    pages.welcomePage.zones[1].mode = WelcomePageZoneMode::Image;
    pages.welcomePage.zones[1].value = projectImageUrl(QUuid::createUuid());
    ASSERT_TRUE(show(std::move(data)));

    const std::vector<QQuickItem*> zoneA = visibleNamed(content(), QStringLiteral("welcomeZoneA"));
    ASSERT_EQ(zoneA.size(), 1u);
    const std::vector<QQuickItem*> picture = visibleNamed(zoneA[0], QStringLiteral("welcomeImage"));
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_TRUE(visibleNamed(zoneA[0], QStringLiteral("welcomeImageMissing")).empty());
    const QImage screen = grab();
    const QPoint centre =
        picture[0]->mapToScene(QPointF(picture[0]->width() / 2, picture[0]->height() / 2)).toPoint();
    EXPECT_EQ(screen.pixelColor(centre).rgb(), colour.rgb()) << "at " << centre.x() << ", " << centre.y();
    // Drawn at its full fitted size, not as a speck in the middle.
    const double painted = picture[0]->property("paintedWidth").toDouble();
    EXPECT_GT(painted, picture[0]->width() / 4);
    const QPoint nearLeft =
        picture[0]->mapToScene(QPointF((picture[0]->width() - painted * 0.9) / 2, picture[0]->height() / 2)).toPoint();
    EXPECT_EQ(screen.pixelColor(nearLeft).rgb(), colour.rgb()) << "at " << nearLeft.x() << ", " << nearLeft.y();

    const std::vector<QQuickItem*> zoneB = visibleNamed(content(), QStringLiteral("welcomeZoneB"));
    ASSERT_EQ(zoneB.size(), 1u);
    EXPECT_EQ(texts(visibleNamed(zoneB[0], QStringLiteral("welcomeImageMissing"))),
              QStringList({"The picture for this zone cannot be shown"}));
}

// Relative luminance of an sRGB colour, and the contrast of two.
double luminance(const QColor& colour)
{
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Each colour dot of the Colour Override page carries its number, drawn so
// that it reads on the dot's own colour.
TEST_F(StandardTheme, EachColourDotCarriesItsNumberReadablyOnItsColour)
{
    for (const SkinId skin : {Light, Dark}) {
        ASSERT_TRUE(show(everyPage(skin)));
        pressTab(QStringLiteral("Lobby"));
        pressKind(QStringLiteral("Colour Override"));
        const std::vector<QQuickItem*> swatches = visibleNamed(content(), QStringLiteral("colourSwatch"));
        ASSERT_EQ(swatches.size(), 10u);
        for (std::size_t i = 0; i < swatches.size(); ++i) {
            const std::vector<QQuickItem*> numbers = visibleNamed(swatches[i], QStringLiteral("swatchNumber"));
            ASSERT_EQ(numbers.size(), 1u) << "dot " << i;
            EXPECT_EQ(numbers[0]->property("text").toString(), QString::number(i + 1));
            const QColor dot = swatches[i]->property("color").value<QColor>();
            const QColor figure = numbers[0]->property("color").value<QColor>();
            EXPECT_GE(contrast(dot, figure), 4.5) << dot.name().toStdString() << " dot " << i;
            // Inside the dot.
            const QRectF box = numbers[0]->mapRectToItem(swatches[i], QRectF(0, 0, numbers[0]->width(), numbers[0]->height()));
            EXPECT_TRUE(QRectF(0, 0, swatches[i]->width(), swatches[i]->height()).contains(box)) << "dot " << i;
        }
    }
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

// The station the theme's pictures show: the pages the interface helper
// offers (welcome, each space's pages, tags and schedule; no spaces or
// groups page, which it never turns on), on the Lobby's scenes.
std::unique_ptr<ProjectData> pictured(SkinId skin)
{
    std::unique_ptr<ProjectData> data = everyPage(skin);
    PageSet& pages = data->pages.front();
    pages.fixturePages.erase(PageObject{1, 5});
    pages.projectPages = {TouchTest::entry(PageTemplateType::Welcome), TouchTest::entry(PageTemplateType::Tags),
                          TouchTest::entry(PageTemplateType::Schedule)};
    return data;
}

// The theme's picture and each skin's, as the interface helper shows them:
// the theme drawn at 800 x 480 on the Lobby's page, at half size.
class StandardThemePicture : public StandardTheme
{
protected:
    QImage draw(SkinId skin)
    {
        // A wall panel shows its clock; the pictures show one time.
        app.setSystemClockVisible(true);
        app.projectManager().systemTimeMonitor().setClock(
            [] { return QDateTime(QDate(2026, 3, 2), QTime(8, 13)); });
        if (!show(pictured(skin)))
            return {};
        pressTab(QStringLiteral("Lobby"));
        return grab().scaled(400, 240, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    }
};

// Share of the pixels of two pictures of one size that differ visibly.
double visiblyDiffering(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            count += std::abs(qGray(p) - qGray(q)) > 48 ? 1 : 0;
        }
    return double(count) / (a.width() * a.height());
}

// The shipped pictures are the theme as a station the helper configures
// shows it: drawn again now, they match (the tabs included). With
// KIVORRA_DRAW_THEME_PICTURES set to a folder, the pictures are drawn into
// it instead, for the theme's source folder.
TEST_F(StandardThemePicture, ThePicturesShowThePagesTheHelperOffers)
{
    const std::pair<SkinId, const char*> pictures[] = {{Dark, "preview.png"}, {Light, "skin_light.png"},
                                                       {Dark, "skin_dark.png"}};
    const QString drawInto = qEnvironmentVariable("KIVORRA_DRAW_THEME_PICTURES");
    for (const auto& [skin, file] : pictures) {
        const QImage drawn = draw(skin);
        ASSERT_FALSE(drawn.isNull()) << file;
        EXPECT_EQ(texts(visibleNamed(content(), QStringLiteral("pageTab"))),
                  QStringList({"Welcome", "Project Space", "Lobby", "Tags", "Schedule"}));
        if (!drawInto.isEmpty()) {
            ASSERT_TRUE(drawn.save(drawInto + QLatin1Char('/') + QLatin1String(file))) << file;
            continue;
        }
        const QImage shipped =
            QImage(TestSupport::builtPath(TOUCH_STANDARD_THEME) + QLatin1Char('/') + QLatin1String(file))
                .convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shipped.size(), drawn.size()) << file;
        EXPECT_LT(visiblyDiffering(shipped, drawn), 0.01) << file;
    }
}

// The interface helper's theme and skin steps show a picture of each, not
// a name alone: the two skins' pictures differ as their screens do.
TEST(StandardThemePictures, TheThemeAndEachSkinHaveAPicture)
{
    QTemporaryDir cache;
    ThemeLibrary themes(false, cache.path());
    ASSERT_TRUE(themes.loadThemeFolder(TestSupport::builtPath(TOUCH_STANDARD_THEME)));
    ThemeLibraryModel model;
    model.populate(themes);
    const QModelIndex theme = model.indexOf(StandardThemeUuid);
    ASSERT_TRUE(theme.isValid());
    EXPECT_FALSE(theme.data(ThemeLibraryModel::ImageRole).value<QPixmap>().isNull());
    const QImage light = model.indexOfSkin(StandardThemeUuid, Light).data(ThemeLibraryModel::ImageRole).value<QPixmap>().toImage();
    const QImage dark = model.indexOfSkin(StandardThemeUuid, Dark).data(ThemeLibraryModel::ImageRole).value<QPixmap>().toImage();
    ASSERT_FALSE(light.isNull());
    ASSERT_FALSE(dark.isNull());
    ASSERT_EQ(light.size(), dark.size());
    EXPECT_GT(qGray(light.pixel(light.width() / 2, light.height() - 2)), qGray(dark.pixel(dark.width() / 2, dark.height() - 2)) + 100);
}

} // namespace StandardThemeTestFile
