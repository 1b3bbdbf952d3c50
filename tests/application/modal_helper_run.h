#pragma once

// Runs a helper the way the program does, modally from its action, and
// drives it from inside the helper's own event loop: the steps run once the
// helper shows; a helper they leave open is cancelled.

#include <QAction>
#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace AppTest {

// The shown widget of the class, or null.
template <class Helper>
Helper* shownWidget()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* helper = qobject_cast<Helper*>(widget); helper && helper->isVisible())
            return helper;
    return nullptr;
}

// `open` starts the helper as the user would (a click on the button that
// carries its action).
template <class Helper>
void runModalHelperFrom(const std::function<void()>& open, const std::function<void(Helper&)>& steps)
{
    bool ran = false;
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        Helper* helper = shownWidget<Helper>();
        if (!helper) {
            ADD_FAILURE() << "no helper shown";
            return;
        }
        ran = true;
        steps(*helper);
        if (shownWidget<Helper>())
            helper->reject();
    });
    open();
    EXPECT_TRUE(ran);
    EXPECT_EQ(shownWidget<Helper>(), nullptr);
}

template <class Helper>
void runModalHelper(QAction& action, const std::function<void(Helper&)>& steps)
{
    runModalHelperFrom<Helper>([&action] { action.trigger(); }, steps);
}

} // namespace AppTest
