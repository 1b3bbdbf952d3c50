// The settings of "Configure Device Interface" over a real project with touch
// stations: the checkable tag sets, the default page choice, the access code
// and settings shortcut, the Tags page options and the welcome zones, each
// driven through its real widgets in the running helper.

#include "application/input_field_table.h"
#include "application/touch_station_helper_fixture.h"
#include "helpers/configure_touch_station/checkable_tag_set_proxy_model.h"
#include "helpers/configure_touch_station/page_model_coordinator.h"
#include "helpers/configure_touch_station/select_default_page_widget.h"
#include "helpers/configure_touch_station/station_settings_page.h"
#include "helpers/configure_touch_station/tag_set_item_delegate.h"
#include "helpers/configure_touch_station/tag_set_view_widget.h"
#include "helpers/configure_touch_station/tag_settings_page.h"
#include "helpers/configure_touch_station/touch_station_access_code_widget.h"
#include "helpers/configure_touch_station/welcome_image_check.h"
#include "helpers/configure_touch_station/welcome_options_page.h"
#include "helpers/configure_touch_station/welcome_zone_edit_widget.h"
#include "operations/tag_operations.h"
#include "pellin_widgets/app/dialog_service.h"
#include "pellin_widgets/input/file_path_widget.h"
#include "property_models/touch_station_property_model.h"
#include "style/switch_control.h"
#include "style/vesko_segmented_control.h"
#include "support/log_capture.h"
#include "widgets/password_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QPalette>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QStyleOptionViewItem>
#include <QTest>

#include <gtest/gtest.h>

namespace TouchStationSettingsTestFile {

using Type = Touch::PageTemplateType;
using Mode = Touch::WelcomePageZoneMode;
// mobileStation passes this id to the model library and uses the result at once, so the library of
// the fixture has to contain a model with it.
const QUuid TouchApp(QStringLiteral("{F841592A-8796-40E8-9B11-23E4B75294DA}"));

// ---- checkable tag sets ----

class CheckableTagSets : public ::testing::Test
{
protected:
    // Row 0 carries id 3 and row 1 carries id 9. Row numbers and tag set ids differ, so a proxy
    // that took the row for the id would fail these tests.
    void SetUp() override
    {
        for (const std::uint32_t id : {3u, 9u}) {
            auto* item = new QStandardItem(QStringLiteral("set %1").arg(id));
            item->setData(id, Qt::UserRole);
            // The source model takes ownership of the item, which is why nothing here deletes it.
            source.appendRow(item);
        }
        model.setSourceModel(&source);
    }
    // `size` counts bits and `ids` names the bits set in them, so an id passed in should lie below
    // the size: shown(40, {3}) has 40 bits with bit 3 alone set, and shown(40, {}) hides
    // everything.
    static Pellin::Bitvector shown(std::size_t size, std::initializer_list<std::uint32_t> ids)
    {
        Pellin::Bitvector bits(size);
        for (const std::uint32_t id : ids)
            bits.set(id);
        return bits;
    }
    // An invalid variant converts to 0, which is Qt::Unchecked. A row that gave no check state
    // would therefore read as unchecked here, not as an error.
    Qt::CheckState state(int row) const { return Qt::CheckState(model.index(row, 0).data(Qt::CheckStateRole).toInt()); }

    // Declared before the proxy so that it is destroyed after it: the proxy refers to its source
    // until its own destruction.
    QStandardItemModel source;
    CheckableTagSetProxyModel model;
};

// With no stations set there is no bit vector to read or change. setData still returns true and
// emits dataChanged once, so a view asks for the row again and gets Checked back.
TEST_F(CheckableTagSets, WithoutStationsEveryRowIsCheckedAndASetChangesNothingButReports)
{
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    EXPECT_EQ(state(0), Qt::Checked);
    EXPECT_TRUE(model.setData(model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(model.shownTagSets().empty());
    EXPECT_EQ(state(0), Qt::Checked);
    // QStandardItem is not user checkable by default, so this flag has to come from the proxy.
    EXPECT_TRUE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsUserCheckable));
    EXPECT_EQ(model.flags(QModelIndex()), Qt::NoItemFlags);
}

// One row stands for the same tag set on both stations: it reads Checked or Unchecked when they
// agree and PartiallyChecked when they differ.
TEST_F(CheckableTagSets, StationsThatDisagreeReadPartlyCheckedAndAChangeReachesBoth)
{
    // Station 1 has bit 3 and station 2 does not, so row 0 (id 3) is mixed. Bit 9 is clear in
    // both, so row 1 is plainly unchecked.
    model.setShownTagSets({{1, shown(40, {3})}, {2, shown(40, {})}});
    EXPECT_EQ(state(0), Qt::PartiallyChecked);
    EXPECT_EQ(state(1), Qt::Unchecked);
    model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(state(0), Qt::Checked);
    // Station 2 is the one examined because it lacked the bit; station 1 had it from the start and
    // would prove nothing.
    EXPECT_TRUE(model.shownTagSets().at(2).test(3));
    // Only Checked shows a set. Writing PartiallyChecked counts as hiding it, so the bit is
    // cleared on both stations and the row reads Unchecked, not mixed.
    model.setData(model.index(0, 0), Qt::PartiallyChecked, Qt::CheckStateRole);
    EXPECT_EQ(state(0), Qt::Unchecked);
    EXPECT_FALSE(model.shownTagSets().at(1).test(3));
}

// A station's bit vector may be shorter than the highest tag set id. Reading past its end means
// hidden, and showing such a set has to lengthen the vector first.
TEST_F(CheckableTagSets, AnIdBeyondAStationsSetReadsHiddenAndGrowsTheSetWhenShown)
{
    model.setShownTagSets({{1, shown(4, {3})}});
    EXPECT_EQ(state(0), Qt::Checked);
    EXPECT_EQ(state(1), Qt::Unchecked) << "id 9 lies beyond the 4 bits";
    model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole);
    // Bit 9 needs at least 10 bits. The size is asserted before test(9) so that a vector that did
    // not grow ends the test here instead of being read past its end. A larger size is accepted.
    ASSERT_GE(model.shownTagSets().at(1).size(), 10u);
    EXPECT_TRUE(model.shownTagSets().at(1).test(9));
    EXPECT_EQ(state(1), Qt::Checked);
}

