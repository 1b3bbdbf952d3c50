// The About dialog in the running program: opened from the main menu's Help
// menu with the mouse, it shows this build's lines and the program's own
// notes, and its licences card leads to the licence texts; on a virtual
// display the dialog is drawn with its logos, lines and cards.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "application/engine_fixture.h"
#include "application/picture_run.h"
#include "application/virtual_display.h"
#include "helpers/about/about_helper.h"
#include "helpers/about/about_page.h"
#include "helpers/helper_document_page.h"
#include "helpers/helper_menu_page.h"
#include "helpers/style/style_helper.h"
#include "helpers/helper_rich_text_view.h"
#include "pellin_widgets/app/pellin_app.h"
#include "project_file/build_info.h"
#include "style/card_button.h"
#include "style/svg_view.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace AboutInProgramTestFile {

// Looks through top-level and all other widgets, so it finds the dialog whether it is a window of
// its own or lies inside the main window. Returns the first visible one, or null when none is
// open; a dialog that is hidden but still exists doesn't count.
AboutHelper* shownAbout()
{
    for (QWidget* widget : QApplication::topLevelWidgets() + QApplication::allWidgets())
        if (auto* helper = qobject_cast<AboutHelper*>(widget); helper && helper->isVisible())
            return helper;
    return nullptr;
}

