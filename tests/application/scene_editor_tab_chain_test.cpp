// The shown main window worked with keys, on the project of
// static_scene_project.h: the scene editor's Tab stops from the intensity
// card's level box on, with and without a colour on the selection, and what
// typing in them does; the focus shown on every Tab stop; F6 through the
// panes, the patch page's among them.

#include "application/scene_editor_window.h"
#include "application/static_scene_project.h"
#include "editors/icmy_editor.h"
#include "widgets/patch/patch_address_field.h"
#include "widgets/patch_widget.h"
#include "widgets/scene/intensity_editor_card_widget.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace SceneEditorTabChainTestFile {

class SceneEditorTabChain : public AppTest::SceneEditorWindow<AppTest::StaticSceneProject>
{
public:
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { press(key, modifiers); }
    static std::string nameOf(const QWidget* widget)
    {
        if (!widget)
            return "(nothing)";
        const QString name = widget->objectName();
        if (!name.isEmpty())
            return name.toStdString();
        // A control without a name of its own, by its holder's.
        const QWidget* holder = widget->parentWidget();
        return std::string(widget->metaObject()->className()) + " in "
               + (holder ? holder->objectName().toStdString() : std::string("nothing"));
    }

protected:
    IcmyEditor& icmy() const { return *scenes().icmyEditor(); }
    QSpinBox* levelBox() const { return context()->findChild<QSpinBox*>(QStringLiteral("intensitySpinBox")); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        settle();
    }
    void type(const QString& text)
    {
        QTest::keyClicks(QApplication::focusWidget(), text);
        settle();
    }
    // The level box clicked, as a user starts there.
    void clickLevelBox()
    {
        QSpinBox* box = levelBox();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        settle();
        ASSERT_TRUE(box->hasFocus()) << nameOf(QApplication::focusWidget());
    }
    std::vector<std::string> tabStops(int count)
    {
        std::vector<std::string> stops;
        for (int i = 0; i < count; ++i) {
            press(Qt::Key_Tab);
            stops.push_back(nameOf(QApplication::focusWidget()));
        }
        return stops;
    }
};

// The fields the same Tabs from the level box reach, whatever the selection
// holds; what comes and goes with the values (each card's Clear, the swatch's
// Save) follows them.
const std::vector<std::string> FieldsAfterTheLevel{"redSpinBox", "greenSpinBox", "blueSpinBox", "hueSpinBox",
                                                   "saturationSpinBox", "pickerButton", "slidersButton"};

struct TabCase
{
    const char* name;
    bool colour;
    bool level;
};

class SceneEditorTabStops : public SceneEditorTabChain, public ::testing::WithParamInterface<TabCase>
{
};