// ---- the helper's settings ----

class TouchStationSettings : public AppTest::TouchStationHelperFixture
{
protected:
    // Creates a station of the TouchApp model in the hall and returns its id. Positions depend on
    // the number, 1 giving (20, 60) and 2 giving (40, 60), so stations with different numbers do
    // not share a spot.
    std::uint32_t mobileStation(std::uint32_t number)
    {
        // Declared outside the edit because the lambda fills it in; the edit has to have run by
        // the time it is returned.
        std::uint32_t id = 0;
        edit([&] {
            TarnelOperations::StationSpec spec;
            spec.model = *library.findModel(TouchApp);
            spec.userNumber = number;
            spec.location = SpaceLocation{hall, QPointF(20.0 * number, 60)};
            id = TarnelOperations::createStation(spec);
        });
        return id;
    }
    // Runs the helper on the stations, on the page of `id`.
    void onPage(const Pellin::Bitvector& stations, ConfigureTouchStationHelper::Page id,
                const std::function<void(ConfigureTouchStationHelper&)>& drive)
    {
        // A new helper is built for each call, so a test that calls this twice sees the second one
        // start from what the project holds by then.
        ConfigureTouchStationHelper helper(stations, helperServices(), context);
        run(helper, [&](ConfigureTouchStationHelper& h) {
            // ASSERT_TRUE returns from this lambda only. If the page cannot be reached, `drive` is
            // skipped and the test is marked as failed, but the code after onPage in the test body
            // still runs.
            ASSERT_TRUE(h.goToPage(id));
            drive(h);
        });
    }
    // Builds a page set with one Scene Recall page for each given space and no project pages. The
    // project pages are cleared explicitly, so that those a new PageSet may bring do not turn up
    // among the templates a test counts.
    static PageSet sceneRecallOn(std::initializer_list<std::uint32_t> spaces)
    {
        PageSet pages;
        pages.projectPages.clear();
        for (const std::uint32_t id : spaces)
            pages.fixturePages[{0, id}] = {{Type::SceneRecall, 0}};
        return pages;
    }
    // Keeps the row order, so comparing the result with a list checks the order of the choices as
    // well as their wording.
    static QStringList texts(const QComboBox& box)
    {
        QStringList list;
        for (int row = 0; row < box.count(); ++row)
            list << box.itemText(row);
        return list;
    }
};

// The theme's own default page is offered even when the page set is empty. There is then no object
// to choose, so the second box stays hidden.
TEST_F(TouchStationSettings, AStationWithoutPagesOffersOnlyTheThemesDefaultPage)
{
    PageSet none;
    none.projectPages.clear();
    const std::uint32_t a = touchStation(1, hall, {none});
    onPage(set({a}), ConfigureTouchStationHelper::StationSettingsPageId, [](ConfigureTouchStationHelper& h) {
        SelectDefaultPageWidget& selector = *h.stationSettingsPage()->defaultPage();
        EXPECT_EQ(texts(*selector.templateBox()), QStringList{QStringLiteral("Theme's default page")});
        EXPECT_FALSE(selector.objectBox()->isVisible());
    });
}

// Follows one choice through both boxes: the template box sets the template type, the object box
// sets the space, and the coordinator's current pages show the result of each step without Finish
// being clicked.
TEST_F(TouchStationSettings, ChoosingAFixturePageTakesTheLowerSpaceAndAProjectPageHidesTheObjects)
{
    const std::uint32_t nook = space(QRectF(0, 0, 50, 50), hall, {20, 20});
    index();
    PageSet pages = sceneRecallOn({hall, nook});
    pages.projectPages = {{Type::Tags, 0}};
    const std::uint32_t a = touchStation(1, hall, {pages});
    onPage(set({a}), ConfigureTouchStationHelper::StationSettingsPageId, [&](ConfigureTouchStationHelper& h) {
        SelectDefaultPageWidget& selector = *h.stationSettingsPage()->defaultPage();
        QComboBox& templates = *selector.templateBox();
        // Scene Recall is enabled on two spaces but listed once; which space is meant is left to
        // the object box. The project page stands before the fixture page.
        EXPECT_EQ(texts(templates), (QStringList{QStringLiteral("Theme's default page"), QStringLiteral("Tags"),
                                                 QStringLiteral("Scene Recall")}));
        templates.setCurrentIndex(templates.findText(QStringLiteral("Scene Recall")));
        const PageIdentifier& chosen = h.pageCoordinator()->currentPages().pageIdentifier;
        EXPECT_EQ(chosen.templateType, Type::SceneRecall);
        ASSERT_TRUE(chosen.object.has_value());
        // std::min and std::max keep the test independent of which of the two spaces was given the
        // lower id.
        EXPECT_EQ(chosen.object->id, std::min(hall, nook));
        EXPECT_TRUE(selector.objectBox()->isVisible());
        EXPECT_EQ(selector.objectBox()->count(), 2);
        // Row 0 was the lower id, chosen by default, so row 1 has to be the higher one.
        selector.objectBox()->setCurrentIndex(1);
        EXPECT_EQ(h.pageCoordinator()->currentPages().pageIdentifier.object->id, std::max(hall, nook));

        templates.setCurrentIndex(templates.findText(QStringLiteral("Tags")));
        EXPECT_FALSE(selector.objectBox()->isVisible());
        EXPECT_EQ(h.pageCoordinator()->currentPages().pageIdentifier.templateType, Type::Tags);
        // A project page belongs to no space, so the object chosen for Scene Recall must be
        // dropped and not carried over to Tags.
        EXPECT_FALSE(h.pageCoordinator()->currentPages().pageIdentifier.object.has_value());
    });
}

