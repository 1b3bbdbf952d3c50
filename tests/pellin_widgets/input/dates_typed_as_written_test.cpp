// Dates and times typed as a user writes them where they live, into the
// program's date and time fields under British, American, German, French
// and Finnish formats: over a selection of the whole text (Ctrl+A, Home
// then Shift+End) or into the emptied field, then Tab to the next field.
// What the field shows, the value it holds and the reason it gives for a
// text it refuses are checked; a refused text keeps the value it had. Each
// case sets its locale (QLocale::setDefault, which the fields read as they
// are made) and puts the one before back.

#include "pellin_widgets/input/input_rules_installer.h"
#include "pellin_widgets/input/refused_text.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QTimeEdit>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace DatesTypedAsWrittenTestFile {

// The locale of a case, and the one before put back after it.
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

enum class Kind {
    // The field as made, in the locale's own short format.
    Date,
    Time,
    // A date written with the month's name, as where the system has no
    // language ("31 Dec 2027"); a time with seconds.
    NamedDate,
    TimeWithSeconds,
};

enum class Place { SelectAll, HomeShiftEnd, Emptied, Paste };

struct Case
{
    const char* locale;
    Kind kind;
    Place place;
    const char* keys;
    const char* shown;
    // The value held after Tab (ISO), the one before when refused.
    const char* held;
    // The start of the reason; empty when the text is taken.
    const char* reason;
};

const QDate dateBefore(2027, 1, 2);
const QTime timeBefore(16, 23, 34);

// The page a field is on, with a field after it to go on to.
struct Page
{
    std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
    QDateTimeEdit* edit = nullptr;
    QLineEdit* next = nullptr;
};

Page makePage(Kind kind)
{
    Page page;
    auto* layout = new QVBoxLayout(page.widget.get());
    const bool date = kind == Kind::Date || kind == Kind::NamedDate;
    if (date)
        page.edit = new QDateEdit(dateBefore);
    else
        page.edit = new QTimeEdit(timeBefore);
    if (kind == Kind::NamedDate)
        page.edit->setDisplayFormat(QStringLiteral("d MMM yyyy"));
    if (kind == Kind::TimeWithSeconds)
        page.edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    page.next = new QLineEdit;
    layout->addWidget(page.edit);
    layout->addWidget(page.next);
    return page;
}

QString held(const QDateTimeEdit& edit, Kind kind)
{
    return kind == Kind::Date || kind == Kind::NamedDate ? edit.date().toString(Qt::ISODate)
                                                         : edit.time().toString(Qt::ISODate);
}

void typeInto(QDateTimeEdit& edit, Place place, const QString& keys)
{
    switch (place) {
    case Place::SelectAll:
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        break;
    case Place::HomeShiftEnd:
        QTest::keyClick(&edit, Qt::Key_Home);
        QTest::keyClick(&edit, Qt::Key_End, Qt::ShiftModifier);
        break;
    case Place::Emptied:
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        break;
    case Place::Paste:
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(keys);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        return;
    }
    QTest::keyClicks(&edit, keys);
}

class DatesTypedAsWritten : public ::testing::Test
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

