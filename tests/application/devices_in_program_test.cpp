// Stations and background images in the running application: the real
// engine and main window with a project activated from its working folder,
// whose resources hold a real picture under a layout. The browser's Devices
// tile lists the stations (touch and button stations by number, a station
// without a name by its type and number); creating a station and moving the
// background image are steps of the project's undo stack named in the Undo
// action, and the tool bar's Undo takes them back. On a virtual X display the
// Devices tile draws its rows.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/activated_project.h"
#include "application/change_handler_hookup.h"
#include "application/picture_run.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/create_station_command.h"
#include "commands/offset_background_element_position_command.h"
#include "commands/touch_theme_library_catalogue.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/background_element.h"
#include "model/core/layout.h"
#include "model/stations/touch_station.h"
#include "models/vesko_item_models_stations.h"
#include "operations/layout_operations.h"
#include "support/temp_dir.h"
#include "touch/station_model_library.h"
#include "widgets/browser.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QListView>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace DevicesInProgramTestFile {

const QUuid Touch5(QStringLiteral("{62CDCAC9-4AB5-4735-9FCE-38C456163194}"));
const QUuid Picture(QStringLiteral("{0b7e6a52-1c2d-4e8f-9a10-3b5c7d9e1f20}"));

class DevicesInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }

    bool followsCommits() const override { return true; }

    // A touch panel named "Lobby", a button station (number 2, no name) and
    // a picture in the working folder's resources under the first layout.
    void addContent() override
    {
        const QString resources = open->project.folderPath() + QStringLiteral("/resources");
        ASSERT_TRUE(QDir().mkpath(resources));
        QImage image(120, 80, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(resources + u'/' + Picture.toString(QUuid::WithBraces) + QStringLiteral(".png")));

        Archive::EditContext edit(open->db());
        auto panel = std::make_shared<TouchStation>();
        panel->setModel(*StationModelLibrary().findModel(Touch5));
        panel->setUserNumber(1);
        panel->setUserName(QStringLiteral("Lobby"));
        panel->setSpaceLocation(SpaceLocation{0, QPointF(100, 100)});
        add(50, panel);
        auto button = std::make_shared<Station>();
        StationModel buttons;
        buttons.name = QStringLiteral("Keypad");
        button->setModel(buttons);
        button->setUserNumber(2);
        button->setSpaceLocation(SpaceLocation{0, QPointF(200, 100)});
        add(50, button);
        auto element = std::make_shared<BackgroundElement>();
        element->image = Picture;
        element->fileName = QStringLiteral("plan.png");
        element->position = QPointF(10, 20);
        background = add(51, element);
        layoutId = TarnelOperations::createLayout(false, TarnelProjectResourceManager::ensure(open->db())->resources());
        Archive::editObject<Layout>(layoutId, open->db())->getProperties().backgroundElements.push_back(background);
        edit.commit();
    }
    std::uint32_t add(Archive::ArrayId array, std::shared_ptr<Archive::ObjectBase> object)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(array, id, Archive::PointerBase(std::move(object)), open->db());
        return std::uint32_t(id);
    }

    QListView* devices() const { return engine->gui().browser()->view(Browser::Devices); }
    QStringList rows() const
    {
        QStringList texts;
        const QAbstractItemModel* model = devices()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, 0).data().toString();
        return texts;
    }

    std::uint32_t background = 0;
    std::uint32_t layoutId = 0;
};

