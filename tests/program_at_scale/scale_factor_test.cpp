// The program as it ships (started as main() starts it, see
// shipped_program_app.cpp) at the desktop's larger scale factors: CTest runs
// it twice, at QT_SCALE_FACTOR 2 on a 1600 x 1000 screen and at 1.5 on a
// 1024 x 768 one (each a process of its own, since the factor is read as the
// application starts). At each the landing page, every page of New Project,
// the workspace and each helper of the main menu lie inside the screen: every
// shown window within the screen's available area and asking no more room
// than it has, a helper's parts inside the window, its buttons shown. The
// tests run in order and share the one program.

#include "appengine/gui/vesko_gui.h"
#include "helpers/configure_outputs/configure_outputs_helper.h"
#include "helpers/discovered_controller_helper_page.h"
#include "helpers/help_center.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/helper_widget.h"
#include "helpers/project_properties/project_properties_helper.h"
#include "helpers/schedule/calendar_page.h"
#include "helpers/schedule/select_event_object_page.h"
#include "pellin_core/calendar_names.h"
#include "pellin_widgets/accessibility/focus_holder_accessible.h"
#include "pellin_widgets/app/pellin_app.h"
#include "pellin_widgets/elided_label.h"
#include "program_as_shipped/shipped_program_steps.h"
#include "style/card_button.h"
#include "style/vesko_progress_overlay_widget.h"
#include "style/vesko_tab_widget.h"
#include "support/drawn_letters.h"
#include "support/wait_until.h"
#include "widgets/browser.h"
#include "widgets/painter_widget.h"
#include "widgets/selection_context_widget.h"
#include "widgets/vesko_plan_view.h"
#include "widgets/vesko_schedule_grid_view.h"
#include "widgets/walkthrough_tool_tip.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDial>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ScaleFactorTestFile {

using namespace ShippedProgram;

std::string describe(const QWidget& widget, const QSize& size)
{
    return std::string(widget.metaObject()->className()) + " '" + widget.objectName().toStdString() + "' "
           + std::to_string(size.width()) + "x" + std::to_string(size.height());
}

// The chain of widgets that asks most room below the window, each with the
// least size it asks: where a window too large for the screen takes its
// size from (a hidden page of a stack counts: the stack asks room for it).
std::string largestChain(const QWidget& window)
{
    std::string chain;
    const QWidget* widget = &window;
    for (int depth = 0; widget && depth < 12; ++depth) {
        chain += describe(*widget, widget->minimumSizeHint().expandedTo(widget->minimumSize())) + " < ";
        const QWidget* largest = nullptr;
        int most = 0;
        for (const QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow() || child->isHidden() && !qobject_cast<const QStackedWidget*>(widget))
                continue;
            const QSize least = child->minimumSizeHint().expandedTo(child->minimumSize());
            if (least.width() + least.height() > most) {
                most = least.width() + least.height();
                largest = child;
            }
        }
        widget = largest;
    }
    return chain;
}

// Every shown window that reaches past its screen's available area, or
// whose layout asks more room than the area has (a user could not make it
// fit).
std::vector<std::string> windowsPastTheirScreens()
{
    std::vector<std::string> found;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || !top->screen() || top->windowType() == Qt::ToolTip)
            continue;
        const QRect area = top->screen()->availableGeometry();
        const QSize least = top->minimumSizeHint().expandedTo(top->minimumSize());
        if (!area.contains(top->frameGeometry()) || least.width() > area.width() || least.height() > area.height())
            found.push_back(describe(*top, top->frameGeometry().size()) + " at "
                            + std::to_string(top->frameGeometry().x()) + "," + std::to_string(top->frameGeometry().y())
                            + " on a screen of " + std::to_string(area.width()) + "x" + std::to_string(area.height())
                            + ": " + largestChain(*top));
    }
    return found;
}

// A helper's page: inside the window, its way on and out shown, and no
// window past the screen.
void pageFitsTheScreen(HelperWidget& helper, const std::string& page)
{
    EXPECT_EQ(outside(helper, *window()), std::vector<std::string>()) << page;
    // What the larger factor leaves on the page is named for a reader.
    EXPECT_EQ(unnamedControls(helper), std::vector<std::string>()) << page;
    // Its way out (a helper of one page may have only its Finish), and on.
    EXPECT_TRUE(helper.cancelButton()->isVisibleTo(window()) || helper.finishButton()->isVisibleTo(window())) << page;
    EXPECT_TRUE(helper.nextButton()->isVisibleTo(window()) || helper.finishButton()->isVisibleTo(window())) << page;
    EXPECT_EQ(windowsPastTheirScreens(), std::vector<std::string>()) << page;
}

