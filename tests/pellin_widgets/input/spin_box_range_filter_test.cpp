// A spin box that cannot take a typed digit says why: a fifth digit of a
// port, typed over a selection or at the cursor, stays in the field as typed
// with the reason at the field, and the number stays as it was before the
// typing (not the four digits taken on the way); digits within the range
// change nothing of the field's own behaviour.

#include "pellin_widgets/input/spin_box_range_filter.h"

#include "pellin_widgets/input/refused_text.h"
#include "pellin_widgets/input/validator_typing_filter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <gtest/gtest.h>

namespace SpinBoxRangeFilterTestFile {

TEST(SpinBoxRangeFilter, ADigitPastTheMaximumIsRefusedWithTheReason)
{
    struct Row
    {
        const char* prefix;
        int start;
        bool selectAll;
        const char* typed;
        int value;
        const char* shown;
        const char* toolTip; // empty: none shown
    };
    const Row rows[] = {
        {"", 1883, true, "70000", 1883, "70000", "70000 is more than 65535, the largest this field takes."},
        {"", 1883, true, "8080", 8080, "8080", ""},
        {"", 6553, false, "6", 6553, "65536", "65536 is more than 65535, the largest this field takes."},
        {"", 6553, false, "5", 65535, "65535", ""},
        {"Port ", 1883, true, "99999", 1883, "Port 99999", "99999 is more than 65535, the largest this field takes."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        QSpinBox box;
        box.setRange(1, 65535);
        box.setPrefix(QString::fromLatin1(row.prefix));
        box.setValue(row.start);
        SpinBoxRangeFilter::install(box);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        box.setFocus(Qt::MouseFocusReason);
        QToolTip::hideText();
        if (row.selectAll)
            QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        else
            QTest::keyClick(&box, Qt::Key_End);
        QTest::keyClicks(&box, QString::fromLatin1(row.typed));
        EXPECT_EQ(box.value(), row.value);
        EXPECT_EQ(box.text(), QString::fromLatin1(row.shown));
        if (*row.toolTip) {
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text(), QString::fromLatin1(row.toolTip));
        } else {
            EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
        }
        QToolTip::hideText();
    }
}

// A decimal field, a canvas width of at most 1000: the fourth 9 is refused and
// said to be; the field shows 9999, refused, and keeps the width it had.
TEST(SpinBoxRangeFilter, ADecimalFieldSaysItsMaximumToo)
{
    QDoubleSpinBox box;
    box.setRange(0, 1000);
    box.setDecimals(1);
    box.setValue(800);
    SpinBoxRangeFilter::install(box);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.setFocus(Qt::MouseFocusReason);
    QToolTip::hideText();
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&box, QStringLiteral("9999"));
    EXPECT_EQ(box.value(), 800.0);
    EXPECT_EQ(box.text(), QStringLiteral("9999"));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("9999 is more than 1000, the largest this field takes."));
    QToolTip::hideText();
}

// A whole number that no further digit can bring up to the minimum says so as
// it is typed; one that can still grow into the range ("1" in a field from 10)
// says nothing yet.
TEST(SpinBoxRangeFilter, ANumberThatCannotReachTheMinimumSaysSoAsItIsTyped)
{
    struct Row
    {
        int minimum, maximum;
        const char* typed;
        const char* toolTip; // empty: none shown
    };
    const Row rows[] = {
        {1, 64, "0", "0 is less than 1, the smallest this field takes."},
        {60, 64, "5", "5 is less than 60, the smallest this field takes."},
        {10, 99, "1", ""},
        {1, 64, "10", ""},
        {100, 65535, "0", "0 is less than 100, the smallest this field takes."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        QSpinBox box;
        box.setRange(row.minimum, row.maximum);
        SpinBoxRangeFilter::install(box);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        box.setFocus(Qt::MouseFocusReason);
        QToolTip::hideText();
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&box, QString::fromLatin1(row.typed));
        EXPECT_EQ(box.text(), QString::fromLatin1(row.typed)) << "the typed text stays";
        if (*row.toolTip) {
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text(), QString::fromLatin1(row.toolTip));
        } else {
            EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
        }
        QToolTip::hideText();
    }
}

