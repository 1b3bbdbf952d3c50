// The recurrence part of the event time page: the rule edit and its day and
// week pickers, the exception date range list with its popover, and the
// recurrence editor that turns their changes into commands on a real
// activated project. The locale is set per test (British English unless a
// test says otherwise) and put back after it; "today" is fixed.

#include "application/activated_project.h"
#include "application/english_catalogue.h"
#include "archive/typed_access.h"
#include "commands/operations/tag_set_operations.h"
#include "helpers/schedule/edit_recurrences_widget.h"
#include "helpers/schedule/exception_date_range_list_edit.h"
#include "helpers/schedule/flag_check_boxes.h"
#include "helpers/schedule/recurrence_edit.h"
#include "model/core/auto_scheduled_object.h"
#include "model/core/days_of_week_tag.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "models/schedule_tag_set_model.h"
#include "operations/schedule_builder.h"
#include "operations/scheduling_event_creation.h"
#include "operations/tag_owned_event.h"
#include "pellin_widgets/layout/shrink_wrapped_stacked_widget.h"
#include "pellin_widgets/popover/popover.h"
#include "pellin_widgets/shrink_wrapped_list_view.h"
#include "scheduling/scoped_default_locale.h"
#include "style/switch_control.h"
#include "style/vesko_segmented_control.h"
#include "support/keys_typed.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QUndoStack>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace RecurrenceEditorTestFile {

using Scheduling::DateRange;
using Scheduling::DayFlag;
using Scheduling::DayFlags;
using Scheduling::RecurrenceRule;
using Scheduling::RecurrenceType;

const QDate Today(2026, 6, 10); // a Wednesday

// A top-level window holding one widget, shown so that clicks and popovers work.
template <class W>
struct Shown
{
    Shown()
    {
        window.resize(600, 500);
        widget = new W(&window);
        auto* column = new QVBoxLayout(&window);
        column->addWidget(widget);
        window.show();
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
    }
    ~Shown() { Popover::closeAll(); }
    QWidget window;
    W* widget = nullptr;
};

// --- The rule edit ---------------------------------------------------------

struct RuleCase
{
    const char* name;
    QDate start;
    RecurrenceRule from;
    std::function<void(RecurrenceEdit&)> act;
    RecurrenceRule expected;
};

void chooseType(RecurrenceEdit& edit, RecurrenceType type)
{
    // As the user picks it from the combo's list.
    edit.typeCombo()->setCurrentIndex(int(type));
}

void clickBox(FlagCheckBoxes& picker, std::uint64_t flag)
{
    QCheckBox* box = picker.checkBox(flag);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

TEST(RecurrenceEdit, SwitchingAndEditingEmitTheRuleTheFieldsDescribe)
{
    const ScopedDefaultLocale locale(ScopedDefaultLocale::mondayFirst());
    const std::vector<RuleCase> cases{
        {"weekly on the start's weekday", Today, RecurrenceRule(),
         [](RecurrenceEdit& e) { chooseType(e, RecurrenceType::Weekly); },
         RecurrenceRule::weekly(DayFlags(DayFlag::Wednesday))},
        {"monthly by weekday on 7 March", QDate(2026, 3, 7), RecurrenceRule(),
         [](RecurrenceEdit& e) { chooseType(e, RecurrenceType::MonthlyByDay); },
         RecurrenceRule::monthlyByDay(Scheduling::WeekFlags(Scheduling::WeekFlag::First), DayFlags(DayFlag::Saturday))},
        {"monthly by weekday on 29 March", QDate(2026, 3, 29), RecurrenceRule(),
         [](RecurrenceEdit& e) { chooseType(e, RecurrenceType::MonthlyByDay); },
         RecurrenceRule::monthlyByDay(Scheduling::WeekFlags(Scheduling::WeekFlag::Last), DayFlags(DayFlag::Sunday))},
        {"monthly by date on the 31st", QDate(2026, 5, 31), RecurrenceRule(),
         [](RecurrenceEdit& e) { chooseType(e, RecurrenceType::MonthlyByDate); }, RecurrenceRule::monthlyByDate(31)},
        {"daily interval 3 to 4", Today, RecurrenceRule::daily(3),
         [](RecurrenceEdit& e) {
             EXPECT_EQ(e.intervalField()->value(), 3);
             e.intervalField()->setFocus();
             QTest::keyClick(e.intervalField(), Qt::Key_Up);
         },
         RecurrenceRule::daily(4)},
        {"unticking the last day", Today, RecurrenceRule::weekly(DayFlags(DayFlag::Wednesday)),
         [](RecurrenceEdit& e) { clickBox(*e.weeklyPicker(), 4); }, RecurrenceRule::weekly(DayFlags())},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Shown<RecurrenceEdit> shown;
        RecurrenceEdit& edit = *shown.widget;
        std::vector<RecurrenceRule> emitted;
        QObject::connect(&edit, &RecurrenceEdit::editingFinished,
                         [&](const RecurrenceRule& rule) { emitted.push_back(rule); });
        edit.setRule(c.from, c.start);
        EXPECT_TRUE(emitted.empty()) << "loading reports nothing";
        c.act(edit);
        ASSERT_EQ(emitted.size(), 1u);
        EXPECT_EQ(emitted.back(), c.expected);
        EXPECT_EQ(edit.typeStack()->currentIndex(), int(c.expected.getType()));
    }
}

TEST(RecurrenceEdit, FieldsKeepTheirRangesAndDaysFollowTheLocale)
{
    const ScopedDefaultLocale locale(ScopedDefaultLocale::mondayFirst());
    Shown<RecurrenceEdit> shown;
    RecurrenceEdit& edit = *shown.widget;
    EXPECT_EQ(edit.intervalField()->minimum(), 1);
    EXPECT_EQ(edit.intervalField()->maximum(), 366);
    EXPECT_EQ(edit.dayOfMonthField()->minimum(), 1);
    EXPECT_EQ(edit.dayOfMonthField()->maximum(), 31);
    EXPECT_EQ(edit.typeCombo()->count(), 6);
    EXPECT_EQ(edit.typeCombo()->itemText(3), "Monthly (by day)");
    // Bit 1 Monday up to bit 64 Sunday, by the locale's names.
    EXPECT_EQ(edit.weeklyPicker()->checkBox(1)->text(), "Monday");
    EXPECT_EQ(edit.weeklyPicker()->checkBox(64)->text(), "Sunday");
    EXPECT_EQ(edit.monthlyWeekPicker()->checkBox(16)->text(), "Last");
    EXPECT_EQ(edit.monthlyWeekPicker()->checkBox(32), nullptr);
    // A monthly-by-weekday rule leaves the weekly picker empty; others propose the start's day.
    edit.setRule(
        RecurrenceRule::monthlyByDay(Scheduling::WeekFlags(Scheduling::WeekFlag::Second), DayFlags(DayFlag::Friday)),
        Today);
    EXPECT_EQ(edit.weeklyPicker()->flags(), 0u);
    EXPECT_EQ(edit.monthlyDayPicker()->flags(), 16u);
    EXPECT_EQ(edit.monthlyWeekPicker()->flags(), 2u);
    EXPECT_EQ(edit.dayOfMonthField()->value(), 10);
    edit.setRule(RecurrenceRule::yearly(), Today);
    EXPECT_EQ(edit.weeklyPicker()->flags(), 4u);
    EXPECT_EQ(edit.monthlyWeekPicker()->flags(), 2u) << "the 10th is in the second week";
}

// Typed values outside a field's range never reach the rule: the field
// keeps a value inside it.
// The word after a daily interval follows the number typed: "Every 1 day",
// "Every 2 days" (the program's English catalogue, as it starts with).
TEST(RecurrenceEdit, TheWordAfterTheIntervalFollowsItsNumber)
{
    const ScopedDefaultLocale locale(ScopedDefaultLocale::mondayFirst());
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    Shown<RecurrenceEdit> shown;
    RecurrenceEdit& edit = *shown.widget;
    edit.setRule(RecurrenceRule::daily(1), Today);
    QSpinBox* field = edit.intervalField();
    ASSERT_TRUE(field->isVisible());
    const auto word = [&] {
        QString found;
        for (QLabel* label : edit.findChildren<QLabel*>())
            if (label->isVisible() && label->text().startsWith(QLatin1String("day")))
                found = label->text();
        return found;
    };
    EXPECT_EQ(word(), QStringLiteral("day"));
    for (const auto& [typed, wanted] : {std::pair{"2", "days"}, std::pair{"1", "day"}, std::pair{"31", "days"}}) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(typed));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(word(), QString::fromLatin1(wanted)) << "after " << typed;
    }
}

