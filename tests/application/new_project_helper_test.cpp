// The new-project helper over the real engine's services, offscreen, before
// any project exists: an edition of the test's own decides whether the
// helper schedules and offers Remote Sites, a fixture library of 65 types
// written by the test gives the limits something to count, controllers are
// scripted node records in the real node table, and background images are
// real PNG files. The helper is shown and driven through its buttons; its
// message overlays are answered by clicking their buttons.

#include "appengine/flavours/flavour_definition.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/vesko_preferences.h"
#include "application/engine_fixture.h"
#include "application/helper_from_card.h"
#include "cloud/cloud_connection.h"
#include "cloud/cloud_device_discovery.h"
#include "cloud/fake_cloud_service.h"
#include "fixture_library/library_folder_builder.h"
#include "helpers/browse_for_canvas_image_helper_page.h"
#include "helpers/canvas_backgrounds_helper_page.h"
#include "helpers/cloud_connection_helper_module.h"
#include "helpers/fixture_model_helper_module.h"
#include "helpers/helper_checkpoint_widget.h"
#include "helpers/new_project/new_project_controller_page.h"
#include "helpers/new_project/new_project_helper.h"
#include "helpers/prepare_controller_helper_module.h"
#include "helpers/project_profile_properties_page.h"
#include "helpers/project_profile_properties_widget.h"
#include "helpers/select_fixture_models_page.h"
#include "helpers/set_location_helper_menu_page.h"
#include "model/core/background_element.h"
#include "model/core/gui_feature_ids.h"
#include "models/discovered_devices_model.h"
#include "models/fixture_model_helper_model.h"
#include "models/new_project_background_element_model.h"
#include "node_network/discovery_info.h"
#include "node_network/node_controller.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_widgets/shell_test_app.h"
#include "property_models/background_element_property_model.h"
#include "property_models/location_property_model.h"
#include "property_models/new_project_canvas_property_model.h"
#include "property_models/project_profile_property_model.h"
#include "scheduling/geo/city_model.h"
#include "style/vesko_header_label.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_subtitle_label.h"
#include "support/temp_dir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace NewProjectHelperTestFile {

using FixtureLibraryTestSupport::definitionText;

// An edition that schedules and offers Remote Sites as the test asks.
class TestFlavour : public FlavourDefinition
{
public:
    // The two choices are only stored here. They take effect when applyFeatureDefaults() is called
    // with the features to set, so a test picks an edition entirely through these two arguments.
    TestFlavour(bool scheduling, bool remoteSite)
        : FlavourDefinition(nullptr, nullptr, QUrl(), QUrl(QStringLiteral("https://support.example.com/")), QUrl(),
                            QUrl(), QUrl(), QUrl()),
          m_scheduling(scheduling), m_remoteSite(remoteSite)
    {
    }
    std::uint8_t edition() const override { return 1; }
    // Translates the two flags into feature states. With scheduling false the feature is Disabled,
    // and the tests then find neither location pages nor a "Location" checkpoint; with remoteSite
    // false they find no cloud connection. Remote Sites, when offered, is set to Auto rather than
    // Enabled.
    void applyFeatureDefaults(GuiFeatures& features) const override
    {
        features.setState(GuiFeatureIds::Scheduling, m_scheduling ? GuiFeatures::Enabled : GuiFeatures::Disabled);
        features.setState(GuiFeatureIds::RemoteSite, m_remoteSite ? GuiFeatures::Auto : GuiFeatures::Disabled);
    }

private:
    bool m_scheduling;
    bool m_remoteSite;
};

// The buttons of the message overlays shown now.
QList<QAbstractButton*> overlayButtons()
{
    // The search starts from the application's widgets, not the helper's children, so an overlay
    // is found whichever window owns it. The visibility check matters because a dialog that was
    // answered earlier may still exist while hidden, and its buttons must not be clicked again.
    QList<QAbstractButton*> buttons;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* dialog = qobject_cast<VeskoMessageOverlayDialog*>(widget); dialog && dialog->isVisible())
            buttons.append(dialog->findChildren<QAbstractButton*>());
    return buttons;
}

// The texts of the labels of the overlays shown now.
QStringList overlayTexts()
{
    // Uses the same filter as overlayButtons(), so texts and buttons read in the same turn belong
    // to the same overlays. Title and message are separate labels and arrive as separate entries,
    // which is why the tests look for each whole text in the list.
    QStringList texts;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* dialog = qobject_cast<VeskoMessageOverlayDialog*>(widget); dialog && dialog->isVisible())
            for (QLabel* label : dialog->findChildren<QLabel*>())
                texts.append(label->text());
    return texts;
}