// Merely showing a stored choice must not alter it. The box shows no selection instead of falling
// back to the theme's default page, which would replace the station's setting without the user
// having touched it.
TEST_F(TouchStationSettings, AStoredDefaultPageNoLongerEnabledLeavesNoTemplateChosen)
{
    PageSet pages = sceneRecallOn({hall});
    pages.pageIdentifier.templateType = Type::Schedule; // not among the project pages
    const std::uint32_t a = touchStation(1, hall, {pages});
    // The coordinator is built first and so outlives the selector that is given a reference to it.
    // No helper is needed, since nothing is clicked.
    PageModelCoordinator coordinator(set({a}));
    SelectDefaultPageWidget selector(coordinator, nullptr);
    EXPECT_EQ(selector.templateBox()->currentIndex(), -1);
    EXPECT_EQ(coordinator.currentPages().pageIdentifier.templateType, Type::Schedule) << "showing changes nothing";
}

// Ties the field, the error line, the page's completeness and the Finish button together: while a
// code is required, all of them have to follow the same rule of 4 to 8 digits.
TEST_F(TouchStationSettings, ARequiredCodeMustBeFourToEightDigits)
{
    const std::uint32_t a = touchStation(1, hall);
    onPage(set({a}), ConfigureTouchStationHelper::StationSettingsPageId, [](ConfigureTouchStationHelper& h) {
        StationSettingsPage& page = *h.stationSettingsPage();
        TouchStationAccessCodeWidget& code = *page.accessCode();
        QLineEdit& field = *h.accessCode();
        EXPECT_TRUE(page.isComplete()) << "no code required";
        EXPECT_FALSE(code.codeContainer()->isVisible());

        // QApplication::focusWidget() reports a widget only in the active window, so without this
        // the focus check below would fail wherever the window system does not activate the
        // helper.
        QApplication::setActiveWindow(&h);
        // The text is put in before the requirement is switched on, so that there is something for
        // the selection check to find. Selected text is replaced by the first key the user types.
        field.setText(QStringLiteral("55"));
        h.accessCodeRequired()->click();
        EXPECT_TRUE(code.codeContainer()->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), &field) << "the field takes the focus";
        EXPECT_EQ(field.selectedText(), QStringLiteral("55"));
        struct Case
        {
            const char* typed;
            const char* shown;
            bool complete;
        };
        const Case cases[] = {
            // A refused letter or ninth digit stays as typed, and the code
            // waits for the correction.
            {"", "", false}, {"123", "123", false}, {"1234", "1234", true}, {"12a34", "12a34", false},
            {"123456789", "123456789", false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            // Each case starts from an empty field. For the first case keyClicks sends nothing, so
            // its result comes from the clearing alone.
            field.clear();
            // Real key events are sent because setText would bypass the field's validator.
            QTest::keyClicks(&field, QString::fromLatin1(c.typed));
            EXPECT_EQ(field.text(), QString::fromLatin1(c.shown));
            EXPECT_EQ(page.isComplete(), c.complete);
            EXPECT_EQ(code.errorLabel()->isVisible(), !c.complete);
            if (!c.complete) {
                EXPECT_EQ(code.errorLabel()->text(), QStringLiteral("Access code must be between 4 and 8 characters."));
            }
            EXPECT_EQ(h.finishButton()->isEnabled(), c.complete);
        }
        // Switching the requirement off makes the page complete again: \"12\" would be refused a
        // moment earlier and now neither blocks the page nor shows the error line.
        h.accessCodeRequired()->click();
        field.setText(QStringLiteral("12"));
        EXPECT_TRUE(page.isComplete()) << "not required: whatever the field holds";
        EXPECT_FALSE(code.errorLabel()->isVisible());
    });
}