TEST(ProgramAtScale, TheLandingPageFitsTheScreen)
{
    ASSERT_TRUE(TestSupport::waitUntil(
        [] { return window() && window()->isVisible() && window()->currentPage() == VeskoGui::LandingPageIndex; },
        StartTimeoutMs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    // The factor the process was started at reached the program.
    EXPECT_GT(window()->devicePixelRatioF(), 1.0);
    settle();
    EXPECT_EQ(windowsPastTheirScreens(), std::vector<std::string>());
}

// Whether a span of a control lies in sight along one direction of a
// viewport: wholly, or, where it is longer than the viewport (a card wider
// than the page on a small screen), over the whole of it.
bool spanInSight(int start, int length, int room)
{
    return length <= room ? start >= 0 && start + length <= room : start <= 0 && start + length >= room;
}

// What of the focused control the scroll areas holding it hide (it lies
// outside a viewport's rectangle, wholly or in part): nothing when it is in
// sight.
std::string focusOutOfSight()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !focus->isVisible())
        return {};
    for (QWidget* holder = focus->parentWidget(); holder && !holder->isWindow(); holder = holder->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(holder->parentWidget());
        if (!area || holder != area->viewport())
            continue;
        const QRect placed(focus->mapTo(holder, QPoint(0, 0)), focus->size());
        if (!spanInSight(placed.x(), placed.width(), holder->width())
            || !spanInSight(placed.y(), placed.height(), holder->height()))
            return describe(*focus, focus->size()) + " '" + focus->accessibleName().toStdString() + "' at "
                   + std::to_string(placed.x()) + "," + std::to_string(placed.y()) + " in a viewport of "
                   + std::to_string(holder->width()) + "x" + std::to_string(holder->height());
    }
    return {};
}

// The keyboard walks the helper's page from where the page put the focus:
// Tab once round it (back to where it began), Shift+Tab back, and the
// arrows; at each step the control with the focus is wholly in sight.
// Returns how many steps were taken.
int walkFocusInSight(QWidget& helper, const std::string& page)
{
    QApplication::setActiveWindow(helper.window());
    settle();
    QWidget* start = QApplication::focusWidget();
    EXPECT_TRUE(start && helper.isAncestorOf(start)) << page << ": the focus is on " << (start ? where(start) : "none");
    EXPECT_EQ(focusOutOfSight(), "") << page << ", as the page opens";
    int steps = 0;
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !helper.isAncestorOf(focus))
            return false;
        QTest::keyClick(focus, key, modifiers);
        settle();
        ++steps;
        EXPECT_EQ(focusOutOfSight(), "") << page << ", after key " << steps;
        return true;
    };
    for (int tab = 0; tab < 40 && press(Qt::Key_Tab, Qt::NoModifier) && QApplication::focusWidget() != start; ++tab) {
    }
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Backtab, Qt::KeyboardModifiers(Qt::ShiftModifier)},
          std::pair{Qt::Key_Backtab, Qt::KeyboardModifiers(Qt::ShiftModifier)},
          std::pair{Qt::Key_Down, Qt::KeyboardModifiers()}, std::pair{Qt::Key_Up, Qt::KeyboardModifiers()}})
        press(key, modifiers);
    return steps;
}

// At the larger factor New Project's page of controllers is taller than the
// room left for it: the card the page gives the focus to ("Connect to a
// Remote Site") and each control the keys then reach are scrolled wholly
// into sight (the card lay half under the buttons, the page unscrolled).
TEST(ProgramAtScale, TheFocusedCardOfNewProjectsControllersIsInSight)
{
    ASSERT_NE(window(), nullptr);
    auto* card = window()->findChild<CardButton*>(QStringLiteral("newProjectCard"));
    ASSERT_NE(card, nullptr);
    bool reached = false;
    whileHelperShown([&reached](HelperWidget& helper) {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Atrium"));
        for (int page = 1; page <= 12 && !reached; ++page) {
            settle();
            auto* controllers = helper.findChild<DiscoveredControllerHelperPage*>();
            if (controllers && controllers->isVisible()) {
                reached = true;
                walkFocusInSight(helper, "the page of controllers");
                break;
            }
            // On by the keys: Tab to Next, Return presses it.
            for (int tab = 0; tab < 40 && QApplication::focusWidget() != helper.nextButton(); ++tab)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), helper.nextButton()) << "page " << page;
            QTest::keyClick(helper.nextButton(), Qt::Key_Return);
        }
        AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
        helper.reject();
    });
    QTest::mouseClick(card, Qt::LeftButton);
    settle();
    EXPECT_TRUE(reached);
    ASSERT_TRUE(TestSupport::waitUntil([] { return !shownHelper(); }, StepTimeoutMs));
    EXPECT_EQ(window()->currentPage(), VeskoGui::LandingPageIndex);
}

TEST(ProgramAtScale, EveryPageOfNewProjectFitsTheScreen)
{
    ASSERT_NE(window(), nullptr);
    auto* card = window()->findChild<CardButton*>(QStringLiteral("newProjectCard"));
    ASSERT_NE(card, nullptr);
    whileHelperShown([](HelperWidget& helper) {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Atrium"));
        for (int page = 1; page <= 12; ++page) {
            settle();
            pageFitsTheScreen(helper, "page " + std::to_string(page));
            if (!helper.nextButton()->isVisibleTo(window()) || !helper.nextButton()->isEnabled())
                break;
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        }
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
    QTest::mouseClick(card, Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitUntil(
        [] { return window()->currentPage() == VeskoGui::WorkspacePageIndex && engine().isProjectActive(); },
        StepTimeoutMs));
    settle();
}

TEST(ProgramAtScale, TheWorkspaceFitsTheScreen)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    settle();
    EXPECT_EQ(windowsPastTheirScreens(), std::vector<std::string>());
    std::vector<std::string> found;
    for (QWidget* part : {static_cast<QWidget*>(window()->workspaceToolBar()),
                          static_cast<QWidget*>(window()->browser()), static_cast<QWidget*>(window()->planView())}) {
        const QRect placed(part->mapTo(window(), QPoint(0, 0)), part->size());
        if (!window()->rect().contains(placed) || placed.isEmpty())
            found.push_back(describe(*part, part->size()));
    }
    EXPECT_EQ(found, std::vector<std::string>());
}

// At the larger factor the tool bars no longer hold all their tools: the
// button that shows the rest is named for a reader as every other control
// of the workspace is, on each tab below the plan.
TEST(ProgramAtScale, TheWorkspacesControlsAreNamedForAReaderOfTheScreen)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    settle();
    QTabBar* bar = window()->selectionContext()->tabWidget()->tabBar();
    const int shown = bar->currentIndex();
    for (int tab = 0; tab < bar->count(); ++tab) {
        bar->setCurrentIndex(tab);
        settle();
        EXPECT_EQ(unnamedControls(*window()), std::vector<std::string>()) << bar->tabText(tab).toStdString();
    }
    bar->setCurrentIndex(shown);
    settle();
}