// A running engine with its main window laid out and shown, made anew for each test.
class AboutInProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine = &fixture.make();
        VeskoGui& gui = engine->gui();
        // The layout is created before the window is shown, and the events are then worked off, so
        // a test starts with the menus and the geometry in place.
        gui.createLayout();
        gui.resize(1000, 700);
        gui.show();
        QCoreApplication::processEvents();
    }

    // Picks About in the Help menu with the mouse; work runs while the dialog is open.
    void openAboutFromTheMenu(const std::function<void(AboutHelper&)>& work)
    {
        QMenu* help = engine->gui().helpMenu();
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(help->actions().contains(PellinApp::aboutAction));
        // popup() returns at once, unlike exec(), so the test goes on with the menu open. It has
        // to be on screen before the click below, which takes its position from the laid-out menu.
        help->popup(engine->gui().mapToGlobal(QPoint(20, 20)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
        bool ran = false;
        // The click that picks About does not return until the dialog is closed, so the work is
        // queued beforehand. The timer fires in the dialog's own event loop, when the dialog is
        // already visible.
        QTimer::singleShot(0, [&] {
            AboutHelper* about = shownAbout();
            // In a lambda a fatal assertion leaves only the lambda; ran then stays false and the
            // check after the click reports it too.
            ASSERT_NE(about, nullptr);
            ran = true;
            work(*about);
            // The work may have closed the dialog itself. If not, it is closed here, as the click
            // below waits for that.
            if (shownAbout())
                about->finishButton()->click();
        });
        // The action's rectangle is in the menu's coordinates, the same as the click's.
        QTest::mouseClick(help, Qt::LeftButton, {}, help->actionGeometry(PellinApp::aboutAction).center());
        EXPECT_TRUE(ran);
        EXPECT_EQ(shownAbout(), nullptr);
    }

    AppTest::EngineFixture fixture;
    // Points at the engine that the fixture made; it is not deleted through this pointer.
    VeskoAppEngine* engine = nullptr;
};

// Goes through the menu as a user does, then from the first page to the licences, back, and on to
// the release notes. The way back is needed because the cards lie on the first page.
TEST_F(AboutInProgram, TheHelpMenuOpensAboutAndItsLicencesCard)
{
    EXPECT_EQ(engine->gui().helpMenu()->title(), "Help");
    openAboutFromTheMenu([&](AboutHelper& about) {
        EXPECT_EQ(about.parentWidget(), &engine->gui());
        EXPECT_EQ(about.title(), "About Lumeri Kivorra");
        AboutPage& page = *about.aboutPage();
        EXPECT_TRUE(page.versionLabel()->text().startsWith(QStringLiteral("2.1.1 (Revision ") + BuildInfo::commit()));
        // The program's own notes are there: all four pages and three cards.
        for (HelperPageId id : {0u, 1u, 2u, 3u})
            EXPECT_TRUE(about.hasPage(id)) << id;
        for (CardButton* card : page.cardButtons())
            EXPECT_TRUE(card->isVisible()) << card->text().toStdString();
        // The theme's logos are drawn.
        EXPECT_FALSE(page.applicationLogo()->pixmap().isNull());
        EXPECT_FALSE(page.makerLogo()->pixmap().isNull());
        QTest::mouseClick(page.cardButtons()[2], Qt::LeftButton);
        ASSERT_EQ(about.getCurrentPage(), about.page(AboutHelper::LicencesPage));
        // The cast relies on the page just compared with the licences' id, which is one that shows
        // a document.
        const QString text =
            static_cast<HelperDocumentPage*>(about.getCurrentPage())->view()->browser()->toPlainText();
        EXPECT_TRUE(text.contains(QStringLiteral("End User Licence Agreement")));
        EXPECT_TRUE(text.contains(QStringLiteral("Open-Source Licences")));
        about.backButton()->click();
        EXPECT_EQ(about.getCurrentPage(), about.aboutPage());
        QTest::mouseClick(page.cardButtons()[0], Qt::LeftButton);
        const QString notes =
            static_cast<HelperDocumentPage*>(about.getCurrentPage())->view()->browser()->toPlainText();
        EXPECT_TRUE(notes.contains(QStringLiteral("Kivorra 2.1.1")));
    });
}

TEST(GalleryInProgram, DeveloperModeOffersTheGalleryInTheHelpMenu)
{
    // The argument is what sets this engine apart from the one in AboutInProgram, so the test
    // makes its own and does not use that class.
    AppTest::EngineFixture fixture(true);
    VeskoAppEngine& engine = fixture.make();
    VeskoGui& gui = engine.gui();
    gui.createLayout();
    gui.show();
    QCoreApplication::processEvents();
    QMenu* help = gui.helpMenu();
    ASSERT_NE(help, nullptr);
    QAction* gallery = gui.styleHelperAction();
    ASSERT_NE(gallery, nullptr);
    ASSERT_TRUE(help->actions().contains(gallery));
    EXPECT_EQ(gallery->text(), "Style Helper");
    help->popup(gui.mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    bool ran = false;
    // Queued before the click for the same reason as in openAboutFromTheMenu(): the helper runs
    // its own event loop inside the click, and Finish at the end lets the click return.
    QTimer::singleShot(0, [&] {
        StyleHelper* shown = nullptr;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* helper = qobject_cast<StyleHelper*>(widget); helper && helper->isVisible())
                shown = helper;
        ASSERT_NE(shown, nullptr);
        ran = true;
        EXPECT_EQ(shown->parentWidget(), &gui);
        auto* menu = qobject_cast<HelperMenuPage*>(shown->page(StyleHelper::Menu));
        ASSERT_NE(menu, nullptr);
        // An item of the menu page is looked up by the id of the page it leads to, as an unsigned
        // number in a QVariant.
        QTest::mouseClick(menu->itemWidget(QVariant(uint(StyleHelper::ItemViews))), Qt::LeftButton);
        EXPECT_EQ(shown->getCurrentPage(), shown->page(StyleHelper::ItemViews));
        shown->finishButton()->click();
    });
    QTest::mouseClick(help, Qt::LeftButton, {}, help->actionGeometry(gallery).center());
    EXPECT_TRUE(ran);
}

// Run in a second process on a virtual display by the test below: the
// window with About open over it, and where its parts lie.
TEST_F(AboutInProgram, ShotOnTheDisplay)
{
    // The variable carries the start of the output files' names and also marks the second process.
    // With a value ending in "about-" the files are "about-about.png" and "about-places".
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_ABOUT_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by AboutPicture.TheAboutDialogIsDrawnWithItsLogosLinesAndCards";
    VeskoGui& gui = engine->gui();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui));
    QTest::qWait(300);
    bool shot = false;
    QTimer::singleShot(0, [&] {
        AboutHelper* about = shownAbout();
        ASSERT_NE(about, nullptr);
        // Runs events while it waits, so the dialog is painted before the screen is read.
        QTest::qWait(500);
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area(gui.mapToGlobal(QPoint(0, 0)), gui.size());
        // Window 0 means the screen itself, so the picture holds whatever lies over the area, the
        // dialog included.
        shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                   .toImage()
                   .save(prefix + QStringLiteral("about.png"));
        QFile places(prefix + QStringLiteral("places"));
        if (places.open(QIODevice::WriteOnly)) {
            const AboutPage& page = *about->aboutPage();
            // The order is a contract with the test that reads the file: the dialog's content
            // first, then the six parts in the order of its names.
            for (const QWidget* part : std::initializer_list<const QWidget*>{
                     about->content(), page.applicationLogo(), page.makerLogo(), page.versionLabel(),
                     page.buildLabel(), page.cardButtons()[0], page.cardButtons()[2]}) {
                // Relative to the main window's corner, where the picture begins too, so a place
                // can be used on the picture's pixels unchanged. mapTo() requires the window to be
                // an ancestor of the part.
                const QRect place(part->mapTo(&gui, QPoint(0, 0)), part->size());
                places.write(QStringLiteral("%1 %2 %3 %4\n")
                                 .arg(place.x())
                                 .arg(place.y())
                                 .arg(place.width())
                                 .arg(place.height())
                                 .toLatin1());
            }
        }
        // Lets trigger() below return; only then is shot read.
        about->finishButton()->click();
    });
    PellinApp::aboutAction->trigger();
    EXPECT_TRUE(shot);
}