TEST(RecurrenceEdit, OutOfRangeNumbersCannotBeEntered)
{
    const ScopedDefaultLocale locale(ScopedDefaultLocale::mondayFirst());
    struct Case
    {
        const char* name;
        RecurrenceRule from;
        QSpinBox* (RecurrenceEdit::*field)() const;
        const char* typed;
        int lowest;
        int highest;
    };
    const std::vector<Case> cases{
        {"interval 0", RecurrenceRule::daily(5), &RecurrenceEdit::intervalField, "0", 1, 366},
        {"interval 367", RecurrenceRule::daily(5), &RecurrenceEdit::intervalField, "367", 1, 366},
        {"interval -1", RecurrenceRule::daily(5), &RecurrenceEdit::intervalField, "-1", 1, 366},
        {"day 0", RecurrenceRule::monthlyByDate(5), &RecurrenceEdit::dayOfMonthField, "0", 1, 31},
        {"day 32", RecurrenceRule::monthlyByDate(5), &RecurrenceEdit::dayOfMonthField, "32", 1, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shown<RecurrenceEdit> shown;
        RecurrenceEdit& edit = *shown.widget;
        std::vector<RecurrenceRule> emitted;
        QObject::connect(&edit, &RecurrenceEdit::editingFinished,
                         [&](const RecurrenceRule& rule) { emitted.push_back(rule); });
        edit.setRule(c.from, Today);
        QSpinBox* field = (edit.*c.field)();
        ASSERT_TRUE(field->isVisible());
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_GE(field->value(), c.lowest);
        EXPECT_LE(field->value(), c.highest);
        for (const RecurrenceRule& rule : emitted) {
            const int value = rule.getType() == RecurrenceType::Daily ? rule.getInterval() : rule.getDayOfMonth();
            EXPECT_GE(value, c.lowest);
            EXPECT_LE(value, c.highest);
        }
    }
}

// --- The exception list ----------------------------------------------------

class ExceptionList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.setProposedDate(Today);
        QObject::connect(&list, &ExceptionDateRangeListEdit::rangeAdded,
                         [this](const DateRange& range) { added.push_back(range); });
        QObject::connect(&list, &ExceptionDateRangeListEdit::rangesRemoved,
                         [this](const Scheduling::DateRangeList& ranges) { removed.push_back(ranges); });
    }
    void openForm()
    {
        QToolButton* add = nullptr;
        for (auto* button : list.findChildren<QToolButton*>())
            if (button->defaultAction() == list.addAction())
                add = button;
        ASSERT_NE(add, nullptr);
        QTest::mouseClick(add, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(list.isFormOpen());
        ASSERT_TRUE(list.startField()->isVisible());
    }
    QStringList texts() const
    {
        QStringList all;
        for (int row = 0; row < list.listView()->model()->rowCount(); ++row)
            all << list.listView()->model()->index(row, 0).data().toString();
        return all;
    }

    ScopedDefaultLocale locale{ScopedDefaultLocale::mondayFirst()};
    Shown<ExceptionDateRangeListEdit> shown;
    ExceptionDateRangeListEdit& list = *shown.widget;
    std::vector<DateRange> added;
    std::vector<Scheduling::DateRangeList> removed;
};