// A magnifier following the focus is told where the focused tab lies in the
// screen's pixels, not in the coordinates Qt scaled down (it pointed to a
// place half as far from the screen's corner at twice the scale).
TEST(ProgramAtScale, TheFocusedTabIsPlacedInTheScreensPixels)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    QApplication::setActiveWindow(window());
    QTabBar* bar = window()->selectionContext()->tabWidget()->tabBar();
    bar->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), bar);
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(tabs, nullptr);
    QAccessibleInterface* tab = tabs->focusChild();
    ASSERT_NE(tab, nullptr);
    const qreal factor = window()->devicePixelRatioF();
    ASSERT_GT(factor, 1.0);
    const QRect shown = bar->tabRect(bar->currentIndex());
    const QPoint corner = bar->mapToGlobal(shown.topLeft()) - bar->screen()->geometry().topLeft();
    const QRect pixels(bar->screen()->geometry().topLeft()
                           + QPoint(qRound(corner.x() * factor), qRound(corner.y() * factor)),
                       QSize(qRound(shown.width() * factor), qRound(shown.height() * factor)));
    EXPECT_EQ(tab->rect(), pixels);
    EXPECT_EQ(tabs->childAt(pixels.center().x(), pixels.center().y()), tab);
}

// Where a widget lies in the screen's pixels: its place in Qt's coordinates
// scaled about the screen's corner.
QRect inScreenPixels(const QWidget& widget)
{
    const qreal factor = widget.devicePixelRatioF();
    const QPoint origin = widget.screen()->geometry().topLeft();
    const QPoint corner = widget.mapToGlobal(QPoint(0, 0)) - origin;
    return QRect(origin + QPoint(qRound(corner.x() * factor), qRound(corner.y() * factor)),
                 QSize(qRound(widget.width() * factor), qRound(widget.height() * factor)));
}

// The first shown control of the kind in the window that Tab reaches.
template <typename Control>
Control* firstFocusable(QWidget& window, const std::function<bool(const Control&)>& fits = {})
{
    for (Control* control : window.findChildren<Control*>())
        if (control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus)
            && (!fits || fits(*control)))
            return control;
    return nullptr;
}

// The control, given the focus, is focused for a reader and placed in the
// screen's pixels.
void expectFocusedInScreenPixels(QWidget& control)
{
    control.setFocus(Qt::TabFocusReason);
    settle();
    const char* kind = control.metaObject()->className();
    ASSERT_EQ(QApplication::focusWidget(), &control) << kind;
    QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    ASSERT_NE(focused, nullptr) << kind;
    EXPECT_TRUE(focused->state().focused) << kind;
    EXPECT_EQ(focused->rect(), inScreenPixels(control)) << kind;
}

// A magnifier following the focus into one of Qt's own controls (a field,
// a button, a spin box, a combo box) is told where it lies in the screen's
// pixels, and where a spin box's first figure is within it.
TEST(ProgramAtScale, TheFocusedControlsArePlacedInTheScreensPixels)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    QApplication::setActiveWindow(window());
    settle();
    auto* field = firstFocusable<QLineEdit>(*window(), [](const QLineEdit& edit) {
        return !qobject_cast<QAbstractSpinBox*>(edit.parentWidget()) && !qobject_cast<QComboBox*>(edit.parentWidget());
    });
    auto* button = firstFocusable<QAbstractButton>(*window(), [](const QAbstractButton& shown) {
        return qobject_cast<const QPushButton*>(&shown) || qobject_cast<const QToolButton*>(&shown);
    });
    auto* spinBox = firstFocusable<QAbstractSpinBox>(*window());
    ASSERT_NE(field, nullptr);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(spinBox, nullptr);
    for (QWidget* control : std::initializer_list<QWidget*>{field, button, spinBox})
        expectFocusedInScreenPixels(*control);
    // The spin box's number is read through its field, figure by figure.
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(spinBox)->textInterface();
    ASSERT_NE(text, nullptr);
    ASSERT_GT(text->characterCount(), 0);
    const QRect figure = text->characterRect(0);
    EXPECT_FALSE(figure.isEmpty());
    EXPECT_TRUE(inScreenPixels(*spinBox).contains(figure)) << figure.x() << "," << figure.y();
    // A combo box shows on one of the tabs below the plan.
    QTabBar* bar = window()->selectionContext()->tabWidget()->tabBar();
    const int shown = bar->currentIndex();
    QComboBox* box = nullptr;
    for (int tab = 0; tab < bar->count() && !box; ++tab) {
        bar->setCurrentIndex(tab);
        settle();
        box = firstFocusable<QComboBox>(*window());
    }
    EXPECT_NE(box, nullptr);
    if (box)
        expectFocusedInScreenPixels(*box);
    bar->setCurrentIndex(shown);
    settle();
}