TEST(AboutPicture, TheAboutDialogIsDrawnWithItsLogosLinesAndCards)
{
    // The second process has the variable set. Without this skip the test could start a further
    // run from inside a run.
    if (!qEnvironmentVariable("KIVORRA_TEST_ABOUT_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("about-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_ABOUT_PICTURE"), prefix,
                                            QStringLiteral("AboutInProgram.ShotOnTheDisplay")));
    // One format without transparency, so that pixels can be compared as plain numbers.
    const QImage about = QImage(prefix + QStringLiteral("about.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(about.isNull());
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 7u);
    const QRect card = places[0];
    // Fatal, because the pixels read below have to lie inside the picture.
    ASSERT_TRUE(about.rect().contains(card));
    // Starts at 1, since place 0 is the card itself.
    for (std::size_t i = 1; i < places.size(); ++i)
        EXPECT_TRUE(card.contains(places[i])) << "part " << i << " lies on the dialog's card";
    // The card is one plain colour where nothing is drawn; each part shows
    // more than that colour: the logos' shapes, the lines' text, the cards'
    // frames and titles.
    const QRgb plain = about.pixel(card.left() + 4, card.bottom() - 4);
    const auto drawnPixels = [&](const QRect& place) {
        int drawn = 0;
        // The limits are inclusive: QRect's right() is left + width - 1, and bottom() likewise.
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x)
                drawn += about.pixel(x, y) != plain;
        return drawn;
    };
    const char* names[] = {"", "application logo", "maker logo", "version line", "build line", "release notes card",
                           "licences card"};
    for (std::size_t i = 1; i < places.size(); ++i) {
        EXPECT_GT(TestSupport::colourCount(about, places[i]), 2) << names[i];
        // More than one pixel in a hundred must differ from the card. A part of 200 by 30 has 6000
        // pixels, so at least 61 have to be drawn; a few stray ones don't pass.
        EXPECT_GT(drawnPixels(places[i]), places[i].width() * places[i].height() / 100) << names[i];
    }
    // The dialog veils the window around it: the corner is darker than the card.
    EXPECT_LT(QColor(about.pixel(2, 2)).lightness(), QColor(plain).lightness());
}

} // namespace AboutInProgramTestFile
