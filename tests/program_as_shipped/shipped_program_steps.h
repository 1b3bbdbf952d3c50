#pragma once

// The steps the tests of the program as it ships share: the running
// program's engine and main window, waiting for what the last input
// started, counting the project's objects, and driving a modal helper from
// inside its own event loop.

#include "appengine/app/vesko_app.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/builder_wait.h"
#include "application/helper_from_card.h"
#include "archive/typed_access.h"
#include "helpers/helper_widget.h"
#include "pellin_widgets/popover/popover.h"
#include "support/wait_until.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace ShippedProgram {

constexpr int StartTimeoutMs = 60000;
constexpr int StepTimeoutMs = 10000;

inline VeskoGui* window()
{
    VeskoAppEngine* engine = VeskoApp::instance ? VeskoApp::instance->engine() : nullptr;
    return engine ? &engine->gui() : nullptr;
}

inline VeskoAppEngine& engine()
{
    return *VeskoApp::instance->engine();
}

// Lets the program finish what the last input started. While the timeline
// builder renders a new scene the window swallows input and shows the wait
// cursor: a user waits for the cursor to go, and so does the test.
inline void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (VeskoApp::instance && VeskoApp::instance->engine()) {
        BuilderWait& wait = VeskoApp::instance->engine()->builderWait();
        EXPECT_TRUE(TestSupport::waitUntil([&wait] { return !wait.isWaiting(); }, StepTimeoutMs))
            << "the program still renders the last edit";
    }
}

// How many objects of the class the open project holds.
template <class T>
std::size_t countOf()
{
    std::size_t count = 0;
    auto it = Archive::ObjectIterator<T>::begin();
    while (it.next())
        ++count;
    return count;
}

// The helper shown (most open over the main window's pages); null when
// none is.
inline HelperWidget* shownHelper()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* helper = qobject_cast<HelperWidget*>(widget); helper && helper->isVisible())
            return helper;
    return nullptr;
}

// Whether the widget lies in a scroll area's viewport, where it is scrolled
// into sight (the viewport itself is checked).
inline bool scrolled(const QWidget* widget, const QWidget& root)
{
    for (const QWidget* parent = widget->parentWidget(); parent && parent != &root; parent = parent->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(parent->parentWidget())
            && parent == static_cast<const QAbstractScrollArea*>(parent->parentWidget())->viewport())
            return true;
    return false;
}

// Every shown widget below the root that reaches past the window.
inline std::vector<std::string> outside(const QWidget& root, const QWidget& window)
{
    std::vector<std::string> found;
    const QRect room = window.rect();
    for (const QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || widget->isWindow() || scrolled(widget, root))
            continue;
        const QRect placed(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        if (!room.contains(placed))
            found.push_back(std::string(widget->metaObject()->className()) + " '" + widget->objectName().toStdString()
                            + "' at " + std::to_string(placed.x()) + "," + std::to_string(placed.y()) + " "
                            + std::to_string(placed.width()) + "x" + std::to_string(placed.height()));
    }
    return found;
}

// A widget and the one holding it, by class and name.
inline std::string where(const QWidget* widget)
{
    std::string found;
    for (int depth = 0; widget && depth < 2; ++depth, widget = widget->parentWidget())
        found += std::string(depth ? " in " : "") + widget->metaObject()->className() + " '"
                 + widget->objectName().toStdString() + "'";
    return found;
}

// The controls shown under the root that take input (and the lists) and that a reader of
// the screen would hear without a name: none of their own, none from a
// bound label, none from their text.
inline std::vector<std::string> unnamedControls(QWidget& root)
{
    static const QAccessible::Role inputs[] = {
        QAccessible::EditableText, QAccessible::SpinBox, QAccessible::ComboBox,    QAccessible::Slider,
        QAccessible::CheckBox,     QAccessible::RadioButton, QAccessible::Button, QAccessible::ButtonMenu,
        QAccessible::ButtonDropDown, QAccessible::List,   QAccessible::Table,     QAccessible::Tree,
        QAccessible::PageTabList,
    };
    static const QAccessible::Role lists[] = {QAccessible::List, QAccessible::Table, QAccessible::Tree,
                                              QAccessible::PageTabList};
    static const QAccessible::Role buttons[] = {QAccessible::Button, QAccessible::ButtonMenu,
                                                QAccessible::ButtonDropDown};
    std::vector<std::string> found;
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&root))
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        if (!face || !face->isValid()
            || std::find(std::begin(inputs), std::end(inputs), face->role()) == std::end(inputs))
            continue;
        // A list is read out item by item whether Tab stops at it or not
        // (an empty one takes no Tab stop), and a reader presses a button
        // Tab passes by (a tool bar's, its "»"); other controls count when
        // they can take the focus.
        const bool list = std::find(std::begin(lists), std::end(lists), face->role()) != std::end(lists);
        const bool button = std::find(std::begin(buttons), std::end(buttons), face->role()) != std::end(buttons);
        if (!list && !button && widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (face->text(QAccessible::Name).trimmed().isEmpty())
            found.push_back(std::string(widget->metaObject()->className()) + " '" + widget->objectName().toStdString()
                            + "' in " + where(widget->parentWidget()));
    }
    return found;
}

// Every object of the interface's tree that tells a reader it has the
// keyboard focus, by class (or "item" for an item a view draws), name and
// role: a reader takes each as the focus, so one at most is.
inline void collectFocused(QAccessibleInterface* face, std::vector<std::string>& found, int depth = 0)
{
    if (!face || !face->isValid() || depth > 64)
        return;
    if (face->state().focused) {
        const QObject* object = face->object();
        found.push_back(std::string(object ? object->metaObject()->className() : "item") + " \""
                        + face->text(QAccessible::Name).toStdString() + "\" role " + std::to_string(int(face->role())));
    }
    for (int i = 0; i < face->childCount(); ++i)
        collectFocused(face->child(i), found, depth + 1);
}