// Covers both ways a code can leave the field: finishing the edit, which must hold back \"12\",
// and clicking Finish, which must write \"1234\" together with the requirement.
TEST_F(TouchStationSettings, ACodeTypedWhileRequiredIsWrittenWithTheRequirementAndAnIncompleteOneNever)
{
    const std::uint32_t a = touchStation(1, hall);
    change(a, [](TouchStation& s) { s.setAccessCode(QStringLiteral("1111")); });
    onPage(set({a}), ConfigureTouchStationHelper::StationSettingsPageId, [](ConfigureTouchStationHelper& h) {
        h.accessCodeRequired()->click();
        QLineEdit& field = *h.accessCode();
        field.clear();
        QTest::keyClicks(&field, QStringLiteral("12"));
        // Stands for the user leaving the field. The model is read right afterwards, before
        // Finish, and still has the old code.
        emit field.editingFinished();
        EXPECT_EQ(h.model()->value(TouchStationPropertyModel::AccessCode).toString(), QStringLiteral("1111"))
            << "an incomplete code never reaches the stations";
        // The field is not cleared, so these keys follow the \"12\" already there and make
        // \"1234\". No editingFinished is emitted by hand this time; the click on Finish has to
        // bring the code along.
        QTest::keyClicks(&field, QStringLiteral("34"));
        QTest::mouseClick(h.finishButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(station(a)->getAccessCodeRequired());
    EXPECT_EQ(station(a)->getAccessCode(), QStringLiteral("1234"));
}

TEST_F(TouchStationSettings, AHeldRequirementSwitchedOffHidesTheFieldAndAnUnusableCodeIsNeverStored)
{
    // A code of two digits (an older file's) cannot be required until a whole one is typed.
    const std::uint32_t a = touchStation(1, hall);
    // The station itself accepts two digits, as the assertion shows. The limit of 4 to 8 digits
    // met below is therefore applied by the helper's page.
    change(a, [](TouchStation& s) { ASSERT_TRUE(s.setAccessCode(QStringLiteral("12"))); });
    onPage(set({a}), ConfigureTouchStationHelper::StationSettingsPageId, [](ConfigureTouchStationHelper& h) {
        StationSettingsPage& page = *h.stationSettingsPage();
        TouchStationAccessCodeWidget& code = *page.accessCode();
        // The stored \"12\" fills no valid code, so switching the requirement on leaves the page
        // incomplete and Finish disabled.
        h.accessCodeRequired()->click();
        EXPECT_TRUE(code.codeContainer()->isVisible()) << "the field asks for a whole code";
        EXPECT_FALSE(page.isComplete());
        EXPECT_FALSE(h.finishButton()->isEnabled());
        // Taking the requirement back has to undo each of those effects, or a user with an
        // unusable stored code could not leave the page without inventing a new one.
        h.accessCodeRequired()->click();
        EXPECT_FALSE(code.codeContainer()->isVisible()) << "no longer asked for";
        EXPECT_TRUE(page.isComplete());
        EXPECT_FALSE(code.errorLabel()->isVisible());
        EXPECT_TRUE(h.finishButton()->isEnabled());
        // Text put into the field past its validator is still not a code.
        h.accessCode()->setText(QStringLiteral("12ab"));
        emit h.accessCode()->editingFinished();
        QTest::mouseClick(h.finishButton(), Qt::LeftButton);
    });
    // After the switch went on and off and the unusable text was entered, the station ends as it
    // began: no requirement, and the code \"12\".
    EXPECT_FALSE(station(a)->getAccessCodeRequired());
    EXPECT_EQ(station(a)->getAccessCode(), QStringLiteral("12")) << "the unusable text was dropped";
}

namespace {

// Held outside the test because a Qt message handler is a plain function pointer and cannot
// capture a local list. The test that installs the handler clears it first.
QStringList qtMessages;

// Nothing is passed on to the handler it replaces, so messages are collected but not printed while
// it is installed.
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    qtMessages << message;
}

} // namespace

// Typed as a user types into the code field (Ctrl+A, the keys, then a click
// on the next control): a code too short stays typed with the page's error
// line and is not stored; a letter or a ninth digit stays as typed, refused
// with the field's reason, and the stored code stays; a whole code is stored
// as typed, leading zeros and all.
TEST_F(TouchStationSettings, EachTypedAccessCodeIsRefusedWithItsReasonOrStoredAsTyped)
{
    struct Row
    {
        const char* keys;
        const char* shown;
        const char* reason; // the start of the tool tip at the field; empty when none
        // The state after the field has been left. While the user is still typing, the error line
        // also shows for a refused letter, as ARequiredCodeMustBeFourToEightDigits expects for
        // \"12a34\"; after leaving, the tool tip gives the reason instead.
        bool errorLine;
        // What the helper's model holds after the field is left, not what the station holds, since
        // Finish is not clicked. Rows that are refused keep the starting \"1111\".
        const char* stored;
    };
    const Row rows[] = {
        {"123", "123", "", true, "1111"},
        {"12a4", "12a4", "\u201ca\u201d cannot be typed into an access code: it is 4 to 8 digits.", false, "1111"},
        {"123456789", "123456789", "\u201c123456789\u201d cannot be typed into an access code: it is 4 to 8 digits.", false,
         "1111"},
        {"12345678", "12345678", "", false, "12345678"},
        {"0042", "0042", "", false, "0042"},
    };
    const std::uint32_t a = touchStation(1, hall);
    // The requirement is already on, so the field is visible as soon as the page opens and no
    // click on the switch is needed.
    change(a, [](TouchStation& s) {
        s.setAccessCodeRequired(true);
        s.setAccessCode(QStringLiteral("1111"));
    });
    // The rows share one station but get a helper each. Those expecting \"1111\" stand before the
    // two that store a new code.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        onPage(set({a}), ConfigureTouchStationHelper::StationSettingsPageId, [&](ConfigureTouchStationHelper& h) {
            StationSettingsPage& page = *h.stationSettingsPage();
            TouchStationAccessCodeWidget& code = *page.accessCode();
            ASSERT_TRUE(code.codeContainer()->isVisible());
            QLineEdit& field = *h.accessCode();
            // Names the field to type into and the shortcut switch as the control clicked
            // afterwards; that click is what makes the field lose the focus and settle its text.
            AppTest::InputFieldTable::Place place{&field, page.shortcutSwitch(), [&] { return field.text(); }, {}};
            const QStringList reasons = AppTest::InputFieldTable::typeAndLeave(place, QString::fromLatin1(row.keys));
            EXPECT_EQ(field.text().toStdString(), row.shown);
            // An empty reason starts with its terminator and so reads as false: the row then
            // demands that no reason at all was shown.
            if (*row.reason) {
                // The list's contains() compares whole entries, so one collected reason has to
                // equal the expected text. fromUtf8 is needed for the curly quotes, which
                // fromLatin1 would turn into other characters.
                EXPECT_TRUE(reasons.contains(QString::fromUtf8(row.reason)))
                    << reasons.join(QStringLiteral(" | ")).toStdString();
            } else {
                EXPECT_TRUE(reasons.isEmpty()) << reasons.join(QStringLiteral(" | ")).toStdString();
            }
            EXPECT_EQ(code.errorLabel()->isVisible(), row.errorLine);
            EXPECT_EQ(h.model()->value(TouchStationPropertyModel::AccessCode).toString().toStdString(), row.stored);
        });
    }
}

