/*
 * Checks that a pane size the user drags is stored in the versioned settings and given to a
 * splitter built later, first on a bare window with two panes and then in the main window. The
 * tests on the bare window each take a settings name of their own, register a splitter with a
 * manager and then restore, drag and save as a run of the program would. A second window, or a
 * second engine, plays the next start. The test in the main window works on the program's shared
 * settings instead, so it removes its key before and after.
 */
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/vesko_preferences.h"
#include "application/engine_fixture.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_core/software_version.h"
#include "style/splitter_geometry_manager.h"

#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

namespace SplitterGeometryTestFile {

const QString browserKey = QStringLiteral("Geometry/BrowserSplitterWidth");

// A plan pane that stretches and a browser pane that keeps its width, as the
// main window lays them out.
struct SplitterWindow
{
    // The browser is pane 1, the index the tests register. Its minimum of 40 comes back in the
    // expected sizes of the table test, and as the panes can't be collapsed, a restored size of 0
    // ends at that minimum instead of folding the pane away.
    SplitterWindow()
    {
        splitter.addWidget(new QLabel(QStringLiteral("plan")));
        auto* browser = new QLabel(QStringLiteral("browser"));
        browser->setMinimumWidth(40);
        splitter.addWidget(browser);
        splitter.setChildrenCollapsible(false);
        splitter.setStretchFactor(0, 1);
        splitter.setStretchFactor(1, 0);
        splitter.resize(800, 400);
        splitter.show();
    }
    // The user drags the handle so that the browser is width wide.
    void drag(int width)
    {
        // Handle 1 lies between panes 0 and 1; Qt keeps handle 0 hidden. The browser is on the
        // right, so making it wider means moving left: from 250 to 300, by is -50.
        QSplitterHandle* grip = splitter.handle(1);
        const QPoint from(grip->width() / 2, grip->height() / 2);
        const int by = splitter.sizes().value(1) - width;
        QTest::mousePress(grip, Qt::LeftButton, {}, from);
        QTest::mouseMove(grip, from + QPoint(by, 0));
        QTest::mouseRelease(grip, Qt::LeftButton, {}, from + QPoint(by, 0));
    }
    QSplitter splitter{Qt::Horizontal};
};

// A settings area under a random name, so that tests and runs don't find each other's values. The
// destructor clears it. Declare the store before the settings that use it: it is then destroyed
// after them and clears what they wrote as well.
struct Store
{
    Store() : name(QStringLiteral("Splitters-") + QUuid::createUuid().toString(QUuid::Id128)) {}
    ~Store() { QSettings(QStringLiteral("Lumeri Controls"), name).clear(); }
    QString name;
};

TEST(SplitterGeometry, ADraggedSizeComesBackAndAnOlderVersionsIsTakenOver)
{
    Store store;
    {
        // Only an older version saved a size.
        QSettings older(QStringLiteral("Lumeri Controls"), store.name);
        // The key is put under the older version's number by hand. The settings opened for 2.1.1
        // have nothing of their own, so the 250 expected below can come only from here.
        older.setValue(QStringLiteral("2.0.0/") + browserKey, 250);
    }
    VersionedSettings settings(QStringLiteral("Lumeri Controls"), store.name, SoftwareVersion(2, 1, 1));
    int dragged = 0;
    {
        SplitterWindow window;
        SplitterGeometryManager manager(settings);
        manager.registerSplitter(&window.splitter, 1, browserKey);
        manager.restore();
        EXPECT_EQ(window.splitter.sizes().value(1), 250);
        window.drag(300);
        // The size reached is read back and not taken to be 300, since the layout has the last
        // word on where the handle stops.
        dragged = window.splitter.sizes().value(1);
        EXPECT_NE(dragged, 250);
        EXPECT_EQ(manager.size(&window.splitter), dragged);
        manager.save();
    }
    EXPECT_EQ(settings.value(browserKey, 0, false).toInt(), dragged);

    // A new window and a new manager on the same settings stand for the next start: the size can
    // only have travelled through the stored value.
    SplitterWindow again;
    SplitterGeometryManager manager(settings);
    manager.registerSplitter(&again.splitter, 1, browserKey);
    manager.restore();
    EXPECT_EQ(again.splitter.sizes().value(1), dragged);
}

TEST(SplitterGeometry, SavingWithoutADragWritesTheRestoredSizeNotTheLayouts)
{
    Store store;
    VersionedSettings settings(QStringLiteral("Lumeri Controls"), store.name, SoftwareVersion(2, 1, 1));
    settings.setValue(browserKey, 300);
    SplitterWindow window;
    SplitterGeometryManager manager(settings);
    manager.registerSplitter(&window.splitter, 1, browserKey);
    manager.restore();
    // The layout changes the pane without a drag (a resized window).
    window.splitter.setSizes({700, 100});
    manager.save();
    // setSizes() doesn't send splitterMoved, the signal of a drag. The manager therefore still
    // holds the restored 300, and the 100 the pane has at this moment must not be written.
    EXPECT_EQ(settings.value(browserKey).toInt(), 300);
}

TEST(SplitterGeometry, StoredValuesAndDefaultsGiveTheSizeList)
{
    // An invalid stored value means that the key isn't written at all. expectedSize is the size
    // the manager reports, which can be less than the pane really gets.
    struct Case
    {
        QVariant stored;
        int pane;
        int defaultSize;
        int expectedSize;
    };
    const Case cases[] = {
        {QVariant(), 1, 0, 0},                   // nothing stored: the default
        {QVariant(), 1, 120, 120},
        {QVariant(300), 1, 0, 300},
        {QVariant(QStringLiteral("wide")), 1, 120, 0}, // no number: 0, not the default
        {QVariant(90), 0, 0, 90},
    };
    for (const Case& c : cases) {
        Store store;
        VersionedSettings settings(QStringLiteral("Lumeri Controls"), store.name, SoftwareVersion(2, 1, 1));
        if (c.stored.isValid())
            settings.setValue(browserKey, c.stored);
        SplitterWindow window;
        SplitterGeometryManager manager(settings);
        manager.registerSplitter(&window.splitter, c.pane, browserKey, c.defaultSize);
        manager.restore();
        EXPECT_EQ(manager.size(&window.splitter), c.expectedSize) << c.stored.toString().toStdString();
        // The kept pane gets its size (at least its minimum), the other the rest.
        const int kept = window.splitter.sizes().value(c.pane == 0 ? 0 : 1);
        // For the browser the larger of the expected size and its minimum counts: 0 gives 40, 120
        // gives 120. For pane 0 the line asks that the pane is at least as wide as expected.
        EXPECT_EQ(kept, std::max(c.expectedSize, c.pane == 0 ? kept : 40)) << c.stored.toString().toStdString();
    }
}

TEST(SplitterGeometry, ASecondRegistrationKeepsTheFirstKeyAndADestroyedSplitterIsSkipped)
{
    Store store;
    VersionedSettings settings(QStringLiteral("Lumeri Controls"), store.name, SoftwareVersion(2, 1, 1));
    SplitterGeometryManager manager(settings);
    {
        SplitterWindow window;
        manager.registerSplitter(&window.splitter, 1, browserKey);
        // The same splitter again, with another pane and key. Both must be ignored: the save below
        // writes pane 1 under the first key and nothing under this one.
        manager.registerSplitter(&window.splitter, 0, QStringLiteral("Geometry/Other"));
        window.drag(200);
        manager.save();
        EXPECT_EQ(settings.value(browserKey).toInt(), window.splitter.sizes().value(1));
        EXPECT_FALSE(settings.value(QStringLiteral("Geometry/Other")).isValid());
    }
    // The splitter is gone: restoring touches nothing, a new splitter registers.
    manager.restore();
    // The manager has outlived the first window. This one may even lie at the same address on the
    // stack, so it must not be taken for the old splitter; its own key and default of 150 have to
    // count.
    SplitterWindow next;
    manager.registerSplitter(&next.splitter, 1, QStringLiteral("Geometry/Next"), 150);
    manager.save();
    EXPECT_EQ(settings.value(QStringLiteral("Geometry/Next")).toInt(), 150);
}

} // namespace SplitterGeometryTestFile

