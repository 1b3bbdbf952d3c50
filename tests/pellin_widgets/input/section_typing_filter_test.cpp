// Date and time fields take what a user types where they put the cursor:
// after Home, after a click into a section and after Ctrl+A, digits and month
// names replace the section and the field moves on as it fills; keys that do
// not type (Up) keep the field's own behaviour. A text the field still reads
// as the editing ends is its value, and is not said to be kept out.

#include "pellin_widgets/input/section_typing_filter.h"

#include "pellin_widgets/input/refused_text.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>
#include <QTimeEdit>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace SectionTypingFilterTestFile {

enum class Place { Home, ClickIntoSecondSection, SelectAll };

// The cursor put where a user puts it: the Home key, a click into the second
// section's first character, or Ctrl+A.
void placeCursor(QDateTimeEdit& edit, Place place)
{
    auto* line = edit.findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    switch (place) {
    case Place::Home:
        QTest::keyClick(&edit, Qt::Key_Home);
        break;
    case Place::SelectAll:
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        break;
    case Place::ClickIntoSecondSection: {
        // The middle of the section's first character, from the text's advance
        // past the line edit's margins; where the click landed is checked.
        const QString text = line->text();
        const int second = int(text.indexOf(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")))) + 1;
        const QFontMetrics metrics(line->font());
        const int left = line->contentsMargins().left() + line->textMargins().left() + 2;
        const int x =
            left + metrics.horizontalAdvance(text.left(second)) + metrics.horizontalAdvance(text.at(second)) / 2;
        QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(x, line->height() / 2));
        ASSERT_GT(line->cursorPosition(), second - 1) << text.toStdString();
        ASSERT_FALSE(line->hasSelectedText());
        break;
    }
    }
}

TEST(SectionTypingFilter, TypedTextReplacesTheSectionUnderTheCursor)
{
    struct Row
    {
        const char* format;
        QDateTime start;
        Place place;
        const char* typed;
        QDateTime expected;
    };
    const QDate day(2026, 12, 31);
    const Row rows[] = {
        {"HH:mm:ss", {day, QTime(16, 23, 34)}, Place::Home, "19", {day, QTime(19, 23, 34)}},
        {"HH:mm:ss", {day, QTime(16, 23, 34)}, Place::Home, "1945", {day, QTime(19, 45, 34)}},
        {"HH:mm:ss", {day, QTime(16, 23, 34)}, Place::ClickIntoSecondSection, "45", {day, QTime(16, 45, 34)}},
        {"HH:mm:ss", {day, QTime(16, 23, 34)}, Place::SelectAll, "0730", {day, QTime(7, 30, 34)}},
        {"h:mm AP", {day, QTime(16, 23)}, Place::Home, "730P", {day, QTime(19, 30)}},
        // Not yet told the half of the day, the field keeps its value: the
        // PM of the value before is not the user's.
        {"h:mm AP", {day, QTime(16, 23)}, Place::Home, "730", {day, QTime(16, 23)}},
        {"dd MMM yyyy", {day, QTime(0, 0)}, Place::ClickIntoSecondSection, "mar", {QDate(2026, 3, 31), QTime(0, 0)}},
        {"dd MMM yyyy", {day, QTime(0, 0)}, Place::Home, "05", {QDate(2026, 12, 5), QTime(0, 0)}},
    };
    for (const Row& row : rows) {
        QDateTimeEdit edit;
        edit.setDisplayFormat(QString::fromLatin1(row.format));
        edit.setDateTime(row.start);
        SectionTypingFilter::install(edit);
        edit.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
        edit.setFocus(Qt::MouseFocusReason);
        placeCursor(edit, row.place);
        QTest::keyClicks(&edit, QString::fromLatin1(row.typed));
        EXPECT_EQ(edit.dateTime(), row.expected)
            << row.format << " " << row.typed << " shows " << edit.text().toStdString();
    }
}

TEST(SectionTypingFilter, KeysThatDoNotTypeKeepTheFieldsOwnBehaviour)
{
    QTimeEdit edit;
    edit.setDisplayFormat(QStringLiteral("HH:mm"));
    edit.setTime(QTime(16, 23));
    SectionTypingFilter::install(edit);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    edit.setFocus(Qt::MouseFocusReason);
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.time(), QTime(17, 23));
    edit.setReadOnly(true);
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClicks(&edit, QStringLiteral("09"));
    EXPECT_EQ(edit.time(), QTime(17, 23)) << "a read-only field stays as it is";
}

