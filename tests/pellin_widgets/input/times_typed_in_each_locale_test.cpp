// A time typed key by key into the program's time fields, as a keyboard of
// the locale gives it (":" with Shift, a Persian digit as text without a
// key of its own), from the field's state as Tab brings the user to it,
// after a click inside a part and after Ctrl+A, in each locale of the table:
// the locale's own separator and digits are taken, as are Latin digits, and
// the field holds exactly the time typed. A twelve-hour time typed without
// its half of the day shows only what was typed while the field has the
// focus, and is refused naming it. Each case sets its locale.

#include "pellin_widgets/input/input_rules_installer.h"
#include "pellin_widgets/input/refused_text.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QTimeEdit>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace TimesTypedInEachLocaleTestFile {

class LocaleSet
{
public:
    explicit LocaleSet(const char* name)
        : m_before(QLocale())
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
    }
    ~LocaleSet() { QLocale::setDefault(m_before); }
    LocaleSet(const LocaleSet&) = delete;
    LocaleSet& operator=(const LocaleSet&) = delete;

private:
    QLocale m_before;
};

// Keys as a keyboard gives them: a character typed with Shift carries it
// (":" on every layout of the table, a capital letter), one outside ASCII
// comes as text with no key of its own, as an input method gives it.
void typeAsKeyboard(QWidget& widget, const QString& keys)
{
    for (const QChar c : keys) {
        if (c.unicode() >= 0x80) {
            QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            continue;
        }
        const bool shifted = c == QLatin1Char(':') || c.isUpper();
        const int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - u'A')
                        : c.isDigit() ? Qt::Key_0 + (c.unicode() - u'0')
                                      : int(c.unicode());
        QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key(key), QString(c),
                            shifted ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

struct Page
{
    std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
    QLineEdit* before = nullptr;
    QTimeEdit* edit = nullptr;
    QLineEdit* next = nullptr;
    QLineEdit* line() const { return edit->findChild<QLineEdit*>(); }
};

std::unique_ptr<Page> makePage(const QTime& start, const QString& format)
{
    auto page = std::make_unique<Page>();
    auto* layout = new QVBoxLayout(page->widget.get());
    page->before = new QLineEdit;
    page->edit = new QTimeEdit(start);
    if (!format.isEmpty())
        page->edit->setDisplayFormat(format);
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

enum class Place { AsOpened, ClickInsideAPart, AfterCtrlA };

std::string nameOf(Place place)
{
    switch (place) {
    case Place::AsOpened:
        return "as opened";
    case Place::ClickInsideAPart:
        return "after a click inside the minutes";
    case Place::AfterCtrlA:
        return "after Ctrl+A";
    }
    return {};
}

// A click between the minutes' digits, found from the line edit itself.
bool clickInsideMinutes(QLineEdit& line)
{
    const QString text = line.text();
    int colon = int(text.indexOf(QLatin1Char(':')));
    if (colon < 0)
        return false;
    const int cursor = colon + 2;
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
    page.before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(page.before, Qt::Key_Tab);
    if (!page.edit->hasFocus())
        return false;
    if (place == Place::AfterCtrlA)
        QTest::keyClick(page.edit, Qt::Key_A, Qt::ControlModifier);
    if (place == Place::ClickInsideAPart)
        return clickInsideMinutes(*page.line());
    return true;
}

QString withLatinDigits(const QString& text)
{
    QString latin;
    for (const QChar c : text)
        latin += c.isDigit() ? QChar(u'0' + c.digitValue()) : c;
    return latin;
}

class TimesTypedInEachLocale : public ::testing::Test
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

// The locale's own text of a time (its separator, its digits), the same in
// Latin digits, and with ":" typed where the locale writes another
// separator: each is the time typed, from every place, in the field's
// format as it opens and with seconds.
TEST_F(TimesTypedInEachLocale, TheLocalesSeparatorAndDigitsAreTakenFromEveryPlace)
{
    struct Case
    {
        const char* locale;
        QTime wanted;
        // What is typed, besides the locale's own text; empty: nothing else.
        const char* alsoTyped;
    };
    const Case cases[] = {
        {"en-GB", QTime(19, 30), "19:30"},
        {"en-US", QTime(19, 30), "7:30 PM"},
        {"en-US", QTime(7, 5), "7:05 am"},
        {"de-DE", QTime(19, 30), "19:30"},
        {"de-DE", QTime(7, 45), "7:45"},
        {"fr-FR", QTime(19, 30), "19:30"},
        {"fr-FR", QTime(0, 15), "00:15"},
        {"fa-IR", QTime(19, 30), "\u06f1\u06f9:\u06f3\u06f0"},
        {"fa-IR", QTime(7, 45), "7:45"},
    };
    for (const Case& each : cases) {
        const LocaleSet locale(each.locale);
        const QLocale here;
        const QString longFormat = here.timeFormat(QLocale::LongFormat).remove(QLatin1Char('t')).remove(QStringLiteral("()")).trimmed();
        for (const QString& format : {QString(), longFormat}) {
            for (const Place place : {Place::AsOpened, Place::ClickInsideAPart, Place::AfterCtrlA}) {
                std::unique_ptr<Page> page = makePage(QTime(12, 10), format);
                ASSERT_NE(page, nullptr);
                const QString shownFormat = page->edit->displayFormat();
                const QString own = here.toString(each.wanted, shownFormat);
                QStringList typings{own, withLatinDigits(own)};
                if (format.isEmpty())
                    typings << QString::fromUtf8(each.alsoTyped);
                for (const QString& keys : typings) {
                    page = makePage(QTime(12, 10), format);
                    ASSERT_NE(page, nullptr);
                    SCOPED_TRACE(std::string(each.locale) + " " + shownFormat.toStdString() + ": \"" + keys.toStdString()
                                 + "\" over \"" + page->edit->text().toStdString() + "\", " + nameOf(place));
                    ASSERT_TRUE(putCursor(*page, place));
                    typeAsKeyboard(*page->edit, keys);
                    EXPECT_EQ(RefusedText::reasonOf(*page->edit).toStdString(), "") << page->line()->text().toStdString();
                    QTest::keyClick(page->edit, Qt::Key_Tab);
                    EXPECT_EQ(page->edit->time().toString(Qt::ISODate).toStdString(),
                              each.wanted.toString(Qt::ISODate).toStdString())
                        << page->edit->text().toStdString();
                    EXPECT_EQ(RefusedText::reasonOf(*page->edit).toStdString(), "");
                    EXPECT_EQ(page->edit->text().toStdString(), own.toStdString());
                    EXPECT_TRUE(page->next->hasFocus());
                    QToolTip::hideText();
                }
            }
        }
    }
}

// "7:30" typed in en-US over 6:45 PM and over 7:10 AM: while the field has
// the focus it shows "7:30", never an AM or PM nobody typed, and Tab
// refuses it naming "7:30"; the value stays the one before.
TEST_F(TimesTypedInEachLocale, ATwelveHourTimeWithoutItsHalfOfTheDayShowsOnlyWhatWasTyped)
{
    const LocaleSet locale("en-US");
    for (const QTime& start : {QTime(18, 45), QTime(7, 10)}) {
        for (const Place place : {Place::AsOpened, Place::ClickInsideAPart, Place::AfterCtrlA}) {
            std::unique_ptr<Page> page = makePage(start, QString());
            ASSERT_NE(page, nullptr);
            SCOPED_TRACE("\"7:30\" over \"" + page->edit->text().toStdString() + "\", " + nameOf(place));
            ASSERT_TRUE(putCursor(*page, place));
            const QString keys = QStringLiteral("7:30");
            for (int typed = 1; typed <= keys.size(); ++typed) {
                typeAsKeyboard(*page->edit, keys.mid(typed - 1, 1));
                const QString shown = page->line()->text();
                // Once the minutes are typed the time is typed whole, and
                // its half of the day is not the one before.
                if (typed < 3)
                    continue;
                EXPECT_FALSE(shown.contains(QLatin1String("AM")) || shown.contains(QLatin1String("PM")))
                    << "after \"" << keys.left(typed).toStdString() << "\" the field shows \"" << shown.toStdString()
                    << "\"";
            }
            EXPECT_EQ(page->line()->text().toStdString(), "7:30");
            QTest::keyClick(page->edit, Qt::Key_Tab);
            EXPECT_EQ(RefusedText::reasonOf(*page->edit).toStdString(),
                      "\u201c7:30\u201d has no AM or PM: type the half of the day too, as in 7:30 PM.");
            EXPECT_EQ(page->line()->text().toStdString(), "7:30");
            EXPECT_EQ(page->edit->time(), start);
            QToolTip::hideText();
        }
    }
}

} // namespace TimesTypedInEachLocaleTestFile
