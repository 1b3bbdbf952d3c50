#pragma once

// The helper a test opened, as the user sees it: the shown window of its
// class, and a helper opened from its card on the Control tab with `work`
// run while it is shown, then cancelled (after `beforeCancel`, for a
// question the cancel asks) until it has closed; and the answer to the next
// message the helper shows.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "application/context_tabs.h"
#include "programming/timeline_builder.h"
#include "style/vesko_header_label.h"
#include "style/vesko_message_overlay_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace AppTest {

template <class Helper>
Helper* shownHelper()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* helper = qobject_cast<Helper*>(widget); helper && helper->isVisible())
            return helper;
    return nullptr;
}

// Clicks the button of that text in the message shown next (once the event
// loop runs again).
inline void answerNextMessage(const QString& button)
{
    QTimer::singleShot(0, [button] {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* message = qobject_cast<VeskoMessageOverlayDialog*>(widget); message && message->isVisible())
                for (QAbstractButton* candidate : message->buttonBox()->buttons())
                    if (candidate->text() == button)
                        candidate->click();
    });
}

// While it lives, every message that shows is answered with the button of
// that text and its title kept; a question asked after it is gone is left
// for the next one, so no answer meant for one step reaches another.
class ScopedAnswer
{
public:
    explicit ScopedAnswer(QString button)
        : m_button(std::move(button))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start();
    }
    QStringList asked;

private:
    void answer()
    {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* message = qobject_cast<VeskoMessageOverlayDialog*>(widget);
            if (!message || !message->isVisible())
                continue;
            for (QAbstractButton* candidate : message->buttonBox()->buttons())
                if (candidate->text() == m_button) {
                    asked << message->header()->findChildren<QLabel*>().value(0)->text();
                    candidate->click();
                    return;
                }
        }
    }
    QString m_button;
    QTimer m_timer;
};

template <class Helper>
void runHelperFromCard(VeskoAppEngine& engine, const char* cardName, const std::function<void(Helper&)>& work,
                       const std::function<void()>& beforeCancel = {})
{
    showContextTab(engine.gui(), ControlTab);
    auto* card = engine.gui().findChild<QAbstractButton*>(QString::fromLatin1(cardName));
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->isEnabled());
    bool ran = false;
    QTimer::singleShot(0, [&] {
        Helper* helper = shownHelper<Helper>();
        ASSERT_NE(helper, nullptr);
        ran = true;
        work(*helper);
        // On a later page a cancel goes back a page first.
        for (int i = 0; i < 4 && helper->isVisible(); ++i) {
            if (beforeCancel)
                beforeCancel();
            helper->cancelButton()->click();
            QCoreApplication::processEvents();
        }
    });
    card->click();
    EXPECT_TRUE(ran);
    EXPECT_EQ(shownHelper<Helper>(), nullptr);
    TimelineBuilder::waitUntilIdle(nullptr);
    QCoreApplication::processEvents();
}

} // namespace AppTest