TEST_F(DevicesInProgram, TheDevicesTileListsStationsAndTheToolBarUndoesTheirSteps)
{
    QAbstractItemModelTester tester(&engine->stationsModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
    engine->gui().browser()->tileAction(Browser::Devices)->trigger();
    EXPECT_EQ(engine->gui().browser()->currentTile(), Browser::Devices);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("Lobby"), QStringLiteral("Keypad 2")}));
    // The picture of the working folder was counted when the project was activated.
    EXPECT_TRUE(TarnelProjectResourceManager::find()->resources().isUsed(Picture, 2));

    TouchThemeLibraryCatalogue themes(engine->touchThemeLibrary());
    const StationCreationContext context{&engine->stationModelLibrary(), &themes, &engine->operationMessages()};
    auto create = std::make_unique<CreateStationCommand>(Touch5, SpaceLocation{0, QPointF(300, 300)},
                                                         CommandServices(engine->services().selectionManager()), context);
    CreateStationCommand* created = create.get();
    ASSERT_TRUE(engine->services().undoFramework().push(create));
    const std::uint32_t station = created->stationId();
    EXPECT_EQ(Archive::findObject<Station>(station)->getUserNumber(), 3u);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("Lobby"), QStringLiteral("Keypad 2"), QStringLiteral("Touch 5 3")}));
    EXPECT_TRUE(engine->services().selectionManager().isSelected(50, station));
    // The list follows the shared selection.
    ASSERT_EQ(devices()->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(devices()->selectionModel()->selectedRows()[0].row(), 2);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Create Device"));

    Pellin::Bitvector images(300);
    images.set(background);
    auto move = std::make_unique<OffsetBackgroundElementPositionCommand>(images, QPointF(25, -5));
    ASSERT_TRUE(engine->services().undoFramework().push(move));
    EXPECT_EQ(Archive::findObject<BackgroundElement>(background)->position, QPointF(35, 15));
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Set Background Image Position"));

    QToolButton* undo = workspaceButton(engine->services().undoFramework().undoAction());
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(Archive::findObject<BackgroundElement>(background)->position, QPointF(10, 20));
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Create Device"));
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_FALSE(Archive::findObject<Station>(station));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("Lobby"), QStringLiteral("Keypad 2")}));
}

// Started by the picture test below on a virtual display: the Devices tile
// grabbed from the screen into a file, with its rows' places in the window.
TEST_F(DevicesInProgram, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_DEVICES_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by DevicesPicture.TheDevicesTileDrawsItsRows";
    engine->services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
    engine->gui().showWorkspace();
    engine->gui().resize(1200, 760);
    engine->gui().browser()->tileAction(Browser::Devices)->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    QTest::qWait(1200);
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(engine->gui().winId()).toImage();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("devices.png")));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    const QAbstractItemModel* model = devices()->model();
    for (int row = 0; row <= model->rowCount(); ++row) {
        // One more than the rows: the empty place under the last.
        QRect rect = row < model->rowCount() ? devices()->visualRect(model->index(row, 0))
                                             : devices()
                                                   ->visualRect(model->index(row - 1, 0))
                                                   .translated(0, devices()->visualRect(model->index(0, 0)).height());
        rect = QRect(devices()->viewport()->mapTo(&engine->gui(), rect.topLeft()), rect.size());
        places.write(QStringLiteral("%1 %2 %3 %4\n")
                         .arg(rect.x())
                         .arg(rect.y())
                         .arg(rect.width())
                         .arg(rect.height())
                         .toLatin1());
    }
}

TEST(DevicesPicture, TheDevicesTileDrawsItsRows)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_DEVICES_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("devices-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_DEVICES_PICTURE"), prefix,
                                            QStringLiteral("DevicesInProgram.GrabbedFromTheScreen")));

    const QImage picture(prefix + QStringLiteral("devices.png"));
    ASSERT_FALSE(picture.isNull());
    std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 3u); // two rows and the empty place under them
    // Rows may reach past the grabbed window's edge: only what shows counts.
    for (QRect& place : places) {
        place = place.intersected(picture.rect());
        ASSERT_FALSE(place.isEmpty());
    }
    // Each row draws its name: text over the background gives many colours;
    // the place under the last row is one plain colour.
    EXPECT_GT(TestSupport::colourCount(picture, places[0]), 3);
    EXPECT_GT(TestSupport::colourCount(picture, places[1]), 3);
    EXPECT_LE(TestSupport::colourCount(picture, places[2]), 2);
}

} // namespace DevicesInProgramTestFile