// A magnifier following the caret along a field is told where each letter
// lies in the screen's pixels, a long text scrolled past the field's width
// too: typed at the end of the workspace's Name field, each letter's place
// holds the pixels drawn for it and the point at its middle finds it (Qt's
// rule placed them from the field's corner, about 25 px left of and above
// the letters drawn at 2).
TEST(ProgramAtScale, AFieldsLettersArePlacedWhereTheyAreDrawn)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    QApplication::setActiveWindow(window());
    settle();
    auto* field = firstFocusable<QLineEdit>(*window(), [](const QLineEdit& edit) {
        return !qobject_cast<QAbstractSpinBox*>(edit.parentWidget()) && !qobject_cast<QComboBox*>(edit.parentWidget());
    });
    ASSERT_NE(field, nullptr);
    const QString before = field->text();
    field->setFocus(Qt::TabFocusReason);
    settle();
    QTest::keyClick(field, Qt::Key_End);
    // Letters apart, so that each one's ink stands alone; the caret after
    // the last space.
    const QString typed = QStringLiteral(" H E N M O").repeated(8) + QLatin1Char(' ');
    QTest::keyClicks(field, typed);
    settle();
    ASSERT_GT(field->fontMetrics().horizontalAdvance(field->text()), field->width());
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(field)->textInterface();
    ASSERT_NE(text, nullptr);
    int letters = 0;
    EXPECT_EQ(DrawnLetters::misplacedLetters(*field, *text, inScreenPixels(*field).topLeft(), &letters),
              std::vector<std::string>());
    EXPECT_GE(letters, 8);
    // What was typed is taken back: nothing is left to keep.
    for (qsizetype key = 0; key < typed.size(); ++key)
        QTest::keyClick(field, Qt::Key_Backspace);
    settle();
    EXPECT_EQ(field->text(), before);
}

// What the bridge to the desktop's accessibility bus does with a point in
// the screen's pixels: it asks the object, then what that found, on down,
// with the point as given.
QAccessibleInterface* foundAt(QAccessibleInterface& from, const QPoint& pixel)
{
    QAccessibleInterface* found = nullptr;
    for (QAccessibleInterface* below = from.childAt(pixel.x(), pixel.y()); below && below != found;
         below = below->childAt(pixel.x(), pixel.y()))
        found = below;
    return found;
}

// A field of Qt's own in the workspace (not a spin or combo box's).
QLineEdit* shownField()
{
    for (QLineEdit* field : window()->findChildren<QLineEdit*>())
        if (field->isVisibleTo(window()) && !field->size().isEmpty()
            && !field->parentWidget()->inherits("QAbstractSpinBox") && !field->parentWidget()->inherits("QComboBox"))
            return field;
    return nullptr;
}

// With the window away from the screen's corner, a reader is told where the
// window and the focused tab lie in the screen's pixels, the tab's place
// within the window too (AT-SPI's window coordinates, the tab's place less
// the window's: it was off by the window's place times the factor less
// one), and a point in the screen's pixels finds the tab and a field of
// Qt's own (Qt's hit-testing asked its interfaces in its scaled-down
// coordinates and found another control).
TEST(ProgramAtScale, AWindowAwayFromTheScreensCornerIsReadInTheScreensPixels)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    const QRect placed = window()->geometry();
    const Qt::WindowStates states = window()->windowState();
    const QPoint screenCorner = window()->screen()->geometry().topLeft();
    window()->setWindowState(Qt::WindowNoState);
    window()->move(window()->screen()->availableGeometry().topLeft() + QPoint(37, 23));
    settle();
    ASSERT_TRUE(
        TestSupport::waitUntil([&] { return window()->mapToGlobal(QPoint(0, 0)) != screenCorner; }, StepTimeoutMs));
    QApplication::setActiveWindow(window());
    QTabBar* bar = window()->selectionContext()->tabWidget()->tabBar();
    bar->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), bar);
    const qreal factor = window()->devicePixelRatioF();
    ASSERT_GT(factor, 1.0);

    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window());
    ASSERT_NE(frame, nullptr);
    const QPoint corner = window()->mapToGlobal(QPoint(0, 0)) - screenCorner;
    EXPECT_NEAR(frame->rect().x(), screenCorner.x() + corner.x() * factor, 1.0);
    EXPECT_NEAR(frame->rect().y(), screenCorner.y() + corner.y() * factor, 1.0);
    EXPECT_NEAR(frame->rect().width(), window()->width() * factor, 1.0);
    QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(bar)->focusChild();
    ASSERT_NE(tab, nullptr);
    const QPoint withinWindow = bar->mapTo(window(), bar->tabRect(bar->currentIndex()).topLeft());
    const QPoint told = tab->rect().topLeft() - frame->rect().topLeft();
    EXPECT_NEAR(told.x(), withinWindow.x() * factor, 1.0);
    EXPECT_NEAR(told.y(), withinWindow.y() * factor, 1.0);

    EXPECT_EQ(foundAt(*frame, tab->rect().center()), tab);
    EXPECT_EQ(foundAt(*QAccessible::queryAccessibleInterface(qApp), tab->rect().center()), tab);
    QLineEdit* field = shownField();
    ASSERT_NE(field, nullptr);
    const QPoint fieldCentre = field->mapToGlobal(field->rect().center()) - screenCorner;
    const QPoint fieldPixel = screenCorner + QPoint(qRound(fieldCentre.x() * factor), qRound(fieldCentre.y() * factor));
    EXPECT_EQ(foundAt(*frame, fieldPixel), QAccessible::queryAccessibleInterface(field))
        << field->objectName().toStdString();
    // Where Qt's own hit-testing found the field, half as far from the
    // screen's corner, it is not found.
    const QPoint logicalCentre = field->mapToGlobal(field->rect().center());
    EXPECT_NE(foundAt(*frame, logicalCentre), QAccessible::queryAccessibleInterface(field));

    window()->setGeometry(placed);
    window()->setWindowState(states);
    settle();
}

