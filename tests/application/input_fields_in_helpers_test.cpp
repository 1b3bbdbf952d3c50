// The number, time and coordinate fields of the helpers and panels in the
// running application, one table: each field is opened where the user meets
// it (the location helper, the preferences, the canvas helper, the space and
// scene property panels), and an out-of-range, a malformed and a valid text
// are typed into it after Ctrl+A, then the user clicks elsewhere. What the
// field shows, the reason it gives at the field (its tool tip) and what the
// helper's or panel's model holds afterwards are checked: nothing is stored
// until it is valid, and a refused text is never silently another value.

#include "appengine/app/vesko_project_initialiser.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/activated_project.h"
#include "application/helper_from_card.h"
#include "application/input_field_table.h"
#include "archive/typed_access.h"
#include "commands/create_scene_command.h"
#include "helpers/configure_canvas/configure_canvas_helper.h"
#include "helpers/configure_canvas_property_widget.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/location_properties_helper_page.h"
#include "helpers/location_property_widget.h"
#include "helpers/preferences/preferences_helper.h"
#include "helpers/preferences/preferences_property_widget.h"
#include "helpers/set_location/set_location_helper.h"
#include "model/core/layout.h"
#include "model/core/space.h"
#include "model/programming/scene.h"
#include "operations/space_operations.h"
#include "pellin_widgets/input/geo_coord_edit_widget.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/input/natural_time_edit_widget.h"
#include "pellin_widgets/input/refused_text.h"
#include "property_models/canvas_property_model.h"
#include "property_models/location_property_model.h"
#include "property_models/scene_property_model.h"
#include "property_models/space_property_model.h"
#include "style/user_number_spin_box.h"
#include "style/vesko_message_overlay_dialog.h"
#include "widgets/browser.h"
#include "widgets/properties_panel.h"
#include "widgets/scene/scene_properties_widget.h"
#include "widgets/space_properties_widget.h"

#include "scheduling/scoped_default_locale.h"
#include "support/foreign_digits.h"
#include "support/keys_typed.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

namespace InputFieldsInHelpersTestFile {

using AppTest::InputFieldTable::Place;
using AppTest::InputFieldTable::Typing;

class InputFieldsInHelpers;
using Row = AppTest::InputFieldTable::Row<InputFieldsInHelpers>;

class InputFieldsInHelpers : public AppTest::ActivatedProject
{
public:
    static constexpr std::uint32_t NoId = 0xFFFFFFFFu;

    void locationLatitude(const std::function<void(Place&)>& typing) { location(GeoCoord::Latitude, typing); }
    void locationLongitude(const std::function<void(Place&)>& typing) { location(GeoCoord::Longitude, typing); }

    void preferencesFadeTime(const std::function<void(Place&)>& typing)
    {
        VeskoPreferences preferences;
        {
            PreferencesHelper helper(preferences);
            show(helper);
            PreferencesPropertyWidget& editors = *helper.widget();
            Place place{
                editors.fadeTimeField(), editors.themeBox(), [&] { return editors.fadeTimeField()->text(); }, {}};
            typing(place);
            helper.accept();
        }
        const QString stored = preferences.value(VeskoPreferences::DefaultFadeTime).toString();
        preferences.resetToDefault(VeskoPreferences::DefaultFadeTime);
        // What the preferences hold once the helper is done.
        m_afterClose = stored;
    }