TEST_F(DatesTypedAsWritten, EachLocaleTakesWhatItWritesAndRefusesTheRestWithItsReason)
{
    const Case cases[] = {
        // The date as each locale writes it, four-digit years in every one.
        {"en-GB", Kind::Date, Place::SelectAll, "31/12/2027", "31/12/2027", "2027-12-31", ""},
        {"en-GB", Kind::Date, Place::HomeShiftEnd, "31/12/2027", "31/12/2027", "2027-12-31", ""},
        {"en-GB", Kind::Date, Place::Emptied, "31/12/2027", "31/12/2027", "2027-12-31", ""},
        {"en-GB", Kind::Date, Place::SelectAll, "3/1/2027", "03/01/2027", "2027-01-03", ""},
        {"en-GB", Kind::NamedDate, Place::SelectAll, "31 Dec 2027", "31 Dec 2027", "2027-12-31", ""},
        {"en-GB", Kind::NamedDate, Place::HomeShiftEnd, "31 Dec 2027", "31 Dec 2027", "2027-12-31", ""},
        {"en-GB", Kind::NamedDate, Place::Emptied, "31 Dec 2027", "31 Dec 2027", "2027-12-31", ""},
        {"en-US", Kind::Date, Place::SelectAll, "12/31/2027", "12/31/2027", "2027-12-31", ""},
        {"en-US", Kind::Date, Place::Emptied, "12/31/2027", "12/31/2027", "2027-12-31", ""},
        {"de-DE", Kind::Date, Place::SelectAll, "31.12.2027", "31.12.2027", "2027-12-31", ""},
        {"de-DE", Kind::Date, Place::HomeShiftEnd, "03.01.2027", "03.01.2027", "2027-01-03", ""},
        {"de-DE", Kind::Date, Place::Emptied, "31.12.2027", "31.12.2027", "2027-12-31", ""},
        // The German name is taken, and shown in the language of the texts.
        {"de-DE", Kind::NamedDate, Place::SelectAll, "31 Dez. 2027", "31 Dec 2027", "2027-12-31", ""},
        {"fr-FR", Kind::Date, Place::SelectAll, "31/12/2027", "31/12/2027", "2027-12-31", ""},
        {"fr-FR", Kind::Date, Place::Emptied, "31/12/2027", "31/12/2027", "2027-12-31", ""},
        // Every part of a time typed is kept; a part not typed keeps its value.
        {"en-GB", Kind::TimeWithSeconds, Place::SelectAll, "01:30:00", "01:30:00", "01:30:00", ""},
        {"en-GB", Kind::TimeWithSeconds, Place::HomeShiftEnd, "01:30:00", "01:30:00", "01:30:00", ""},
        {"en-GB", Kind::TimeWithSeconds, Place::SelectAll, "1:30", "01:30:34", "01:30:34", ""},
        {"en-GB", Kind::TimeWithSeconds, Place::Emptied, "1:30", "01:30:00", "01:30:00", ""},
        {"en-GB", Kind::Time, Place::SelectAll, "19:30", "19:30", "19:30:00", ""},
        {"en-US", Kind::Time, Place::SelectAll, "7:30 PM", "7:30 PM", "19:30:00", ""},
        // A time of twelve hours says its half of the day: it is not taken
        // from the value before.
        {"en-US", Kind::Time, Place::SelectAll, "1:30", "1:30", "16:23:34",
         "\u201c1:30\u201d has no AM or PM: type the half of the day too, as in 7:30 PM."},
        {"en-US", Kind::Time, Place::SelectAll, "1:30 PM", "1:30 PM", "13:30:00", ""},
        {"de-DE", Kind::Time, Place::SelectAll, "01:30", "01:30", "01:30:00", ""},
        {"fr-FR", Kind::Time, Place::Emptied, "19:30", "19:30", "19:30:00", ""},
        {"fi-FI", Kind::Time, Place::SelectAll, "19.30", "19.30", "19:30:00", ""},
        // Another locale's way of writing a date, typed or pasted.
        {"en-GB", Kind::Date, Place::SelectAll, "03.01.2027", "03.01.2027", "2027-01-02",
         "\u201c03.01.2027\u201d is not a date as this field writes it: type it as in 31/12/2027."},
        {"en-GB", Kind::Date, Place::Paste, "03.01.2027", "03.01.2027", "2027-01-02",
         "\u201c03.01.2027\u201d is not a date as this field writes it: type it as in 31/12/2027."},
        {"de-DE", Kind::Date, Place::Paste, "31/12/2027", "31/12/2027", "2027-01-02",
         "\u201c31/12/2027\u201d is not a date as this field writes it: type it as in 31.12.2027."},
        {"fr-FR", Kind::Date, Place::SelectAll, "31.12.2027", "31.12.2027", "2027-01-02",
         "\u201c31.12.2027\u201d is not a date as this field writes it: type it as in 31/12/2027."},
        {"en-US", Kind::Date, Place::Paste, "31/12/2027", "31/12/2027", "2027-01-02",
         "\u201c31/12/2027\u201d is not a date as this field writes it: type it as in 12/31/2027."},
        {"en-US", Kind::Date, Place::SelectAll, "13/1/2027", "13/1/2027", "2027-01-02",
         "\u201c13\u201d cannot be typed here: this part of the field is a month from 1 to 12."},
        // A two-digit year where four are shown.
        {"de-DE", Kind::Date, Place::SelectAll, "03.01.27", "03.01.27", "2027-01-02",
         "\u201c03.01.27\u201d has a two-digit year: this field takes the year in four digits, as in 31.12.2027."},
        {"en-US", Kind::Date, Place::Paste, "12/31/27", "12/31/27", "2027-01-02",
         "\u201c12/31/27\u201d has a two-digit year: this field takes the year in four digits, as in 12/31/2027."},
        // A day its month has not.
        {"en-GB", Kind::Date, Place::SelectAll, "30/02/2027", "30/02/2027", "2027-01-02",
         "\u201c30/02/2027\u201d is not a date: February 2027 has 28 days."},
        // German formats under English texts: the month named in English, as
        // the sentence around it is written.
        {"de-DE", Kind::Date, Place::Emptied, "30.02.2027", "30.02.2027", "2027-01-02",
         "\u201c30.02.2027\u201d is not a date: February 2027 has 28 days."},
        {"en-US", Kind::Date, Place::SelectAll, "2/29/2027", "2/29/2027", "2027-01-02",
         "\u201c2/29/2027\u201d is not a date: February 2027 has 28 days."},
        // Hours past the day.
        {"en-GB", Kind::Time, Place::SelectAll, "24:00", "24:00", "16:23:34",
         "\u201c24\u201d cannot be typed here: this part of the field is an hour from 0 to 23."},
        {"fr-FR", Kind::Time, Place::SelectAll, "25:00", "25:00", "16:23:34",
         "\u201c25\u201d cannot be typed here: this part of the field is an hour from 0 to 23."},
        {"de-DE", Kind::TimeWithSeconds, Place::Emptied, "24:00:00", "24:00:00", "16:23:34",
         "\u201c24\u201d cannot be typed here: this part of the field is an hour from 0 to 23."},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.locale) + " " + each.keys);
        const LocaleSet locale(each.locale);
        Page page = makePage(each.kind);
        page.widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.widget.get()));
        page.widget->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.widget.get()));
        page.edit->setFocus(Qt::TabFocusReason);
        typeInto(*page.edit, each.place, QString::fromUtf8(each.keys));
        QTest::keyClick(page.edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(page.edit->text().toStdString(), each.shown);
        EXPECT_EQ(held(*page.edit, each.kind).toStdString(), each.held);
        EXPECT_EQ(RefusedText::reasonOf(*page.edit).toStdString(), each.reason);
        EXPECT_EQ(page.next->hasFocus(), true) << "Tab goes on to the next field";
        QToolTip::hideText();
    }
}