// What is typed after a refused character goes on the refused text, never on
// a number the field made of it: "70000.5" does not become 7000.5 nor
// "8x0.5" 80.5; the number stays as it was until the text is put right
// (a Backspace), and then it is the text as typed.
TEST(SpinBoxRangeFilter, TypingOnPastARefusedDigitWaitsForTheCorrection)
{
    struct Row
    {
        const char* typed; // over the whole selected number 1883
        double value;
        const char* shown;
        const char* toolTip;
    };
    const Row rows[] = {
        {"6553x6", 1883, "6553x6",
         "\u201cx\u201d cannot be typed here: this field takes a number from 0 to 65535."},
        {"70000.5", 1883, "70000.5", "70000.5 is more than 65535, the largest this field takes."},
        {"70000\b.5", 7000.5, "7000.5", ""},
        {"8x0.5", 1883, "8x0.5", "\u201cx\u201d cannot be typed here: this field takes a number from 0 to 65535."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        QDoubleSpinBox box;
        box.setRange(0, 65535);
        box.setDecimals(1);
        box.setValue(1883);
        SpinBoxRangeFilter::install(box);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        box.setFocus(Qt::MouseFocusReason);
        QToolTip::hideText();
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&box, QString::fromUtf8(row.typed));
        EXPECT_EQ(box.value(), row.value);
        EXPECT_EQ(box.text(), QString::fromUtf8(row.shown));
        if (*row.toolTip) {
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text(), QString::fromUtf8(row.toolTip));
        }
        QToolTip::hideText();
    }
}

// The reason of the first refused key stays beside the held text as the
// typing goes on, though its tip went meanwhile (it goes after a few
// seconds): each key shows it again until the text is put right, and then
// it goes.
TEST(SpinBoxRangeFilter, TheFirstRefusedKeysReasonStaysWhileTheTextIsHeld)
{
    QSpinBox box;
    box.setRange(1, 65535);
    box.setValue(1883);
    SpinBoxRangeFilter::install(box);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.setFocus(Qt::MouseFocusReason);
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&box, QStringLiteral("70000"));
    const QString first = QStringLiteral("70000 is more than 65535, the largest this field takes.");
    ASSERT_TRUE(QToolTip::isVisible());
    ASSERT_EQ(QToolTip::text(), first);
    for (const char* keys : {"x", "\b"}) {
        SCOPED_TRACE(keys);
        QToolTip::hideText();
        QTest::keyClicks(&box, QString::fromLatin1(keys));
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), first);
        EXPECT_EQ(RefusedText::reasonOf(box), first);
    }
    EXPECT_EQ(box.text(), QStringLiteral("70000"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("7000"));
    EXPECT_TRUE(RefusedText::reasonOf(box).isEmpty());
    EXPECT_FALSE(QToolTip::isVisible());
    EXPECT_EQ(box.value(), 7000);
    QToolTip::hideText();
}

namespace {

// A box from 0 to 8192 holding 800, with the rules the application puts on
// it and its line edit, shown: the box the paste tests paste into.
void showPastedInto(QSpinBox& box)
{
    box.setRange(0, 8192);
    box.setValue(800);
    SpinBoxRangeFilter::install(box);
    auto* line = box.findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    ValidatorTypingFilter::install(*line);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
}

} // namespace

