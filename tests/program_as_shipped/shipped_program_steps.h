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
#include "support/wait_until.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QTimer>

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

// The controls shown under the root that take input and that a reader of
// the screen would hear without a name: none of their own, none from a
// bound label, none from their text.
inline std::vector<std::string> unnamedControls(QWidget& root)
{
    static const QAccessible::Role inputs[] = {
        QAccessible::EditableText, QAccessible::SpinBox, QAccessible::ComboBox,    QAccessible::Slider,
        QAccessible::CheckBox,     QAccessible::RadioButton, QAccessible::Button, QAccessible::ButtonMenu,
        QAccessible::ButtonDropDown, QAccessible::List,   QAccessible::Table,     QAccessible::Tree,
    };
    std::vector<std::string> found;
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&root) || widget->focusPolicy() == Qt::NoFocus)
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        if (!face || !face->isValid() || std::find(std::begin(inputs), std::end(inputs), face->role()) == std::end(inputs))
            continue;
        if (face->text(QAccessible::Name).trimmed().isEmpty())
            found.push_back(std::string(widget->metaObject()->className()) + " '" + widget->objectName().toStdString()
                            + "' in " + (widget->parentWidget() ? widget->parentWidget()->metaObject()->className() : ""));
    }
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

} // namespace ShippedProgram