    void canvasWidth(const std::function<void(Place&)>& typing)
    {
        QAction* configure = engine->helperLaunchActions().action(HelperLaunchActions::ConfigureCanvas);
        ASSERT_TRUE(configure->isEnabled());
        bool ran = false;
        bool commitOff = false;
        QTimer::singleShot(0, [&] {
            ConfigureCanvasHelper* helper = shown<ConfigureCanvasHelper>();
            ASSERT_NE(helper, nullptr);
            auto* properties = helper->findChild<ConfigureCanvasPropertyWidget*>();
            ASSERT_NE(properties, nullptr);
            ran = true;
            LengthSpinBox* width = properties->widthBox();
            Place place{
                width->spinBox(), properties->heightBox()->spinBox(), [width] { return width->spinBox()->text(); }, {}};
            typing(place);
            // Commit waits while the field holds a refused text: the helper
            // is cancelled, nothing stored.
            commitOff = !helper->finishButton()->isEnabled();
            if (commitOff) {
                answerNextQuestion(QStringLiteral("Discard"));
                helper->reject();
                return;
            }
            helper->finishButton()->click();
        });
        QUndoStack& stack = *engine->services().undoFramework().baseStack();
        const int steps = stack.count();
        QTest::mouseClick(workspaceButton(configure), Qt::LeftButton);
        EXPECT_TRUE(ran);
        settle();
        m_afterClose = commitOff ? QStringLiteral("(Commit off)")
                                 : QString::number(Archive::findCommittedObject<Layout>(0)->getProperties().size.width());
        // The next rows meet the canvas as it was, unless the edits are kept.
        if (!m_keepEdits && stack.count() > steps) {
            stack.undo();
            settle();
        }
    }

    void spaceNumber(const std::function<void(Place&)>& typing)
    {
        SpacePropertiesWidget& view = spaceView();
        Place place{view.numberBox(), view.nameEdit(), [&view] { return view.numberBox()->text(); },
                    [this] { return QString::number(space(m_lobby)->getUserNumber()); }};
        typing(place);
    }

    void spaceX(const std::function<void(Place&)>& typing)
    {
        SpacePropertiesWidget& view = spaceView(m_hall);
        Place place{view.xBox()->spinBox(), view.nameEdit(), [&view] { return view.xBox()->spinBox()->text(); },
                    [this] { return QString::number(space(m_hall)->getLocation().position.x()); }};
        typing(place);
    }

    void sceneNumber(const std::function<void(Place&)>& typing)
    {
        ScenePropertiesWidget& view = sceneView();
        Place place{view.numberBox(), view.nameEdit(), [&view] { return view.numberBox()->text(); },
                    [this] { return QString::number(Archive::findCommittedObject<Scene>(m_scene)->getUserNumber()); }};
        typing(place);
    }

    void sceneFadeTime(const std::function<void(Place&)>& typing)
    {
        ScenePropertiesWidget& view = sceneView();
        Place place{view.fadeTimeEdit(), view.nameEdit(), [&view] { return view.fadeTimeEdit()->text(); },
                    [this] {
                        const QVariant fade = engine->scenePropertyModel().value(ScenePropertyModel::FadeTime);
                        return QString::number(fade.value<std::chrono::milliseconds>().count());
                    }};
        typing(place);
    }

    // What the owner holds after the helper closed, for helpers that store
    // only then.
    QString m_afterClose;
    // The helpers commit what their fields took, rather than cancel it.
    bool m_keepEdits = false;

protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }
    void addContent() override { addNewProjectContent(); }
    void SetUp() override
    {
        ActivatedProject::SetUp();
        if (HasFatalFailure())
            return;
        engine->services().preferences().actionFor(VeskoPreferences::PropertiesVisible)->setChecked(true);
        auto it = Archive::ObjectIterator<Space>::begin();
        while (it.next())
            if (it->getUserName() == QStringLiteral("Lobby"))
                m_lobby = std::uint32_t(it.getObjectId());
        ASSERT_NE(m_lobby, NoId);
        edit([&] {
            m_hall = TarnelOperations::createSpace(QPointF(100, 100), QPolygonF(QRectF(0, 0, 400, 300)), m_lobby);
        });
        m_scene = createScene(QPointF(100, 200));
        m_otherScene = createScene(QPointF(300, 200));
        ASSERT_NE(m_scene, NoId);
        ASSERT_NE(m_otherScene, NoId);
        settle();
    }