// A paste into a spin box (Ctrl+V) that the box cannot take, 10,000 letters,
// a line break or a number past its maximum, is refused whole with the
// reason, where QSpinBox dropped it without a word; a held refused text does
// not take it unchecked either. A number it takes is taken whole.
TEST(SpinBoxRangeFilter, APasteTheBoxCannotTakeIsRefusedWholeWithTheReason)
{
    QSpinBox box;
    showPastedInto(box);
    if (::testing::Test::HasFatalFailure())
        return;
    box.setFocus(Qt::MouseFocusReason);
    struct Row
    {
        QString pasted;
        const char* reason;
    };
    const Row rows[] = {
        {QString(10000, QLatin1Char('k')), "\u201ckkkkkkkkkk"},
        {QStringLiteral("12\n"), "The pasted text holds a line break"},
        {QStringLiteral("99999"), "\u201c99999\u201d cannot be typed into this field."},
    };
    for (const bool held : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.pasted.left(12).toStdString() + (held ? " into a held text" : ""));
            QToolTip::hideText();
            QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
            if (held)
                QTest::keyClicks(&box, QStringLiteral("1x"));
            const QString before = box.text();
            QGuiApplication::clipboard()->setText(row.pasted);
            QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box.text(), before);
            EXPECT_EQ(box.value(), 800);
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_TRUE(QToolTip::text().startsWith(QString::fromUtf8(row.reason))) << QToolTip::text().toStdString();
            QTest::keyClick(&box, Qt::Key_Escape);
        }
    }
    QToolTip::hideText();
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("1200"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("1200"));
    box.clearFocus();
    EXPECT_EQ(box.value(), 1200);
}

namespace {

// A right-click in the middle of the box, as the window system delivers
// it, and a click on the entry of the menu it opens whose text begins with
// `entry`. The entry is clicked from a timer: QAbstractSpinBox's own menu
// would wait in the right-click until it closes.
void chooseFromTheMenu(QAbstractSpinBox& box, const QString& entry)
{
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            if (!chosen && action->text().remove(QLatin1Char('&')).startsWith(entry)) {
                chosen = true;
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            }
        }
        if (!chosen)
            menu->close();
    });
    QWindow* window = box.window()->windowHandle();
    QTest::mouseClick(window, Qt::RightButton, {}, box.mapTo(box.window(), box.rect().center()));
    QTest::qWait(50);
    QCoreApplication::processEvents();
    EXPECT_TRUE(chosen) << entry.toStdString();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

} // namespace

// The box's own menu pastes through the same check as Ctrl+V: a number past
// the maximum or a text with a line break is refused whole with the reason,
// where QSpinBox's menu dropped it without a word. A number the box takes
// is taken, and the menu's steps step.
TEST(SpinBoxRangeFilter, ThePasteOfTheBoxsMenuIsCheckedAsCtrlVIs)
{
    QSpinBox box;
    showPastedInto(box);
    if (::testing::Test::HasFatalFailure())
        return;
    box.activateWindow();
    box.setFocus(Qt::MouseFocusReason);
    struct Row
    {
        QString pasted;
        const char* reason;
    };
    const Row rows[] = {
        {QStringLiteral("99999"), "\u201c99999\u201d cannot be typed into this field."},
        {QStringLiteral("12\n"), "The pasted text holds a line break"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pasted.toStdString());
        QToolTip::hideText();
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(row.pasted);
        chooseFromTheMenu(box, QStringLiteral("Paste"));
        // On a window system the window takes its focus back from the menu a
        // moment later, which hides every tip: a reason is shown again then.
        QTest::qWaitFor([] { return QToolTip::isVisible(); }, 1000);
        EXPECT_EQ(box.text(), QStringLiteral("800"));
        EXPECT_EQ(box.value(), 800);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_TRUE(QToolTip::text().startsWith(QString::fromUtf8(row.reason))) << QToolTip::text().toStdString();
    }
    QToolTip::hideText();
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("1200"));
    chooseFromTheMenu(box, QStringLiteral("Paste"));
    EXPECT_EQ(box.text(), QStringLiteral("1200"));
    box.clearFocus();
    EXPECT_EQ(box.value(), 1200);
    box.setFocus(Qt::MouseFocusReason);
    chooseFromTheMenu(box, QStringLiteral("Step up"));
    EXPECT_EQ(box.value(), 1201);
    QToolTip::hideText();
}

} // namespace SpinBoxRangeFilterTestFile