// The first shown widget of the kind in the window.
template <typename Shown>
Shown* firstShown(QWidget& window)
{
    for (Shown* widget : window.findChildren<Shown*>())
        if (widget->isVisible() && !widget->size().isEmpty())
            return widget;
    return nullptr;
}

// A magnifier is told where the labels beside the fields, the program's
// own elided labels (the patch's universe) and the scroll bars of the
// workspace lie in the screen's pixels too, though they take no focus.
TEST(ProgramAtScale, TheLabelsAndScrollBarsArePlacedInTheScreensPixels)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    QApplication::setActiveWindow(window());
    struct Kind
    {
        const char* what;
        std::function<QWidget*()> find;
        bool found = false;
    } kinds[] = {
        {"label", [] { return firstShown<QLabel>(*window()); }},
        {"elided label", [] { return firstShown<ElidedLabel>(*window()); }},
        {"scroll bar", [] { return firstShown<QScrollBar>(*window()); }},
    };
    // Each shows on one of the tabs below the plan.
    QTabBar* bar = window()->selectionContext()->tabWidget()->tabBar();
    const int shownTab = bar->currentIndex();
    for (int tab = 0; tab < bar->count(); ++tab) {
        bar->setCurrentIndex(tab);
        settle();
        for (Kind& kind : kinds) {
            QWidget* widget = kind.found ? nullptr : kind.find();
            if (!widget)
                continue;
            kind.found = true;
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
            ASSERT_NE(face, nullptr) << kind.what;
            EXPECT_EQ(face->rect(), inScreenPixels(*widget)) << kind.what;
        }
    }
    bar->setCurrentIndex(shownTab);
    settle();
    for (const Kind& kind : kinds)
        EXPECT_TRUE(kind.found) << kind.what;
}

// A magnifier following the focus into the project's notes is told where
// the text edit lies in the screen's pixels, and where its first letter is
// once typed (the letter at that point being the first).
TEST(ProgramAtScale, TheFocusedTextEditIsPlacedInTheScreensPixels)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    QAction* entry = engine().helperLaunchActions().action(HelperLaunchActions::EditProjectProperties);
    ASSERT_NE(entry, nullptr);
    int edits = 0;
    EXPECT_TRUE(walkHelperOpenedBy(
        entry->text().toStdString(), [entry] { chooseFromMainMenu(entry); },
        [&edits](HelperWidget& helper, const std::string&) {
            // The notes stand on the project's profile, reached from the
            // helper's menu.
            helper.goToPage(ProjectPropertiesHelper::ProfilePage);
            QApplication::setActiveWindow(helper.window());
            settle();
            for (QAbstractScrollArea* edit : helper.findChildren<QAbstractScrollArea*>()) {
                if (!(qobject_cast<QTextEdit*>(edit) || qobject_cast<QPlainTextEdit*>(edit)) || !edit->isVisible())
                    continue;
                ++edits;
                expectFocusedInScreenPixels(*edit);
                QTest::keyClicks(edit, QStringLiteral("Atrium"));
                QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(edit)->textInterface();
                ASSERT_NE(text, nullptr);
                ASSERT_GT(text->characterCount(), 0);
                const QRect letter = text->characterRect(0);
                EXPECT_FALSE(letter.isEmpty());
                EXPECT_TRUE(inScreenPixels(*edit).contains(letter)) << letter.x() << "," << letter.y();
                EXPECT_EQ(text->offsetAtPoint(letter.center()), 0);
                // What was typed is taken back: nothing is left to keep.
                for (int typed = 0; typed < 6; ++typed)
                    QTest::keyClick(edit, Qt::Key_Backspace);
            }
            // Back on its menu the helper closes when cancelled (the
            // profile's Cancel only leads back to the menu).
            helper.goToPage(ProjectPropertiesHelper::MenuPage);
            settle();
        }));
    EXPECT_GT(edits, 0);
}

// Where a rectangle of Qt's global coordinates lies in the screen's pixels:
// scaled about the screen's corner.
QRect inScreenPixels(const QRect& global, const QWidget& on)
{
    const qreal factor = on.devicePixelRatioF();
    const QPoint origin = on.screen()->geometry().topLeft();
    const QPoint corner = global.topLeft() - origin;
    return QRect(origin + QPoint(qRound(corner.x() * factor), qRound(corner.y() * factor)),
                 QSize(qRound(global.width() * factor), qRound(global.height() * factor)));
}