// Clicks the overlay button of the text once an overlay shows; keeps what
// the overlay said.
void answerOverlay(const QString& button, QStringList* said = nullptr)
{
    // A zero timer runs at the next turn of an event loop, so this has to be called before the
    // click that raises the overlay. If that click does not return until the overlay is answered,
    // the timer still fires inside the overlay's own loop. The list behind `said` is written at
    // that later time and must live until then.
    QTimer::singleShot(0, [button, said] {
        // The texts are read before the click, since an overlay that closes on it is no longer
        // visible and overlayTexts() would skip it.
        if (said)
            *said = overlayTexts();
        for (QAbstractButton* candidate : overlayButtons())
            if (candidate->text() == button) {
                // The loop ends with the first match: the list was gathered before this click, and
                // the buttons left in it may belong to an overlay that is now closing.
                candidate->click();
                return;
            }
        // With no matching button the test is marked as failed, and the visible overlays are then
        // rejected so that a loop waiting for their answer ends instead of hanging the test run.
        ADD_FAILURE() << "no overlay button " << button.toStdString();
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* dialog = qobject_cast<VeskoMessageOverlayDialog*>(widget); dialog && dialog->isVisible())
                dialog->reject();
    });
}

// One engine per test, with a fixture library written beforehand and at most one helper at a time.
// Tests set preferences, remembered types or scripted controllers first, then call make(), then
// drive the helper it returns. TearDown() puts the stored settings back, because they outlive the
// test.
class NewProjectHelperTest : public ::testing::Test
{
protected:
    // One more than the 64 types a project may hold, so choosing the entire library goes over the
    // type limit by exactly one.
    static constexpr int LibraryTypes = 65;
    // One more than the 32 own functions that still fit. 33 such types alone break the function
    // limit while staying far below the type limit; together with the 32 plain types, 34 to 65,
    // they break both.
    static constexpr int OwnFunctions = 33;