TEST_F(ExceptionList, AnEarlierEndMovesTheStartAndReturnCommitsAndCloses)
{
    openForm();
    EXPECT_EQ(list.startField()->date(), Today);
    EXPECT_EQ(list.endField()->date(), Today);
    EXPECT_TRUE(list.startField()->hasFocus());
    // The day part of the end field down five days.
    list.endField()->setFocus();
    list.endField()->setCurrentSection(QDateTimeEdit::DaySection);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(list.endField(), Qt::Key_Down);
    EXPECT_EQ(list.endField()->date(), QDate(2026, 6, 5));
    EXPECT_EQ(list.startField()->date(), QDate(2026, 6, 5)) << "never reversed";
    QTest::keyClick(list.endField(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(list.isFormOpen());
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0], (DateRange{QDate(2026, 6, 5), QDate(2026, 6, 5)}));
    const QString day = QLocale().toString(QDate(2026, 6, 5), QLocale::ShortFormat);
    EXPECT_EQ(texts(), QStringList{day + "-" + day}) << "a day shows the same date either side";
}

// Until the user changes the end, it moves with the start: the start moved
// back a month by keys takes the end along, so the one-day range stays one
// day rather than covering a month; once the user has set the end, moving
// the start back leaves it where it was.
TEST_F(ExceptionList, TheEndMovesWithTheStartUntilTheUserSetsIt)
{
    openForm();
    QDateEdit* start = list.startField();
    QDateEdit* end = list.endField();
    start->setFocus();
    start->setCurrentSection(QDateTimeEdit::MonthSection);
    QTest::keyClick(start, Qt::Key_Down);
    EXPECT_EQ(start->date(), Today.addMonths(-1));
    EXPECT_EQ(end->date(), Today.addMonths(-1)) << "a one-day range stays one day";
    end->setFocus();
    end->setCurrentSection(QDateTimeEdit::DaySection);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(end, Qt::Key_Up);
    const QDate chosenEnd = Today.addMonths(-1).addDays(3);
    EXPECT_EQ(end->date(), chosenEnd);
    start->setFocus();
    start->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(start, Qt::Key_Down);
    EXPECT_EQ(start->date(), Today.addMonths(-1).addDays(-1));
    EXPECT_EQ(end->date(), chosenEnd) << "the end the user set stays";
    QTest::keyClick(start, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0], (DateRange{Today.addMonths(-1).addDays(-1), chosenEnd}));
}

TEST_F(ExceptionList, TheSameRangeTwiceIsOneRowAndTwoSelectedRowsGoInOneRemoval)
{
    for (int i = 0; i < 2; ++i) {
        openForm();
        QTest::mouseClick(list.commitButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_FALSE(list.isFormOpen());
    }
    EXPECT_EQ(added.size(), 1u);
    list.addRange(DateRange{QDate(2026, 7, 1), QDate(2026, 7, 3)});
    list.addRange(DateRange{QDate(2026, 1, 1), QDate(2026, 1, 2)});
    ASSERT_EQ(list.ranges().size(), 3);
    EXPECT_EQ(list.ranges().front().first, QDate(2026, 1, 1)) << "sorted";

    // Nothing selected: Delete reports nothing.
    list.listView()->setFocus();
    QTest::keyClick(list.listView(), Qt::Key_Delete);
    EXPECT_TRUE(removed.empty());
    EXPECT_FALSE(list.deleteAction()->isEnabled());

    QTest::mouseClick(list.listView()->viewport(), Qt::LeftButton, {},
                      list.listView()->visualRect(list.listView()->model()->index(0, 0)).center());
    QTest::mouseClick(list.listView()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list.listView()->visualRect(list.listView()->model()->index(2, 0)).center());
    EXPECT_TRUE(list.deleteAction()->isEnabled());
    QTest::keyClick(list.listView(), Qt::Key_Delete);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0], (Scheduling::DateRangeList{DateRange{QDate(2026, 1, 1), QDate(2026, 1, 2)},
                                                     DateRange{QDate(2026, 7, 1), QDate(2026, 7, 3)}}));
    EXPECT_EQ(list.ranges(), (Scheduling::DateRangeList{DateRange{Today, Today}}));
}

TEST_F(ExceptionList, DeletingWithNothingSelectedReportsNothing)
{
    list.setRanges({DateRange{Today, Today}, DateRange{Today.addDays(3), Today.addDays(4)}});
    list.listView()->clearSelection();
    // The delete action's own work, reached without the action's enabled state.
    list.deleteSelected();
    EXPECT_TRUE(removed.empty()) << "an empty removal would be an empty undo step";
    EXPECT_EQ(list.ranges().size(), 2);
}

TEST_F(ExceptionList, ALanguageChangeRendersEveryRowInTheNewLocale)
{
    const DateRange first{QDate(2026, 2, 3), QDate(2026, 2, 14)};
    const DateRange second{QDate(2026, 11, 25), QDate(2026, 12, 2)};
    list.setRanges({second, first});
    EXPECT_EQ(texts(), (QStringList{"03/02/2026-14/02/2026", "25/11/2026-02/12/2026"}));
    const ScopedDefaultLocale american(ScopedDefaultLocale::sundayFirst());
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&list, &change);
    const QLocale us;
    EXPECT_EQ(texts(), (QStringList{first.toString(), second.toString()}));
    EXPECT_EQ(texts().front(), "2/3/2026-2/14/2026") << "years in four digits";
    EXPECT_EQ(texts().back(), "11/25/2026-12/2/2026");
    EXPECT_TRUE(added.empty() && removed.empty()) << "loading and re-rendering report nothing";
}