// A reader moving through the rows of an open combo box's list (the
// properties panel's, say) is told where each row lies in the screen's
// pixels, as a magnifier following it must be, and a point on a row finds
// that row.
TEST(ProgramAtScale, TheRowsOfAnOpenComboBoxsListArePlacedInTheScreensPixels)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    QApplication::setActiveWindow(window());
    // A combo box of more than one entry shows on one of the tabs below the
    // plan.
    QTabBar* bar = window()->selectionContext()->tabWidget()->tabBar();
    const int shownTab = bar->currentIndex();
    QComboBox* box = nullptr;
    for (int tab = 0; tab < bar->count() && !box; ++tab) {
        bar->setCurrentIndex(tab);
        settle();
        box = firstFocusable<QComboBox>(*window(), [](const QComboBox& shown) { return shown.count() > 1; });
    }
    ASSERT_NE(box, nullptr);
    box->setFocus(Qt::TabFocusReason);
    box->showPopup();
    QAbstractItemView* rows = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(rows->window()));
    settle();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(box)->child(0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->object(), rows);
    EXPECT_EQ(list->rect(), inScreenPixels(*rows));
    ASSERT_EQ(list->childCount(), box->count());
    int placed = 0;
    for (int row = 0; row < box->count(); ++row) {
        SCOPED_TRACE(box->itemText(row).toStdString());
        QAccessibleInterface* item = list->child(row);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(item->text(QAccessible::Name), box->itemText(row));
        EXPECT_FALSE(item->state().invisible);
        EXPECT_EQ(item->state().selected, row == box->currentIndex());
        const QRect shown = rows->visualRect(box->model()->index(row, box->modelColumn(), box->rootModelIndex()));
        if (!rows->viewport()->rect().contains(shown))
            continue;
        const QRect pixels = inScreenPixels(QRect(rows->viewport()->mapToGlobal(shown.topLeft()), shown.size()), *rows);
        EXPECT_EQ(item->rect(), pixels);
        EXPECT_EQ(list->childAt(pixels.center().x(), pixels.center().y()), item);
        ++placed;
    }
    EXPECT_GT(placed, 1);
    box->hidePopup();
    ASSERT_TRUE(TestSupport::waitUntil([rows] { return !rows->isVisible(); }, StepTimeoutMs));
    bar->setCurrentIndex(shownTab);
    settle();
}

// A reader is told where the bar of the progress over the window (opening,
// saving a project) lies in the screen's pixels, and how far it has come.
TEST(ProgramAtScale, TheProgressBarIsPlacedInTheScreensPixels)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    VeskoProgressOverlayWidget* overlay = window()->progressOverlay();
    ASSERT_NE(overlay, nullptr);
    overlay->setText(QStringLiteral("Saving"), QStringLiteral("Atrium"));
    overlay->setProgress(3, 10);
    settle();
    QProgressBar* progress = overlay->bar();
    ASSERT_TRUE(progress->isVisible());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(progress);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::ProgressBar);
    EXPECT_EQ(face->rect(), inScreenPixels(*progress));
    ASSERT_NE(face->valueInterface(), nullptr);
    EXPECT_EQ(face->valueInterface()->currentValue().toInt(), 3);
    EXPECT_EQ(face->valueInterface()->maximumValue().toInt(), 10);
    // Done: the overlay goes.
    overlay->setProgress(10, 10);
    settle();
    EXPECT_FALSE(overlay->isVisible());
}

// A dial (in a window of its own: the program's panels show none) is told
// in the screen's pixels too, away from the screen's corner.
TEST(ProgramAtScale, ADialIsPlacedInTheScreensPixels)
{
    QWidget panel;
    auto* dial = new QDial(&panel);
    dial->setRange(0, 100);
    dial->setValue(40);
    (new QVBoxLayout(&panel))->addWidget(dial);
    panel.move(panel.screen()->availableGeometry().topLeft() + QPoint(61, 43));
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    settle();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(dial);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Dial);
    EXPECT_EQ(face->rect(), inScreenPixels(*dial));
    ASSERT_NE(face->valueInterface(), nullptr);
    EXPECT_EQ(face->valueInterface()->currentValue().toInt(), 40);
}

// A reader walking the workspace's panels (a magnifier showing the one it
// is in) is told where each holder of controls lies in the screen's pixels:
// the tool bars, the splitters between the panels and their handles, a
// stack of pages, a scrolling panel and a plain one, and a point in the
// scrolling panel finds its viewport (they were told in Qt's scaled-down
// coordinates, half as far from the screen's corner at 2).
TEST(ProgramAtScale, TheWorkspacesPanelsArePlacedInTheScreensPixels)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    settle();
    QSplitter* splitter = firstShown<QSplitter>(*window());
    ASSERT_NE(splitter, nullptr);
    ASSERT_GT(splitter->count(), 1);
    QWidget* plain = nullptr;
    for (QWidget* widget : window()->findChildren<QWidget*>()) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        if (widget->isVisible() && !widget->size().isEmpty() && dynamic_cast<FocusHolderAccessible*>(face)
            && face->role() == QAccessible::Client) {
            plain = widget;
            break;
        }
    }
    const struct
    {
        QWidget* widget;
        QAccessible::Role role;
        const char* what;
    } kinds[] = {{firstShown<QToolBar>(*window()), QAccessible::ToolBar, "tool bar"},
                 {splitter, QAccessible::Splitter, "splitter"},
                 {splitter->handle(1), QAccessible::Grip, "splitter's handle"},
                 {firstShown<QStackedWidget>(*window()), QAccessible::LayeredPane, "stack of pages"},
                 {firstShown<QScrollArea>(*window()), QAccessible::Client, "scrolling panel"},
                 {plain, QAccessible::Client, "plain panel"}};
    for (const auto& kind : kinds) {
        ASSERT_NE(kind.widget, nullptr) << kind.what;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(kind.widget);
        ASSERT_NE(face, nullptr) << kind.what;
        EXPECT_EQ(face->role(), kind.role) << kind.what;
        EXPECT_EQ(face->rect(), inScreenPixels(*kind.widget)) << kind.what;
    }
    auto* panel = firstShown<QScrollArea>(*window());
    const QRect viewport = inScreenPixels(*panel->viewport());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(panel)->childAt(viewport.center().x(), viewport.center().y()),
              QAccessible::queryAccessibleInterface(panel->viewport()));
}

