// The controller input helper in the running application: the real engine
// and main window, offscreen, over an activated project with a controller
// whose first two inputs are set. The helper is opened from the "Configure
// inputs..." button of the controller page and driven with real keys and
// clicks while it runs modally; Commit leaves one undo step on the
// application's stack. A project without controller 0 gets a notice and no
// helper.

#include "application/activated_project.h"
#include "application/context_tabs.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "helpers/configure_controller_gpio/configure_controller_gpio_helper.h"
#include "helpers/configure_controller_gpio/configure_gpio_input_widget.h"
#include "helpers/configure_controller_gpio/configure_gpio_inputs_page.h"
#include "model/output/controller.h"
#include "property_models/controller_property_model.h"
#include "style/vesko_header_label.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_title_label.h"
#include "widgets/controller_property_widget.h"
#include "widgets/network_context_widget.h"
#include "widgets/properties_panel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

namespace ControllerInputsHelperInProgramTestFile {

using Helper = ConfigureControllerGpioHelper;
using Input = ConfigureGpioInputWidget;

// The application creates the helper itself while it handles the click, so the tests have no
// pointer to it and search all widgets instead. Requiring visibility makes a closed helper that
// still exists count as gone. The result is null when none is open.
Helper* shownHelper()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* helper = qobject_cast<Helper*>(widget); helper && helper->isVisible())
            return helper;
    return nullptr;
}

// Finds an open notice the same way shownHelper() finds the helper, so null means that no notice
// is on screen.
VeskoMessageOverlayDialog* shownMessage()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* message = qobject_cast<VeskoMessageOverlayDialog*>(widget); message && message->isVisible())
            return message;
    return nullptr;
}

// Reads the input from the archive, not from the widgets, so it shows what Commit, undo or redo
// really stored. Without controller 0 it returns a default config rather than dereferencing null.
GpioInputConfig storedInput(int index)
{
    const auto controller = Archive::findObject<Controller>(0);
    return controller ? controller->getGpioInput(index) : GpioInputConfig{};
}