// A date typed whole over a field's text after Ctrl+A, as the locale writes
// it, then Tab.
void typeDate(QDateEdit& field, const QDate& date)
{
    field.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    TestSupport::typeKeys(field, QLocale().toString(date, field.displayFormat()));
    QTest::keyClick(&field, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// The tool tip shown now, or null.
QWidget* shownTip()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible())
            return top;
    return nullptr;
}

QRect onScreen(const QWidget& widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// The add button of the list, as the user clicks it.
QWidget* addButtonOf(ExceptionDateRangeListEdit& list)
{
    for (auto* button : list.findChildren<QToolButton*>())
        if (button->defaultAction() == list.addAction())
            return button;
    return nullptr;
}

// The list shown on its own in the locale of a case, the ranges it adds
// recorded; its form opened by a click on the add button.
struct LocaleList
{
    explicit LocaleList(const char* name)
        : locale(QLocale(QString::fromLatin1(name)))
    {
        list.setProposedDate(Today);
        QObject::connect(&list, &ExceptionDateRangeListEdit::rangeAdded,
                         [this](const DateRange& range) { added.push_back(range); });
    }
    bool openForm()
    {
        QWidget* add = addButtonOf(list);
        if (!add)
            return false;
        QTest::mouseClick(add, Qt::LeftButton);
        QCoreApplication::processEvents();
        return list.isFormOpen();
    }
    ScopedDefaultLocale locale;
    Shown<ExceptionDateRangeListEdit> shown;
    ExceptionDateRangeListEdit& list = *shown.widget;
    std::vector<DateRange> added;
};

// A range typed with its end before its start (25 March to 4 March), the
// start typed first or the end first, in each locale of the table: neither
// the button nor Return takes it, a reason in words says why, and both
// dates stay as typed. It was once taken as 25 March to 25 March.
TEST(ExceptionRangeTyped, AnEndBeforeTheStartIsRefusedInWordsAndNeverShortened)
{
    const QDate start(2027, 3, 25);
    const QDate end(2027, 3, 4);
    for (const char* name : {"en-GB", "en-US", "de-DE", "fr-FR", "fa-IR"}) {
        for (const bool endFirst : {false, true}) {
            SCOPED_TRACE(std::string(name) + (endFirst ? ", the end typed first" : ", the start typed first"));
            LocaleList shown(name);
            ExceptionDateRangeListEdit& list = shown.list;
            std::vector<DateRange>& added = shown.added;
            ASSERT_TRUE(shown.openForm());
            if (endFirst) {
                typeDate(*list.endField(), end);
                typeDate(*list.startField(), start);
            } else {
                typeDate(*list.startField(), start);
                typeDate(*list.endField(), end);
            }
            EXPECT_EQ(list.startField()->date().toString(Qt::ISODate).toStdString(), "2027-03-25");
            EXPECT_EQ(list.endField()->date().toString(Qt::ISODate).toStdString(), "2027-03-04");
            EXPECT_FALSE(list.commitButton()->isEnabled());
            const QString reason = list.commitButton()->toolTip();
            EXPECT_TRUE(reason.contains(QStringLiteral("ends before it begins"))) << reason.toStdString();
            QToolTip::hideText();
            list.commit(); // the button's work, reached past its disabled state
            QCoreApplication::processEvents();
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("ends before it begins")))
                << QToolTip::text().toStdString();
            QTest::keyClick(list.endField(), Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_TRUE(list.isFormOpen());
            EXPECT_TRUE(added.empty()) << added.front().first.toString(Qt::ISODate).toStdString() << ".."
                                       << added.front().last.toString(Qt::ISODate).toStdString();
            // Put right, the range is taken as typed.
            typeDate(*list.endField(), QDate(2027, 3, 28));
            EXPECT_TRUE(list.commitButton()->isEnabled());
            QTest::mouseClick(list.commitButton(), Qt::LeftButton);
            QCoreApplication::processEvents();
            ASSERT_EQ(added.size(), 1u);
            EXPECT_EQ(added[0], (DateRange{start, QDate(2027, 3, 28)}));
            QToolTip::hideText();
        }
    }
}

// A refused date in either field of the form, and a range ending before it
// begins: the reason stands clear of Add Exception, which it disables, and
// of the other date ("32" in the start once covered the end field, in the
// end Add Exception).
TEST(ExceptionRangeTyped, TheReasonNeverCoversTheButtonItDisablesNorTheOtherDate)
{
    for (const char* name : {"en-GB", "en-US", "de-DE", "fr-FR", "fa-IR"}) {
        for (const int refused : {0, 1, 2}) {
            SCOPED_TRACE(std::string(name) + (refused == 0 ? ": the start" : refused == 1 ? ": the end" : ": reversed"));
            LocaleList shown(name);
            ExceptionDateRangeListEdit& list = shown.list;
            ASSERT_TRUE(shown.openForm());
            QDateEdit* field = refused == 0 ? list.startField() : list.endField();
            QDateEdit* other = refused == 0 ? list.endField() : list.startField();
            QToolTip::hideText();
            if (refused < 2) {
                field->setFocus(Qt::TabFocusReason);
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(field, QStringLiteral("x"));
                QTest::keyClick(field, Qt::Key_Return);
            } else {
                typeDate(*list.startField(), QDate(2027, 3, 25));
                typeDate(*list.endField(), QDate(2027, 3, 4));
                QTest::keyClick(list.endField(), Qt::Key_Return);
            }
            QCoreApplication::processEvents();
            EXPECT_FALSE(list.commitButton()->isEnabled());
            QWidget* tip = shownTip();
            ASSERT_NE(tip, nullptr) << "no reason shown";
            EXPECT_FALSE(tip->geometry().intersects(onScreen(*list.commitButton())))
                << "over Add Exception";
            EXPECT_FALSE(tip->geometry().intersects(onScreen(*other))) << "over the other date";
            QToolTip::hideText();
        }
    }
}