// The calendar a date field of the schedule's helpers drops (in a window of
// its own here) is told in the screen's pixels: the calendar, its buttons
// and its table of days, the day chosen among them.
TEST(ProgramAtScale, ADateFieldsCalendarIsPlacedInTheScreensPixels)
{
    QWidget panel;
    auto* field = new QDateEdit(QDate(2027, 1, 14));
    field->setCalendarPopup(true);
    (new QVBoxLayout(&panel))->addWidget(field);
    panel.move(panel.screen()->availableGeometry().topLeft() + QPoint(61, 43));
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QApplication::setActiveWindow(&panel);
    field->setFocus(Qt::TabFocusReason);
    // A click on its arrow drops the calendar.
    QStyleOptionComboBox shape;
    shape.initFrom(field);
    shape.editable = true;
    shape.frame = true;
    shape.subControls = QStyle::SC_All;
    const QRect arrow = field->style()->subControlRect(QStyle::CC_ComboBox, &shape, QStyle::SC_ComboBoxArrow, field);
    QTest::mouseClick(field, Qt::LeftButton, {}, arrow.center());
    QCalendarWidget* calendar = field->calendarWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calendar->window()));
    settle();
    auto* days = calendar->findChild<QTableView*>();
    auto* next = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
    ASSERT_NE(days, nullptr);
    ASSERT_NE(next, nullptr);
    for (QWidget* part : std::initializer_list<QWidget*>{calendar, days, next}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(part);
        ASSERT_NE(face, nullptr) << part->metaObject()->className();
        EXPECT_EQ(face->rect(), inScreenPixels(*part)) << part->metaObject()->className();
    }
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(days);
    ASSERT_NE(table->tableInterface(), nullptr);
    const QModelIndex chosen = days->currentIndex();
    ASSERT_TRUE(chosen.isValid());
    QAccessibleInterface* day = table->tableInterface()->cellAt(chosen.row(), chosen.column());
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->text(QAccessible::Name), QStringLiteral("14"));
    const QRect drawn = days->visualRect(chosen);
    EXPECT_EQ(day->rect(), inScreenPixels(QRect(days->viewport()->mapToGlobal(drawn.topLeft()), drawn.size()), *days));
    QTest::keyClick(calendar->window(), Qt::Key_Escape);
}

// The pages of Add (fixture, device and scene types) name their lists of
// cards for a reader, as they have no label beside them.
TEST(ProgramAtScale, TheListsOfAddAreNamedForAReaderOfTheScreen)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    PainterWidget* painter = window()->painterPanel();
    ASSERT_NE(painter, nullptr);
    for (PainterWidget::Page page : {PainterWidget::FixturesPage, PainterWidget::DevicesPage, PainterWidget::ScenesPage,
                                     PainterWidget::GroupsPage}) {
        painter->showPage(page);
        settle();
        EXPECT_EQ(unnamedControls(*painter), std::vector<std::string>()) << page;
    }
    painter->showPage(PainterWidget::ButtonsPage);
    settle();
}

// A magnifier is told where a walkthrough's bubble lies in the screen's
// pixels (it was placed half as far from the screen's corner at twice the
// scale, and half its size).
TEST(ProgramAtScale, AWalkthroughsBubbleIsPlacedInTheScreensPixels)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    WalkthroughToolTip bubble(window());
    bubble.setTitle(QStringLiteral("Add a fixture"));
    bubble.setText(QStringLiteral("Click Fixtures."));
    bubble.resize(bubble.sizeHint());
    bubble.move(40, 60);
    bubble.show();
    bubble.raise();
    settle();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&bubble);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::AlertMessage);
    EXPECT_EQ(face->rect(), inScreenPixels(bubble));
}

// The page where a new event's kind, space and scene are chosen names its
// lists, which stand side by side with no label of their own, and the page
// of its time its date and time fields.
TEST(ProgramAtScale, TheListsOfANewEventAreNamedForAReaderOfTheScreen)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    QAction* entry = engine().helperLaunchActions().action(HelperLaunchActions::ConfigureSchedule);
    ASSERT_NE(entry, nullptr);
    // The new event begun is left unsaved as the helper is cancelled.
    AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
    bool checked = false;
    EXPECT_TRUE(walkHelperOpenedBy(
        entry->text().toStdString(), [entry] { entry->trigger(); },
        [&checked](HelperWidget& helper, const std::string& page) {
            auto* calendar = helper.findChild<CalendarPage*>();
            if (checked || !calendar || !calendar->isVisible())
                return;
            QAction* add = calendar->newEventAction();
            ASSERT_NE(add, nullptr);
            ASSERT_TRUE(add->isEnabled());
            add->trigger();
            settle();
            auto* kinds = helper.findChild<SelectEventObjectPage*>();
            ASSERT_NE(kinds, nullptr);
            ASSERT_TRUE(kinds->isVisible());
            checked = true;
            pageFitsTheScreen(helper, page + ", the new event's kind");
            // Its lists and cards come into sight as the keys reach them.
            EXPECT_GT(walkFocusInSight(helper, page + ", the new event's kind"), 0);
            // With a scene chosen (a new project's space has one), on to
            // the event's time: its date and time fields named too.
            if (helper.nextButton()->isVisible() && helper.nextButton()->isEnabled()) {
                QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
                settle();
                pageFitsTheScreen(helper, page + ", the new event's time");
            }
            // Cancel there drops the new event and leads back to the
            // calendar, which the walk then cancels.
            helper.reject();
            settle();
            EXPECT_TRUE(calendar->isVisible());
        }));
    EXPECT_TRUE(checked);
}