// A date format of two-digit years is shown with four, in every locale
// whose short format has two.
TEST_F(DatesTypedAsWritten, TwoDigitYearsAreShownInFourDigits)
{
    const struct
    {
        const char* locale;
        const char* shown;
    } rows[] = {{"de-DE", "02.01.2027"}, {"en-US", "1/2/2027"}, {"en-GB", "02/01/2027"}, {"fr-FR", "02/01/2027"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.locale);
        const LocaleSet locale(row.locale);
        Page page = makePage(Kind::Date);
        page.widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.widget.get()));
        EXPECT_EQ(page.edit->text().toStdString(), row.shown);
    }
}

// The reason stands below its field, over the next one: it lets the click
// meant for that field through.
TEST_F(DatesTypedAsWritten, TheReasonLetsClicksThroughToTheFieldsBelow)
{
    const LocaleSet locale("en-GB");
    Page page = makePage(Kind::Date);
    page.widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.widget.get()));
    page.widget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.widget.get()));
    page.edit->setFocus(Qt::TabFocusReason);
    typeInto(*page.edit, Place::SelectAll, QStringLiteral("03.01.2027"));
    ASSERT_TRUE(QToolTip::isVisible());
    QWidget* tip = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->inherits("QTipLabel") && top->isVisible())
            tip = top;
    }
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(tip->windowHandle(), nullptr);
    EXPECT_TRUE(tip->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(tip->testAttribute(Qt::WA_TransparentForMouseEvents));
}

} // namespace DatesTypedAsWrittenTestFile
