// A project typed the German way and opened again the British way: under
// German formats set by the test, a schedule event's start date and time, a
// fixture's placement and the canvas width (decimal commas) and the
// location's coordinates are typed through the real fields (Ctrl+A, the keys,
// a click into the next field), the helpers finished; the project is saved,
// the program's engine ends and a new one starts under British formats and
// opens the file. The project holds the same values, and the fields show them
// as the British write them.

#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/fixture_commands_project.h"
#include "application/helper_from_card.h"
#include "application/input_field_table.h"
#include "application/tag_event.h"
#include "archive/typed_access.h"
#include "commands/operations/tag_set_operations.h"
#include "helpers/location_properties_helper_page.h"
#include "helpers/location_property_widget.h"
#include "helpers/schedule/edit_event_time_page.h"
#include "helpers/schedule/edit_start_time_widget.h"
#include "helpers/schedule/schedule_helper.h"
#include "helpers/set_location/set_location_helper.h"
#include "model/core/layout.h"
#include "model/core/project_properties.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag_set.h"
#include "pellin_widgets/input/geo_coord_edit_widget.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "property_models/fixture_property_model.h"
#include "scheduling/astro/location_data.h"
#include "scheduling/scoped_default_locale.h"
#include "widgets/canvas_property_widget.h"
#include "widgets/fixture/fixture_property_widget.h"
#include "widgets/properties_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>

namespace GermanTypedProjectTestFile {

using AppTest::InputFieldTable::Place;

const FixtureModelKey BoxKey(33, 2, 1);

// What the fields show and the project holds, read in one go.
struct Reading
{
    QString startDate, startTime, fixtureX, fixtureSpace, canvasWidth, latitude, longitude;
    // Read from the model and the project instead of the fields, in forms that do not follow the
    // locale, so that expectStored() can hold both readings to the same text.
    QString storedStart, storedX, storedWidth, storedLatitude, storedLongitude;
};

// One test spans two engines. The engine and the open project are replaced halfway, so widgets and
// services are fetched anew through the accessors below, while the ids kept as members still name
// the same objects in the reopened file.
class GermanTypedProject : public AppTest::FixtureCommandsProject
{
protected:
    bool showsWindow() const override { return true; }
    void addContent() override
    {
        addNewProjectContent();
        Archive::EditContext edit(open->db());
        m_occupancy = *VeskoOperations::createTagSet(TagSet::Occupancy, {});
        edit.commit();
    }
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        if (HasFatalFailure())
            return;
        showWorkspaceWithBoxModel(BoxKey);
        // Mouse clicks and keys follow, so the window has to be on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
        m_box = addFixture(BoxKey, hall, {60, 60});
        const auto occupancy = Archive::findObject<TagSet>(m_occupancy);
        ASSERT_TRUE(occupancy);
        // Takes a tag other than the default one: tag 1 if tag 0 is the default, otherwise tag 0.
        const std::uint32_t tag =
            occupancy->getTagId(0) == occupancy->getDefaultTagId() ? occupancy->getTagId(1) : occupancy->getTagId(0);
        edit([&] { m_event = AppTest::addTagEvent(tag); });
        settle();
    }
    void TearDown() override
    {
        QToolTip::hideText();
        FixtureCommandsProject::TearDown();
    }

    void settle() { settleWindow(); }

    // Ctrl+A, the keys, a click into the next field: no reason may be shown.
    static void type(QWidget* field, QWidget* next, const char* keys)
    {
        Place place{field, next, {}, {}};
        const QStringList reasons = AppTest::InputFieldTable::typeAndLeave(place, QString::fromUtf8(keys));
        EXPECT_TRUE(reasons.isEmpty()) << keys << ": " << reasons.join(QStringLiteral(" | ")).toStdString();
    }

    // The event's start page of the schedule helper, finished after `work`.
    void onStartEditor(const std::function<void(EditStartTimeWidget&)>& work)
    {
        AppTest::runHelperFromCard<ScheduleHelper>(
            *engine, "scheduleButton",
            [&](ScheduleHelper& helper) {
                helper.resize(1200, 900);
                helper.editEvent(m_event, Scheduling::EventSummaryProperty::Start);
                settle();
                EditEventTimePage* page = helper.eventTimePage();
                // A failed assertion returns from this lambda alone: the work and the clicks are
                // skipped, and the caller goes on until it checks for fatal failures.
                ASSERT_EQ(helper.getCurrentPage(), page);
                work(*page->startEditor());
                // Finishing can take more than one click. The loop ends when the helper has closed
                // or its button is disabled, and after four clicks at the latest, so a helper that
                // does not finish cannot keep the test here.
                for (int tries = 0; tries < 4 && helper.isVisible() && helper.finishButton()->isEnabled(); ++tries) {
                    QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
                    settle();
                }
            },
            [] { AppTest::answerNextMessage(QStringLiteral("Discard")); });
    }