// The objects of the whole program (every window) that report the focus.
inline std::vector<std::string> focusedObjects()
{
    std::vector<std::string> found;
    collectFocused(QAccessible::queryAccessibleInterface(qApp), found);
    return found;
}

// The controls shown under the root that Tab stops at and that look the same
// with the focus as without it: a keyboard user would not see where the
// keys go. Each is given the focus as Tab gives it, drawn, and drawn again
// once it has lost it; the focus is left where it was. `checked` counts the
// stops looked at.
inline std::vector<std::string> unmarkedFocusStops(QWidget& root, int* checked = nullptr)
{
    std::vector<std::string> found;
    QWidget* before = QApplication::focusWidget();
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&root) || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus)
            || widget->focusProxy() || widget->size().isEmpty())
            continue;
        widget->setFocus(Qt::TabFocusReason);
        settle();
        if (QApplication::focusWidget() != widget)
            continue;
        if (checked)
            ++*checked;
        const QImage focused = widget->grab().toImage();
        widget->clearFocus();
        settle();
        if (widget->grab().toImage() == focused) {
            const QAbstractButton* button = qobject_cast<const QAbstractButton*>(widget);
            found.push_back(std::string(widget->metaObject()->className()) + " '" + widget->objectName().toStdString()
                            + (button ? "' \"" + button->text().toStdString() + "\"" : "'") + " in "
                            + (widget->parentWidget() ? widget->parentWidget()->metaObject()->className() : ""));
        }
    }
    if (before)
        before->setFocus(Qt::OtherFocusReason);
    settle();
    return found;
}

// Runs the steps once the modal helper the click opens is shown: they run
// inside its event loop, and must end it.
inline void whileHelperShown(const std::function<void(HelperWidget&)>& steps, int timeoutMs = StepTimeoutMs)
{
    QTimer::singleShot(0, [steps, timeoutMs] {
        HelperWidget* helper = nullptr;
        const bool shown = TestSupport::waitUntil(
            [&] {
                helper = shownHelper();
                return helper != nullptr;
            },
            timeoutMs);
        EXPECT_TRUE(shown || timeoutMs < StepTimeoutMs) << "no helper came up";
        if (!shown)
            return;
        steps(*helper);
        // A step that failed leaves the helper open: it is cancelled, so
        // that the click that opened it returns, and the question a helper
        // with edits then asks is answered (left open, it held the test
        // until CTest killed it).
        if (helper->isVisible()) {
            AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
            helper->reject();
        }
    });
}

// What a walk looks at on each page of a helper: the helper and the page's
// name in the failure.
using PageCheck = std::function<void(HelperWidget&, const std::string&)>;

// That the page lies inside the window, names its controls for a reader and
// marks each control Tab stops at; one object tells a reader it has the
// focus (none while no window of the program is active).
inline void pageFitsAndIsNamed(HelperWidget& helper, const std::string& page)
{
    EXPECT_EQ(outside(helper, *window()), std::vector<std::string>()) << page;
    EXPECT_EQ(unnamedControls(helper), std::vector<std::string>()) << page;
    const std::vector<std::string> focused = focusedObjects();
    EXPECT_EQ(focused.size(), QApplication::focusWidget() ? 1u : 0u)
        << page << ": " << ::testing::PrintToString(focused);
    EXPECT_EQ(unmarkedFocusStops(helper), std::vector<std::string>()) << page;
}

// Clicks what opens a helper; the helper must come up and pass the check on
// every page its Next button reaches, and is cancelled at the end. What
// comes up instead (a message, a dialog) is closed and counts as no helper.
inline bool walkHelperOpenedBy(const std::string& name, const std::function<void()>& click,
                               const PageCheck& check = pageFitsAndIsNamed)
{
    bool opened = false;
    // Looks for the helper from whichever event loop runs (the menu's, the
    // helper's own) without blocking it.
    QTimer probe;
    probe.setInterval(20);
    QDeadlineTimer deadline(5000);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        HelperWidget* helper = shownHelper();
        if (!helper) {
            if (deadline.hasExpired())
                probe.stop();
            return;
        }
        probe.stop();
        opened = true;
        for (int step = 1; step <= 12; ++step) {
            settle();
            check(*helper, name + ", page " + std::to_string(step));
            if (!helper->nextButton()->isVisibleTo(helper) || !helper->nextButton()->isEnabled())
                break;
            QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        }
        helper->reject();
    });
    probe.start();
    click();
    TestSupport::waitUntil([&] { return !probe.isActive(); }, 6000);
    Popover::closeAll();
    settle();
    return opened;
}

// Chooses the entry of the main menu (or of its submenu) as a user does:
// the menu button's click, then a click on the entry.
inline void chooseFromMainMenu(QAction* entry, QMenu* submenu = nullptr)
{
    auto* button = window()->workspaceToolBar()->findChild<QToolButton*>(QStringLiteral("mainMenuButton"));
    ASSERT_NE(button, nullptr);
    QTimer::singleShot(0, [entry, submenu] {
        QMenu* menu = window()->mainMenu();
        if (!TestSupport::waitUntil([&] { return menu->isVisible(); }, StepTimeoutMs))
            return;
        if (submenu) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(submenu->menuAction()).center());
            if (!TestSupport::waitUntil([&] { return submenu->isVisible(); }, StepTimeoutMs))
                return;
            menu = submenu;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    });
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace ShippedProgram