    static void settle()
    {
        TimelineBuilder::waitUntilIdle(nullptr);
        QCoreApplication::processEvents();
    }
    static Archive::ConstObjectPtr<Space> space(std::uint32_t id) { return Archive::findCommittedObject<Space>(id); }
    template <class Helper>
    static Helper* shown()
    {
        return AppTest::shownHelper<Helper>();
    }
    static void show(QWidget& helper)
    {
        helper.resize(900, 700);
        helper.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&helper));
        helper.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&helper));
    }
    void location(GeoCoord::Axis axis, const std::function<void(Place&)>& typing)
    {
        SetLocationHelper helper({engine->services().cityModel(), engine->timeZoneModel(), engine->services().undoFramework()});
        show(helper);
        helper.goToPage(SetLocationHelper::PropertiesPage);
        LocationPropertyWidget& editor = *helper.propertiesPage()->editor();
        GeoCoordEditWidget* field = axis == GeoCoord::Latitude ? editor.latitudeField() : editor.longitudeField();
        GeoCoordEditWidget* other = axis == GeoCoord::Latitude ? editor.longitudeField() : editor.latitudeField();
        const auto property =
            axis == GeoCoord::Latitude ? LocationPropertyModel::Latitude : LocationPropertyModel::Longitude;
        Place place{field->lineEdit(), other->lineEdit(), [field] { return field->lineEdit()->text(); },
                    [&helper, property, axis] {
                        const GeoCoord held = helper.location().value(property).value<GeoCoord>();
                        return held.negative == GeoCoord::UnsetHemisphere ? QStringLiteral("unset")
                                                                          : held.toString(axis);
                    }};
        typing(place);
        if (m_keepEdits && helper.finishButton()->isEnabled()) {
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
            settle();
            if (!helper.isVisible())
                return;
        }
        // The typed edits are not kept: the helper asks first.
        answerNextQuestion(QStringLiteral("Discard"));
        helper.reject();
    }
    static void answerNextQuestion(const QString& button) { AppTest::answerNextMessage(button); }
    SpacePropertiesWidget& spaceView(std::uint32_t id = NoId)
    {
        engine->services().selectionManager().selectSpace(id == NoId ? m_lobby : id, SelectionManager::ClearAndSelect);
        settle();
        auto* view = engine->gui().propertiesPanel()->findChild<SpacePropertiesWidget*>();
        EXPECT_NE(view, nullptr);
        return *view;
    }
    ScenePropertiesWidget& sceneView()
    {
        engine->gui().browser()->tileAction(Browser::Scenes)->trigger();
        Pellin::Bitvector one(m_scene + 1);
        one.set(m_scene);
        engine->services().selectionManager().selectScenes(one, SelectionManager::ClearAndSelect);
        settle();
        return *engine->gui().sceneProperties();
    }
    std::uint32_t createScene(QPointF at)
    {
        auto command = std::make_unique<CreateSceneCommand>(Scene::Static, SpaceLocation{m_lobby, at}, 0,
                                                            engine->services().commandServices());
        CreateSceneCommand* kept = command.get();
        const bool pushed = engine->services().undoFramework().push(command);
        TimelineBuilder::waitUntilIdle(nullptr);
        return pushed ? kept->sceneId() : NoId;
    }

    std::uint32_t m_lobby = NoId;
    std::uint32_t m_hall = NoId;
    std::uint32_t m_scene = NoId;
    std::uint32_t m_otherScene = NoId;
};

