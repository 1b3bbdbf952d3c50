#include "application/input_field_table.h"

#include "programming/timeline_builder.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace AppTest::InputFieldTable {

namespace {

// A click in the middle of a widget where a user's click lands: on the
// deepest child there, as the window system delivers it. A date field's
// frame would take a click on itself for a step down.
void clickInMiddle(QWidget* widget)
{
    const QPoint middle = widget->rect().center();
    QWidget* child = widget->childAt(middle);
    QWidget* target = child ? child : widget;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(widget, middle));
}

} // namespace

QStringList typeAndLeave(Place& place, const QString& keys, Entry entry)
{
    QStringList reasons;
    QWidget* window = place.typedInto->window();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    place.typedInto->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(place.typedInto, Qt::Key_A, Qt::ControlModifier);
    QToolTip::hideText();
    if (entry == Entry::Pasted) {
        QGuiApplication::clipboard()->setText(keys);
        QTest::keyClick(place.typedInto, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(place.typedInto, keys);
    }
    if (QToolTip::isVisible())
        reasons << QToolTip::text();
    clickInMiddle(place.next);
    TimelineBuilder::waitUntilIdle(nullptr);
    // Twice: a value the owner refused as the focus left is held once that
    // event is over, and its reason shown after that.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    if (QToolTip::isVisible())
        reasons << QToolTip::text();
    return reasons;
}

void checkTyping(const Open& open, const Typing& typing, QString& afterClose, Entry entry)
{
    afterClose.clear();
    QString shown, stored;
    QStringList reasons;
    open([&](Place& place) {
        reasons = typeAndLeave(place, QString::fromUtf8(typing.keys), entry);
        shown = place.shown();
        if (place.stored)
            stored = place.stored();
    });
    if (stored.isEmpty())
        stored = afterClose;
    EXPECT_EQ(shown.toStdString(), typing.shown);
    if (*typing.reason) {
        const QString expected = QString::fromUtf8(typing.reason);
        EXPECT_TRUE(std::any_of(reasons.begin(), reasons.end(), [&](const QString& reason) {
            return reason.contains(expected);
        })) << reasons.join(QStringLiteral(" | ")).toStdString();
    } else {
        EXPECT_TRUE(reasons.isEmpty()) << reasons.join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_EQ(stored.toStdString(), typing.stored);
    QToolTip::hideText();
}

void checkReopened(const Open& open, const Typing& typing, const std::function<void()>& reopen)
{
    SCOPED_TRACE("saved and reopened");
    reopen();
    QString shown, stored;
    bool hasStored = false;
    open([&](Place& place) {
        shown = place.shown();
        hasStored = bool(place.stored);
        if (hasStored)
            stored = place.stored();
    });
    EXPECT_EQ(shown.toStdString(), typing.shown);
    if (hasStored)
        EXPECT_EQ(stored.toStdString(), typing.stored);
}

} // namespace AppTest::InputFieldTable
