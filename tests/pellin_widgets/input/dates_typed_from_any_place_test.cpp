// A date or time typed into the program's date and time fields from the
// state the field opens in (its first part selected, as Tab leaves it) and
// from each place a click leaves the cursor (before the text, after it,
// inside a part), in each locale of the table: the field's own text typed
// key by key is taken whole, never mixed with a part of the value before
// ("12/31/2027" over "1/3/2027" with the month selected is not 12/3/2027);
// texts it cannot take are refused naming what was typed, the value left
// as it was. Each case sets its locale (QLocale::setDefault, which the
// fields read as they are made) and puts the one before back.

#include "pellin_widgets/input/date_time_typing.h"
#include "pellin_widgets/input/input_rules_installer.h"
#include "pellin_widgets/input/refused_text.h"
#include "support/keys_typed.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QRandomGenerator>
#include <QTest>
#include <QTimeEdit>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

namespace DatesTypedFromAnyPlaceTestFile {

class LocaleSet
{
public:
    explicit LocaleSet(const QString& name)
        : m_before(QLocale())
    {
        QLocale::setDefault(QLocale(name));
    }
    ~LocaleSet() { QLocale::setDefault(m_before); }
    LocaleSet(const LocaleSet&) = delete;
    LocaleSet& operator=(const LocaleSet&) = delete;

private:
    QLocale m_before;
};

// Where the typing begins.
enum class Place { AsOpened, ClickBeforeText, ClickAfterText, ClickInSecondPart, ClickInLastPart, ClickAfterFirstPart };

const Place everyPlace[] = {Place::AsOpened,          Place::ClickBeforeText, Place::ClickAfterText,
                            Place::ClickInSecondPart, Place::ClickInLastPart, Place::ClickAfterFirstPart};

std::string nameOf(Place place)
{
    switch (place) {
    case Place::AsOpened:
        return "as opened";
    case Place::ClickBeforeText:
        return "click before the text";
    case Place::ClickAfterText:
        return "click after the text";
    case Place::ClickInSecondPart:
        return "click in the second part";
    case Place::ClickInLastPart:
        return "click in the last part";
    case Place::ClickAfterFirstPart:
        return "click after the first part";
    }
    return {};
}

// A page with the field and a field after it to go on to; the input rules
// are given to every widget as the application gives them.
struct Page
{
    std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
    QLineEdit* before = nullptr;
    QDateTimeEdit* edit = nullptr;
    QLineEdit* next = nullptr;
    QLineEdit* line() const { return edit->findChild<QLineEdit*>(); }
};

std::unique_ptr<Page> makePage(bool date, const QDateTime& start)
{
    auto page = std::make_unique<Page>();
    auto* layout = new QVBoxLayout(page->widget.get());
    page->before = new QLineEdit;
    if (date)
        page->edit = new QDateEdit(start.date());
    else
        page->edit = new QTimeEdit(start.time());
    page->next = new QLineEdit;
    layout->addWidget(page->before);
    layout->addWidget(page->edit);
    layout->addWidget(page->next);
    page->widget->show();
    if (!QTest::qWaitForWindowExposed(page->widget.get()))
        return nullptr;
    page->widget->activateWindow();
    if (!QTest::qWaitForWindowActive(page->widget.get()))
        return nullptr;
    return page;
}

// The parts of a field's text: its runs of digits and letters.
std::vector<std::pair<int, int>> partsOf(const QString& text)
{
    std::vector<std::pair<int, int>> parts;
    for (int i = 0; i < int(text.size());) {
        if (!text.at(i).isLetterOrNumber()) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < int(text.size()) && text.at(i).isLetterOrNumber())
            ++i;
        parts.emplace_back(start, i - start);
    }
    return parts;
}

