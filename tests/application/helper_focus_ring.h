#pragma once

// The focus ring of a helper's page as Tab and Shift+Tab walk it: every
// control a user works on the page and its buttons is reached, in reading
// order, the walk comes round inside the helper, no control keeps the key,
// and Shift+Tab passes the same stops in the opposite order. Walked pages
// are then cancelled as the user would, from whatever page the walk reached.

#include "application/focus_walk.h"
#include "application/helper_from_card.h"
#include "application/workspace_veil.h"
#include "helpers/helper_widget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace AppTest {

class HelperFocusRing
{
public:
    static QStringList names(const FocusWalk& walk)
    {
        QStringList found;
        for (const auto& stop : walk.stops)
            found << stop.name;
        return found;
    }

    static bool isHelperButton(const HelperWidget& helper, const QWidget* widget)
    {
        return widget
               && (widget == helper.cancelButton() || widget == helper.backButton() || widget == helper.nextButton()
                   || widget == helper.finishButton() || widget == helper.homeButton());
    }

    // The stops that break reading order: the ring, begun at the page's first
    // control after the helper's buttons, passes the page's controls top to
    // bottom, a row left to right (a column at a time where the page is laid
    // out in columns), then the buttons left to right; a stop wholly above
    // the one before it and not in a column to its right, or left of it on
    // the same row, is out of order, as is a page control after the buttons.
    static QStringList outOfReadingOrder(const HelperWidget& helper, const FocusWalk& walk)
    {
        const auto& stops = walk.stops;
        const qsizetype count = static_cast<qsizetype>(stops.size());
        qsizetype start = -1;
        for (qsizetype i = 0; i < count && start < 0; ++i)
            if (!isHelperButton(helper, stops[i].widget)
                && isHelperButton(helper, stops[(i + count - 1) % count].widget))
                start = i;
        if (start < 0)
            return {};
        QStringList wrong;
        bool buttons = false;
        QRect before;
        for (qsizetype step = 0; step < count; ++step) {
            const auto& stop = stops[(start + step) % count];
            if (!stop.widget)
                continue;
            const bool button = isHelperButton(helper, stop.widget);
            if (buttons && !button)
                wrong << stop.name + QStringLiteral(" after the helper's buttons");
            if (button && !buttons)
                before = QRect();
            buttons = buttons || button;
            const QRect at(stop.widget->mapTo(&helper, QPoint(0, 0)), stop.widget->size());
            const bool sameRow = at.top() <= before.bottom() && before.top() <= at.bottom();
            const bool nextColumn = at.left() >= before.right();
            if (before.isValid()
                && ((at.bottom() < before.top() && !nextColumn) || (sameRow && at.right() <= before.left())))
                wrong << stop.name;
            before = at;
        }
        return wrong;
    }

    // The page showing walked forwards from the control holding the focus,
    // then backwards.
    static void walk(HelperWidget& helper, const std::function<void()>& settle)
    {
        ASSERT_TRUE(helper.isAncestorOf(QApplication::focusWidget()))
            << "the helper opens with the focus: " << FocusWalk::describe(QApplication::focusWidget()).toStdString();
        FocusWalk walk(settle);
        walk.emptyListsAreControls = false;
        QWidget* first = QApplication::focusWidget();
        walk.walk(WalkPresses);
        // A page with one control (Cancel, say) keeps the focus there: that
        // is the whole ring, no trap.
        if (walk.stops.empty() && walk.unreached(helper) == QStringList{FocusWalk::describe(first)})
            return;
        EXPECT_TRUE(walk.stuck.isEmpty()) << walk.stuck.join(", ").toStdString();
        EXPECT_TRUE(walk.cameRound) << names(walk).join(", ").toStdString();
        for (const auto& stop : walk.stops)
            EXPECT_TRUE(stop.widget && helper.isAncestorOf(stop.widget))
                << "Tab left the helper for " << stop.name.toStdString();
        EXPECT_TRUE(walk.unreached(helper).isEmpty())
            << "never reached: " << walk.unreached(helper).join(", ").toStdString();
        EXPECT_TRUE(outOfReadingOrder(helper, walk).isEmpty())
            << "out of reading order: " << outOfReadingOrder(helper, walk).join(", ").toStdString() << " in "
            << names(walk).join(", ").toStdString();
        FocusWalk back(settle);
        back.walk(WalkPresses, true);
        EXPECT_TRUE(back.cameRound) << names(back).join(", ").toStdString();
        // The same stops, the other way round.
        QStringList forwards = names(walk), backwards = names(back);
        ASSERT_EQ(forwards.size(), backwards.size())
            << forwards.join(", ").toStdString() << " | " << backwards.join(", ").toStdString();
        if (!forwards.isEmpty()) {
            std::reverse(backwards.begin(), backwards.end());
            // Backwards begins where forwards began: the first stop moves to the end.
            backwards.prepend(backwards.takeLast());
            EXPECT_EQ(forwards, backwards);
        }
    }

    // Cancel as the user would, from whatever page the walk reached: a
    // later page goes back a page first, and a page with edits asks whether
    // to discard them, answered "Discard" so the helper closes and its own
    // loop ends.
    static void close(HelperWidget& helper)
    {
        ScopedAnswer discard(QStringLiteral("Discard"));
        for (int i = 0; i < CancelsAtMost && helper.isVisible(); ++i) {
            helper.reject();
            QCoreApplication::processEvents();
        }
        EXPECT_FALSE(helper.isVisible()) << "Cancel left the helper open";
    }

    // Tab until `target` holds the focus, then Return on it, as the user
    // goes to a card or button; fails when Tab never reaches it.
    static void pressByKeys(QWidget* target, const std::function<void()>& settle)
    {
        ASSERT_NE(target, nullptr);
        for (int i = 0; i < TabsAtMost && QApplication::focusWidget() != target; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            settle();
        }
        ASSERT_EQ(QApplication::focusWidget(), target)
            << "Tab never reached " << FocusWalk::describe(target).toStdString();
        QTest::keyClick(target, Qt::Key_Return);
        settle();
    }

    static constexpr int TabsAtMost = 40;
    static constexpr int WalkPresses = 80;
    static constexpr int CancelsAtMost = 6;
};

} // namespace AppTest