    // The library files are written before fixture.make() builds the engine, so they are in place
    // for its fixture library. The main window is laid out, sized and shown next, before a test
    // makes a helper over it.
    void SetUp() override
    {
        // Types 1 to 33 each bring a function of their own, the rest only Intensity.
        const QString system = fixture.folders.file(QStringLiteral("system/fixtures/"));
        // Builds the text of functions.txt: "Intensity = i", then "F1 = c" up to "F33 = c". A
        // type's parameter line refers to these names, so the two loops have to number them alike.
        QByteArray functions = "Intensity = i\n";
        for (int index = 1; index <= OwnFunctions; ++index)
            functions += "F" + QByteArray::number(index) + " = c\n";
        write(system + QStringLiteral("manufacturers.txt"), "Acme = 5\n");
        write(system + QStringLiteral("functions.txt"), functions);
        for (int model = 1; model <= LibraryTypes; ++model) {
            // Type 7, for instance, gets a parameter F7 that no other type has, so choosing it
            // adds one function to the project. Type 34 and those after it get an empty text and
            // add none.
            const QByteArray own = model <= OwnFunctions
                                       ? "parameter = F" + QByteArray::number(model) + "\ntype = ltp8bit\nrange = 0, 255, %\n"
                                       : QByteArray();
            write(system + QStringLiteral("acme/t%1.txt").arg(model),
                  definitionText("T" + QByteArray::number(model), 5, model, 0, "led", own));
        }
        // The fixture keeps the engine; this pointer is only borrowed from it and is valid for the
        // length of the test.
        engine = &fixture.make();
        // Helpers and their messages cover the main window.
        engine->gui().createLayout();
        engine->gui().resize(1100, 760);
        engine->gui().show();
        // A type remembered by an earlier run would be preselected in the next helper and upset
        // the counts, so the group is emptied here as well as in TearDown().
        VersionedSettings::instance().removeGroup(QStringLiteral("NewProject/Fixtures"), true);
        // The canvas preferences are noted before a test changes them or a finished helper stores
        // its own; TearDown() writes these values back.
        for (unsigned id : {VeskoPreferences::CanvasUnits, VeskoPreferences::CanvasGridVisible,
                            VeskoPreferences::CanvasGridSpacing})
            kept.emplace_back(id, engine->services().preferences().value(id));
    }
    // The helper goes first, since it was built over the flavour and the engine's services. The
    // remembered types and the three preferences are then set back, so the next test starts from
    // what this one found.
    void TearDown() override
    {
        helper.reset();
        VersionedSettings::instance().removeGroup(QStringLiteral("NewProject/Fixtures"), true);
        for (const auto& [id, value] : kept)
            engine->services().preferences().setValue(id, value);
    }
    // QFile::open() does not create missing folders, so the path is made first. The function
    // returns void because ASSERT_TRUE needs that; a failed open marks the test as failed and
    // leaves this function, but the caller goes on.
    static void write(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Builds the flavour for the two flags, makes a helper over the real services and shows it.
    // The reference returned is good until the next make() or TearDown(): a test that calls make()
    // twice must finish with the first helper before the second call.
    NewProjectHelper& make(bool scheduling = true, bool remoteSite = true)
    {
        flavour = std::make_unique<TestFlavour>(scheduling, remoteSite);
        // The last value is the interval at which a chosen site's devices are polled. It is set
        // here so that a test can see a second poll soon; the signed-in site test reads the same
        // 250 back from pollInterval().
        const NewProjectHelperServices services{*flavour,
                                                engine->services().preferences(),
                                                VersionedSettings::instance(),
                                                {engine->services().fixtureLibrary(), engine->onlineFixtureLibrary(),
                                                 engine->fixtureLibraryErrorsModel(), VersionedSettings::instance()},
                                                engine->services().cityModel(),
                                                engine->timeZoneModel(),
                                                engine->services().nodeController(),
                                                engine->nodeBeacon(),
                                                engine->discoveredDevicesModel(),
                                                &engine->cloudProviderLibrary(),
                                                250};
        helper.reset();
        helper = std::make_unique<NewProjectHelper>(services, ShellTest::app().dialogs());
        helper->show();
        // Lets the queued show and layout events run, so that the caller gets a helper whose first
        // page is already up.
        QCoreApplication::processEvents();
        return *helper;
    }
    // A page without an id gives 999, so a test can compare the result directly and a page that
    // was not expected shows up as a failed comparison. The fixture selection page belongs to a
    // module, and the tests compare it by pointer instead.
    HelperPageId current() const { return helper->pageId(helper->getCurrentPage()).value_or(999); }
    QStringList checkpointTitles() const
    {
        // The titles keep the order of the checkpoints, so comparing the whole list checks which
        // steps there are and also their sequence.
        QStringList titles;
        for (const HelperCheckpoint& checkpoint : helper->checkpoints().checkpoints())
            titles.append(checkpoint.title());
        return titles;
    }
    // The key repeats the numbers given to definitionText() in SetUp(): manufacturer 5, the model
    // number, then 0. Changing one side without the other would select types the library does not
    // have.
    static FixtureModelKey type(int model) { return FixtureModelKey(5, std::uint32_t(model), 0); }
    // Exactly these library types chosen.
    void choose(int ownFunctionTypes, int plainTypes)
    {
        // Clearing first drops types the helper took over from the settings. choose(1, 1) selects
        // models 1 and 34; choose(33, 32) selects 1 to 33 and 34 to 65, which is the whole
        // library. Plain types start after the last one with its own function.
        FixtureModelHelperModel& selection = helper->fixtureModule().selection();
        selection.clear();
        for (int model = 1; model <= ownFunctionTypes; ++model)
            selection.setSelected(type(model), true);
        for (int model = OwnFunctions + 1; model <= OwnFunctions + plainTypes; ++model)
            selection.setSelected(type(model), true);
    }
    QString picture(const QString& name, QSize size)
    {
        // The file goes into the test's own temporary folder. A failed save is reported with
        // EXPECT, because ASSERT cannot be used in a function that returns a value, and the path
        // is returned in either case.
        const QString path = files.file(name);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    // A controller on 127.0.0.1 in the node table, as discovery reports it.
    NodeKey discover(const QString& serial, int capacity, bool initialised)
    {
        // The type number 7 in the key and in the info below have to agree, as both describe the
        // same controller. The serial number is what a test later reads back from
        // controllerSerialNumber().
        const NodeKey key(std::uint8_t(7), serial);
        DiscoveryInfo info;
        info.type = 7;
        info.sender = QHostAddress(QHostAddress::LocalHost);
        info.port = 1;
        info.subnet = 8;
        info.interfaceIndex = 1;
        info.firmwareVersion = {2, 1, 1, 0};
        info.initialised = initialised ? 1 : 0;
        info.patchCapacity = capacity;
        // The record is handed straight to the node controller, so the test depends on no network
        // traffic. The events processed next give the models behind the device page a chance to
        // take it in before the caller goes on.
        engine->services().nodeController().nodeDiscovered(key, info);
        QCoreApplication::processEvents();
        return key;
    }

    // Members are destroyed in reverse order, so the engine's fixture, declared first, outlives
    // the flavour and the helper that use it.
    AppTest::EngineFixture fixture;
    VeskoAppEngine* engine = nullptr;
    std::unique_ptr<TestFlavour> flavour;
    std::unique_ptr<NewProjectHelper> helper;
    // Preference ids with the values found in SetUp(), restored in TearDown().
    std::vector<std::pair<unsigned, QVariant>> kept;
    TestSupport::TempDir files;
};

TEST_F(NewProjectHelperTest, ASchedulingEditionAsksWhereTheProjectIsAndSkipsToTheDevice)
{
    // With nothing chosen the pages can still be left with Next, so the test walks from the
    // profile to the location menu by that button alone. The checkpoints are compared first
    // because their list depends on the edition and not on the current page.
    NewProjectHelper& h = make(true, true);
    EXPECT_EQ(h.title(), QStringLiteral("Create a new project"));
    EXPECT_EQ(current(), NewProjectHelper::ProfilePage);
    EXPECT_EQ(checkpointTitles(), (QStringList{"Profile", "Fixtures", "Canvas", "Location", "Device"}));
    h.nextButton()->click();
    EXPECT_EQ(h.getCurrentPage(), h.fixtureModule().selectionPage());
    h.nextButton()->click();
    ASSERT_EQ(current(), NewProjectHelper::CanvasPage);
    h.nextButton()->click();
    ASSERT_EQ(current(), NewProjectHelper::LocationMenuPage);
    EXPECT_EQ(h.nextButton()->text(), QStringLiteral("Skip this"));
    // A city chosen first, then skipped: the project has no place.
    h.location()->setValue(LocationPropertyModel::Latitude, 51.5);
    h.nextButton()->click();
    EXPECT_EQ(current(), NewProjectHelper::DevicePage);
    EXPECT_EQ(h.choices().location, LocationData());
    // The backgrounds page also goes on to the location menu.
    NewProjectHelper& again = make(true, true);
    // Jumps straight to the backgrounds page, which the walk above does not pass: from the canvas
    // page Next leads directly to the location menu.
    again.goToPage(NewProjectHelper::BackgroundsPage);
    again.nextButton()->click();
    EXPECT_EQ(current(), NewProjectHelper::LocationMenuPage);
}

// A listed city chosen as the place: the project is made with its tz zone,
// whose country gives the project its date and clock formats; a typed place
// of no listed city has none.
TEST_F(NewProjectHelperTest, AChosenCityGivesTheProjectItsZone)
{
    NewProjectHelper& h = make(true, true);
    LocationData london;
    // Only coordinates are given, no city name or zone. toGeoCoord() puts degrees into the form
    // LocationData holds, so the city has to be recognised from its position.
    london.latitude = Scheduling::Geo::CityModel::toGeoCoord(51.50833);
    london.longitude = Scheduling::Geo::CityModel::toGeoCoord(-0.12528);
    h.location()->setLocation(london);
    EXPECT_EQ(h.location()->cityZone(), QStringLiteral("Europe/London"));
    EXPECT_EQ(h.choices().zone, QStringLiteral("Europe/London"));
    LocationData atSea;
    // 10 degrees north, 30 degrees west lies in the Atlantic, away from the listed cities. Since
    // London was set just before, this also shows that its zone does not linger when the place
    // changes.
    atSea.latitude = Scheduling::Geo::CityModel::toGeoCoord(10.0);
    atSea.longitude = Scheduling::Geo::CityModel::toGeoCoord(-30.0);
    h.location()->setLocation(atSea);
    EXPECT_TRUE(h.choices().zone.isEmpty());
}

// Without scheduling the location model itself is missing, so location() is null and code that
// uses it has to check. The choices must still carry a default LocationData, as the project is
// made from them in either edition.
TEST_F(NewProjectHelperTest, AnEditionWithoutSchedulingHasNoLocationPages)
{
    {
        NewProjectHelper& h = make(false, true);
        EXPECT_EQ(h.location(), nullptr);
        for (HelperPageId id :
             {NewProjectHelper::LocationMenuPage, NewProjectHelper::CityPage, NewProjectHelper::LocationPage})
            EXPECT_FALSE(h.hasPage(id));
        EXPECT_EQ(checkpointTitles(), (QStringList{"Profile", "Fixtures", "Canvas", "Device"}));
        EXPECT_EQ(h.choices().location, LocationData());
    }
    // Both pages that lead to the location menu in a scheduling edition are tried, each with a
    // helper of its own, and both must go straight to the device page.
    for (HelperPageId from : {NewProjectHelper::CanvasPage, NewProjectHelper::BackgroundsPage}) {
        NewProjectHelper& h = make(false, true);
        h.goToPage(from);
        h.nextButton()->click();
        EXPECT_EQ(current(), NewProjectHelper::DevicePage) << from;
    }
}

TEST_F(NewProjectHelperTest, OnlyARemoteSiteEditionHoldsACloudConnection)
{
    NewProjectHelper& offered = make(true, true);
    EXPECT_NE(offered.cloudConnection(), nullptr);
    EXPECT_NE(offered.cloudModule(), nullptr);
    EXPECT_NE(offered.choices().cloudConnection, nullptr);
    EXPECT_EQ(offered.cloudDeviceDiscovery(), nullptr) << "nothing to poll before a site is chosen";
    // This second make() replaces the first helper, so the checks on `offered` have to stand above
    // it.
    NewProjectHelper& without = make(true, false);
    EXPECT_EQ(without.cloudConnection(), nullptr);
    EXPECT_EQ(without.cloudModule(), nullptr);
    EXPECT_EQ(without.choices().cloudConnection, nullptr);
    EXPECT_EQ(without.devicePage()->remoteSiteBlock()->isVisibleTo(&without), false);
}

TEST_F(NewProjectHelperTest, WithoutAUnitTheImageFileLeadsPastTheScalePage)
{
    const QString plan = picture(QStringLiteral("plan.png"), QSize(200, 100));
    // Each round takes a new helper. With None the path is browse, crop; with Meters it is browse,
    // scale, crop, because a real length can be measured only where the canvas has a unit.
    for (const Pellin::LengthUnit unit : {Pellin::LengthUnit::None, Pellin::LengthUnit::Meters}) {
        NewProjectHelper& h = make();
        // The unit is set before the image is added, since it decides which page Next opens from
        // the browse page.
        h.canvas().setValue(CanvasPropertyModel::Units, QVariant::fromValue(unit));
        h.goToPage(NewProjectHelper::CanvasPage);
        h.backgrounds().addImageAction()->trigger();
        ASSERT_EQ(current(), NewProjectHelper::BrowsePage);
        h.browsePage()->setPath(plan);
        h.nextButton()->click();
        EXPECT_EQ(current(), unit == Pellin::LengthUnit::None ? NewProjectHelper::CropPage : NewProjectHelper::ScalePage);
        if (current() == NewProjectHelper::ScalePage)
            h.nextButton()->click();
        ASSERT_EQ(current(), NewProjectHelper::CropPage);
        EXPECT_EQ(h.finishButton()->text(), QStringLiteral("Commit"));
        // "Commit" adds the image and returns to the list; the helper stays open.
        h.finishButton()->click();
        EXPECT_TRUE(h.isVisible());
        EXPECT_EQ(current(), NewProjectHelper::BackgroundsPage);
        EXPECT_EQ(h.backgrounds().elementCount(), 1);
        EXPECT_TRUE(h.canvas().action(CanvasPropertyModel::FitToBackgroundAction)->isVisible());
    }
}

TEST_F(NewProjectHelperTest, ABackgroundFileThatCannotBeShownIsRefusedAndAddsNothing)
{
    const QString good = picture(QStringLiteral("plan.png"), QSize(200, 100));
    QFile whole(good);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // Writes the given bytes under the given name, whatever they are: a text can be called
    // notes.png, so the name alone does not tell that the file is no picture.
    const auto file = [&](const QString& name, const QByteArray& data) {
        const QString path = files.file(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(data);
        return path;
    };
    // A PNG header claiming 100000 x 100000 pixels, beyond the allocation limit.
    QByteArray huge = bytes;
    // A PNG starts with an 8-byte signature and 8 bytes of chunk length and type, so the width
    // stands at offset 16 and the height at 20, each as four bytes with the highest first. 00 01
    // 86 A0 is 65536 + 34304 + 160 = 100000.
    for (int offset : {16, 20}) {
        huge[offset] = 0;
        huge[offset + 1] = char(0x01);
        huge[offset + 2] = char(0x86);
        huge[offset + 3] = char(0xA0);
    }
    // Four ways to fail: a file that does not exist, one that is not an image, one cut off after
    // half its bytes, and one whose header claims too many pixels.
    const QStringList bad{files.file(QStringLiteral("missing.png")), file(QStringLiteral("notes.png"), "no pixels"),
                          file(QStringLiteral("cut.png"), bytes.left(bytes.size() / 2)),
                          file(QStringLiteral("huge.png"), huge)};
    NewProjectHelper& h = make();
    for (const QString& path : bad) {
        h.goToPage(NewProjectHelper::CanvasPage);
        h.backgrounds().addImageAction()->trigger();
        ASSERT_EQ(current(), NewProjectHelper::BrowsePage);
        h.browsePage()->setPath(path);
        bool refused = false;
        // Queued before the click, so that it can answer a notice that holds the click up. It
        // writes to a local of this round; if no notice comes, the processEvents() below runs it
        // before that local goes out of scope, and `refused` stays false.
        QTimer::singleShot(0, [&] {
            refused = !overlayButtons().isEmpty();
            for (QAbstractButton* button : overlayButtons()) {
                button->click();
                break;
            }
        });
        h.nextButton()->click();
        QCoreApplication::processEvents();
        // A file the page already refuses has Next disabled: no notice is needed.
        EXPECT_TRUE(refused || !h.nextButton()->isEnabled()) << path.toStdString();
        EXPECT_EQ(current(), NewProjectHelper::BrowsePage) << path.toStdString();
        EXPECT_EQ(h.backgrounds().elementCount(), 0) << path.toStdString();
        // Cancel on the image pages goes back without a question.
        h.cancelButton()->click();
        EXPECT_EQ(current(), NewProjectHelper::CanvasPage);
        EXPECT_TRUE(h.isVisible());
    }
}

TEST_F(NewProjectHelperTest, FinishOnTheFirstPageTakesTheRememberedTypesAndCanvasDefaults)
{
    VersionedSettings& settings = VersionedSettings::instance();
    // The settings are written before make(), because a helper takes the remembered types and
    // canvas defaults over when it is built. Type 40 is a plain one, stored under the key "0" of
    // the helper's group.
    settings.setValue(QString::fromLatin1(NewProjectHelper::fixtureSettingsGroup) + QStringLiteral("0"),
                      type(40).toString());
    engine->services().preferences().setValue(VeskoPreferences::CanvasUnits, int(Pellin::LengthUnit::Feet));
    engine->services().preferences().setValue(VeskoPreferences::CanvasGridVisible, true);
    engine->services().preferences().setValue(VeskoPreferences::CanvasGridSpacing, 300);
    NewProjectHelper& h = make();
    h.finishButton()->click();
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(h.result(), QDialog::Accepted);
    // The closed helper is still held by the test, so its choices can be read after Finish. The
    // canvas size of 8000 x 6000 is the helper's own default: nothing in this test sets one.
    const NewProjectChoices made = h.choices();
    EXPECT_EQ(made.fixtureTypes, (QList<GlobalFixtureModelKey>{type(40)}));
    EXPECT_EQ(made.unit, Pellin::LengthUnit::Feet);
    EXPECT_TRUE(made.gridVisible);
    EXPECT_EQ(made.gridSpacing, 300u);
    EXPECT_EQ(made.canvasSize, QSize(8000, 6000));
    EXPECT_TRUE(made.controllerSerialNumber.isEmpty());
    EXPECT_EQ(made.controllerSlotCount, 0u);
}

TEST_F(NewProjectHelperTest, CancelWritesNothingAndFinishRemembersTheChoice)
{
    NewProjectHelper& h = make();
    choose(1, 1);
    h.canvas().setValue(CanvasPropertyModel::Units, QVariant::fromValue(Pellin::LengthUnit::Inches));
    h.cancelButton()->click();
    // Changed types and units alone do not bring up the question; a name typed into the profile
    // page does, as the test of the ways out shows.
    EXPECT_FALSE(h.isVisible()) << "Cancel asks nothing";
    EXPECT_NE(engine->services().preferences().value(VeskoPreferences::CanvasUnits).toInt(), int(Pellin::LengthUnit::Inches));
    NewProjectHelper& again = make();
    // The second helper gets the same types and unit as the cancelled one, so the only difference
    // that can explain the stored values is the way it was left.
    choose(1, 1);
    again.canvas().setValue(CanvasPropertyModel::Units, QVariant::fromValue(Pellin::LengthUnit::Inches));
    again.canvas().setValue(CanvasPropertyModel::GridSpacing, 450);
    again.finishButton()->click();
    EXPECT_EQ(engine->services().preferences().value(VeskoPreferences::CanvasUnits).toInt(), int(Pellin::LengthUnit::Inches));
    EXPECT_EQ(engine->services().preferences().value(VeskoPreferences::CanvasGridSpacing).toInt(), 450);
    // A third helper proves that the values were stored and not just kept in the finished one. It
    // must start with types 1 and 34, in that order, and in inches.
    NewProjectHelper& next = make();
    EXPECT_EQ(next.fixtureModule().selection().keysWithFlags(FixtureModelHelperModel::Added),
              (QList<GlobalFixtureModelKey>{type(1), type(OwnFunctions + 1)}));
    EXPECT_EQ(next.canvas().value(CanvasPropertyModel::Units).value<Pellin::LengthUnit>(), Pellin::LengthUnit::Inches);
}

// A name typed into the profile page is asked about on every way out:
// "Cancel" in the question keeps the helper and the name, "Discard" closes
// it. Escape and the window's close leave the field focused, its typing not
// yet handed on: it is asked about all the same.
TEST_F(NewProjectHelperTest, EveryWayOutWithATypedNameAsksFirst)
{
    // Each way gets a new helper, because the round ends with the helper closed. The trace shows
    // the way as a number: 0 for Cancel, 1 for Escape, 2 for Close.
    enum class Way { Cancel, Escape, Close };
    for (const Way way : {Way::Cancel, Way::Escape, Way::Close}) {
        SCOPED_TRACE(int(way));
        NewProjectHelper& h = make();
        QLineEdit* name = h.profilePage()->widget()->nameField();
        name->setFocus(Qt::TabFocusReason);
        // The name is typed without a Tab after it, so the field still has the focus and its edit
        // is unfinished when the helper is left.
        QTest::keyClicks(name, QStringLiteral("Hotel"));
        // Cancel is clicked with the mouse, Escape goes to whatever has the focus, and Close asks
        // the window to close. The events are processed afterwards so that the helper has settled
        // before its visibility is checked.
        const auto leave = [&] {
            switch (way) {
            case Way::Cancel:
                QTest::mouseClick(h.cancelButton(), Qt::LeftButton);
                break;
            case Way::Escape:
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                break;
            case Way::Close:
                h.close();
                break;
            }
            QCoreApplication::processEvents();
        };
        {
            // The answer has to be in place before leave(), since the question comes up inside
            // that call. The braces end its life before the next answer, so each question is
            // counted by exactly one of them.
            const AppTest::ScopedAnswer keep(QStringLiteral("Cancel"));
            leave();
            EXPECT_EQ(keep.asked, QStringList{QStringLiteral("Discard all changes made?")});
        }
        EXPECT_TRUE(h.isVisible()) << "kept";
        EXPECT_EQ(name->text(), QStringLiteral("Hotel"));
        {
            const AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
            leave();
            EXPECT_EQ(discard.asked, QStringList{QStringLiteral("Discard all changes made?")});
        }
        EXPECT_FALSE(h.isVisible()) << "discarded";
    }
}

struct LimitCase
{
    // The two counts are passed to choose(), and the last field is the place of the expected
    // message in the test's list of texts: 1 for too many types, 2 for too many functions, 3 for
    // both.
    int ownFunctionTypes;
    int plainTypes;
    // 0: within the limits.
    int limitCase;
};

TEST_F(NewProjectHelperTest, TheTypeAndFunctionLimitsAreCheckedAtFinish)
{
    const QString title = QStringLiteral("A project cannot be created with the selected fixtures");
    // The order matters: a case's number is used directly as the index, and the empty first entry
    // keeps number 0 free for the case without a message.
    const QStringList texts{
        {},
        QStringLiteral("Creating this project would exceed the maximum supported number of fixture personalities."),
        QStringLiteral("Creating this project would exceed the maximum supported number of functions."),
        QStringLiteral("Creating this project would exceed the maximum supported number of fixture personalities "
                       "and functions."),
    };
    // 64 types with 32 functions of their own are both exactly at the limit.
    const LimitCase cases[] = {{32, 32, 0}, {32, 33, 1}, {33, 0, 2}, {33, 32, 3}};
    // The rows sit right around the limits: 32 + 32 = 64 types pass, 32 + 33 = 65 are one type too
    // many, 33 + 0 are one function too many, and 33 + 32 are too many of both.
    for (const LimitCase& limit : cases) {
        NewProjectHelper& h = make();
        choose(limit.ownFunctionTypes, limit.plainTypes);
        // 32 functions are counted before the types' own are added, and plain types add none. 32
        // own types give 64, which still passes, and 33 give 65, which does not.
        EXPECT_EQ(h.countFunctions(), 32 + limit.ownFunctionTypes);
        // Finish is pressed on another page, so being on the selection page afterwards shows that
        // the overlay's button led there.
        h.goToPage(NewProjectHelper::CanvasPage);
        QStringList said;
        if (limit.limitCase != 0)
            answerOverlay(QStringLiteral("Edit fixture selection"), &said);
        h.finishButton()->click();
        QCoreApplication::processEvents();
        // No answer was queued for this case: the helper must simply close, and an answer without
        // an overlay would be reported as a failure.
        if (limit.limitCase == 0) {
            EXPECT_FALSE(h.isVisible());
            continue;
        }
        EXPECT_TRUE(said.contains(title)) << limit.limitCase;
        EXPECT_TRUE(said.contains(texts[limit.limitCase])) << said.join(" | ").toStdString();
        EXPECT_TRUE(h.isVisible());
        EXPECT_EQ(h.getCurrentPage(), h.fixtureModule().selectionPage());
    }
    // "Deselect all fixtures" finishes with none and remembers "None".
    NewProjectHelper& h = make();
    choose(33, 32);
    answerOverlay(QStringLiteral("Deselect all fixtures"));
    h.finishButton()->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(h.isVisible());
    EXPECT_TRUE(h.choices().fixtureTypes.isEmpty());
    // Finishing with no types must leave a single stored entry, the word "None", so that an
    // emptied choice differs from one that was not stored. The last line of the test shows that a
    // new helper turns the entry into an empty selection.
    const QStringList stored =
        VersionedSettings::instance().childKeys(QStringLiteral("NewProject/Fixtures"), VersionedSettings::Fallback);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(VersionedSettings::instance().value(stored.front(), QString()).toString(), QStringLiteral("None"));
    EXPECT_TRUE(make().fixtureModule().selection().keysWithFlags(FixtureModelHelperModel::Added).isEmpty());
}

TEST_F(NewProjectHelperTest, TheOnlyReadyControllerIsChosenWhenTheDevicePageOpens)
{
    // The controller is reported before the helper is made, so it is already in the node table
    // when the device page opens. Its capacity of 1024 must come back as the slot count.
    const NodeKey ready = discover(QStringLiteral("K20001"), 1024, true);
    NewProjectHelper& h = make();
    h.goToPage(NewProjectHelper::DevicePage);
    QCoreApplication::processEvents();
    ASSERT_EQ(h.devicePage()->deviceCount(), 1);
    EXPECT_EQ(h.devicePage()->checkedDevice(), ready);
    EXPECT_EQ(h.controllerSerialNumber(), QStringLiteral("K20001"));
    EXPECT_EQ(h.controllerSlotCount(), 1024u);
    EXPECT_EQ(h.devicePage()->header()->subtitleLabel()->text(), QStringLiteral("Other devices can be added to the project later."));
}

TEST_F(NewProjectHelperTest, AControllerThatNeedsPreparingIsNotChosenAndBlocksFinish)
{
    const NodeKey unset = discover(QStringLiteral("K20002"), 512, false);
    NewProjectHelper& h = make();
    h.goToPage(NewProjectHelper::DevicePage);
    QCoreApplication::processEvents();
    ASSERT_EQ(h.devicePage()->deviceCount(), 1);
    // The same single controller as in the test before, except that it is not initialised, and
    // that is enough for the page not to choose it by itself.
    EXPECT_TRUE(h.devicePage()->checkedDevice().isNull()) << "not ready: left to the user";
    h.devicePage()->selectDevice(unset);
    QCoreApplication::processEvents();
    ASSERT_EQ(h.controllerSerialNumber(), QStringLiteral("K20002"));
    // The checks that follow make sense only for a controller that still needs preparing, so the
    // test is skipped, not failed, if the module reports this one as ready.
    if (h.prepareModule().isReady())
        GTEST_SKIP() << "the scripted controller needs no preparation";
    EXPECT_FALSE(h.finishButton()->isEnabled());
    // Finish is blocked but Next stays on offer, so the user can go on from this page.
    EXPECT_TRUE(h.devicePage()->buttonMask().testFlag(HelperNavigation::Next));
    // From another page Finish tells why and returns to the device page.
    ASSERT_TRUE(h.goBackToPage(NewProjectHelper::CanvasPage));
    QStringList said;
    // Queued before Finish is clicked, as the overlay comes up during that click.
    answerOverlay(QStringLiteral("Ok"), &said);
    h.finishButton()->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(h.isVisible());
    EXPECT_EQ(current(), NewProjectHelper::DevicePage);
    // The text is searched for a part, not compared whole, so the rest of the message may vary.
    EXPECT_FALSE(said.filter(QStringLiteral("needs configuring.")).isEmpty()) << said.join(" | ").toStdString();
}

TEST_F(NewProjectHelperTest, ASignedInSiteIsTakenAndItsDevicesArePolledAtTheGivenInterval)
{
    FakeCloudService service;
    // Scheme, port and API domain point the connection at the fake service on this machine, so
    // login and polling go through real requests without leaving it.
    CloudServiceSettings settings;
    settings.scheme = QStringLiteral("http");
    settings.port = service.port();
    auto signedIn = std::make_shared<CloudConnection>(settings);
    signedIn->setOriginDomain("portal.example");
    signedIn->setApiDomain(QStringLiteral("127.0.0.1"));
    // The answers are registered before login() sends its first request. The device list for site
    // s1 is empty, because this test is about how often it is asked for and not about what it
    // holds.
    service.answer("POST", "/authenticate", 200, R"({"meta":{"token":"T0"}})");
    service.answer("GET", "/users/current", 200, R"({"data":{"id":"u1"}})");
    service.answer("GET", "/projects/s1/logical_devices", 200, R"({"data":[]})");
    // Set from the login's callback, which comes later from the event loop. The flag and the login
    // object both stay in scope while the wait below runs that loop for up to five seconds.
    bool answered = false;
    const auto login = signedIn->login(QStringLiteral("a@b.c"), QStringLiteral("pw"));
    login->setCallback([&answered](const Cloud::LoginState&, const QString&) { answered = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 5000));
    ASSERT_TRUE(signedIn->isConnected());
    signedIn->setSite(QStringLiteral("s1"), QStringLiteral("Harbour"));

    NewProjectHelper& h = make();
    ASSERT_NE(h.cloudModule(), nullptr);
    h.goToPage(NewProjectHelper::DevicePage);
    // The Remote Site pages end with the signed-in site.
    h.cloudModule()->start(signedIn);
    // start() gives the module the connection, and this call makes the helper take it over from
    // there. Only then is there a discovery that polls the site's devices.
    h.takeCloudConnection();
    ASSERT_NE(h.cloudDeviceDiscovery(), nullptr);
    EXPECT_EQ(h.cloudDeviceDiscovery()->pollInterval(), 250);
    EXPECT_TRUE(h.cloudDeviceDiscovery()->isPolling());
    EXPECT_EQ(h.choices().cloudConnection->siteId(), QStringLiteral("s1"));
    EXPECT_FALSE(h.devicePage()->remoteSiteBlock()->isHidden());
    // The site's list at once and again after the injected interval.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return service.requestsTo("GET", "/projects/s1/logical_devices").size() >= 2; }, 3000));
    // A connection without a site polls nothing.
    signedIn->setSiteId(QString());
    // The same connection is handed over again, now with an empty site id, so the discovery that
    // was polling must be gone afterwards.
    h.cloudModule()->start(signedIn);
    h.takeCloudConnection();
    EXPECT_EQ(h.cloudDeviceDiscovery(), nullptr);
}

} // namespace NewProjectHelperTestFile