TEST_P(SceneEditorTabStops, TheSameTabsFromTheLevelBoxReachTheSameFields)
{
    openScene();
    selectOnly(washes);
    clickLevelBox();
    if (GetParam().level) {
        press(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("200"));
        // Taken as the typing is done (the focus leaving the box), then
        // back in the box to start from.
        press(Qt::Key_Tab);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), levelBox()) << nameOf(QApplication::focusWidget());
        ASSERT_TRUE(icmy().intensity().hasValue());
        ASSERT_EQ(icmy().intensity().value(), 200);
    }
    if (GetParam().colour) {
        RGBData green;
        green.green = 255;
        green.mask = RGBData::MaskAll;
        // A palette colour clicked, as a user sets one without the keys.
        icmy().setColour(green);
        settle();
        ASSERT_FALSE(icmy().colours().empty());
        clickLevelBox();
    }
    std::vector<std::string> stops = tabStops(int(FieldsAfterTheLevel.size()));
    EXPECT_EQ(stops, FieldsAfterTheLevel) << GetParam().name;
    // What came with the values is still reached, after the fields.
    if (GetParam().colour) {
        const std::vector<std::string> further = tabStops(8);
        EXPECT_NE(std::find(further.begin(), further.end(), "QToolButton in colourSwatchToolBar"), further.end());
        for (int i = 0; i < 8; ++i)
            press(Qt::Key_Backtab, Qt::ShiftModifier);
    }
    // Back by Shift+Tab the same way, to the level box.
    for (std::size_t i = 0; i < FieldsAfterTheLevel.size(); ++i)
        press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), levelBox()) << nameOf(QApplication::focusWidget());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutValues, SceneEditorTabStops,
                         ::testing::Values(TabCase{"nothing set", false, false}, TabCase{"a level", false, true},
                                           TabCase{"a colour", true, false}, TabCase{"a level and a colour", true, true}),
                         [](const ::testing::TestParamInfo<TabCase>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(SceneEditorTabChain, ALevelTypedStaysWhenAColourIsTypedAfterIt)
{
    openScene();
    selectOnly(washes);
    clickLevelBox();
    press(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("200"));
    // Taken as the typing is done: the focus leaves for the colour.
    press(Qt::Key_Tab);
    ASSERT_TRUE(icmy().intensity().hasValue());
    ASSERT_EQ(icmy().intensity().value(), 200);
    ASSERT_EQ(nameOf(QApplication::focusWidget()), "redSpinBox");
    press(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("255"));
    press(Qt::Key_Tab);
    ASSERT_FALSE(icmy().colours().empty());
    EXPECT_EQ(icmy().colours().front().red, 255);
    ASSERT_TRUE(icmy().intensity().hasValue());
    EXPECT_EQ(icmy().intensity().value(), 200);
    EXPECT_EQ(levelBox()->value(), 200);
}

// Tab from where the focus stands around the window's chain: every stop
// reached paints otherwise with the focus than without it (grabbed as it
// takes the focus and again once Tab has gone on). The stops that do not.
std::vector<std::string> unmarkedStops(SceneEditorTabChain& test, int tabs)
{
    std::vector<std::string> unmarked;
    std::vector<const QWidget*> seen;
    for (int i = 0; i < tabs; ++i) {
        test.pressKey(Qt::Key_Tab);
        QWidget* stop = QApplication::focusWidget();
        if (!stop || std::find(seen.begin(), seen.end(), stop) != seen.end())
            continue;
        seen.push_back(stop);
        const QImage focused = stop->grab().toImage();
        test.pressKey(Qt::Key_Tab);
        if (QApplication::focusWidget() == stop)
            continue;
        const QImage left = stop->grab().toImage();
        if (focused == left)
            unmarked.push_back(SceneEditorTabChain::nameOf(stop));
        test.pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    }
    return unmarked;
}

TEST_F(SceneEditorTabChain, EveryStopOfTheMainWindowShowsTheFocus)
{
    selectOnly(washes);
    engine->gui().setFocus(Qt::OtherFocusReason);
    settle();
    EXPECT_EQ(unmarkedStops(*this, 60), std::vector<std::string>{});
}

TEST_F(SceneEditorTabChain, EveryStopOfTheSceneEditorShowsTheFocus)
{
    openScene();
    selectOnly(washes);
    clickLevelBox();
    press(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("200"));
    EXPECT_EQ(unmarkedStops(*this, 60), std::vector<std::string>{});
}

TEST_F(SceneEditorTabChain, F6GoesThroughThePatchPagesPanesInReadingOrder)
{
    selectOnly(washes);
    engine->gui().setFocus(Qt::OtherFocusReason);
    settle();
    auto* patch = engine->gui().findChild<PatchWidget*>(QStringLiteral("patchWidget"));
    ASSERT_NE(patch, nullptr);
    press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(patch->addressField()))
        << nameOf(QApplication::focusWidget());
    const auto within = [](const QWidget* pane) {
        const QWidget* focus = QApplication::focusWidget();
        return focus && pane->isAncestorOf(focus);
    };
    // The grid with its tool bar over it.
    const QWidget* grid = patch->view()->parentWidget();
    ASSERT_TRUE(grid->isAncestorOf(patch->rightToolBar()));
    ASSERT_FALSE(grid->isAncestorOf(patch->addressField()));
    press(Qt::Key_F6);
    EXPECT_TRUE(within(grid)) << "F6 from the address: " << nameOf(QApplication::focusWidget());
    press(Qt::Key_F6);
    EXPECT_FALSE(patch->isAncestorOf(QApplication::focusWidget()))
        << "F6 from the grid's pane: " << nameOf(QApplication::focusWidget());
    press(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(within(grid)) << "Shift+F6 back: " << nameOf(QApplication::focusWidget());
    // Back to the pane of the address, on its first control (the tool bar
    // over the address), as F6 reaches every pane.
    press(Qt::Key_F6, Qt::ShiftModifier);
    QWidget* universes = patch->panes().front();
    ASSERT_TRUE(universes->isAncestorOf(patch->addressField()));
    ASSERT_TRUE(within(universes)) << "Shift+F6 to the address's pane: " << nameOf(QApplication::focusWidget());
    EXPECT_LE(QApplication::focusWidget()->mapTo(universes, QPoint()).y(),
              patch->addressField()->mapTo(universes, QPoint()).y())
        << "on its first control: " << nameOf(QApplication::focusWidget());
}

} // namespace SceneEditorTabChainTestFile