// A range typed backwards and left by Tab, and then Add Exception pressed
// while it is greyed: each time the reason is said in words the user sees
// (in the form under the dates, and at the field), wholly on the screen and
// clear of Add Exception and of the other date, with the form at the
// screen's corner; nothing is added. Tab and the greyed button once refused
// it without a word, and the words of Return ran off the screen.
TEST(ExceptionRangeTyped, ABackwardsRangeIsSaidInWordsOnTabAndOnAPressOfTheButton)
{
    for (const char* name : {"en-GB", "en-US", "de-DE", "fr-FR", "fa-IR"}) {
        SCOPED_TRACE(name);
        LocaleList shown(name);
        ExceptionDateRangeListEdit& list = shown.list;
        const QRect screen = shown.shown.window.screen()->availableGeometry();
        // At the screen's bottom right corner, where the form's own
        // neighbours leave the least room.
        shown.shown.window.move(screen.right() - shown.shown.window.frameGeometry().width(),
                          screen.bottom() - shown.shown.window.frameGeometry().height());
        QCoreApplication::processEvents();
        ASSERT_TRUE(shown.openForm());
        const auto saysWhy = [&](const char* when) {
            SCOPED_TRACE(when);
            QCoreApplication::processEvents();
            ASSERT_TRUE(list.reasonLabel()->isVisible()) << "no words in the form";
            EXPECT_TRUE(list.reasonLabel()->text().contains(QStringLiteral("ends before it begins")))
                << list.reasonLabel()->text().toStdString();
            QWidget* tip = shownTip();
            ASSERT_NE(tip, nullptr) << "no reason at the field";
            EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("ends before it begins")))
                << QToolTip::text().toStdString();
            EXPECT_TRUE(screen.contains(tip->geometry())) << "off the screen";
            EXPECT_FALSE(tip->geometry().intersects(onScreen(*list.commitButton()))) << "over Add Exception";
            EXPECT_FALSE(tip->geometry().intersects(onScreen(*list.startField()))) << "over the start";
            EXPECT_FALSE(tip->geometry().intersects(onScreen(*list.reasonLabel()))) << "over the form's words";
            EXPECT_TRUE(shown.added.empty());
            EXPECT_TRUE(list.isFormOpen());
        };
        typeDate(*list.startField(), QDate(2027, 3, 25));
        QToolTip::hideText();
        typeDate(*list.endField(), QDate(2027, 3, 4));
        saysWhy("after Tab");
        EXPECT_FALSE(list.commitButton()->isEnabled());
        QToolTip::hideText();
        QTest::mouseClick(list.commitButton(), Qt::LeftButton);
        saysWhy("after a press of Add Exception");
        EXPECT_EQ(list.endField()->date(), QDate(2027, 3, 4)) << "never shortened";
        QToolTip::hideText();
        // Put right, the words go.
        typeDate(*list.endField(), QDate(2027, 3, 28));
        EXPECT_FALSE(list.reasonLabel()->isVisible());
        EXPECT_TRUE(list.commitButton()->isEnabled());
        QToolTip::hideText();
    }
}