    // The location helper's coordinates, finished after `work`.
    void onLocation(const std::function<void(LocationPropertyWidget&)>& work)
    {
        SetLocationHelper helper({engine->services().cityModel(), engine->timeZoneModel(), engine->services().undoFramework()});
        helper.resize(900, 700);
        helper.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&helper));
        helper.goToPage(SetLocationHelper::PropertiesPage);
        work(*helper.propertiesPage()->editor());
        // read() changes nothing, so the button may be disabled. The helper is then still visible
        // and is rejected below.
        if (helper.finishButton()->isEnabled()) {
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
            settle();
        }
        if (helper.isVisible()) {
            // The answer is arranged before reject(), because a question raised there would wait
            // inside that call.
            AppTest::answerNextMessage(QStringLiteral("Discard"));
            helper.reject();
        }
    }

    PropertiesPanel& panel() const { return *engine->gui().propertiesPanel(); }
    FixturePropertyWidget& fixtureView()
    {
        // The set is as wide as the manager's capacity for fixtures, so that the bit for m_box is
        // in range.
        Pellin::Bitvector set(engine->services().selectionManager().capacity(VeskoSelectionManager::Fixtures));
        set.set(m_box);
        // The box is selected again on each call, since canvasView() clears the selection in
        // between.
        engine->services().selectionManager().selectFixtures(set, SelectionManager::ClearAndSelect);
        settle();
        auto* view = panel().findChild<FixturePropertyWidget*>();
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // The canvas section of the project page, as the devices tab shows it
    // with nothing chosen.
    CanvasPropertyWidget& canvasView()
    {
        // fixtureView() leaves the box selected, and the project page needs both fixtures and
        // spaces unselected.
        engine->services().selectionManager().clearSelection(Fixture::_getArrayId());
        engine->services().selectionManager().clearSelection(Space::_getArrayId());
        engine->services().contextManager().setContext(VeskoContext::DevicesAndStations);
        settle();
        CanvasPropertyWidget* view = panel().canvas();
        EXPECT_NE(view, nullptr);
        return *view;
    }
    static LengthSpinBox* canvasField(CanvasPropertyWidget& view, const char* name)
    {
        auto* field = view.findChild<LengthSpinBox*>(QString::fromLatin1(name));
        EXPECT_NE(field, nullptr);
        return field;
    }

    // Everything typed, each where a user types it.
    void typeEverything()
    {
        onStartEditor([&](EditStartTimeWidget& start) {
            // The date and time fields serve as each other's next field. Leaving a field is part
            // of typing into it, so the second one needs a click elsewhere as well.
            type(start.startDateField(), start.clockTimeField(), "03.01.2027");
            type(start.clockTimeField(), start.startDateField(), "19:30");
        });
        FixturePropertyWidget& fixture = fixtureView();
        // Shown in centimetres and stored in tenths of them: 12,5 becomes 125, and the canvas
        // width 950,5 becomes 9505. Were the comma taken for a group separator, 12,5 would be 125
        // cm and be stored as 1250.
        type(fixture.xBox()->spinBox(), fixture.nameEdit(), "12,5");
        CanvasPropertyWidget& canvas = canvasView();
        type(canvasField(canvas, "canvasWidth")->spinBox(), canvasField(canvas, "canvasHeight")->spinBox(), "950,5");
        onLocation([&](LocationPropertyWidget& location) {
            // Decimal degrees go in, and degrees, minutes and seconds are shown: 0.5 x 60 gives 30
            // minutes of latitude, 0.4 x 60 gives 24 of longitude.
            type(location.latitudeField()->lineEdit(), location.longitudeField()->lineEdit(), "52,5");
            type(location.longitudeField()->lineEdit(), location.latitudeField()->lineEdit(), "13,4");
        });
    }

    Reading read()
    {
        Reading r;
        onStartEditor([&](EditStartTimeWidget& start) {
            r.startDate = start.startDateField()->text();
            r.startTime = start.clockTimeField()->text();
        });
        r.fixtureX = fixtureView().xBox()->spinBox()->text();
        // If the box is not found the text stays empty, which the test checks for in the first
        // reading.
        if (const auto* space = fixtureView().findChild<QComboBox*>(QStringLiteral("fixtureSpace")))
            r.fixtureSpace = space->currentText();
        // The model is asked for X without naming a fixture, so this has to come while the box is
        // selected, before canvasView() clears the selection.
        r.storedX = engine->fixturePropertyModel().value(FixturePropertyModel::X).toString();
        r.canvasWidth = canvasField(canvasView(), "canvasWidth")->spinBox()->text();
        onLocation([&](LocationPropertyWidget& location) {
            r.latitude = location.latitudeField()->lineEdit()->text();
            r.longitude = location.longitudeField()->lineEdit()->text();
        });
        const auto e = Archive::findCommittedObject<Vesko::SchedulingEvent>(m_event);
        // Without the event the string stays empty, and expectStored() reports it.
        if (e)
            r.storedStart = e->getFirstExtent().getStartDate().toString(Qt::ISODate) + QLatin1Char(' ')
                            + e->getFirstExtent().getStartTime().toString(Qt::ISODate);
        // QString::number writes in the C locale, so this text does not change with the formats
        // under test.
        if (const auto layout = Archive::findCommittedObject<Layout>(0))
            r.storedWidth = QString::number(layout->getProperties().size.width());
        const LocationData place = Archive::findCommittedObject<ProjectProperties>(0)->getLocationData();
        r.storedLatitude = place.latitude.toString(GeoCoord::Latitude);
        r.storedLongitude = place.longitude.toString(GeoCoord::Longitude);
        return r;
    }

    // Save, then the program ends and starts again under `formats` and
    // opens the saved file, as a user does from the command line.
    void saveAndReopenUnder(const QLocale& formats)
    {
        // Timeline building has to be over before the project is saved and closed.
        TimelineBuilder::waitUntilIdle(nullptr);
        engine->services().undoFramework().baseStack()->clear();
        const QString file = m_savedFolder.file(QStringLiteral("Typed in Germany.kvproj"));
        QString error;
        ASSERT_TRUE(saveProject(open->project, file, error)) << error.toStdString();
        // The project goes before the engine it was active in, and the pointer is cleared before
        // the engine it points to is destroyed.
        open.reset();
        engine = nullptr;
        ActivatedProject::fixture.engine.reset();
        // Set between the two engines, because the new fields take up the default locale when they
        // are made. m_formats still puts back the earlier default when the test ends.
        QLocale::setDefault(formats);
        engine = &ActivatedProject::fixture.make();
        engine->gui().createLayout();
        engine->gui().resize(1600, 900);
        engine->gui().show();
        // The project is opened from its path, so what the second reading finds has come out of
        // the file.
        open = std::make_unique<AppTest::OpenProject>(engine->services().flavour(), file);
        ASSERT_TRUE(open->created);
        activateOpen();
        engine->services().preferences().actionFor(VeskoPreferences::PropertiesVisible)->setChecked(true);
        engine->gui().showWorkspace();
        QApplication::setActiveWindow(&engine->gui());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
        settle();
    }

    // German formats from before the engine starts: a field keeps the
    // locale it was made in. Restored when the test ends.
    ScopedDefaultLocale m_formats{QLocale(QLocale::German, QLocale::Germany)};
    std::uint32_t m_occupancy = 0;
    std::uint32_t m_event = 0;
    std::uint32_t m_box = NoId;
};