// A date field of a schedule ("30 Dec 2026"): a month's name typed after
// the day's digits goes into the month, and Up or Down on the last or first
// month or day goes into the next or previous year or month instead of
// doing nothing.
TEST(SectionTypingFilter, AMonthIsTypedAfterTheDayAndStepsCarryIntoTheYear)
{
    struct Row
    {
        QDate start;
        Place place;
        QDateTimeEdit::Section section;
        const char* typed;
        Qt::Key key;
        QDate expected;
    };
    const QDate december30(2026, 12, 30);
    const auto none = QDateTimeEdit::NoSection;
    const Row rows[] = {
        {december30, Place::SelectAll, none, "1mar2027", Qt::Key_unknown, QDate(2027, 3, 1)},
        {december30, Place::SelectAll, none, "2Jan2027", Qt::Key_unknown, QDate(2027, 1, 2)},
        {december30, Place::SelectAll, none, "5jan2027", Qt::Key_unknown, QDate(2027, 1, 5)},
        {december30, Place::ClickIntoSecondSection, none, "jan", Qt::Key_unknown, QDate(2026, 1, 30)},
        {december30, Place::ClickIntoSecondSection, none, "", Qt::Key_Up, QDate(2027, 1, 30)},
        {QDate(2027, 1, 30), Place::ClickIntoSecondSection, none, "", Qt::Key_Down, december30},
        {QDate(2026, 12, 31), Place::Home, QDateTimeEdit::DaySection, "", Qt::Key_Up, QDate(2027, 1, 1)},
        {QDate(2026, 3, 1), Place::Home, QDateTimeEdit::DaySection, "", Qt::Key_Down, QDate(2026, 2, 28)},
        {QDate(2026, 6, 10), Place::ClickIntoSecondSection, none, "", Qt::Key_Up, QDate(2026, 7, 10)},
    };
    for (const Row& row : rows) {
        QDateEdit edit;
        edit.setTimeSpec(Qt::UTC);
        edit.setCalendarPopup(true);
        edit.setDisplayFormat(QStringLiteral("d MMM yyyy"));
        edit.setDate(row.start);
        SectionTypingFilter::install(edit);
        edit.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
        edit.setFocus(Qt::MouseFocusReason);
        placeCursor(edit, row.place);
        QTest::keyClicks(&edit, QString::fromLatin1(row.typed));
        if (row.key != Qt::Key_unknown)
            QTest::keyClick(&edit, row.key);
        EXPECT_EQ(edit.date(), row.expected) << row.start.toString(Qt::ISODate).toStdString() << " " << row.typed << " "
                                             << int(row.key) << " shows " << edit.text().toStdString();
    }
}

// "2:23:34" is a time of a one-digit-hour format: the field takes it when
// the editing ends. "25" in the hours and "202" in the years are none: the
// field holds them as typed, refused, and keeps the value it had, where
// QDateTimeEdit would have put it back unseen or kept "02".
TEST(SectionTypingFilter, AValueTheFieldCannotReadStaysAsTypedAndRefused)
{
    struct Case
    {
        const char* format;
        QDateTime before;
        const char* keys;
        QDateTime after;
        const char* shown;
        bool refused;
    };
    const QDate day(2026, 3, 31);
    const Case cases[] = {
        {"H:mm:ss", {day, QTime(16, 23, 34)}, "2", {day, QTime(2, 23, 34)}, "2:23:34", false},
        {"H:mm:ss", {day, QTime(16, 23, 34)}, "25", {day, QTime(16, 23, 34)}, "25:23:34", true},
        {"dd.MM.yyyy", {QDate(2024, 12, 24), QTime(0, 0)}, "2412202", {QDate(2024, 12, 24), QTime(0, 0)},
         "24.12.202", true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.format) + ": " + each.keys);
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        auto* edit = new QDateTimeEdit(&page);
        auto* next = new QLineEdit(&page);
        layout->addWidget(edit);
        layout->addWidget(next);
        edit->setDisplayFormat(QString::fromLatin1(each.format));
        edit->setDateTime(each.before);
        SectionTypingFilter::install(*edit);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        edit->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QString::fromLatin1(each.keys));
        QToolTip::hideText();
        QTest::mouseClick(next, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(edit->dateTime(), each.after);
        EXPECT_EQ(edit->text().toStdString(), each.shown);
        EXPECT_EQ(RefusedText::reasonOf(*edit).isEmpty(), !each.refused);
        EXPECT_EQ(QToolTip::isVisible(), each.refused) << QToolTip::text().toStdString();
        QToolTip::hideText();
    }
}

// A key that is neither a key nor a character (what X sends for a key its
// keyboard map has no symbol for, as a Persian digit typed by a tool that
// maps it for the moment) is nothing typed: a time typed in the locale's
// digits around it, from the hours (after Home) or over the whole text
// (after Ctrl+A), in Latin digits too, is the time typed, not one ended at
// that key and typed on into the wrong part.
TEST(SectionTypingFilter, AKeyWithoutASymbolLeavesTheTypingAsItWas)
{
    for (const bool persian : {true, false})
        for (const Place place : {Place::Home, Place::SelectAll}) {
            QTimeEdit edit;
            edit.setLocale(QLocale(QStringLiteral("fa_IR")));
            edit.setDisplayFormat(QStringLiteral("HH:mm"));
            edit.setTime(QTime(1, 0));
            SectionTypingFilter::install(edit);
            edit.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
            edit.setFocus(Qt::MouseFocusReason);
            placeCursor(edit, place);
            const QString digits = persian ? QStringLiteral("\u06f0\u06f1\u06f2\u06f3") : QStringLiteral("0123");
            // "12:30" as keys, with a key of no symbol after the first one.
            const QString typed = QString(digits.at(1)) + digits.at(2) + QLatin1Char(':') + digits.at(3) + digits.at(0);
            for (int i = 0; i < typed.size(); ++i) {
                const QChar c = typed.at(i);
                const int code = c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_Colon;
                QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key(code), QString(c),
                                    c == QLatin1Char(':') ? Qt::ShiftModifier : Qt::NoModifier);
                if (i == 0)
                    QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key(0), QString(), Qt::NoModifier);
            }
            QTest::keyClick(&edit, Qt::Key_Return);
            EXPECT_EQ(edit.time(), QTime(12, 30))
                << (persian ? "Persian" : "Latin") << " digits, place " << int(place) << ": shows "
                << edit.text().toStdString();
            EXPECT_EQ(RefusedText::reasonOf(edit).toStdString(), "");
        }
}

} // namespace SectionTypingFilterTestFile