// Replaces a spin box's value by typing, as the user would.
void typeVolts(QDoubleSpinBox& box, const QString& text)
{
    box.setFocus();
    // The selection leaves out the "V" suffix, so the typed digits replace the old number and the
    // suffix stays.
    box.selectAll();
    QTest::keyClicks(&box, text);
    // Tab moves the focus away, which makes the spin box interpret the text and finish the edit. A
    // test that reads the values afterwards sees the finished entry.
    QTest::keyClick(&box, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// Fixture for a project whose controller 0 has known inputs. Subclasses vary the project through
// hasController() and addContent(), while run() supplies the modal handling for the tests that
// open the helper.
class ControllerInputsHelperInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }
    virtual bool hasController() const { return true; }
    void addContent() override
    {
        Archive::EditContext transaction(open->db());
        const auto existing = Archive::findCommittedObject<Controller>(0, open->db());
        // Both branches accept a project with or without controller 0, so the result depends on
        // hasController() alone and not on what the base fixture put there.
        if (!hasController()) {
            if (existing)
                Archive::removeObject(Controller::_getArrayId(), existing, open->db());
            transaction.commit();
            return;
        }
        if (!existing) {
            Archive::ObjectId id = 0;
            Archive::addObject(Controller::_getArrayId(), id, Archive::PointerBase(std::make_shared<Controller>()),
                               open->db());
        }
        // Fetched for editing whether the controller was there before or was just added, so both
        // cases end with the same settings.
        auto controller = Archive::editObject<Controller>(0, open->db());
        ASSERT_TRUE(controller);
        controller->setModelType(7);
        controller->setSerialNumber(0, QStringLiteral("K1234"));
        // Input 0 analog 1.0 V to 5.0 V, input 1 a contact closure whose
        // thresholds (2.0 V to 8.0 V) wait hidden.
        setInput(*controller, 0, {0, 10, 50});
        // The fields are type, low and high, with the thresholds in tenths of a volt: 20 is 2.0 V
        // and 80 is 8.0 V. Type 0 is analog, 1 digital and 2 contact closure.
        setInput(*controller, 1, {2, 20, 80});
        transaction.commit();
    }
    // Writes straight to the model, past the helper's widgets and their ranges. That is what lets
    // a subclass store values the page could not produce.
    static void setInput(Controller& controller, int index, const GpioInputConfig& config)
    {
        controller.setGpioInputType(index, config.type);
        controller.setGpioInputLow(index, config.low);
        controller.setGpioInputHigh(index, config.high);
    }

    void SetUp() override
    {
        // The base must run first, since the lines below use the engine and its window.
        ActivatedProject::SetUp();
        AppTest::showContextTab(engine->gui(), AppTest::NetworkTab);
        QListView* strip = engine->gui().networkPanel()->view();
        // Clicking the first entry selects the controller and brings up its property page, which
        // run() then insists on. The strip may be empty when the project has no controller, hence
        // the row check.
        if (strip->model()->rowCount() > 0)
            QTest::mouseClick(strip->viewport(), Qt::LeftButton, {},
                              strip->visualRect(strip->model()->index(0, 0)).center());
    }

    // The application's own stack, where a committed helper leaves its step. The tests compare its
    // count with 0, so preparing the project must not leave steps on it.
    QUndoStack& appStack() { return *engine->services().undoFramework().baseStack(); }
    QToolButton* inputsButton() const { return engine->gui().propertiesPanel()->controller()->inputsButton(); }

    // Opens the helper from the controller page and runs the steps while it
    // is open; whatever is still open afterwards is cancelled.
    void run(const std::function<void(Helper&, ConfigureGpioInputsPage&)>& steps)
    {
        ASSERT_EQ(engine->gui().propertiesPanel()->currentIndex(), int(PropertiesPanel::ControllerPage));
        QToolButton* button = inputsButton();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        ASSERT_TRUE(button->isEnabled());
        bool ran = false;
        // Must be queued before the click below, because that click does not return while the
        // helper is open. The timer fires inside the helper's own event loop, and that is where
        // the steps run.
        QTimer::singleShot(0, [&] {
            Helper* helper = shownHelper();
            // An ASSERT in a lambda leaves only the lambda, so run() carries on. The flag set
            // below is what shows afterwards that the steps were reached.
            ASSERT_NE(helper, nullptr);
            ran = true;
            steps(*helper, *helper->inputsPage());
            // Steps that committed or cancelled have already closed the helper, and then it is not
            // touched again. Otherwise, also after a failed ASSERT inside the steps, reject() ends
            // the modal loop so that the click can return.
            if (shownHelper())
                helper->reject();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(ran);
        EXPECT_EQ(shownHelper(), nullptr);
    }
};

TEST_F(ControllerInputsHelperInProgram, OpensOnTheControllersInputsWithCommitDisabled)
{
    run([&](Helper& helper, ConfigureGpioInputsPage& page) {
        EXPECT_EQ(helper.title(), "Configure Kivorra Control inputs");
        EXPECT_EQ(page.header()->text(), "Configure the inputs of the Kivorra Control");
        // An ASSERT because the next lines index both widgets.
        ASSERT_EQ(page.inputWidgets().size(), 2u);
        Input& first = *page.inputWidgets()[0];
        Input& second = *page.inputWidgets()[1];
        EXPECT_EQ(first.titleLabel()->text(), engine->services().flavour().gpio->inputLabel(0));
        EXPECT_EQ(second.titleLabel()->text(), engine->services().flavour().gpio->inputLabel(1));
        const QStringList kinds{first.kindBox()->itemText(0), first.kindBox()->itemText(1),
                                first.kindBox()->itemText(2)};
        EXPECT_EQ(kinds, (QStringList{"Analog", "Digital", "Contact Closure"}));
        EXPECT_EQ(first.kindBox()->currentText(), "Analog");
        // The widget reports tenths of a volt while its box shows volts: 10 here is the stored 1.0
        // V.
        EXPECT_EQ(first.low(), 10);
        EXPECT_EQ(first.high(), 50);
        EXPECT_EQ(second.kind(), Input::ContactClosure);
        // The box is hidden for a contact closure but must still hold the stored 20, shown as
        // 2.0V.
        EXPECT_EQ(second.lowBox()->text(), "2.0V");
        for (Input* input : page.inputWidgets())
            for (QDoubleSpinBox* box : {input->lowBox(), input->highBox()}) {
                EXPECT_EQ(box->minimum(), 0.0);
                // 24.0 V corresponds to 240 in the stored tenths, and one step of 0.1 V to 1.
                EXPECT_EQ(box->maximum(), 24.0);
                EXPECT_EQ(box->singleStep(), 0.1);
                EXPECT_EQ(box->decimals(), 1);
                EXPECT_EQ(box->suffix(), "V");
            }
        EXPECT_TRUE(helper.finishButton()->isVisible());
        EXPECT_EQ(helper.finishButton()->text(), "Commit");
        // Nothing has been changed yet, so there is nothing to commit.
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        EXPECT_TRUE(helper.cancelButton()->isVisible());
    });
    // The steps left the helper open, so run() rejected it, and that must not add an undo step.
    EXPECT_EQ(appStack().count(), 0);
}

TEST_F(ControllerInputsHelperInProgram, ContactClosureHidesTheThresholdsAndTheOtherKindsBringThemBack)
{
    run([&](Helper&, ConfigureGpioInputsPage& page) {
        Input& first = *page.inputWidgets()[0];
        Input& second = *page.inputWidgets()[1];
        // Input 1 is a contact closure: no thresholds.
        for (QWidget* widget : {static_cast<QWidget*>(second.lowLabel()), static_cast<QWidget*>(second.lowBox()),
                                static_cast<QWidget*>(second.highLabel()), static_cast<QWidget*>(second.highBox())})
            EXPECT_FALSE(widget->isVisible());
        EXPECT_TRUE(first.lowBox()->isVisible());
        EXPECT_TRUE(first.highBox()->isVisible());
        // The captions name their boxes (and may carry the letter Alt takes there).
        EXPECT_EQ(QString(first.lowLabel()->text()).remove(QLatin1Char('&')), "Low");
        EXPECT_EQ(QString(first.highLabel()->text()).remove(QLatin1Char('&')), "High");
        // The buddy is what makes the label's Alt shortcut put the focus in the box.
        EXPECT_EQ(first.highLabel()->buddy(), first.highBox());

        struct Case
        {
            Input* input;
            int kind;
            bool thresholds;
            int low;
            int high;
        };
        // The rows run in order on the same two widgets, each starting from the state the previous
        // one left. The first input is hidden and then brought back, and the second is shown,
        // hidden and shown again. Moving a row changes which transition is tested.
        const Case cases[] = {
            {&first, Input::ContactClosure, false, 10, 50},
            {&first, Input::Digital, true, 10, 50},
            {&second, Input::Analog, true, 20, 80},
            {&second, Input::ContactClosure, false, 20, 80},
            {&second, Input::Digital, true, 20, 80},
        };
        for (const Case& c : cases) {
            c.input->kindBox()->setFocus();
            // Looks the row up by the kind stored as its data, so the position in the list does
            // not matter.
            c.input->kindBox()->setCurrentIndex(c.input->kindBox()->findData(c.kind));
            QCoreApplication::processEvents();
            EXPECT_EQ(c.input->kind(), c.kind);
            EXPECT_EQ(c.input->lowBox()->isVisible(), c.thresholds) << c.kind;
            EXPECT_EQ(c.input->highBox()->isVisible(), c.thresholds) << c.kind;
            EXPECT_EQ(c.input->lowLabel()->isVisible(), c.thresholds) << c.kind;
            // Changing the kind must leave the thresholds alone, hidden or not: the first input
            // keeps 10 and 50 throughout, the second 20 and 80.
            EXPECT_EQ(c.input->low(), c.low) << c.kind;
            EXPECT_EQ(c.input->high(), c.high) << c.kind;
        }
    });
}

TEST_F(ControllerInputsHelperInProgram, LowNeverExceedsHigh)
{
    run([&](Helper&, ConfigureGpioInputsPage& page) {
        Input& first = *page.inputWidgets()[0];
        // Low raised above high (5.0 V) drags high up with it.
        typeVolts(*first.lowBox(), QStringLiteral("12.0"));
        // 12.0 V is 120 and lies above the old high of 50, so both end at 120.
        EXPECT_EQ(first.low(), 120);
        EXPECT_EQ(first.high(), 120);
        EXPECT_EQ(first.highBox()->text(), "12.0V");
        // High lowered below low drags low down.
        typeVolts(*first.highBox(), QStringLiteral("3.0"));
        // 3.0 V is 30 and lies below the low of 120 left by the previous step, so both end at 30.
        EXPECT_EQ(first.high(), 30);
        EXPECT_EQ(first.low(), 30);
        EXPECT_EQ(first.lowBox()->text(), "3.0V");
        // Nothing beyond 24.0 V can be typed.
        typeVolts(*first.highBox(), QStringLiteral("99"));
        // Only the upper bound is checked, because what remains in the box depends on how it turns
        // down the excess typing.
        EXPECT_LE(first.high(), 240);
        first.highBox()->setFocus();
        // Sets the exact maximum as a known start: Up must then stay at 240 without wrapping
        // round, and Down must take off one step, giving 239.
        first.highBox()->setValue(24.0);
        QTest::keyClick(first.highBox(), Qt::Key_Up);
        EXPECT_EQ(first.high(), 240);
        QTest::keyClick(first.highBox(), Qt::Key_Down);
        EXPECT_EQ(first.high(), 239);
    });
}

TEST_F(ControllerInputsHelperInProgram, ChangingOneKindEnablesCommitWhichIsOneUndoStep)
{
    run([&](Helper& helper, ConfigureGpioInputsPage& page) {
        Input& first = *page.inputWidgets()[0];
        Input& second = *page.inputWidgets()[1];
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        second.kindBox()->setCurrentIndex(second.kindBox()->findData(Input::Digital));
        QCoreApplication::processEvents();
        EXPECT_TRUE(helper.finishButton()->isEnabled());
        // Back to what the controller has: nothing to commit.
        second.kindBox()->setCurrentIndex(second.kindBox()->findData(Input::ContactClosure));
        QCoreApplication::processEvents();
        // Commit follows the difference from the stored inputs, not the mere fact that something
        // was touched, so going back to the old kind disables it again.
        EXPECT_FALSE(helper.finishButton()->isEnabled());

        second.kindBox()->setCurrentIndex(second.kindBox()->findData(Input::Digital));
        typeVolts(*first.highBox(), QStringLiteral("7.5"));
        // A click on a disabled button would do nothing. Stopping here leaves the helper to be
        // closed by run().
        ASSERT_TRUE(helper.finishButton()->isEnabled());
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
    });
    // Typing 7.5 gives 75, and the low of 10 is untouched because it is still below.
    EXPECT_EQ(storedInput(0), (GpioInputConfig{0, 10, 75}));
    EXPECT_EQ(storedInput(1), (GpioInputConfig{1, 20, 80}));
    // Two inputs were changed, yet a single step must hold both. The ASSERT guards the text and
    // undo calls that follow.
    ASSERT_EQ(appStack().count(), 1);
    EXPECT_EQ(appStack().text(0), "Configure Controller Input Ports");

    appStack().undo();
    QCoreApplication::processEvents();
    // One undo restores both inputs together, including the kind of input 1.
    EXPECT_EQ(storedInput(0), (GpioInputConfig{0, 10, 50}));
    EXPECT_EQ(storedInput(1), (GpioInputConfig{2, 20, 80}));
    appStack().redo();
    EXPECT_EQ(storedInput(1), (GpioInputConfig{1, 20, 80}));
}

TEST_F(ControllerInputsHelperInProgram, CancelWritesNothing)
{
    run([&](Helper& helper, ConfigureGpioInputsPage& page) {
        // Passes the kind directly as a row, where the other tests use findData(), so this line
        // relies on the value of Input::Digital being a row other than the current one.
        page.inputWidgets()[0]->kindBox()->setCurrentIndex(Input::Digital);
        QCoreApplication::processEvents();
        // Shows that a change is really pending, so that the unchanged archive below proves Cancel
        // dropped it.
        EXPECT_TRUE(helper.finishButton()->isEnabled());
        QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
    });
    EXPECT_EQ(storedInput(0), (GpioInputConfig{0, 10, 50}));
    EXPECT_EQ(appStack().count(), 0);
}

// A record the controller should never hold (from an old or damaged file):
// the page shows it within the boxes' ranges, and what it commits stays
// within the command's limits.
class ControllerInputsHelperOutOfRange : public ControllerInputsHelperInProgram
{
protected:
    void addContent() override
    {
        // The base content must exist first, as this only overwrites input 0 of the controller it
        // made. Input 1 keeps its valid values.
        ControllerInputsHelperInProgram::addContent();
        Archive::EditContext transaction(open->db());
        auto controller = Archive::editObject<Controller>(0, open->db());
        ASSERT_TRUE(controller);
        // Type 7 is none of the three kinds, and 250 and 255 (25.0 V and 25.5 V) both exceed the
        // 240 the boxes allow.
        setInput(*controller, 0, {7, 250, 255});
        transaction.commit();
    }
};

TEST_F(ControllerInputsHelperOutOfRange, ShowsAndCommitsOnlyValuesTheControllerTakes)
{
    run([&](Helper& helper, ConfigureGpioInputsPage& page) {
        Input& first = *page.inputWidgets()[0];
        // The unknown type falls back to analog, and both thresholds are cut to 240, which still
        // keeps low from exceeding high.
        EXPECT_EQ(first.kind(), Input::Analog);
        EXPECT_EQ(first.low(), 240);
        EXPECT_EQ(first.high(), 240);
        // Commit is enabled without any edit, because the displayed {0, 240, 240} already differs
        // from the stored {7, 250, 255}.
        ASSERT_TRUE(helper.finishButton()->isEnabled());
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
    });
    EXPECT_EQ(storedInput(0), (GpioInputConfig{0, 240, 240}));
    EXPECT_EQ(appStack().count(), 1);
}

class ControllerInputsHelperWithoutController : public ControllerInputsHelperInProgram
{
protected:
    // Makes addContent() remove controller 0 or leave it out. The tests of this class cannot use
    // run(), which needs the controller page to be showing.
    bool hasController() const override { return false; }
};

TEST_F(ControllerInputsHelperWithoutController, RefusesToStartWithANotice)
{
    ASSERT_FALSE(Archive::findObject<Controller>(0));
    QString notice;
    // Starts as true so that the check at the end passes only if the timer's lambda really ran and
    // found no helper.
    bool helperShown = true;
    // Queued before the action is triggered, since the notice holds up the caller until it is
    // closed. The lambda reads the text and then presses Close, which lets trigger() return.
    QTimer::singleShot(0, [&] {
        helperShown = shownHelper() != nullptr;
        VeskoMessageOverlayDialog* message = shownMessage();
        ASSERT_NE(message, nullptr);
        // The text is taken from the first label found inside the header widget, and it is copied
        // now because the notice is about to close.
        notice = message->header()->findChildren<QLabel*>().value(0)->text();
        for (QAbstractButton* button : message->buttonBox()->buttons())
            if (button->text() == "Close")
                button->click();
    });
    // The panel's action, as the controller page would trigger it.
    engine->controllerPropertyModel().action(ControllerPropertyModel::ConfigureInputsAction)->trigger();
    EXPECT_FALSE(helperShown);
    EXPECT_EQ(notice, "There is no Kivorra Control in this project.");
    EXPECT_EQ(shownHelper(), nullptr);
    EXPECT_EQ(shownMessage(), nullptr);
    // A refused start must leave no undo step behind.
    EXPECT_EQ(appStack().count(), 0);
}

} // namespace ControllerInputsHelperInProgramTestFile