// Watches two channels at once, the application's log through LogCapture and Qt's own messages
// through the handler, over the typing, the finish, an undo and a redo.
TEST_F(TouchStationSettings, TheAccessCodeNeverReachesTheLog)
{
    const std::uint32_t a = touchStation(1, hall);
    change(a, [](TouchStation& s) { s.setAccessCode(QStringLiteral("1111")); });
    // A valid code of five digits whose sequence is unlikely to occur by chance in an id or a
    // count, which would make the search below fail for no reason.
    const QString typed = QStringLiteral("73915");
    LogCapture log;
    qtMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    onPage(set({a}), ConfigureTouchStationHelper::StationSettingsPageId, [&](ConfigureTouchStationHelper& h) {
        h.accessCodeRequired()->click();
        QLineEdit& field = *h.accessCode();
        field.clear();
        QTest::keyClicks(&field, typed);
        emit field.editingFinished();
        QTest::mouseClick(h.finishButton(), Qt::LeftButton);
    });
    // Undo and redo replay the change that carries the code, so whatever they log about it is
    // searched too. The redo also puts the code back for the assertion that follows.
    undo().baseStack()->undo();
    undo().baseStack()->redo();
    // Restored before the first assertion: a failing ASSERT returns at once and would leave the
    // handler installed for the tests that run later.
    qInstallMessageHandler(previous);
    // Without this the searches would also pass if the code had never been stored and so had no
    // chance to be logged.
    ASSERT_EQ(station(a)->getAccessCode(), typed);
    for (const LogCapture::Line& line : log.lines)
        EXPECT_EQ(QString::fromStdString(line.text).indexOf(typed), -1) << line.text;
    for (const QString& message : qtMessages)
        EXPECT_EQ(message.indexOf(typed), -1) << message.toStdString();
}

// With the code hidden the user could not correct it, so a mobile station's page has to count as
// complete. The default page remains available.
TEST_F(TouchStationSettings, AMobileStationHasNeitherCodeNorShortcutButAlwaysFinishes)
{
    const std::uint32_t a = mobileStation(1);
    onPage(set({a}), ConfigureTouchStationHelper::StationSettingsPageId, [](ConfigureTouchStationHelper& h) {
        StationSettingsPage& page = *h.stationSettingsPage();
        EXPECT_FALSE(page.accessCodeContainer()->isVisible());
        EXPECT_FALSE(page.shortcutContainer()->isVisible());
        EXPECT_TRUE(page.defaultPage()->isVisible());
        EXPECT_TRUE(page.isComplete());
    });
}