// What the project holds of the typed values, in whatever locale.
void expectStored(const Reading& r)
{
    // 03.01. is 3 January in both formats; day and month swapped would give 2027-03-01 here.
    EXPECT_EQ(r.storedStart.toStdString(), "2027-01-03 19:30:00");
    EXPECT_EQ(r.storedX.toStdString(), "125");
    EXPECT_EQ(r.storedWidth.toStdString(), "9505");
    EXPECT_EQ(r.storedLatitude.toStdString(), "52\u00b0 30\u2032 0\u2033 N");
    EXPECT_EQ(r.storedLongitude.toStdString(), "13\u00b0 24\u2032 0\u2033 E");
}

TEST_F(GermanTypedProject, ReopenedUnderBritishFormatsItHoldsTheSameValuesShownTheBritishWay)
{
    // A failed ASSERT ends just the function it stands in; this wrapper makes the test stop there
    // too.
    ASSERT_NO_FATAL_FAILURE(typeEverything());
    // Read once before the reopen, so that a value taken wrongly under German formats shows up
    // here and is not put down to saving or opening.
    const Reading german = read();
    EXPECT_EQ(german.startDate.toStdString(), "03.01.2027");
    EXPECT_EQ(german.startTime.toStdString(), "19:30");
    EXPECT_EQ(german.fixtureX.toStdString(), "12,5cm");
    // The space's name is not spelled out here: it has to be shown now and be the same after the
    // reopen.
    EXPECT_FALSE(german.fixtureSpace.isEmpty());
    EXPECT_EQ(german.canvasWidth.toStdString(), "950,5cm");
    EXPECT_EQ(german.latitude.toStdString(), "52\u00b0 30\u2032 0\u2033 N");
    EXPECT_EQ(german.longitude.toStdString(), "13\u00b0 24\u2032 0\u2033 E");
    expectStored(german);

    ASSERT_NO_FATAL_FAILURE(saveAndReopenUnder(QLocale(QLocale::English, QLocale::UnitedKingdom)));
    const Reading british = read();
    // The stored values come first: if they hold and a check below fails, the difference lies in
    // how a field shows its value.
    expectStored(british);
    EXPECT_EQ(british.startDate.toStdString(), "03/01/2027");
    EXPECT_EQ(british.startTime.toStdString(), "19:30");
    EXPECT_EQ(british.fixtureX.toStdString(), "12.5cm");
    EXPECT_EQ(british.fixtureSpace.toStdString(), german.fixtureSpace.toStdString()) << "the space after a reopen";
    EXPECT_EQ(british.canvasWidth.toStdString(), "950.5cm");
    EXPECT_EQ(british.latitude.toStdString(), "52\u00b0 30\u2032 0\u2033 N");
    EXPECT_EQ(british.longitude.toStdString(), "13\u00b0 24\u2032 0\u2033 E");
}

} // namespace GermanTypedProjectTestFile
