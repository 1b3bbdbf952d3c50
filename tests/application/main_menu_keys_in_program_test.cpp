// The main menu worked from the keyboard in the running application: three
// boxes moved on the plan with an arrow key, the menu opened from its button
// with Space. Its Undo and Redo entries name the step and show the key, and
// each entry has a letter of its own, underlined while the menu is open: U
// takes the move back, as Ctrl+Z does. Once the menu is closed the shared
// actions' texts are as they were.

#include "appengine/gui/undo_menu_entries.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/gui/window_shortcuts.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/keyboard_workspace.h"
#include "pellin_widgets/app/pellin_app.h"
#include "style/mnemonic_letters.h"

#include <QMenu>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

namespace MainMenuKeysInProgramTestFile {

class MainMenuKeysInProgram : public AppTest::ShownWorkspace
{
protected:
    void SetUp() override
    {
        ShownWorkspace::SetUp();
        if (HasFatalFailure())
            return;
        m_boxes = addFixtures(boxKey(), hall, {{60, 60}, {160, 60}, {260, 60}});
        settle();
        ASSERT_NO_FATAL_FAILURE(enterSelect());
        Pellin::Bitvector set(engine->services().selectionManager().capacity(VeskoSelectionManager::Fixtures));
        for (std::uint32_t box : m_boxes)
            set.set(box);
        engine->services().selectionManager().selectFixtures(set, SelectionManager::ClearAndSelect);
        settle();
        plan()->setFocus(Qt::OtherFocusReason);
        settle();
    }
    QPointF at(std::uint32_t box) const { return instance(instanceOf(box))->getLocation().position; }
    // Opens the main menu from its button with Space; `inside` runs while
    // it is shown, then the menu is closed if it is still open.
    void withMenuOpen(const std::function<void(QMenu&)>& inside)
    {
        auto* button = engine->gui().findChild<QToolButton*>(QStringLiteral("mainMenuButton"));
        ASSERT_NE(button, nullptr);
        QMenu* menu = engine->gui().mainMenu();
        bool ran = false;
        QTimer::singleShot(0, menu, [&] {
            if (!QTest::qWaitForWindowExposed(menu))
                return;
            ran = true;
            inside(*menu);
            if (menu->isVisible())
                menu->close();
        });
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        settle();
        EXPECT_TRUE(ran) << "the menu did not open";
    }

    std::vector<std::uint32_t> m_boxes;
};

TEST_F(MainMenuKeysInProgram, TheUndoEntryNamesTheStepAndItsLetterTakesItBack)
{
    const QPointF start = at(m_boxes.front());
    QTest::keyClick(plan(), Qt::Key_Right, Qt::ShiftModifier);
    settle();
    ASSERT_NE(at(m_boxes.front()), start);
    const QString step = engine->services().undoFramework().activeStack()->undoText();
    // The count in words (the test reads the text before its English forms).
    EXPECT_TRUE(step.startsWith(QStringLiteral("Move 3 Fixture"))) << step.toStdString();

    UndoMenuEntries& entries = *engine->gui().undoMenuEntries();
    const QString key = QKeySequence(Qt::CTRL | Qt::Key_Z).toString(QKeySequence::NativeText);
    EXPECT_EQ(entries.undoEntry()->text(), QStringLiteral("&Undo ") + step + QLatin1Char('\t') + key);
    EXPECT_TRUE(entries.undoEntry()->isEnabled());
    EXPECT_FALSE(entries.redoEntry()->isEnabled());

    withMenuOpen([&](QMenu& menu) {
        // No letter twice; an entry goes without one only when every letter
        // of its text is another entry's.
        QSet<QChar> letters;
        QStringList without;
        for (QAction* action : menu.actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            const QChar letter = mnemonicOf(action->text());
            if (letter.isNull()) {
                without << action->text();
                continue;
            }
            EXPECT_FALSE(letters.contains(letter)) << action->text().toStdString();
            letters.insert(letter);
        }
        for (const QString& text : without)
            for (QChar c : text)
                if (c.isLetterOrNumber())
                    EXPECT_TRUE(letters.contains(c.toLower()))
                        << text.toStdString() << ": " << QString(c).toStdString();
        EXPECT_GE(letters.size(), 10);
        QTest::keyClick(&menu, Qt::Key_U);
    });
    EXPECT_EQ(at(m_boxes.front()), start);
    EXPECT_FALSE(engine->gui().mainMenu()->isVisible());
    EXPECT_TRUE(entries.redoEntry()->isEnabled());
    EXPECT_EQ(entries.redoEntry()->text().section(QLatin1Char('\t'), 0, 0), QStringLiteral("&Redo ") + step);
    // The shared actions read as before.
    EXPECT_FALSE(PellinApp::newProjectAction->text().contains(QLatin1Char('&')))
        << PellinApp::newProjectAction->text().toStdString();
    EXPECT_FALSE(PellinApp::quitAction->text().contains(QLatin1Char('&')));

    withMenuOpen([&](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_R); });
    EXPECT_NE(at(m_boxes.front()), start);
}

TEST_F(MainMenuKeysInProgram, F10OpensTheMainMenuFromThePlanAndTheKeysListNameIt)
{
    QMenu* menu = engine->gui().mainMenu();
    bool shown = false;
    QTimer::singleShot(0, menu, [&] {
        shown = QTest::qWaitForWindowExposed(menu) && menu->isVisible();
        // Its letters are there as when the button opens it.
        EXPECT_TRUE(menu->actions().constFirst()->text().contains(QLatin1Char('&')))
            << menu->actions().constFirst()->text().toStdString();
        menu->close();
    });
    QTest::keyClick(plan(), Qt::Key_F10);
    settle();
    EXPECT_TRUE(shown) << "F10 did not open the main menu";
    EXPECT_FALSE(menu->isVisible());
    // F1's list names the key.
    bool listed = false;
    for (const auto& [command, keys] : WindowShortcuts::collect(engine->gui()))
        if (command == QStringLiteral("Open Main Menu"))
            listed = keys == QKeySequence(Qt::Key_F10).toString(QKeySequence::NativeText);
    EXPECT_TRUE(listed);
    // The button's tool tip names it too.
    auto* button = engine->gui().findChild<QToolButton*>(QStringLiteral("mainMenuButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->toolTip().contains(QStringLiteral("(F10)"))) << button->toolTip().toStdString();
}

TEST(MnemonicLetters, EachTextGetsAFreeLetterFirstAtAWordsStart)
{
    struct Case
    {
        const char* text;
        const char* marked;
    };
    QSet<QChar> used;
    const Case cases[] = {
        {"New Project...", "&New Project..."}, {"Open Project...", "&Open Project..."},
        {"Save Project", "&Save Project"},     {"Save Project As New...", "Save &Project As New..."},
        {"Preferences...", "P&references..."}, {"&Undo Move", "&Undo Move"},
        {"Quit\tCtrl+Q", "&Quit\tCtrl+Q"},
    };
    for (const Case& row : cases)
        EXPECT_EQ(withMnemonic(QString::fromUtf8(row.text), used), QString::fromUtf8(row.marked)) << row.text;
    EXPECT_EQ(mnemonicOf(QStringLiteral("Salt && &Pepper")), QLatin1Char('p'));
    EXPECT_TRUE(mnemonicOf(QStringLiteral("Salt && Pepper")).isNull());
}

} // namespace MainMenuKeysInProgramTestFile
