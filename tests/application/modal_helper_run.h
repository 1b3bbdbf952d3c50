#pragma once

// Runs a helper the way the program does, modally from its action, and
// drives it from inside the helper's own event loop: the steps run once the
// helper shows; a helper they leave open is cancelled, its "Discard all
// changes made?" (asked when the steps left an edit) answered Discard.

#include "style/vesko_message_overlay_dialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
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
// carries its action, or on a menu's entry). The helper is looked for at
// every turn of the event loop until it shows, since opening may turn the
// loop itself before the helper's own loop starts (a click delivered through
// a menu's window does).
template <class Helper>
void runModalHelperFrom(const std::function<void()>& open, const std::function<void(Helper&)>& steps)
{
    bool ran = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        Helper* helper = shownWidget<Helper>();
        if (!helper)
            return;
        poll.stop();
        ran = true;
        steps(*helper);
        if (shownWidget<Helper>()) {
            QTimer discard;
            discard.setInterval(0);
            QObject::connect(&discard, &QTimer::timeout, [] {
                for (QWidget* widget : QApplication::allWidgets())
                    if (auto* message = qobject_cast<VeskoMessageOverlayDialog*>(widget);
                        message && message->isVisible())
                        for (QAbstractButton* button : message->buttonBox()->buttons())
                            if (button->text() == QStringLiteral("Discard")) {
                                button->click();
                                return;
                            }
            });
            discard.start();
            helper->reject();
        }
    });
    poll.start();
    open();
    poll.stop();
    EXPECT_TRUE(ran) << "no helper shown";
    EXPECT_EQ(shownWidget<Helper>(), nullptr);
}

template <class Helper>
void runModalHelper(QAction& action, const std::function<void(Helper&)>& steps)
{
    runModalHelperFrom<Helper>([&action] { action.trigger(); }, steps);
}

} // namespace AppTest