namespace SceneEditorTabChainTestFile {

// A saved colour's tile is reached by Tab from the level box and set by
// Return, as a click sets it.
TEST_F(SceneEditorTabChain, ASavedColoursTileIsATabStopSetByReturn)
{
    openScene();
    RGBData orange;
    orange.red = 255;
    orange.green = 160;
    orange.blue = 64;
    orange.alpha = 255;
    orange.mask = RGBData::MaskAll;
    ASSERT_TRUE(scenes().addPaletteColour(orange));
    selectOnly(washes);
    clickLevelBox();
    ASSERT_TRUE(icmy().colours().empty());
    for (int i = 0; i < 30 && nameOf(QApplication::focusWidget()) != "paletteTile"; ++i)
        press(Qt::Key_Tab);
    ASSERT_EQ(nameOf(QApplication::focusWidget()), "paletteTile");
    press(Qt::Key_Return);
    ASSERT_FALSE(icmy().colours().empty());
    EXPECT_EQ(icmy().colours().front().red, 255);
    EXPECT_EQ(icmy().colours().front().green, 160);
    EXPECT_EQ(icmy().colours().front().blue, 64);
}

} // namespace SceneEditorTabChainTestFile

namespace SceneEditorTabChainTestFile {

// Left and Right on the workspace tool bar go along its buttons in reading
// order and stop at its ends: Left on the main menu's button went out of
// the tool bar to the pane before it.
TEST_F(SceneEditorTabChain, TheArrowsGoAlongTheToolBarAndStayInIt)
{
    auto* bar = engine->gui().findChild<QToolBar*>(QStringLiteral("workspaceToolBar"));
    ASSERT_NE(bar, nullptr);
    auto* menu = bar->findChild<QToolButton*>(QStringLiteral("mainMenuButton"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isVisible());
    menu->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), menu);
    const auto x = [bar](const QWidget* widget) { return widget->mapTo(bar, QPoint()).x(); };
    // To the left end, each step one button further left.
    for (int i = 0; i < 20; ++i) {
        QWidget* from = QApplication::focusWidget();
        press(Qt::Key_Left);
        QWidget* to = QApplication::focusWidget();
        ASSERT_TRUE(to && bar->isAncestorOf(to)) << nameOf(to);
        if (to == from)
            break;
        EXPECT_LT(x(to), x(from)) << nameOf(to);
    }
    // Then along to the right end.
    int visited = 1;
    for (int i = 0; i < 40; ++i) {
        QWidget* from = QApplication::focusWidget();
        press(Qt::Key_Right);
        QWidget* to = QApplication::focusWidget();
        ASSERT_TRUE(to && bar->isAncestorOf(to)) << nameOf(to);
        if (to == from)
            break;
        EXPECT_GT(x(to), x(from)) << nameOf(to);
        ++visited;
    }
    EXPECT_GT(visited, 1) << "the tool bar has more than one button";
}

} // namespace SceneEditorTabChainTestFile