namespace SplitterGeometryTestFile {

const QString contextKey = QStringLiteral("Geometry/ContextTabSplitterHeight");

// The splitter whose second pane is the named panel.
QSplitter* splitterOf(VeskoGui& gui, const QString& panel)
{
    // Without such a panel pane is null, no splitter matches and the result is null, which the
    // test asserts against.
    QWidget* pane = gui.findChild<QWidget*>(panel);
    for (QSplitter* splitter : gui.findChildren<QSplitter*>())
        if (pane && splitter->indexOf(pane) == 1)
            return splitter;
    return nullptr;
}

// Builds the layout before the workspace is shown, and switches the browser on so that its
// splitter takes part. The window belongs to the fixture's engine, so the reference is good only
// as long as the fixture lives.
VeskoGui& shownWindow(AppTest::EngineFixture& fixture)
{
    VeskoAppEngine& engine = fixture.make();
    VeskoGui& gui = engine.gui();
    gui.createLayout();
    engine.services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
    gui.showWorkspace();
    gui.resize(1200, 800);
    gui.show();
    // EXPECT and not ASSERT, because an ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&gui));
    return gui;
}

// The main window as the program shows it; hiding it ends the run, and a new
// one is the next start of the program with the same settings. (The context
// panel's height, as the offscreen screen leaves the browser no room to grow.)
TEST(SplitterGeometryInProgram, ADraggedContextHeightComesBackAtTheNextStart)
{
    // A height left in the shared settings would be restored at the first start and become the
    // starting point of the drag.
    VersionedSettings::instance().remove(contextKey);
    int dragged = 0;
    {
        AppTest::EngineFixture fixture;
        VeskoGui& gui = shownWindow(fixture);
        QSplitter* splitter = splitterOf(gui, QStringLiteral("contextPanel"));
        ASSERT_NE(splitter, nullptr);
        ASSERT_EQ(splitter->orientation(), Qt::Vertical);
        const int before = splitter->sizes().value(1);
        QSplitterHandle* grip = splitter->handle(1);
        const QPoint from(grip->width() / 2, grip->height() / 2);
        QTest::mousePress(grip, Qt::LeftButton, {}, from);
        // The context panel is the lower pane, so moving the handle up by 60 makes it higher. The
        // test asks only for a change, as the layout may stop the handle earlier.
        QTest::mouseMove(grip, from - QPoint(0, 60));
        QTest::mouseRelease(grip, Qt::LeftButton, {}, from - QPoint(0, 60));
        dragged = splitter->sizes().value(1);
        EXPECT_NE(dragged, before);
        gui.hide();
    }
    // Read after the first engine is gone, so the height must have been saved by the time the
    // window was hidden and the fixture taken down.
    EXPECT_EQ(VersionedSettings::instance().value(contextKey).toInt(), dragged);
    AppTest::EngineFixture fixture;
    VeskoGui& gui = shownWindow(fixture);
    QSplitter* splitter = splitterOf(gui, QStringLiteral("contextPanel"));
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->sizes().value(1), dragged);
    gui.hide();
    VersionedSettings::instance().remove(contextKey);
}

} // namespace SplitterGeometryTestFile