// Starts from false so that one click has a visible effect. The last check reads the station after
// the helper has run, not the switch.
TEST_F(TouchStationSettings, TheShortcutSwitchFollowsAndWritesTheStations)
{
    const std::uint32_t a = touchStation(1, hall);
    change(a, [](TouchStation& s) { s.setSettingsShortcutVisible(false); });
    onPage(set({a}), ConfigureTouchStationHelper::StationSettingsPageId, [](ConfigureTouchStationHelper& h) {
        EXPECT_FALSE(h.settingsShortcut()->isChecked());
        h.settingsShortcut()->click();
        QTest::mouseClick(h.finishButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(station(a)->isSettingsShortcutVisible());
}

// Segment 0 is Popover and segment 1 is Paginated, so the stored mode shows as index 1. Choosing
// index 0 reaches the helper's model at once, before Finish.
TEST_F(TouchStationSettings, TheTagsPageShowsTheDisplayModeAndWritesTheChoice)
{
    const std::uint32_t a = touchStation(1, hall);
    change(a, [](TouchStation& s) { s.setTagSetDisplayMode(Touch::TagSetDisplayMode::Paginated); });
    onPage(set({a}), ConfigureTouchStationHelper::TagSettingsPageId, [](ConfigureTouchStationHelper& h) {
        TagSettingsPage& page = *h.tagSettingsPage();
        EXPECT_EQ(page.displayMode()->currentIndex(), 1);
        EXPECT_EQ(page.displayMode()->segments()[1].text, QStringLiteral("Paginated"));
        page.displayMode()->setCurrentIndex(0);
        EXPECT_EQ(h.model()->value(TouchStationPropertyModel::TagSetDisplayMode).value<Touch::TagSetDisplayMode>(),
                  Touch::TagSetDisplayMode::Popover);
        EXPECT_EQ(page.tagSetView()->list()->model()->rowCount(), 0) << "no tag sets in the project";
    });
}

// One row acts on both stations: a single click has to clear the tag set's bit on each of them.
TEST_F(TouchStationSettings, UncheckingATagSetHidesItOnEveryStationAtFinish)
{
    const std::uint32_t lobby = tagSet();
    const std::uint32_t a = touchStation(1, hall);
    const std::uint32_t b = touchStation(2, hall);
    for (const std::uint32_t id : {a, b})
        change(id, [lobby](TouchStation& s) {
            // The tag set's id has to be below 40 for its bit to fit into this vector.
            Pellin::Bitvector shown(40);
            shown.set(lobby);
            s.setVisibleTagSets(shown);
        });
    onPage(set({a, b}), ConfigureTouchStationHelper::TagSettingsPageId, [](ConfigureTouchStationHelper& h) {
        QListView& list = *h.tagSettingsPage()->tagSetView()->list();
        ASSERT_EQ(list.model()->rowCount(), 1);
        const QModelIndex row = list.model()->index(0, 0);
        EXPECT_EQ(row.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // list. Clicking the middle of the row shows that the card as a whole toggles, not a small
        // check box alone.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(row).center());
        EXPECT_EQ(row.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QTest::mouseClick(h.finishButton(), Qt::LeftButton); // back to the project pages
        // Finish on the tags page only led back, so the stations are written by a second Finish,
        // from the station settings page.
        ASSERT_TRUE(h.goToPage(ConfigureTouchStationHelper::StationSettingsPageId));
        QTest::mouseClick(h.finishButton(), Qt::LeftButton);
    });
    for (const std::uint32_t id : {a, b})
        EXPECT_FALSE(Pellin::safeBitvectorTest(station(id)->getVisibleTagSets(), lobby)) << id;
}

// Tells three cases apart: a tag set with a colour gets a band in it, one with a transparent
// colour gets a neutral band, and an id without a tag set gets no band.
TEST_F(TouchStationSettings, TagSetCardsCarryTheirTagSetsColourAndNoneOnceItIsGone)
{
    const std::uint32_t coloured = tagSet();
    const std::uint32_t clear = tagSet();
    const std::uint32_t gone = tagSet();
    edit([&] {
        // rgba() keeps the alpha channel, which is what distinguishes the transparent colour of
        // the second set from an opaque black.
        Archive::editObject<TagSet>(coloured)->setColour(QColor(200, 40, 30).rgba());
        Archive::editObject<TagSet>(clear)->setColour(QColor(Qt::transparent).rgba());
    });
    QStandardItemModel rows;
    // The last id belongs to no tag set made here, while `gone` still exists at this point and is
    // deleted after its row has been built.
    for (const std::uint32_t id : {coloured, clear, gone, 9999u}) {
        auto* item = new QStandardItem(QStringLiteral("set %1").arg(id));
        item->setData(id, Qt::UserRole);
        item->setCheckable(true);
        item->setCheckState(Qt::Checked);
        rows.appendRow(item);
    }
    edit([&] { TarnelOperations::deleteTagSet(gone); });
    tags.reload();
    TagSetItemDelegate delegate;
    delegate.tagSetIdRole = Qt::UserRole;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 40);
    // Captures the delegate by reference, so the change of its role further down takes effect in
    // the next call.
    const auto band = [&](int row) { return delegate.cardForIndex(option, rows.index(row, 0)); };
    const CardStyle red = band(0);
    EXPECT_TRUE(red.flags & CardStyle::HasLeftBand);
    EXPECT_EQ(red.leftBandBrush.color(), QColor(200, 40, 30));
    EXPECT_TRUE(red.state & QStyle::State_On) << "the check mark of a checked row";
    const CardStyle neutral = band(1);
    EXPECT_TRUE(neutral.flags & CardStyle::HasLeftBand);
    EXPECT_EQ(neutral.leftBandBrush.color(), QPalette().color(QPalette::AlternateBase));
    for (const int row : {2, 3}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(band(row).flags & CardStyle::HasLeftBand) << "no tag set, no band";
    }
    delegate.tagSetIdRole = -1;
    // Row 0 had a red band before, so its absence now can only come from the role.
    EXPECT_FALSE(band(0).flags & CardStyle::HasLeftBand) << "role -1 colours nothing";
}

// ---- the welcome zones ----

class ScriptedDialogs : public DialogService
{
public:
    // Answers at once instead of opening a dialog, which would wait for a user. The request is
    // recorded first so that a test can examine what would have been shown.
    std::optional<QString> choosePath(QWidget*, const PathRequest& request) override
    {
        requests.push_back(request);
        return answer;
    }
    std::vector<PathRequest> requests;
    // Holds no path until a test sets one, which plays the part of a user who cancels the dialog.
    std::optional<QString> answer;
};

class WelcomeZones : public TouchStationSettings
{
protected:
    // The base class sets up first, then the scripted dialogs are put into the context. Both have
    // to happen before a test builds its helper, because onPage passes the context to it.
    void SetUp() override
    {
        TouchStationSettings::SetUp();
        context.dialogs = &dialogs;
        // Test mode applies to the whole process, so TearDown has to switch it off again for the
        // tests that follow.
        QStandardPaths::setTestModeEnabled(true);
    }
    void TearDown() override
    {
        QStandardPaths::setTestModeEnabled(false);
        TouchStationSettings::TearDown();
    }
    // QImage::save picks the format from the file name's suffix, so `name` needs one that Qt can
    // write. A failed save is reported, but the path is returned all the same.
    QString picture(const QString& name, QSize size = {64, 32})
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = folder.file(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // A PNG's first bytes, then more bytes than a welcome picture may have.
    QString bigFile(const QString& name)
    {
        // The small source picture is saved under its own name, \"start-big.png\" for \"big.png\",
        // so it is not overwritten by the file being built.
        QFile whole(picture(QStringLiteral("start-%1").arg(name)));
        EXPECT_TRUE(whole.open(QIODevice::ReadOnly));
        QFile big(folder.file(name));
        EXPECT_TRUE(big.open(QIODevice::WriteOnly));
        big.write(whole.readAll());
        // The zeros alone reach the limit; with the PNG in front the file exceeds it by that
        // picture's length. The genuine start keeps it from being refused as not an image.
        big.write(QByteArray(int(WelcomeImageCheck::LargestFileBytes), '\0'));
        // The file is closed by its destructor on return, which writes out buffered bytes before
        // the caller looks at the size.
        return big.fileName();
    }
    // Reads the stored mode values, not the labels, in row order.
    static QList<int> modes(const QComboBox& box)
    {
        QList<int> list;
        for (int row = 0; row < box.count(); ++row)
            list << box.itemData(row, WelcomeZoneEditWidget::ModeRole).toInt();
        return list;
    }

    ScriptedDialogs dialogs;
};

// The first helper has run before the tag set is created, and a second one is built afterwards.
// Mode 5 is then added at the end, leaving the rows of the other modes where they were.
TEST_F(WelcomeZones, TagControlsAreOfferedOnlyWhenTheProjectHasTagSets)
{
    const std::uint32_t a = touchStation(1, hall);
    onPage(set({a}), ConfigureTouchStationHelper::WelcomeOptionsPageId, [](ConfigureTouchStationHelper& h) {
        EXPECT_EQ(modes(*h.welcomeOptionsPage()->zone(0)->modeBox()), (QList<int>{0, 1, 2, 3, 4}));
    });
    tagSet();
    onPage(set({a}), ConfigureTouchStationHelper::WelcomeOptionsPageId, [](ConfigureTouchStationHelper& h) {
        WelcomeZoneEditWidget& zone = *h.welcomeOptionsPage()->zone(1);
        EXPECT_EQ(modes(*zone.modeBox()), (QList<int>{0, 1, 2, 3, 4, 5}));
        EXPECT_EQ(zone.modeBox()->itemText(5), QStringLiteral("Tag controls"));
    });
}

// Opening the page is enough to convert the zone. The text must survive, and the coordinator must
// hold the new mode too, or the widget would show Text while TextAndTime was still the value to be
// written.
TEST_F(WelcomeZones, OnAMobileStationTextAndTimeBecomesTextKeepingTheText)
{
    PageSet pages;
    pages.welcomePage.zones[0] = {Mode::TextAndTime, QStringLiteral("Good morning")};
    const std::uint32_t a = mobileStation(1);
    // mobileStation takes no page sets, so they are set in a separate change before the helper
    // opens.
    change(a, [&](TouchStation& s) { s.setPageSets({pages}); });
    onPage(set({a}), ConfigureTouchStationHelper::WelcomeOptionsPageId, [](ConfigureTouchStationHelper& h) {
        WelcomeZoneEditWidget& zone = *h.welcomeOptionsPage()->zone(0);
        EXPECT_EQ(zone.modeBox()->findData(int(Mode::TextAndTime), WelcomeZoneEditWidget::ModeRole), -1);
        EXPECT_EQ(zone.zoneSettings().mode, Mode::Text);
        EXPECT_EQ(zone.zoneSettings().value.toString(), QStringLiteral("Good morning"));
        EXPECT_EQ(h.pageCoordinator()->currentPages().welcomePage.zones[0].mode, Mode::Text);
    });
}

TEST_F(WelcomeZones, AnEmptyImageZoneBrowsesThePicturesFolderWithTheImageFilter)
{
    PageSet pages;
    pages.welcomePage.zones[1] = {Mode::Image, QString()};
    const std::uint32_t a = touchStation(1, hall, {pages});
    dialogs.answer = std::nullopt;
    onPage(set({a}), ConfigureTouchStationHelper::WelcomeOptionsPageId, [&](ConfigureTouchStationHelper& h) {
        WelcomeZoneEditWidget& zone = *h.welcomeOptionsPage()->zone(1);
        // The stack has to show the page that contains the path field, which is the field's parent
        // widget.
        EXPECT_EQ(zone.editors()->currentWidget(), zone.filePath()->parentWidget());
        zone.filePath()->browse();
        // Asserted because the lines below index the first request.
        ASSERT_EQ(dialogs.requests.size(), 1u);
        // value(0) yields an empty string instead of failing on a system that reports no pictures
        // folder.
        EXPECT_EQ(dialogs.requests[0].folder, QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0));
        EXPECT_EQ(dialogs.requests[0].nameFilters, QStringList{QStringLiteral("Image files (*.png *.jpg *.bmp)")});
        EXPECT_EQ(dialogs.requests[0].caption, QStringLiteral("Choose image to display in Welcome page"));
    });
}

TEST_F(WelcomeZones, TheSameSettingEmitsNothingAndTypedTextArrivesWhenEditingFinishes)
{
    const std::uint32_t a = touchStation(1, hall);
    onPage(set({a}), ConfigureTouchStationHelper::WelcomeOptionsPageId, [](ConfigureTouchStationHelper& h) {
        WelcomeZoneEditWidget& zone = *h.welcomeOptionsPage()->zone(0);
        QSignalSpy edited(&zone, &WelcomeZoneEditWidget::zoneSettingsChanged);
        // Setting what is already there must stay silent, or a widget refreshed from the
        // coordinator would report an edit that no user made.
        zone.setZoneSettings(zone.zoneSettings());
        EXPECT_EQ(edited.count(), 0);
        QLineEdit& text = *zone.textField();
        text.setFocus();
        // Selected so that the keys replace the text shown, \"Welcome\", and do not add to it.
        text.selectAll();
        QTest::keyClicks(&text, QStringLiteral("Hello"));
        EXPECT_EQ(h.pageCoordinator()->currentPages().welcomePage.zones[0].value.toString(), QStringLiteral("Welcome"));
        // Return makes a QLineEdit emit editingFinished. Until then the coordinator keeps the old
        // text, so half-typed words do not reach it.
        QTest::keyClick(&text, Qt::Key_Return);
        EXPECT_EQ(h.pageCoordinator()->currentPages().welcomePage.zones[0].value.toString(), QStringLiteral("Hello"));
    });
}

// Each file fails for one reason, and the check and the widget have to give the same text for it.
// The coordinator's value is read after every refusal.
TEST_F(WelcomeZones, AFileThatIsNoUsablePictureIsRefusedWithItsReason)
{
    QFile text(folder.file(QStringLiteral("notes.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture at all");
    // Closed so that the bytes are on disk before the check opens the file by its path.
    text.close();
    QFile whole(picture(QStringLiteral("whole.png"), {400, 300}));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile cut(folder.file(QStringLiteral("cut.png")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // The first half keeps the PNG signature, so the file is recognised as a PNG and fails later,
    // when its image data ends too soon.
    cut.write(bytes.left(bytes.size() / 2));
    cut.close();
    struct Case
    {
        QString path;
        const char* reason;
    };
    // The 5000 by 8 picture has few pixels in total but one side over 4096, which is enough to be
    // refused.
    const Case cases[] = {
        {folder.file(QStringLiteral("missing.png")), "The image file does not exist."},
        {folder.file(QStringLiteral("notes.png")), "The file is not a PNG, JPEG or BMP image."},
        {folder.file(QStringLiteral("cut.png")), "The image file is damaged or incomplete."},
        {picture(QStringLiteral("huge.png"), {5000, 8}), "The image is larger than 4096 by 4096 pixels."},
        {bigFile(QStringLiteral("big.png")), "The image file is larger than 16 MB."},
    };
    PageSet pages;
    pages.welcomePage.zones[1] = {Mode::Image, QString()};
    const std::uint32_t a = touchStation(1, hall, {pages});
    onPage(set({a}), ConfigureTouchStationHelper::WelcomeOptionsPageId, [&](ConfigureTouchStationHelper& h) {
        WelcomeZoneEditWidget& zone = *h.welcomeOptionsPage()->zone(1);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.reason);
            EXPECT_EQ(WelcomeImageCheck::problem(c.path), QString::fromLatin1(c.reason));
            zone.filePath()->setFilePath(c.path);
            EXPECT_TRUE(zone.imageError()->isVisible());
            EXPECT_EQ(zone.imageError()->text(), QString::fromLatin1(c.reason));
            EXPECT_EQ(h.pageCoordinator()->currentPages().welcomePage.zones[1].value.toString(), QString())
                << "the refused file never becomes the zone's picture";
        }
        // A good file after five refusals has to clear the error line. The zone then holds the
        // path the user chose.
        zone.filePath()->setFilePath(picture(QStringLiteral("fine.png")));
        EXPECT_FALSE(zone.imageError()->isVisible());
        EXPECT_EQ(h.pageCoordinator()->currentPages().welcomePage.zones[1].value.toString(), folder.file(QStringLiteral("fine.png")));
    });
}

// No widget is involved, so its check on the chosen file is bypassed and the coordinator has to
// refuse the file by itself.
TEST_F(WelcomeZones, TheCoordinatorNeverCopiesAFileThatIsNoPictureIntoTheProject)
{
    QFile text(folder.file(QStringLiteral("notes.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture at all");
    text.close();
    const std::uint32_t a = touchStation(1, hall);
    PageModelCoordinator pages(set({a}));
    Touch::WelcomePageSettings settings = pages.currentPages().welcomePage;
    settings.zones[1] = {Mode::Image, text.fileName()};
    pages.setWelcomePageSettings(settings);
    // The changed settings are stored first and applied second; applyToStations then reports by
    // its result whether the stations were written.
    pages.storeCurrentPages();
    EXPECT_FALSE(pages.applyToStations());
    EXPECT_TRUE(station(a)->getResourceId(1).isNull());
    // A refused picture stops the whole write: the station was created without page sets and still
    // has none, so the other settings were not written without the picture.
    EXPECT_TRUE(station(a)->getPageSets().empty()) << "nothing written";

    // The same coordinator is used again, so an earlier refusal must not keep a corrected choice
    // from being applied. The station then has a resource id for the picture.
    settings.zones[1] = {Mode::Image, picture(QStringLiteral("fine.png"))};
    pages.setWelcomePageSettings(settings);
    pages.storeCurrentPages();
    EXPECT_TRUE(pages.applyToStations());
    EXPECT_FALSE(station(a)->getResourceId(1).isNull());
}

} // namespace TouchStationSettingsTestFile