// Each protocol's page of Configure outputs names its list of outputs
// (the header above it is no label) and fits the screen.
TEST(ProgramAtScale, TheOutputsOfEachProtocolAreNamedForAReaderOfTheScreen)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    QAction* entry = engine().helperLaunchActions().action(HelperLaunchActions::ConfigureOutputs);
    ASSERT_NE(entry, nullptr);
    int pages = 0;
    EXPECT_TRUE(walkHelperOpenedBy(
        entry->text().toStdString(), [entry] { chooseFromMainMenu(entry); },
        [&pages](HelperWidget& helper, const std::string& page) {
            // The cards of the protocols come into sight as the keys reach
            // them.
            if (pages == 0)
                EXPECT_GT(walkFocusInSight(helper, page + ", the protocols"), 0);
            for (HelperPageId protocol : {ConfigureOutputsHelper::DmxPage, ConfigureOutputsHelper::ArtNetPage,
                                          ConfigureOutputsHelper::SacnPage, ConfigureOutputsHelper::KinetPage}) {
                if (!helper.goToPage(protocol))
                    continue;
                settle();
                ++pages;
                pageFitsTheScreen(helper, page + ", protocol page " + std::to_string(protocol));
            }
            // From the first page Cancel closes the helper.
            helper.goToPage(ConfigureOutputsHelper::ProtocolPage);
            settle();
        }));
    EXPECT_GT(pages, 0);
}

// The calendar's month leaves each column room for its labels, the
// weekday's short name above and "28 Dec" in a cell, the day list beside
// it giving way where they would not fit (at twice the scale a column was
// narrower than "Wed", the labels drawn over one another), and the page is
// not widened past the helper for it.
TEST(ProgramAtScale, TheMonthsLabelsHaveRoomInTheirColumns)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    QAction* entry = engine().helperLaunchActions().action(HelperLaunchActions::ConfigureSchedule);
    ASSERT_NE(entry, nullptr);
    bool checked = false;
    EXPECT_TRUE(walkHelperOpenedBy(
        entry->text().toStdString(), [entry] { entry->trigger(); },
        [&checked](HelperWidget& helper, const std::string& page) {
            auto* calendar = helper.findChild<CalendarPage*>();
            if (checked || !calendar || !calendar->isVisible())
                return;
            const CalendarPage::ViewMode shown = calendar->viewMode();
            calendar->setViewMode(CalendarPage::MonthMode);
            settle();
            VeskoScheduleGridView* month = calendar->monthView();
            ASSERT_TRUE(month->isVisible());
            checked = true;
            QFont font;
            font.setPointSizeF(VeskoScheduleGridView::LabelPointSize);
            const QFontMetricsF label(font);
            double weekday = 0;
            for (int day = 1; day <= 7; ++day)
                weekday = std::max(weekday, label.horizontalAdvance(Pellin::dayName(day, QLocale::ShortFormat)));
            double dated = weekday;
            for (int number = 1; number <= 12; ++number)
                dated = std::max(dated, label.horizontalAdvance(QStringLiteral("28 ")
                                                                + Pellin::monthName(number, QLocale::ShortFormat)));
            const double column = month->viewport()->width() / 7.0;
            // The weekday names always have room; "28 Dec" too unless the
            // month fills the page alone, the day list beside it given way.
            EXPECT_GE(column, weekday) << page;
            if (column < dated)
                EXPECT_FALSE(calendar->monthDayList()->isVisible()) << page << ": columns of " << column;
            pageFitsTheScreen(helper, page + ", the month");
            // Nor is the page widened past the helper: no scrolling across.
            for (QWidget* holder = calendar->parentWidget(); holder && holder != &helper;
                 holder = holder->parentWidget())
                if (auto* area = qobject_cast<QAbstractScrollArea*>(holder))
                    EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << page;
            calendar->setViewMode(shown);
            settle();
        }));
    EXPECT_TRUE(checked);
}

TEST(ProgramAtScale, TheHelpersOfTheMainMenuFitTheScreen)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    HelperLaunchActions& launch = engine().helperLaunchActions();
    std::vector<QAction*> entries;
    for (int helper : {HelperLaunchActions::ConfigureFixtureModels, HelperLaunchActions::ConfigureOutputs,
                       HelperLaunchActions::EditProjectProperties, HelperLaunchActions::ConfigureIntegrations,
                       HelperLaunchActions::ConfigureSchedule})
        if (QAction* entry = launch.action(helper); entry && window()->mainMenu()->actions().contains(entry))
            entries.push_back(entry);
    entries.push_back(PellinApp::preferencesAction);
    for (QAction* entry : entries)
        EXPECT_TRUE(walkHelperOpenedBy(
            entry->text().toStdString(), [entry] { chooseFromMainMenu(entry); }, pageFitsTheScreen))
            << entry->text().toStdString();
    for (QAction* entry : {PellinApp::aboutAction, engine().helpCenter().action()})
        EXPECT_TRUE(walkHelperOpenedBy(
            entry->text().toStdString(), [entry] { chooseFromMainMenu(entry, window()->helpMenu()); },
            pageFitsTheScreen))
            << entry->text().toStdString();
    EXPECT_EQ(windowsPastTheirScreens(), std::vector<std::string>());
}

} // namespace ScaleFactorTestFile