// A click where the line edit puts its cursor at `cursor`, found from the
// line edit itself (the text may run right to left).
bool clickAtCursor(QLineEdit& line, int cursor)
{
    const int y = line.height() / 2;
    for (int x = 1; x < line.width() - 1; ++x) {
        if (line.cursorPositionAt(QPoint(x, y)) != cursor)
            continue;
        QTest::mouseClick(&line, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        return line.cursorPosition() == cursor && !line.hasSelectedText();
    }
    return false;
}

bool putCursor(Page& page, Place place)
{
    if (place == Place::AsOpened) {
        // Tab from the field before, as a user comes to it.
        page.before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(page.before, Qt::Key_Tab);
        return page.edit->hasFocus();
    }
    page.edit->setFocus(Qt::MouseFocusReason);
    QLineEdit& line = *page.line();
    const QString text = line.text();
    const auto parts = partsOf(text);
    if (parts.size() < 2)
        return false;
    const auto inside = [](const std::pair<int, int>& part) {
        return part.first + (part.second >= 2 ? part.second / 2 : part.second);
    };
    switch (place) {
    case Place::ClickBeforeText:
        return clickAtCursor(line, 0);
    case Place::ClickAfterText:
        return clickAtCursor(line, int(text.size()));
    case Place::ClickInSecondPart:
        return clickAtCursor(line, inside(parts[1]));
    case Place::ClickInLastPart:
        return clickAtCursor(line, inside(parts.back()));
    case Place::ClickAfterFirstPart:
        return clickAtCursor(line, parts.front().first + parts.front().second);
    case Place::AsOpened:
        break;
    }
    return false;
}

using TestSupport::typeKeys;

QString withAsciiDigits(const QString& text);

class DatesTypedFromAnyPlace : public ::testing::Test
{
protected:
    void SetUp() override { qApp->installEventFilter(&m_rules); }
    void TearDown() override
    {
        qApp->removeEventFilter(&m_rules);
        QToolTip::hideText();
    }

    InputRulesInstaller m_rules;
};

const char* const tableLocales[] = {"en-GB", "en-US", "de-DE", "fr-FR", "nl-NL",
                                    "el-GR", "fa-IR", "ar-EG", "ja-JP", "ko-KR"};

// The field's own text for another date or time, typed from every place,
// then Tab: the field holds exactly it, and Tab goes on to the next field.
TEST_F(DatesTypedFromAnyPlace, EachLocaleTakesItsOwnTextTypedFromEveryPlace)
{
    const QDateTime starts[] = {{QDate(2027, 1, 3), QTime(12, 0)}, {QDate(2028, 11, 24), QTime(9, 5)}};
    const QDateTime typed[] = {
        {QDate(2027, 12, 31), QTime(19, 30)}, {QDate(2028, 3, 15), QTime(7, 45)}, {QDate(2028, 2, 29), QTime(0, 15)}};
    for (const char* name : tableLocales) {
        const LocaleSet locale(QString::fromLatin1(name));
        for (const bool date : {true, false}) {
            for (const QDateTime& start : starts) {
                for (const QDateTime& wanted : typed) {
                    for (const Place place : everyPlace) {
                        std::unique_ptr<Page> page = makePage(date, start);
                        ASSERT_NE(page, nullptr);
                        const QString format = page->edit->displayFormat();
                        const QString keys = QLocale().toString(wanted, format);
                        const QString startText = page->edit->text();
                        SCOPED_TRACE(std::string(name) + " " + format.toStdString() + ": \"" + keys.toStdString()
                                     + "\" over \"" + startText.toStdString() + "\", " + nameOf(place));
                        ASSERT_TRUE(putCursor(*page, place)) << page->line()->cursorPosition();
                        typeKeys(*page->edit, keys);
                        EXPECT_EQ(RefusedText::reasonOf(*page->edit).toStdString(), "");
                        QTest::keyClick(page->edit, Qt::Key_Tab);
                        EXPECT_EQ(page->edit->text().toStdString(), keys.toStdString());
                        if (date)
                            EXPECT_EQ(page->edit->date(), wanted.date());
                        else
                            EXPECT_EQ(page->edit->time(), wanted.time());
                        EXPECT_EQ(RefusedText::reasonOf(*page->edit).toStdString(), "");
                        EXPECT_TRUE(page->next->hasFocus());
                        QToolTip::hideText();
                    }
                }
            }
        }
    }
}

// The cases users met: a whole date typed over the part the field opens
// with, or a time typed after a click into its minutes.
TEST_F(DatesTypedFromAnyPlace, AWholeDateOrTimeNeverKeepsAPartOfTheValueBefore)
{
    struct Case
    {
        const char* locale;
        bool date;
        QDateTime start;
        Place place;
        const char* keys;
        // The value held after Tab (ISO).
        const char* held;
    };
    const QDateTime january3(QDate(2027, 1, 3), QTime(12, 0));
    const Case cases[] = {
        {"en-US", true, january3, Place::AsOpened, "12/31/2027", "2027-12-31"},
        {"en-US", true, january3, Place::AsOpened, "3/15/2028", "2028-03-15"},
        {"en-US", true, january3, Place::ClickInSecondPart, "2/29/2028", "2028-02-29"},
        {"de-DE", true, january3, Place::AsOpened, "31.12.2027", "2027-12-31"},
        {"de-DE", true, january3, Place::ClickInSecondPart, "31.12.2027", "2027-12-31"},
        {"de-DE", true, january3, Place::ClickInLastPart, "15.03.2028", "2028-03-15"},
        {"fr-FR", true, january3, Place::ClickInSecondPart, "31/12/2027", "2027-12-31"},
        {"en-GB", true, january3, Place::AsOpened, "20/03/2027", "2027-03-20"},
        {"de-DE", true, january3, Place::AsOpened, "20.01.2028", "2028-01-20"},
        // Without the separators, and with parts of one digit.
        {"de-DE", true, january3, Place::ClickInSecondPart, "31122027", "2027-12-31"},
        {"en-US", true, january3, Place::ClickAfterText, "1/5/2028", "2028-01-05"},
        {"de-DE", false, january3, Place::ClickInSecondPart, "19:30", "19:30:00"},
        {"de-DE", false, january3, Place::ClickAfterText, "19:30", "19:30:00"},
        {"en-US", false, january3, Place::ClickInSecondPart, "7:30 PM", "19:30:00"},
        {"fa-IR", true, january3, Place::AsOpened, "2027/12/31", "2027-12-31"},
        {"ar-EG", false, january3, Place::ClickInSecondPart, "7:30 \u0645", "19:30:00"},
        // Part by part, as the field's own sections are typed.
        {"de-DE", false, january3, Place::ClickInSecondPart, "45", "12:45:00"},
        {"de-DE", true, january3, Place::ClickInSecondPart, "11", "2027-11-03"},
        {"en-US", true, january3, Place::ClickInLastPart, "2029", "2029-01-03"},
    };
    for (const Case& each : cases) {
        const LocaleSet locale(QString::fromLatin1(each.locale));
        std::unique_ptr<Page> page = makePage(each.date, each.start);
        ASSERT_NE(page, nullptr);
        SCOPED_TRACE(std::string(each.locale) + ": \"" + each.keys + "\" over \"" + page->edit->text().toStdString()
                     + "\", " + nameOf(each.place));
        ASSERT_TRUE(putCursor(*page, each.place));
        typeKeys(*page->edit, QString::fromUtf8(each.keys));
        QTest::keyClick(page->edit, Qt::Key_Tab);
        const QString held =
            each.date ? page->edit->date().toString(Qt::ISODate) : page->edit->time().toString(Qt::ISODate);
        EXPECT_EQ(held.toStdString(), each.held) << page->edit->text().toStdString();
        EXPECT_EQ(RefusedText::reasonOf(*page->edit).toStdString(), "");
        QToolTip::hideText();
    }
}

// A time typed without AM or PM on a clock of twelve hours (en-US) is
// refused in words, from every place and after Ctrl+A, the value kept: the
// half of the day of the value before ("7:45" over 6:45 PM once became
// 7:45 PM) is nobody's choice. On a clock of 24 hours it is the time typed.
TEST_F(DatesTypedFromAnyPlace, ATwelveHourTimeWithoutItsHalfOfTheDayIsRefused)
{
    struct Case
    {
        const char* locale;
        QTime start;
        const char* keys;
        // The time held after Tab; the start when refused.
        QTime held;
        bool refused;
    };
    const Case cases[] = {
        {"en-US", QTime(18, 45), "7:45", QTime(18, 45), true},
        {"en-US", QTime(7, 30), "7:45", QTime(7, 30), true},
        {"en-US", QTime(18, 45), "7:45 ", QTime(18, 45), true},
        {"en-US", QTime(18, 45), "7:45 AM", QTime(7, 45), false},
        {"en-US", QTime(7, 30), "7:45 PM", QTime(19, 45), false},
        {"en-GB", QTime(18, 45), "7:45", QTime(7, 45), false},
        {"de-DE", QTime(18, 45), "7:45", QTime(7, 45), false},
        {"fr-FR", QTime(18, 45), "7:45", QTime(7, 45), false},
        {"fa-IR", QTime(18, 45), "7:45", QTime(7, 45), false},
    };
    for (const Case& each : cases) {
        for (const int place : {-1, int(Place::AsOpened), int(Place::ClickInSecondPart), int(Place::ClickAfterText)}) {
            const LocaleSet locale(QString::fromLatin1(each.locale));
            std::unique_ptr<Page> page = makePage(false, QDateTime(QDate(2027, 1, 3), each.start));
            ASSERT_NE(page, nullptr);
            SCOPED_TRACE(std::string(each.locale) + ": \"" + each.keys + "\" over \"" + page->edit->text().toStdString()
                         + "\", " + (place < 0 ? std::string("after Ctrl+A") : nameOf(Place(place))));
            if (place < 0) {
                ASSERT_TRUE(putCursor(*page, Place::AsOpened));
                QTest::keyClick(page->edit, Qt::Key_A, Qt::ControlModifier);
            } else {
                ASSERT_TRUE(putCursor(*page, Place(place)));
            }
            typeKeys(*page->edit, QString::fromUtf8(each.keys));
            QTest::keyClick(page->edit, Qt::Key_Tab);
            const QString reason = RefusedText::reasonOf(*page->edit);
            EXPECT_EQ(page->edit->time().toString(Qt::ISODate).toStdString(), each.held.toString(Qt::ISODate).toStdString())
                << page->edit->text().toStdString();
            if (each.refused) {
                EXPECT_EQ(reason.toStdString(),
                          "\u201c7:45\u201d has no AM or PM: type the half of the day too, as in 7:30 PM.");
                EXPECT_EQ(page->edit->text().trimmed().toStdString(), "7:45") << "held as typed";
            } else {
                EXPECT_EQ(reason.toStdString(), "");
            }
            QToolTip::hideText();
        }
    }
}

// A date refused for its two-digit year ("31/12/27"), then a click inside
// it: a whole date typed there is that date, refused or taken as it reads,
// not inserted into the refused text ("330/02/20271/12/27"); the reason
// names what the field now holds, after Tab too. Typed where it puts the
// refused text right (the century before the year's digits), it is an edit.
TEST_F(DatesTypedFromAnyPlace, AWholeDateTypedAfterAClickIntoARefusedOneReplacesIt)
{
    const QDateTime start(QDate(2027, 1, 3), QTime(12, 0));
    for (const char* name : {"en-GB", "en-US", "de-DE", "fr-FR", "fa-IR"}) {
        const LocaleSet locale(QString::fromLatin1(name));
        const QLocale here;
        for (const bool impossible : {true, false}) {
            std::unique_ptr<Page> page = makePage(true, start);
            ASSERT_NE(page, nullptr);
            const QString format = page->edit->displayFormat();
            QString twoDigits = format;
            twoDigits.replace(QStringLiteral("yyyy"), QStringLiteral("yy"));
            const QString refused = here.toString(QDate(2027, 12, 31), twoDigits);
            const QString typed = impossible ? withAsciiDigits(here.toString(QDate(2027, 2, 28), format))
                                                   .replace(QStringLiteral("28"), QStringLiteral("30"))
                                             : here.toString(QDate(2027, 12, 31), format);
            SCOPED_TRACE(std::string(name) + ": \"" + typed.toStdString() + "\" after a click into \""
                         + refused.toStdString() + "\"");
            ASSERT_TRUE(putCursor(*page, Place::AsOpened));
            QTest::keyClick(page->edit, Qt::Key_A, Qt::ControlModifier);
            typeKeys(*page->edit, refused);
            QTest::keyClick(page->edit, Qt::Key_Tab);
            ASSERT_TRUE(RefusedText::reasonOf(*page->edit).contains(QStringLiteral("two-digit year")))
                << RefusedText::reasonOf(*page->edit).toStdString();
            page->edit->setFocus(Qt::MouseFocusReason);
            ASSERT_TRUE(clickAtCursor(*page->line(), 1));
            typeKeys(*page->edit, typed);
            EXPECT_EQ(page->line()->text().toStdString(), typed.toStdString());
            QTest::keyClick(page->edit, Qt::Key_Tab);
            const QString reason = RefusedText::reasonOf(*page->edit);
            EXPECT_EQ(page->line()->text().toStdString(), typed.toStdString());
            if (impossible) {
                EXPECT_TRUE(reason.startsWith(QStringLiteral("\u201c%1\u201d is not a date").arg(typed)))
                    << reason.toStdString();
                EXPECT_EQ(page->edit->date(), start.date()) << "the value stays as it was";
            } else {
                EXPECT_EQ(reason.toStdString(), "");
                EXPECT_EQ(page->edit->date(), QDate(2027, 12, 31));
            }
            QToolTip::hideText();
        }
    }
    // The century typed before the year's two digits puts it right.
    const LocaleSet locale(QStringLiteral("en-GB"));
    std::unique_ptr<Page> page = makePage(true, start);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(putCursor(*page, Place::AsOpened));
    QTest::keyClick(page->edit, Qt::Key_A, Qt::ControlModifier);
    typeKeys(*page->edit, QStringLiteral("31/12/27"));
    QTest::keyClick(page->edit, Qt::Key_Tab);
    page->edit->setFocus(Qt::MouseFocusReason);
    // A click into another part of it leaves the refused text as it is.
    ASSERT_TRUE(clickAtCursor(*page->line(), 6));
    ASSERT_EQ(page->line()->text().toStdString(), "31/12/27");
    typeKeys(*page->edit, QStringLiteral("20"));
    QTest::keyClick(page->edit, Qt::Key_Tab);
    EXPECT_EQ(RefusedText::reasonOf(*page->edit).toStdString(), "");
    EXPECT_EQ(page->edit->date(), QDate(2027, 12, 31));
}

// 30 February typed in each locale's own digits and in ASCII ones, from
// where the field opens, after Ctrl+A and after a click into its second
// part: while the field has the focus it shows exactly what was typed,
// marked refused with its reason (the page's commit waits), not the date
// before nor 28 February; so it stays after Tab.
TEST_F(DatesTypedFromAnyPlace, AnImpossibleDateIsShownAsTypedAndMarkedWhileTheFieldHasTheFocus)
{
    const QDateTime start(QDate(2027, 1, 3), QTime(12, 0));
    for (const char* name : {"en-GB", "en-US", "de-DE", "fr-FR", "fa-IR"}) {
        const LocaleSet locale(QString::fromLatin1(name));
        const QLocale here;
        for (const bool ascii : {false, true}) {
            for (const int place : {-1, int(Place::AsOpened), int(Place::ClickInSecondPart)}) {
                std::unique_ptr<Page> page = makePage(true, start);
                ASSERT_NE(page, nullptr);
                const QString format = page->edit->displayFormat();
                // The locale's own text for 28 February, its day made 30.
                QString typed = here.toString(QDate(2027, 2, 28), format);
                typed.replace(here.toString(28), here.toString(30));
                if (ascii)
                    typed = withAsciiDigits(typed);
                SCOPED_TRACE(std::string(name) + ": \"" + typed.toStdString() + "\", "
                             + (place < 0 ? std::string("after Ctrl+A") : nameOf(Place(place))));
                if (place < 0) {
                    ASSERT_TRUE(putCursor(*page, Place::AsOpened));
                    QTest::keyClick(page->edit, Qt::Key_A, Qt::ControlModifier);
                } else {
                    ASSERT_TRUE(putCursor(*page, Place(place)));
                }
                typeKeys(*page->edit, typed);
                EXPECT_TRUE(page->edit->hasFocus());
                EXPECT_EQ(page->line()->text().toStdString(), typed.toStdString()) << "as typed, focused";
                EXPECT_EQ(RefusedText::refusedFieldIn(*page->widget), page->edit) << "marked, focused";
                EXPECT_EQ(page->edit->date(), start.date());
                QTest::keyClick(page->edit, Qt::Key_Tab);
                EXPECT_EQ(page->line()->text().toStdString(), typed.toStdString()) << "as typed, after Tab";
                EXPECT_EQ(RefusedText::refusedFieldIn(*page->widget), page->edit) << "marked, after Tab";
                EXPECT_EQ(page->edit->date(), start.date());
                QToolTip::hideText();
            }
        }
    }
}

// Whether every digit of a text is of the locale's own script.
bool inLocaleDigits(const QString& text, const QLocale& locale)
{
    const QChar zero = locale.zeroDigit().front();
    return std::all_of(text.begin(), text.end(), [zero](QChar c) {
        return !c.isDigit() || c == QChar(char16_t(zero.unicode() + c.digitValue()));
    });
}

// The reasons a field gives for what it refuses, typed in the locale's own
// digits, write their numbers in the same digits: the year range, the days
// of a month, an hour's range ("۱۷۵۲", not "1752", in Persian).
TEST_F(DatesTypedFromAnyPlace, EveryReasonWritesItsNumbersInTheLocalesDigits)
{
    const QDateTime start(QDate(2027, 1, 3), QTime(12, 0));
    for (const char* name : {"en-GB", "en-US", "de-DE", "fr-FR", "fa-IR"}) {
        const LocaleSet locale(QString::fromLatin1(name));
        const QLocale here;
        struct Typing
        {
            bool date;
            QString keys;
        };
        const std::vector<Typing> typings{
            {true, here.toString(QDate(2027, 2, 28), QStringLiteral("yyyy")) + QStringLiteral("x")},
            {false, here.toString(25) + QStringLiteral(":") + here.toString(10)},
            {false, here.toString(QTime(7, 0), QStringLiteral("HH")) + QStringLiteral(":x")},
        };
        for (const Typing& typing : typings) {
            std::unique_ptr<Page> page = makePage(typing.date, start);
            ASSERT_NE(page, nullptr);
            SCOPED_TRACE(std::string(name) + ": " + typing.keys.toStdString());
            ASSERT_TRUE(putCursor(*page, Place::AsOpened));
            QTest::keyClick(page->edit, Qt::Key_A, Qt::ControlModifier);
            typeKeys(*page->edit, typing.keys);
            QTest::keyClick(page->edit, Qt::Key_Tab);
            const QString reason = RefusedText::reasonOf(*page->edit);
            EXPECT_FALSE(reason.isEmpty());
            EXPECT_TRUE(inLocaleDigits(reason, here)) << reason.toStdString();
            QToolTip::hideText();
        }
        // 30 February, typed in the locale's digits.
        std::unique_ptr<Page> page = makePage(true, start);
        ASSERT_NE(page, nullptr);
        QString typed = here.toString(QDate(2027, 2, 28), page->edit->displayFormat());
        typed.replace(here.toString(28), here.toString(30));
        ASSERT_TRUE(putCursor(*page, Place::AsOpened));
        QTest::keyClick(page->edit, Qt::Key_A, Qt::ControlModifier);
        typeKeys(*page->edit, typed);
        QTest::keyClick(page->edit, Qt::Key_Tab);
        const QString reason = RefusedText::reasonOf(*page->edit);
        EXPECT_TRUE(reason.contains(QStringLiteral("February ") + here.toString(QDate(2027, 1, 1), QStringLiteral("yyyy"))))
            << reason.toStdString();
        EXPECT_TRUE(inLocaleDigits(reason, here)) << reason.toStdString();
        QToolTip::hideText();
    }
}

// A date pasted where the field opens (its first part selected) or after a
// click into its second part is read whole, as typed.
TEST_F(DatesTypedFromAnyPlace, APastedDateIsReadWholeFromEveryPlace)
{
    const struct
    {
        const char* locale;
        const char* pasted;
        const char* held;
    } cases[] = {{"en-US", "12/31/2027", "2027-12-31"},
                 {"de-DE", "31.12.2027", "2027-12-31"},
                 {"fr-FR", "15/03/2028", "2028-03-15"}};
    for (const auto& each : cases) {
        for (const Place place : {Place::AsOpened, Place::ClickInSecondPart, Place::ClickAfterText}) {
            const LocaleSet locale(QString::fromLatin1(each.locale));
            std::unique_ptr<Page> page = makePage(true, QDateTime(QDate(2027, 1, 3), QTime(12, 0)));
            ASSERT_NE(page, nullptr);
            SCOPED_TRACE(std::string(each.locale) + ": " + each.pasted + ", " + nameOf(place));
            ASSERT_TRUE(putCursor(*page, place));
            QGuiApplication::clipboard()->setText(QString::fromLatin1(each.pasted));
            QTest::keyClick(page->edit, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(page->edit, Qt::Key_Tab);
            EXPECT_EQ(page->edit->date().toString(Qt::ISODate).toStdString(), each.held);
            EXPECT_EQ(page->edit->text().toStdString(), each.pasted);
            EXPECT_EQ(RefusedText::reasonOf(*page->edit).toStdString(), "");
        }
    }
}

// What the field cannot take, typed from the place the field opens in and
// from a click into its second part: refused with the text named as typed,
// the value as it was, and the page's commit holds back (the field is found
// refused).
TEST_F(DatesTypedFromAnyPlace, WhatTheFieldCannotTakeIsRefusedNamingTheText)
{
    struct Case
    {
        const char* locale;
        bool date;
        const char* keys;
        // What the reason names, typed.
        const char* named;
    };
    const Case cases[] = {
        {"en-GB", true, "30/02/2027", "30/02/2027"},
        {"de-DE", true, "30.02.2027", "30.02.2027"},
        {"en-US", true, "2/30/2027", "2/30/2027"},
        {"fr-FR", true, "31/04/2028", "31/04/2028"},
        // Beyond the field's years.
        {"en-GB", true, "31/12/2200", "31/12/2200"},
        // Another locale's way of writing.
        {"en-GB", true, "31.12.2027", "31.12.2027"},
        {"de-DE", true, "12/31/2027", "12/31/2027"},
        {"fr-FR", true, "2027-12-31", "2027-12-31"},
        // Letters.
        {"en-GB", true, "31/xy/2027", "x"},
        {"de-DE", false, "19:3x", "x"},
        {"en-GB", false, "24:00", "24"},
        {"de-DE", true, "3a.12.2027", "a"},
    };
    for (const Case& each : cases) {
        for (const Place place : {Place::AsOpened, Place::ClickInSecondPart}) {
            const LocaleSet locale(QString::fromLatin1(each.locale));
            const QDateTime start(QDate(2027, 1, 3), QTime(12, 0));
            std::unique_ptr<Page> page = makePage(each.date, start);
            ASSERT_NE(page, nullptr);
            page->edit->setMaximumDate(QDate(2100, 12, 31));
            const QString startText = page->edit->text();
            SCOPED_TRACE(std::string(each.locale) + ": \"" + each.keys + "\", " + nameOf(place));
            ASSERT_TRUE(putCursor(*page, place));
            typeKeys(*page->edit, QString::fromUtf8(each.keys));
            QTest::keyClick(page->edit, Qt::Key_Tab);
            const QString reason = RefusedText::reasonOf(*page->edit);
            EXPECT_TRUE(reason.contains(QStringLiteral("\u201c%1\u201d").arg(QString::fromUtf8(each.named)))
                        || reason.startsWith(QString::fromUtf8(each.named) + QLatin1Char(' ')))
                << reason.toStdString();
            EXPECT_EQ(RefusedText::refusedFieldIn(*page->widget), page->edit);
            if (each.date)
                EXPECT_EQ(page->edit->date(), start.date()) << "the value stays as it was";
            else
                EXPECT_EQ(page->edit->time(), start.time()) << "the value stays as it was";
            // Escape puts back the text before.
            page->edit->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(page->edit, Qt::Key_Escape);
            EXPECT_EQ(page->edit->text(), startText);
            QToolTip::hideText();
        }
    }
}

// The digits a keyboard may give instead of the locale's own ("31" for
// "٣١"), so a text typed the way the field writes it, in other digits.
QString withAsciiDigits(const QString& text)
{
    QString ascii;
    for (const QChar c : text)
        ascii += c.isDigit() ? QChar(u'0' + c.digitValue()) : c;
    return ascii;
}

// A fuzzer's inputs, fixed by their seed: dates and times drawn at random,
// written as the locale writes them (in its digits and in ASCII ones) and
// typed from a place drawn at random, are each taken as exactly that value;
// texts of random characters (digits, the locale's separators and names,
// letters, spaces) never leave a value other than the one before unless the
// field shows that value as it writes it, and a refused one keeps the value.
TEST_F(DatesTypedFromAnyPlace, RandomTextsAreTakenExactlyOrRefusedWithTheValueKept)
{
    QRandomGenerator random(20270103);
    for (const char* name : tableLocales) {
        const LocaleSet locale(QString::fromLatin1(name));
        const QLocale here;
        for (int round = 0; round < 40; ++round) {
            const bool date = round % 2 == 0;
            const QDateTime start(QDate(2027, 1, 3), QTime(12, 0));
            std::unique_ptr<Page> page = makePage(date, start);
            ASSERT_NE(page, nullptr);
            const QString format = page->edit->displayFormat();
            const Place place = everyPlace[random.bounded(int(std::size(everyPlace)))];
            QString keys;
            QDateTime wanted;
            const bool valid = round % 4 < 2;
            if (valid) {
                wanted = QDateTime(QDate(2000, 1, 1).addDays(random.bounded(36500)),
                                   QTime(random.bounded(24), random.bounded(60)));
                keys = here.toString(wanted, format);
                if (random.bounded(2) == 1)
                    keys = withAsciiDigits(keys);
            } else {
                const QString own = here.toString(QDateTime(QDate(2028, 11, 24), QTime(19, 45)), format);
                const QString alphabet = own + QStringLiteral("0123456789/.:- ,xqAPM") + here.amText() + here.pmText();
                const int length = 1 + random.bounded(14);
                for (int i = 0; i < length; ++i)
                    keys += alphabet.at(random.bounded(int(alphabet.size())));
            }
            SCOPED_TRACE(std::string(name) + " " + format.toStdString() + ": \"" + keys.toStdString() + "\", "
                         + nameOf(place));
            ASSERT_TRUE(putCursor(*page, place));
            typeKeys(*page->edit, keys);
            QTest::keyClick(page->edit, Qt::Key_Tab);
            const QString reason = RefusedText::reasonOf(*page->edit);
            const QDateTime held = page->edit->dateTime();
            const auto same = [&](const QDateTime& a, const QDateTime& b) {
                return date ? a.date() == b.date() : a.time() == b.time();
            };
            if (valid) {
                EXPECT_EQ(reason.toStdString(), "");
                EXPECT_TRUE(same(held, wanted)) << page->edit->text().toStdString();
            } else if (!reason.isEmpty()) {
                EXPECT_TRUE(same(held, start)) << "a refused text keeps the value before";
            } else {
                EXPECT_EQ(page->edit->text(), here.toString(held, format)) << "what is kept is what is shown";
            }
            QToolTip::hideText();
        }
    }
}

// A fuzzer's inputs in twelve locales, fixed by their seed: texts of the
// locale's own characters, digits, letters, line breaks, tabs and control
// characters, typed key by key or pasted whole, from a place drawn at random.
// Each is kept, as the field then shows the value it holds, or refused with a
// reason in words, the value before kept; the field never holds a line
// break or a control character as its text.
TEST_F(DatesTypedFromAnyPlace, TypedAndPastedTextsWithLineBreaksAndControlsAreKeptOrRefusedInWords)
{
    const char* const locales[] = {"en-GB", "en-US", "de-DE", "fr-FR", "nl-NL", "el-GR",
                                   "fa-IR", "ar-EG", "ja-JP", "ko-KR", "zh-CN", "ru-RU"};
    QRandomGenerator random(20270104);
    const QString controls = QStringLiteral("\n\r\t\u0001\u001b\u007f\u200e\u2028");
    for (const char* name : locales) {
        const LocaleSet locale(QString::fromLatin1(name));
        const QLocale here;
        for (int round = 0; round < 24; ++round) {
            const bool date = round % 2 == 0;
            const bool paste = round % 3 == 0;
            const QDateTime start(QDate(2027, 1, 3), QTime(12, 0));
            std::unique_ptr<Page> page = makePage(date, start);
            ASSERT_NE(page, nullptr);
            const QString format = page->edit->displayFormat();
            const QString own = here.toString(QDateTime(QDate(2028, 11, 24), QTime(19, 45)), format);
            // A keyboard types no control character: they come pasted.
            const QString alphabet = own + own + QStringLiteral("0123456789/.:- x") + (paste ? controls : QString());
            QString keys;
            // Half of the pastes the field's own text with a break or control in it.
            if (paste && round % 4 < 2) {
                keys = own;
                keys.insert(random.bounded(int(keys.size()) + 1), controls.at(random.bounded(int(controls.size()))));
            } else {
                const int length = 1 + random.bounded(16);
                for (int i = 0; i < length; ++i)
                    keys += alphabet.at(random.bounded(int(alphabet.size())));
            }
            const Place place = everyPlace[random.bounded(int(std::size(everyPlace)))];
            std::string shownKeys;
            for (const QChar c : keys)
                shownKeys += c.isPrint() ? QString(c).toStdString() : "\\u" + std::to_string(c.unicode());
            SCOPED_TRACE(std::string(name) + " " + format.toStdString() + ": \"" + shownKeys + "\", "
                         + nameOf(place) + (paste ? ", pasted" : ", typed"));
            ASSERT_TRUE(putCursor(*page, place));
            if (paste) {
                QGuiApplication::clipboard()->setText(keys);
                QTest::keyClick(page->edit, Qt::Key_V, Qt::ControlModifier);
            } else {
                for (const QChar c : keys)
                    QTest::sendKeyEvent(QTest::Click, page->edit, c.unicode() < 0x80 && c.isPrint() ? Qt::Key(QChar(c).toUpper().unicode()) : Qt::Key_unknown,
                                        QString(c), Qt::NoModifier);
            }
            QTest::keyClick(page->edit, Qt::Key_Tab);
            const QString reason = RefusedText::reasonOf(*page->edit);
            const QString text = page->line()->text();
            EXPECT_FALSE(std::any_of(text.begin(), text.end(), [](QChar c) {
                return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t')
                       || c.category() == QChar::Other_Control;
            })) << "a break or control held";
            const auto same = [&](const QDateTime& a, const QDateTime& b) {
                return date ? a.date() == b.date() : a.time() == b.time();
            };
            if (!reason.isEmpty()) {
                EXPECT_TRUE(same(page->edit->dateTime(), start)) << "a refused text keeps the value before";
                EXPECT_GE(std::count_if(reason.begin(), reason.end(), [](QChar c) { return c.isLetter(); }), 20)
                    << "a reason in words: " << reason.toStdString();
            } else {
                EXPECT_EQ(text.toStdString(), here.toString(page->edit->dateTime(), format).toStdString())
                    << "what is kept is what is shown";
            }
            QToolTip::hideText();
        }
    }
}

// The names as each locale writes them, read whole: a.m. and p.m. with
// their periods, month names that begin with a digit, digits of another
// script.
TEST(DateTimeTypingNames, EachLocalesNamesAndDigitsAreRead)
{
    struct Case
    {
        const char* locale;
        const char* format;
        const char* typed;
        QDateTime expected;
    };
    const QDate day(2027, 1, 3);
    const Case cases[] = {
        {"nl-NL", "h:mm AP", "7:30 p.m.", {day, QTime(19, 30)}},
        {"nl-NL", "h:mm AP", "7:30 a.m.", {day, QTime(7, 30)}},
        {"el-GR", "h:mm AP", "7:30 \u03bc.\u03bc.", {day, QTime(19, 30)}},
        {"el-GR", "h:mm AP", "7:30 \u03c0.\u03bc.", {day, QTime(7, 30)}},
        {"ko-KR", "d MMMM yyyy", "31 12\uc6d4 2027", {QDate(2027, 12, 31), QTime(12, 0)}},
        {"ko-KR", "d MMMM yyyy", "5 1\uc6d4 2028", {QDate(2028, 1, 5), QTime(12, 0)}},
        {"ja-JP", "d MMMM yyyy", "31 12\u6708 2027", {QDate(2027, 12, 31), QTime(12, 0)}},
        {"ja-JP", "d MMM yyyy", "15 3\u6708 2028", {QDate(2028, 3, 15), QTime(12, 0)}},
        {"fa-IR", "HH:mm", "\u06f1\u06f9:\u06f3\u06f0", {day, QTime(19, 30)}},
        {"ar-EG",
         "d/M/yyyy",
         "\u0663\u0661/\u0661\u0662/\u0662\u0660\u0662\u0667",
         {QDate(2027, 12, 31), QTime(12, 0)}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.locale) + " " + each.typed);
        const QLocale locale{QString::fromLatin1(each.locale)};
        const DateTimeTyping typing(QString::fromLatin1(each.format), locale, QDateTime(day, QTime(12, 0)),
                                    QDateTime(QDate(1900, 1, 1), QTime(0, 0)),
                                    QDateTime(QDate(2100, 12, 31), QTime(23, 59)), false);
        const DateTimeTyping::Reading reading = typing.finish(QString::fromUtf8(each.typed));
        EXPECT_EQ(reading.reason.toStdString(), "");
        EXPECT_EQ(reading.value, each.expected);
        // And the text the locale writes for it, typed back.
        const QString own = locale.toString(each.expected, QString::fromLatin1(each.format));
        EXPECT_EQ(typing.finish(own).value, each.expected) << own.toStdString();
    }
}

// A part of one letter ("H", "m") followed by a letter its format writes
// after it ("時", "분"): the times each locale writes, every hour of the day
// and minutes and seconds of one digit and two, are read back as written
// ("1時07分49秒" was refused for its "時", "오전 12시 0분 0초" at its "분").
TEST(DateTimeTypingNames, APartOfOneDigitBeforeALetterTheFormatWritesIsRead)
{
    struct Case
    {
        const char* locale;
        const char* format;
    };
    const Case cases[] = {
        {"ja-JP", "H時mm分ss秒"}, {"ja-JP", "H時m分s秒"}, {"ko-KR", "a h시 m분 s초"},
        {"zh-CN", "H时m分s秒"},   {"en-GB", "HH:mm:ss"},  {"en-US", "h:mm:ss AP"},
        {"de-DE", "HH:mm:ss"},    {"fr-FR", "HH:mm:ss"},  {"fa-IR", "H:mm:ss"},
    };
    const QDate day(2027, 1, 3);
    for (const Case& each : cases) {
        const QLocale locale{QString::fromLatin1(each.locale)};
        const QString format = QString::fromUtf8(each.format);
        const DateTimeTyping typing(format, locale, QDateTime(day, QTime(12, 0)),
                                    QDateTime(QDate(1900, 1, 1), QTime(0, 0)),
                                    QDateTime(QDate(2100, 12, 31), QTime(23, 59)), false);
        for (int hour = 0; hour < 24; ++hour) {
            for (const QTime time : {QTime(hour, 0, 0), QTime(hour, 7, 49), QTime(hour, 45, 5)}) {
                const QString written = locale.toString(time, format);
                SCOPED_TRACE(std::string(each.locale) + " " + each.format + ": " + written.toStdString());
                const DateTimeTyping::Reading reading = typing.finish(written);
                EXPECT_EQ(reading.reason.toStdString(), "");
                EXPECT_EQ(reading.value.time().toString(Qt::ISODate).toStdString(), time.toString(Qt::ISODate).toStdString());
            }
        }
    }
}

} // namespace DatesTypedFromAnyPlaceTestFile