// "+" clicked over a range being typed asks first, as Escape does, and
// keeps the dates typed; Discard drops them, and nothing is added. So does a
// click elsewhere outside the form.
TEST(ExceptionRangeTyped, TheAddButtonOverARangeBeingTypedAsksBeforeDroppingIt)
{
    for (const char* name : {"en-GB", "en-US", "de-DE", "fr-FR", "fa-IR"}) {
        SCOPED_TRACE(name);
        LocaleList shown(name);
        ExceptionDateRangeListEdit& list = shown.list;
        std::vector<DateRange>& added = shown.added;
        QWidget* add = addButtonOf(list);
        ASSERT_TRUE(shown.openForm());
        typeDate(*list.startField(), QDate(2027, 3, 25));
        QTest::mouseClick(add, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(list.isFormOpen());
        EXPECT_TRUE(list.discardQuestion()->isVisible()) << "asked";
        EXPECT_EQ(list.startField()->date().toString(Qt::ISODate).toStdString(), "2027-03-25") << "kept";
        QTest::mouseClick(list.keepEditingButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(list.startField()->date().toString(Qt::ISODate).toStdString(), "2027-03-25");
        QTest::mouseClick(add, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(list.discardQuestion()->isVisible());
        QTest::mouseClick(list.discardButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_FALSE(list.isFormOpen());
        EXPECT_TRUE(added.empty());
        QTest::mouseClick(add, Qt::LeftButton);
        QCoreApplication::processEvents();
        typeDate(*list.endField(), QDate(2027, 3, 28));
        QTest::mouseClick(list.listView()->viewport(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(list.isFormOpen());
        EXPECT_TRUE(list.discardQuestion()->isVisible()) << "asked on a click elsewhere";
        QTest::mouseClick(list.discardButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        // Untouched, the form closes at once: nothing typed is dropped.
        QTest::mouseClick(add, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(list.isFormOpen());
        QTest::mouseClick(add, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_FALSE(list.isFormOpen());
        EXPECT_TRUE(added.empty());
    }
}

TEST_F(ExceptionList, ReadOnlyDisablesBothActionsAndTheDeleteKey)
{
    list.setRanges({DateRange{Today, Today}});
    list.setReadOnly(true);
    EXPECT_FALSE(list.addAction()->isEnabled());
    list.listView()->selectAll();
    EXPECT_FALSE(list.deleteAction()->isEnabled());
    list.listView()->setFocus();
    QTest::keyClick(list.listView(), Qt::Key_Delete);
    EXPECT_TRUE(removed.empty());
    list.setAddToolTip("refused");
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&list, &change);
    EXPECT_EQ(list.addAction()->toolTip(), "refused") << "an owner's tool tip survives retranslation";
    list.resetAddToolTip();
    EXPECT_NE(list.addAction()->toolTip(), "refused");
}

// --- The recurrence editor on a project ------------------------------------

class RecurrenceEditor : public AppTest::ActivatedProject
{
protected:
    bool followsCommits() const override { return true; }

    void SetUp() override
    {
        AppTest::ActivatedProject::SetUp();
        if (HasFatalFailure())
            return;
        edit([&] { tagSet = *VeskoOperations::createTagSet(TagSet::Occupancy, {}); });
        const auto set = Archive::findObject<TagSet>(tagSet);
        tag = set->getTagId(0) == set->getDefaultTagId() ? set->getTagId(1) : set->getTagId(0);
        editor = std::make_unique<EditRecurrencesWidget>(services());
        editor->resize(500, 900);
        editor->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        editor.reset();
        engine->services().undoFramework().baseStack()->clear();
        AppTest::ActivatedProject::TearDown();
    }
    ScheduleHelperServices services()
    {
        return {engine->scheduleTagSetModel(),
                engine->tagModel(),
                engine->spaceModel(),
                engine->spaceMetaData(),
                engine->services().undoFramework(),
                engine->services().commandServices(),
                later(engine->services(), &VeskoServices::cityModel),
                engine->sceneModel(),
                Today};
    }
    std::uint32_t addEvent(const RecurrenceRule& rule, const std::function<void(Vesko::SchedulingEvent&)>& more = {})
    {
        std::uint32_t id = 0;
        edit([&] {
            auto made = VeskoOperations::createSchedulingEvent();
            id = std::uint32_t(made->getObjectId());
            made->setDataObjectArray(Tag::_getArrayId());
            made->setDataObjectId(tag);
            Scheduling::Extent extent;
            extent.setStartDate(Today);
            extent.setStartTime(QTime(10, 0));
            extent.setDuration(3600);
            made->setFirstExtent(extent);
            made->setRule(rule);
            if (more)
                more(*made);
        });
        return id;
    }
    void load(std::uint32_t id, const QDate& occurrence = QDate())
    {
        const auto e = event(id);
        ASSERT_TRUE(e);
        editor->setEvent(Archive::ObjectId(id), scheduledTagSetType(*e), occurrence);
        QCoreApplication::processEvents();
    }
    static Archive::ConstObjectPtr<Vesko::SchedulingEvent> event(std::uint32_t id)
    {
        return Archive::findCommittedObject<Vesko::SchedulingEvent>(id);
    }
    QUndoStack& stack() { return *engine->services().undoFramework().baseStack(); }
    QString lastCommand() { return stack().count() ? stack().text(stack().count() - 1) : QString(); }
    bool shown(QWidget* part) const { return part->isVisibleTo(editor.get()); }

    ScopedDefaultLocale locale{ScopedDefaultLocale::mondayFirst()};
    std::unique_ptr<EditRecurrencesWidget> editor;
    std::uint32_t tagSet = 0;
    std::uint32_t tag = 0;
};

TEST_F(RecurrenceEditor, AnOccurrenceHidesItAndANewOnceEventShowsOnlyTheRule)
{
    const std::uint32_t daily = addEvent(RecurrenceRule::daily());
    load(daily, Today.addDays(1));
    EXPECT_TRUE(editor->isHidden());
    load(daily);
    EXPECT_FALSE(editor->isHidden());
    EXPECT_TRUE(shown(editor->endModeSwitch()));
    EXPECT_TRUE(shown(editor->exceptionList()));

    const std::uint32_t once = addEvent(RecurrenceRule());
    load(once);
    EXPECT_TRUE(shown(editor->ruleEdit()));
    EXPECT_TRUE(shown(editor->ruleEdit()->typeCombo()));
    for (QWidget* part :
         {static_cast<QWidget*>(editor->endQuestion()), static_cast<QWidget*>(editor->endModeSwitch()),
          static_cast<QWidget*>(editor->endStack()), static_cast<QWidget*>(editor->annualSwitch()),
          static_cast<QWidget*>(editor->exceptionList()), static_cast<QWidget*>(editor->yearlyForeverText())})
        EXPECT_FALSE(shown(part)) << part->metaObject()->className();

    // Choosing Weekly in the combo is one command on the series.
    const int before = stack().count();
    editor->ruleEdit()->typeCombo()->setCurrentIndex(int(RecurrenceType::Weekly));
    EXPECT_EQ(stack().count(), before + 1);
    EXPECT_EQ(lastCommand(), "Set event weekly recurrence");
    EXPECT_EQ(event(once)->getRule(), RecurrenceRule::weekly(DayFlags(DayFlag::Wednesday)));
}

TEST_F(RecurrenceEditor, EndModesApplyTheirRememberedValues)
{
    const std::uint32_t daily = addEvent(RecurrenceRule::daily());
    load(daily);
    EXPECT_FALSE(editor->rememberedEndDate().isValid());
    VeskoSegmentedControl& mode = *editor->endModeSwitch();
    EXPECT_EQ(mode.currentIndex(), int(EditRecurrencesWidget::ForeverMode));
    mode.setCurrentIndex(EditRecurrencesWidget::DateMode);
    EXPECT_EQ(lastCommand(), "Set event recurrence end date");
    EXPECT_EQ(event(daily)->getRecurrenceEnd().getEndDate(), Today) << "the series' start date";
    mode.setCurrentIndex(EditRecurrencesWidget::CountMode);
    EXPECT_EQ(lastCommand(), "Set event number of occurrences");
    EXPECT_EQ(event(daily)->getRecurrenceEnd().getCount(), 2);
    editor->reloadEvent();
    EXPECT_TRUE(shown(editor->annualSwitch())) << "a daily rule limited to a number of times";
    EXPECT_EQ(editor->countField()->minimum(), 2);
    EXPECT_EQ(editor->countField()->maximum(), 1000);
    editor->countField()->setFocus();
    QTest::keyClick(editor->countField(), Qt::Key_Up);
    EXPECT_EQ(event(daily)->getRecurrenceEnd().getCount(), 3);
    editor->reloadEvent();
    EXPECT_EQ(editor->rememberedCount(), 3);
    QTest::mouseClick(editor->annualSwitch(), Qt::LeftButton);
    EXPECT_EQ(lastCommand(), "Set event recur annually");
    EXPECT_TRUE(event(daily)->getRecurAnnually());
    mode.setCurrentIndex(EditRecurrencesWidget::ForeverMode);
    EXPECT_EQ(lastCommand(), "Set event recurrence end type to forever");
    editor->reloadEvent();
    EXPECT_FALSE(shown(editor->annualSwitch())) << "recurring forever";

    // By date, and a yearly rule by count: no annual switch.
    mode.setCurrentIndex(EditRecurrencesWidget::DateMode);
    editor->reloadEvent();
    EXPECT_FALSE(shown(editor->annualSwitch()));
    const std::uint32_t yearly = addEvent(RecurrenceRule::yearly(), [](Vesko::SchedulingEvent& e) {
        Scheduling::RecurrenceEnd end;
        end.setCount(4);
        e.setRecurrenceEnd(end);
    });
    load(yearly);
    EXPECT_EQ(editor->endModeSwitch()->currentIndex(), int(EditRecurrencesWidget::CountMode));
    EXPECT_EQ(editor->countField()->value(), 4);
    EXPECT_FALSE(shown(editor->annualSwitch()));
}

TEST_F(RecurrenceEditor, TheForeverTextShowsOnlyOnItsOwnPage)
{
    const std::uint32_t daily = addEvent(RecurrenceRule::daily(), [](Vesko::SchedulingEvent& e) {
        Scheduling::RecurrenceEnd end;
        end.setEndDate(Today.addDays(20));
        e.setRecurrenceEnd(end);
    });
    load(daily);
    ASSERT_EQ(editor->endStack()->currentIndex(), int(EditRecurrencesWidget::DateMode));
    EXPECT_TRUE(shown(editor->endDateField()));
    EXPECT_FALSE(shown(editor->foreverText())) << "not over the date field";
    editor->endModeSwitch()->setCurrentIndex(EditRecurrencesWidget::CountMode);
    EXPECT_TRUE(shown(editor->countField()));
    EXPECT_FALSE(shown(editor->foreverText())) << "not over the count field";
    editor->endModeSwitch()->setCurrentIndex(EditRecurrencesWidget::ForeverMode);
    EXPECT_TRUE(shown(editor->foreverText()));
    EXPECT_FALSE(shown(editor->countField()));
}

TEST_F(RecurrenceEditor, CountsOutsideTwoToAThousandCannotBeEntered)
{
    const std::uint32_t daily = addEvent(RecurrenceRule::daily(), [](Vesko::SchedulingEvent& e) {
        Scheduling::RecurrenceEnd end;
        end.setCount(5);
        e.setRecurrenceEnd(end);
    });
    for (const char* typed : {"1", "0", "1001", "-3"}) {
        SCOPED_TRACE(typed);
        load(daily);
        QSpinBox& count = *editor->countField();
        ASSERT_TRUE(shown(&count));
        count.setFocus();
        count.selectAll();
        QTest::keyClicks(&count, QString::fromLatin1(typed));
        QTest::keyClick(&count, Qt::Key_Return);
        const int stored = event(daily)->getRecurrenceEnd().getCount();
        EXPECT_GE(stored, 2);
        EXPECT_LE(stored, 1000);
        EXPECT_GE(count.value(), 2);
        EXPECT_LE(count.value(), 1000);
    }
}

TEST_F(RecurrenceEditor, RemovingNothingIsNoUndoStep)
{
    const std::uint32_t weekly = addEvent(RecurrenceRule::weekly(DayFlags(DayFlag::Wednesday)),
                                          [](Vesko::SchedulingEvent& e) {
                                              e.addExclusion(DateRange{Today.addDays(7), Today.addDays(7)});
                                          });
    load(weekly);
    ExceptionDateRangeListEdit& list = *editor->exceptionList();
    ASSERT_EQ(list.ranges().size(), 1);
    list.listView()->clearSelection();
    const int steps = stack().count();
    list.deleteSelected();
    EXPECT_EQ(stack().count(), steps);
    EXPECT_EQ(event(weekly)->getExclusions().size(), 1u);
}

TEST_F(RecurrenceEditor, ExceptionsBecomeCommandsAndARangeBeforeTheStartIsKept)
{
    const std::uint32_t weekly = addEvent(RecurrenceRule::weekly(DayFlags(DayFlag::Wednesday)));
    load(weekly);
    ExceptionDateRangeListEdit& list = *editor->exceptionList();
    EXPECT_TRUE(list.addAction()->isEnabled());
    EXPECT_EQ(list.titleLabel()->text(), "Exceptions");
    const DateRange before{QDate(2025, 1, 1), QDate(2025, 1, 31)};
    list.addRange(before);
    EXPECT_EQ(lastCommand(), "Add schedule exception");
    const DateRange later{Today.addDays(7), Today.addDays(7)};
    list.addRange(later);
    ASSERT_EQ(event(weekly)->getExclusions().size(), 2u);
    EXPECT_EQ(*event(weekly)->getExclusions().begin(), before) << "stored as entered";
    EXPECT_TRUE(event(weekly)->isDateExcluded(Today.addDays(7)));
    editor->reloadEvent();
    list.listView()->selectAll();
    list.deleteAction()->trigger();
    EXPECT_EQ(lastCommand(), "Remove schedule exception");
    EXPECT_TRUE(event(weekly)->getExclusions().empty());
    stack().undo();
    EXPECT_EQ(event(weekly)->getExclusions().size(), 2u);
}

TEST_F(RecurrenceEditor, ATypeOfDayEventsDaysAreItsTagsCountedFromSunday)
{
    std::uint32_t set = 0;
    edit([&] { set = *VeskoOperations::createTagSet(TagSet::TypeOfDay, {}); });
    const std::vector<std::uint32_t> tags = Archive::findCommittedObject<TagSet>(set)->getTagIds();
    ASSERT_FALSE(tags.empty());
    const std::uint32_t first = tags.front();
    // The first tag holds Monday only, the rest nothing.
    edit([&] {
        for (const std::uint32_t t : tags)
            Archive::editObject<DaysOfWeekTag>(t)->setDays({0, 1, 2, 3, 4, 5, 6}, false);
        Archive::editObject<DaysOfWeekTag>(first)->setDay(1, true);
        VeskoOperations::ScheduleBuilder(0).addTagSet(set);
    });
    const auto own = Archive::findCommittedObject<DaysOfWeekTag>(first);
    ASSERT_TRUE(own);
    const std::uint32_t eventId = own->getEventId();
    load(eventId);
    ASSERT_EQ(editor->kind(), TagSet::TypeOfDay);
    EXPECT_TRUE(shown(editor->ruleEdit()));
    EXPECT_FALSE(shown(editor->ruleEdit()->typeCombo()));
    EXPECT_TRUE(editor->exceptionList()->isReadOnly());
    FlagCheckBoxes& days = *editor->ruleEdit()->weeklyPicker();
    struct Case
    {
        std::uint64_t flag;
        std::uint8_t weekday;
    };
    // Wednesday, and the edges: Sunday is the last day flag but weekday 0; Saturday weekday 6.
    for (const Case& c : {Case{4, 3}, Case{64, 0}, Case{32, 6}}) {
        for (const bool on : {true, false}) {
            SCOPED_TRACE(testing::Message() << "flag " << c.flag << (on ? " on" : " off"));
            const int steps = stack().count();
            clickBox(days, c.flag);
            EXPECT_EQ(stack().count(), steps + 1);
            EXPECT_EQ(lastCommand(), "Set day");
            EXPECT_EQ(Archive::findCommittedObject<DaysOfWeekTag>(first)->isDaySet(c.weekday), on);
            EXPECT_TRUE(Archive::findCommittedObject<DaysOfWeekTag>(first)->isDaySet(1)) << "Monday stays";
            editor->reloadEvent();
        }
    }
    // Monday, the first day flag, is weekday 1: unticking it and ticking it
    // again, with Wednesday keeping the tag a day.
    clickBox(days, 4);
    editor->reloadEvent();
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "Monday on" : "Monday off");
        clickBox(days, 1);
        EXPECT_EQ(lastCommand(), "Set day");
        EXPECT_EQ(Archive::findCommittedObject<DaysOfWeekTag>(first)->isDaySet(1), on);
        EXPECT_FALSE(Archive::findCommittedObject<DaysOfWeekTag>(first)->isDaySet(0)) << "not Sunday";
        editor->reloadEvent();
    }
}

TEST_F(RecurrenceEditor, GeneratedEventsShowTheirFixedRecurrenceAndReadOnlyExceptions)
{
    std::uint32_t season = 0;
    std::uint32_t dayNight = 0;
    edit([&] {
        season = *VeskoOperations::createTagSet(TagSet::Season, {});
        dayNight = *VeskoOperations::createTagSet(TagSet::DayNight, {});
    });
    const auto ownEvent = [](std::uint32_t set) {
        for (const std::uint32_t id : Archive::findCommittedObject<TagSet>(set)->getTagIds()) {
            const auto t = Archive::findCommittedObject<Tag>(id);
            if (const auto* o = dynamic_cast<const AutoScheduledObject*>(t.get()); o && o->getEventId() != 0xFFFFFFFFu)
                return o->getEventId();
        }
        return 0xFFFFFFFFu;
    };
    load(ownEvent(season));
    ASSERT_EQ(editor->kind(), TagSet::Season);
    EXPECT_TRUE(shown(editor->yearlyForeverText()));
    EXPECT_EQ(editor->yearlyForeverText()->text(), "This event will recur yearly forever.");
    EXPECT_FALSE(shown(editor->ruleEdit()));
    EXPECT_FALSE(shown(editor->endModeSwitch()));
    EXPECT_TRUE(shown(editor->exceptionList()));
    EXPECT_TRUE(editor->exceptionList()->isReadOnly());
    EXPECT_FALSE(editor->exceptionList()->addAction()->isEnabled());
    EXPECT_EQ(editor->exceptionList()->addAction()->toolTip(), "Cannot add an exception to this series");

    // A day-or-night event: the tool tip refuses, and the list agrees.
    load(ownEvent(dayNight));
    ASSERT_EQ(editor->kind(), TagSet::DayNight);
    EXPECT_FALSE(shown(editor->ruleEdit()));
    EXPECT_TRUE(editor->exceptionList()->isReadOnly());
    EXPECT_FALSE(editor->exceptionList()->addAction()->isEnabled());
    EXPECT_EQ(editor->exceptionList()->addAction()->toolTip(), "Cannot add an exception to this series");
    // Opening-times events (which a set makes only once it has times) share the day-or-night capabilities.
    EXPECT_EQ(EditRecurrencesWidget::capabilities(TagSet::OpeningTimes),
              EditRecurrencesWidget::capabilities(TagSet::DayNight));
    EXPECT_TRUE(shown(editor->dailyForeverText()));
}

} // namespace RecurrenceEditorTestFile