const std::vector<Row>& rows()
{
    using F = InputFieldsInHelpers;
    static const std::vector<Row> table = {
        {"Set location helper",
         "latitude (GeoCoordEditWidget)",
         &F::locationLatitude,
         {{"95", "95", "95 is beyond a pole: a latitude is from 90\u00b0 S to 90\u00b0 N.", "unset"},
          {"45 75 0 N", "45 75 0 N", "45 75 0 N has more than 59 minutes or seconds", "unset"},
          {"51,5", "51,5", "\u201c,\u201d cannot be part of a coordinate here.", "unset"},
          {"51.5", "51\u00b0 30\u2032 0\u2033 N", "", "51\u00b0 30\u2032 0\u2033 N"}}},
        {"Set location helper",
         "longitude (GeoCoordEditWidget)",
         &F::locationLongitude,
         {{"-181.5", "-181.5", "-181.5 is beyond the date line", "unset"},
          // Not "0 7 39" without the N, read as east: what was typed, refused.
          {"0 7 39 N", "0 7 39 N", "\u201cN\u201d cannot be part of a coordinate here.", "unset"},
          {"-0.1278", "0\u00b0 7\u2032 40\u2033 W", "-0.1278 is kept as 0\u00b0 7\u2032 40\u2033 W: the project stores a coordinate to the whole second.", "0\u00b0 7\u2032 40\u2033 W"}}},
        {"Preferences helper",
         "default fade time (NaturalTimeEditWidget)",
         &F::preferencesFadeTime,
         {{"3s!", "3s!", "\u201c!\u201d cannot be part of a time here", "2000"},
          {"abc", "abc", "\u201d cannot be part of a time here: type a time as 90, 1:30, 1m30s or 1.5h; digits alone",
           "2000"},
          // Digits alone: the field says how it read them as they are typed.
          {"150", "1:50.00", "150 reads as 1:50: digits alone are hours, minutes and seconds", "110000"},
          {"99999", "10:40:39.00", "99999 reads as 10:40:39", "38439000"},
          {"1:30", "1:30.00", "", "90000"}}},
        {"Configure canvas helper",
         "width (LengthSpinBox, centimetres)",
         &F::canvasWidth,
         // Commit waits while the width shows a refused text.
         {{"99999", "99999cm", "99999 is more than 8192cm, the largest this field takes.", "(Commit off)"},
          {"9x", "9xcm", "\u201cx\u201d cannot be typed here", "(Commit off)"},
          {"40", "40cm", "40cm would leave spaces outside the canvas: the least that holds them is 50cm.",
           "(Commit off)"},
          {"80", "80cm", "", "800"}}},
        {"Space properties panel",
         "number (UserNumberSpinBox)",
         &F::spaceNumber,
         {{"100000", "100000", "100000 is more than 99999, the largest this field takes.", "1"},
          {"1a", "1a", "\u201ca\u201d cannot be typed here", "1"},
          {"42", "42", "", "42"}}},
        {"Space properties panel",
         "x position (LengthSpinBox)",
         &F::spaceX,
         {{"999999", "999999cm", "999999 is more than 800cm, the largest this field takes.", "100"},
          {"30", "30cm", "", "300"},
          // The space holding it would stop the move short, at 760cm: the
          // whole move is refused, the space stays where it was.
          {"780", "780cm", "780cm would take the space outside the space that holds it: it stays at 30cm.", "300"},
          {"1-", "1-cm", "\u201c-\u201d cannot be typed here", "300"},
          {"5", "5cm", "", "50"}}},
        {"Scene properties panel",
         "number (UserNumberSpinBox)",
         &F::sceneNumber,
         {{"0", "0", "0 is less than 1, the smallest this field takes", "1"},
          {"2", "2", "2 is already the number of another one: the number stays 1.", "1"},
          {"4x", "4x", "\u201cx\u201d cannot be typed here: this field takes a number from 1 to 99999.", "1"},
          {"77", "77", "", "77"}}},
        {"Scene properties panel",
         "fade time (NaturalTimeEditWidget)",
         &F::sceneFadeTime,
         {{"2s#", "2s#", "\u201c#\u201d cannot be part of a time here", "2000"},
          {"x", "x", "\u201cx\u201d cannot be part of a time here", "2000"},
          {"1.5", "1.50", "", "1500"}}},
    };
    return table;
}

class InputFieldsTable : public InputFieldsInHelpers
{
};

