// Return and keypad Enter on a focused switch or show-more row, in the
// running program's main window and in a helper over it: each presses the
// control as Space does (the switch turns, the row opens or closes) and
// nothing else happens: the helper stays open on its page (Return on a
// focused switch used to finish it), the window's panel keeps the focus.

#include "appengine/gui/vesko_gui.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/helper_from_card.h"
#include "application/keyboard_workspace.h"
#include "application/modal_helper_run.h"
#include "helpers/helper_widget.h"
#include "helpers/preferences/preferences_helper.h"
#include "pellin_widgets/app/pellin_app.h"
#include "pellin_widgets/progressive_disclosure_button.h"
#include "style/switch_control.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace ReturnOnFocusedTogglesInProgramTestFile {

// Turns one toggle at a time with a shared table of three key presses and requires every press to
// flip the state read just before it, whatever state the control started in. After each press the
// keyboard focus is checked too, since the next press of the round depends on it. The show-more
// row is reached by selecting a placed fixture in the main window, the switch by opening the
// preferences helper modally.
struct KeyCase
{
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Qt reports the keypad's Enter as Key_Enter with KeypadModifier, not as Key_Return, so handling
// one does not cover the other.
const KeyCase keyCases[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                            {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
                            {"Space", Qt::Key_Space, Qt::NoModifier}};

class ReturnOnFocusedTogglesInProgram : public AppTest::KeysOnThePlan
{
};

TEST_F(ReturnOnFocusedTogglesInProgram, TheFixturePanelsShowMoreRowOpensAndClosesByReturnEnterOrSpace)
{
    const std::uint32_t box = addFixture(AppTest::KeyboardWorkspace::boxKey(), hall, {60, 60});
    settle();
    const std::uint32_t placed = instanceOf(box);
    ASSERT_NE(placed, NoId);
    engine->services().selectionManager().selectFixtureInstance(placed, VeskoSelectionManager::ClearAndSelect);
    settle();
    auto* row = engine->gui().findChild<ProgressiveDisclosureButton*>(QStringLiteral("fixturePropertiesDisclosure"));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->isVisible());
    row->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), row);
    for (const KeyCase& entry : keyCases) {
        SCOPED_TRACE(entry.name);
        const bool before = row->isChecked();
        // The key goes to whatever has the focus, as a user's would, rather than straight to the
        // row.
        QTest::keyClick(QApplication::focusWidget(), entry.key, entry.modifiers);
        settle();
        EXPECT_NE(row->isChecked(), before);
        EXPECT_EQ(QApplication::focusWidget(), row);
    }
    // A held Return turns it once.
    const bool before = row->isChecked();
    QTest::keyPress(row, Qt::Key_Return);
    // One press and three repeats would make four turns if repeats counted, which ends where it
    // began and fails the check below. Two repeats would make three turns and look just like one.
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(row, &repeat);
    }
    QTest::keyRelease(row, Qt::Key_Return);
    settle();
    EXPECT_NE(row->isChecked(), before);
}

TEST_F(ReturnOnFocusedTogglesInProgram, APreferencesSwitchTurnsByReturnEnterOrSpaceAndTheHelperStaysOpen)
{
    ASSERT_NE(PellinApp::preferencesAction, nullptr);
    // Stays false when the helper never opens, or when an ASSERT inside the lambda fails, because
    // that leaves only the lambda and not the test.
    bool ran = false;
    AppTest::runModalHelper<PreferencesHelper>(*PellinApp::preferencesAction, [&](PreferencesHelper& helper) {
        QCoreApplication::processEvents();
        SwitchControl* toggle = nullptr;
        // There is no break, so the last visible and enabled switch in the list is taken.
        for (SwitchControl* each : helper.findChildren<SwitchControl*>())
            if (each->isVisible() && each->isEnabled())
                toggle = each;
        ASSERT_NE(toggle, nullptr) << "the first page shows no switch";
        HelperPage* page = helper.getCurrentPage();
        toggle->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), toggle);
        for (const KeyCase& entry : keyCases) {
            SCOPED_TRACE(entry.name);
            const bool before = toggle->isChecked();
            QTest::keyClick(toggle, entry.key, entry.modifiers);
            QCoreApplication::processEvents();
            EXPECT_NE(toggle->isChecked(), before);
            EXPECT_TRUE(helper.isVisible()) << "the key ended the helper";
            EXPECT_EQ(helper.getCurrentPage(), page);
            EXPECT_EQ(QApplication::focusWidget(), toggle);
        }
        ran = true;
        // The answer is set up before reject(): three turns leave the switch opposite to where it
        // began, so the helper closes with a changed setting.
        AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
        helper.reject();
    });
    EXPECT_TRUE(ran);
}

} // namespace ReturnOnFocusedTogglesInProgramTestFile
