// A refusal names the text as the field shows it, in each place it is said:
// a page that writes the reason beside its buttons hears of each rewording
// (the event RefusedText sends the field's ancestors), so the text there is
// the one in the tool tip, never the one first refused a key earlier; a
// number typed into a field holding a unit is named as it stands; a limit in
// a locale with its own digits drops its trailing zeros as "2.50" does.

#include "pellin_widgets/input/input_rules_installer.h"
#include "pellin_widgets/input/locale_number_text.h"
#include "pellin_widgets/input/refused_text.h"

#include <QApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace RefusalNamedWholeTestFile {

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

// A page that writes the reason of its refused field beside its buttons, as
// the helpers' pages do: it reads it as each change of the mark is told.
class ReasonBesideButtons : public QWidget
{
public:
    QString shown;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == RefusedText::changeEventType()) {
            const QWidget* refused = RefusedText::refusedFieldIn(*this);
            shown = refused ? RefusedText::reasonOf(*refused) : QString();
            return true;
        }
        return QWidget::event(event);
    }
};

class RefusalNamedWhole : public ::testing::Test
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

// Each key typed into a held date, a time or a number: the reason beside
// the buttons is the field's tool tip, naming the whole text.
TEST_F(RefusalNamedWhole, TheReasonBesideTheButtonsIsTheToolTipAfterEveryKey)
{
    struct Case
    {
        const char* locale;
        bool date;
        const char* keys;
        // What the last reason names.
        const char* named;
    };
    const Case cases[] = {
        {"de-DE", true, "30.02.2027", "30.02.2027"},
        {"en-GB", true, "31/04/2028", "31/04/2028"},
        {"en-US", false, "13:30 PM", "13"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.locale) + " " + each.keys);
        const LocaleSet locale(each.locale);
        ReasonBesideButtons page;
        auto* layout = new QVBoxLayout(&page);
        QDateTimeEdit* edit =
            each.date ? static_cast<QDateTimeEdit*>(new QDateEdit(QDate(2027, 1, 3))) : new QTimeEdit(QTime(12, 0));
        layout->addWidget(edit);
        layout->addWidget(new QLineEdit);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        edit->setFocus(Qt::TabFocusReason);
        for (const QChar key : QString::fromLatin1(each.keys)) {
            QTest::keyClick(edit, key.toLatin1());
            EXPECT_EQ(page.shown.toStdString(), RefusedText::reasonOf(*edit).toStdString())
                << "after " << key.toLatin1();
            if (RefusedText::of(*edit)->isHeld())
                EXPECT_EQ(edit->toolTip().toStdString(), page.shown.toStdString());
        }
        EXPECT_TRUE(page.shown.contains(QStringLiteral("\u201c%1\u201d").arg(QString::fromLatin1(each.named))))
            << page.shown.toStdString();
    }
}

// "2.75" typed after a click into "26.25ft" behind its "2": the field shows
// "26.22.755ft" and names "26.22.755", beside the buttons and in the tip.
TEST_F(RefusalNamedWhole, ANumberTypedBesideAUnitIsNamedAsItStands)
{
    const LocaleSet locale("en-US");
    ReasonBesideButtons page;
    auto* layout = new QVBoxLayout(&page);
    auto* box = new QDoubleSpinBox;
    box->setRange(0, 1000);
    box->setDecimals(2);
    box->setSuffix(QStringLiteral("ft"));
    box->setValue(26.25);
    layout->addWidget(box);
    layout->addWidget(new QLineEdit);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    box->setFocus(Qt::MouseFocusReason);
    auto* line = box->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    // A click between "26.2" and "5", found from the line edit itself.
    bool clicked = false;
    for (int x = 1; x < line->width() - 1 && !clicked; ++x) {
        if (line->cursorPositionAt(QPoint(x, line->height() / 2)) == 4) {
            QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(x, line->height() / 2));
            clicked = true;
        }
    }
    ASSERT_TRUE(clicked);
    ASSERT_EQ(line->cursorPosition(), 4);
    QTest::keyClicks(box, QStringLiteral("2.75"));
    EXPECT_EQ(box->text().toStdString(), "26.22.755ft");
    const QString reason = RefusedText::reasonOf(*box);
    EXPECT_TRUE(reason.startsWith(QStringLiteral("\u201c26.22.755\u201d"))) << reason.toStdString();
    EXPECT_EQ(page.shown, reason);
    EXPECT_EQ(box->toolTip(), reason);
    EXPECT_EQ(box->value(), 26.25) << "the number stays as it was";
}

TEST(LocaleNumberLimits, TrailingZerosGoInEveryLocalesDigits)
{
    struct Row
    {
        const char* locale;
        double value;
        int decimals;
    };
    const Row rows[] = {{"en-GB", 2.5, 2}, {"de-DE", 2.5, 3}, {"fa-IR", 2.5, 2}, {"ar-EG", 12.5, 3}, {"fa-IR", 20, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.locale);
        const QLocale locale{QString::fromLatin1(row.locale)};
        QLocale plain = locale;
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        const QString text = LocaleNumberText::limit(locale, row.value, row.decimals);
        EXPECT_EQ(text, plain.toString(row.value, 'g', 6)) << text.toStdString();
    }
}

} // namespace RefusalNamedWholeTestFile