TEST_F(InputFieldsTable, EachFieldRefusesWithItsReasonAndStoresOnlyValidValues)
{
    AppTest::InputFieldTable::checkRows<InputFieldsInHelpers>(*this, rows(), m_afterClose);
}

// What each field took is what the project keeps: committed (the helpers
// finished, not cancelled), the project saved to a file, closed and opened
// again, the field shows what was typed and its owner holds it. Not the
// preferences' fade time, which the preferences keep, not the project.
TEST_F(InputFieldsTable, WhatEachFieldTookIsShownAgainAfterASaveAndAReopen)
{
    using F = InputFieldsInHelpers;
    m_keepEdits = true;
    const std::vector<Row> kept = AppTest::InputFieldTable::rowsWithout<F>(rows(), {&F::preferencesFadeTime});
    ASSERT_EQ(kept.size(), rows().size() - 1);
    AppTest::InputFieldTable::checkRows<F>(*this, kept, m_afterClose, AppTest::InputFieldTable::Entry::Typed,
                                           [this] { saveCloseAndReopen(); });
}

// The location page of the set-location helper under each locale: its
// latitude and longitude examples, the fields' hints and a refusal typed
// into the latitude write their numbers in the locale's digits only.
TEST_F(InputFieldsTable, TheLocationPageWritesItsExamplesAndRefusalsInTheLocalesDigits)
{
    const QLocale windowBefore = engine->gui().locale();
    for (const char* name : {"en_GB", "de_DE", "fr_FR", "fa_IR", "ar_EG"}) {
        SCOPED_TRACE(name);
        QStringList texts;
        const ScopedDefaultLocale locale{QLocale(QString::fromLatin1(name))};
        // As though the program had started in this locale: the helper opens
        // over the main window, made before the test, and follows its locale.
        engine->gui().setLocale(QLocale());
        location(GeoCoord::Latitude, [&texts](Place& place) {
            for (const QLabel* label : place.typedInto->window()->findChildren<QLabel*>())
                if (label->isVisible() && label->text().contains(QStringLiteral("e.g.")))
                    texts << label->text();
            texts << place.typedInto->toolTip() << place.next->toolTip();
            place.typedInto->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(place.typedInto, Qt::Key_A, Qt::ControlModifier);
            TestSupport::typeKeys(*place.typedInto, QStringLiteral("95"));
            QTest::mouseClick(place.next, Qt::LeftButton);
            QCoreApplication::processEvents();
            texts << place.typedInto->toolTip();
        });
        engine->gui().setLocale(windowBefore);
        ASSERT_EQ(texts.size(), 5) << texts.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(texts.last().contains(QStringLiteral("beyond a pole"))) << texts.last().toStdString();
        for (const QString& text : texts)
            EXPECT_EQ(TestSupport::foreignDigits(text, QStringLiteral("95")), "") << text.toStdString();
    }
}

// The scene's Fade field of the properties panel and the preferences' fade
// time under each locale: the time is shown with the locale's decimal sign
// and digits, and one typed so ("1,5" in German, in Persian digits under
// fa_IR) is read as the locale writes it.
TEST_F(InputFieldsTable, FadeTimesAreWrittenAndReadWithTheLocalesDecimalSignAndDigits)
{
    const QLocale windowBefore = engine->gui().locale();
    using F = InputFieldsInHelpers;
    for (const char* name : {"en_GB", "en_US", "de_DE", "fr_FR", "fa_IR"}) {
        const QLocale chosen{QString::fromLatin1(name)};
        const ScopedDefaultLocale locale{chosen};
        engine->gui().setLocale(QLocale());
        settle();
        const QString sign = chosen.decimalPoint();
        // "1.5" and "1.50" as the locale writes them.
        const QString typed = chosen.toString(1) + sign + chosen.toString(5);
        const QString shown = typed + chosen.toString(0);
        for (const auto field : {&F::sceneFadeTime, &F::preferencesFadeTime}) {
            SCOPED_TRACE(QStringLiteral("%1, %2")
                             .arg(QString::fromLatin1(name),
                                  field == &F::sceneFadeTime ? QStringLiteral("scene") : QStringLiteral("preferences"))
                             .toStdString());
            (this->*field)([&](Place& place) {
                auto* edit = qobject_cast<NaturalTimeEditWidget*>(place.typedInto);
                ASSERT_NE(edit, nullptr);
                const QString before = edit->text();
                EXPECT_EQ(TestSupport::foreignDigits(before), "") << before.toStdString();
                if (sign != QStringLiteral("."))
                    EXPECT_FALSE(before.contains(QLatin1Char('.'))) << before.toStdString();
                place.typedInto->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(place.typedInto, Qt::Key_A, Qt::ControlModifier);
                TestSupport::typeKeys(*place.typedInto, typed);
                EXPECT_EQ(edit->text(), typed);
                EXPECT_EQ(RefusedText::reasonOf(*place.typedInto), QString()) << "refused as it was typed";
                QTest::keyClick(place.typedInto, Qt::Key_Tab);
                settle();
                EXPECT_EQ(edit->time(), 1500);
                EXPECT_EQ(edit->text(), shown);
            });
        }
        engine->gui().setLocale(windowBefore);
        settle();
    }
}


// A time typed with a space before its unit ("2.5 s", "1 m 30 s"), as a
// temperature is typed "2700 K", is taken in the scene's Fade and the
// preferences' fade time in every locale, in its digits and decimal sign.
TEST_F(InputFieldsTable, ATimeTypedWithASpaceBeforeItsUnitIsTakenInEveryLocale)
{
    const QLocale windowBefore = engine->gui().locale();
    using F = InputFieldsInHelpers;
    for (const char* name : {"en_GB", "en_US", "de_DE", "fr_FR", "fa_IR"}) {
        const QLocale chosen{QString::fromLatin1(name)};
        const ScopedDefaultLocale locale{chosen};
        engine->gui().setLocale(QLocale());
        settle();
        const QString sign = chosen.decimalPoint();
        const std::pair<QString, int> forms[] = {
            {chosen.toString(2) + sign + chosen.toString(5) + QStringLiteral(" s"), 2500},
            {chosen.toString(1) + QStringLiteral(" m ") + chosen.toString(30) + QStringLiteral(" s"), 90000}};
        for (const auto field : {&F::sceneFadeTime, &F::preferencesFadeTime}) {
            for (const auto& [typed, milliseconds] : forms) {
                SCOPED_TRACE(QStringLiteral("%1, %2, \"%3\"")
                                 .arg(QString::fromLatin1(name),
                                      field == &F::sceneFadeTime ? QStringLiteral("scene")
                                                                 : QStringLiteral("preferences"),
                                      typed)
                                 .toStdString());
                (this->*field)([&, typed = typed, milliseconds = milliseconds](Place& place) {
                    auto* edit = qobject_cast<NaturalTimeEditWidget*>(place.typedInto);
                    ASSERT_NE(edit, nullptr);
                    place.typedInto->setFocus(Qt::MouseFocusReason);
                    QTest::keyClick(place.typedInto, Qt::Key_A, Qt::ControlModifier);
                    TestSupport::typeKeys(*place.typedInto, typed);
                    EXPECT_EQ(edit->text(), typed);
                    EXPECT_EQ(RefusedText::reasonOf(*place.typedInto).toStdString(), "") << "refused as it was typed";
                    QTest::keyClick(place.typedInto, Qt::Key_Tab);
                    settle();
                    EXPECT_EQ(RefusedText::reasonOf(*place.typedInto).toStdString(), "") << "refused as it was left";
                    EXPECT_EQ(edit->time(), milliseconds);
                });
            }
        }
        engine->gui().setLocale(windowBefore);
        settle();
    }
}

} // namespace InputFieldsInHelpersTestFile
