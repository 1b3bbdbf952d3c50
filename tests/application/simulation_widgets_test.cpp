// The simulated-time strip and its date-time popover, and the tag simulation
// panel with its model, driven through their real widgets offscreen: the
// rate buttons step through the fixed rates, the label keeps its width, the
// popover starts from the clock and commits the calendar's date; tag chips
// activate their tag on a left click or Space, headings and right clicks do
// nothing, and the active tags come from the engine's notifications. Dates
// and rates are read in a pinned locale.

#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/widgets/simulated_absolute_time_widget.h"
#include "appengine/simulation/widgets/simulated_date_time_edit.h"
#include "appengine/simulation/widgets/tag_simulation_delegate.h"
#include "appengine/simulation/widgets/tag_simulation_widget.h"
#include "application/activated_project.h"
#include "application/context_tabs.h"
#include "application/engine_news.h"
#include "application/picture_run.h"
#include "archive/typed_access.h"
#include "model/core/custom_tag_set.h"
#include "model/core/tag.h"
#include "models/tag_set_simulation_proxy_model.h"
#include "operations/tag_operations.h"
#include "pellin_widgets/popover/popover.h"
#include "pellin_widgets/popover_widget_action.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "schedule_views/calendar/calendar_widget.h"
#include "style/tags_view.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"
#include "widgets/control_context_widget.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QScopeGuard>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace SimulationWidgetsTestFile {

using namespace std::chrono_literals;

// Sets the default locale for as long as the object lives and puts the earlier one back at the
// end. Date formats and calendar texts depend on the default locale, so the expected strings below
// hold on a computer with any locale of its own.
class PinnedLocale
{
public:
    // A default-constructed QLocale is the default of that moment. The initializer runs before the
    // body, so m_saved holds the earlier locale and not the pinned one.
    PinnedLocale() : m_saved(QLocale()) { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    ~PinnedLocale() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

// Puts the strip in a real window over a clock whose steady time is the member now. Simulated time
// moves only when a test changes now, sets the date and time or resets, so readings can be
// compared exactly.
class SimulatedTime : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock stands still unless a test moves it.
        clock.setSteadyClock([this] { return now; });
        // Date and time parts that all differ, so a swapped day and month or a lost second shows
        // in the texts compared below.
        clock.setDateTime(QDate(2026, 3, 14), QTime(9, 26, 53));
        // The window is the parent and deletes the widget; the raw pointer only refers to it.
        widget = new SimulatedAbsoluteTimeWidget(clock, &window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(widget);
        layout->addStretch(1);
        window.resize(700, 500);
        window.show();
        // Clicks, focus and popovers need a window that is really on the screen. A failed ASSERT
        // in SetUp keeps the test body from running on a hidden one.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Runs before the fixture's members are destroyed, so a popover left open by a test that ended
    // early is closed while its window still exists.
    void TearDown() override { Popover::closeAll(); }

    // Finds a button by its object name. The result is null when no button has that name, and
    // clicking on null would end the whole test program.
    QToolButton* button(const char* name) const { return widget->findChild<QToolButton*>(QString::fromLatin1(name)); }

    // Declared first, so the locale is pinned before the widgets below are built and put back only
    // after they are gone.
    PinnedLocale locale;
    // The starting point is arbitrary: what counts is the distance between two readings, as when a
    // test adds 1s.
    SimulatedAbsoluteTime::SteadyTime now{std::chrono::hours(1000)};
    // Stands before window because members are destroyed in reverse order: the strip, a child of
    // window, refers to this clock and has to go first.
    SimulatedAbsoluteTime clock;
    QWidget window;
    SimulatedAbsoluteTimeWidget* widget = nullptr;
};

// Each row sets a rate on the clock directly, clicks one button once and reads the rate back, so
// no row depends on the one before.
TEST_F(SimulatedTime, TheRateButtonsStepThroughTheFixedRates)
{
    struct Step
    {
        int from;
        const char* button;
        int to;
    };
    // The rows cover a rate on a step (10 goes up to 30), a rate between two steps (45 goes up to
    // 60 or down to 30, the nearest step in the direction clicked) and the reset from the top
    // straight to 1.
    const Step steps[] = {
        {1, "increaseRateButton", 10},     {10, "increaseRateButton", 30},   {45, "increaseRateButton", 60},
        {45, "decreaseRateButton", 30},    {60, "decreaseRateButton", 30},   {1800, "increaseRateButton", 3600},
        {3600, "decreaseRateButton", 1800}, {3600, "resetRateButton", 1},    {2, "decreaseRateButton", 1},
    };
    for (const Step& step : steps) {
        clock.setRate(step.from);
        QToolButton* clicked = button(step.button);
        ASSERT_NE(clicked, nullptr) << step.button;
        QTest::mouseClick(clicked, Qt::LeftButton);
        EXPECT_EQ(clock.rate(), step.to) << step.from << " " << step.button;
    }
    // The ends of the range change nothing at all.
    for (const auto& [rate, name] : {std::pair{3600, "increaseRateButton"}, std::pair{1, "decreaseRateButton"}}) {
        // The rate is set before the spy exists, so the signal this call may send is not counted
        // as one from the click.
        clock.setRate(rate);
        QSignalSpy changed(&clock, &SimulatedAbsoluteTime::rateChanged);
        QTest::mouseClick(button(name), Qt::LeftButton);
        // An unchanged rate alone would not show a needless signal, so the spy's count is checked
        // as well.
        EXPECT_EQ(clock.rate(), rate);
        EXPECT_EQ(changed.count(), 0) << name;
    }
}

TEST_F(SimulatedTime, TheRateLabelReadsTheRateAndKeepsItsWidth)
{
    QToolButton* label = widget->rateButton();
    clock.setRate(60);
    EXPECT_EQ(label->text(), QStringLiteral("Rate: 60") + QChar(0x00D7));
    // Four digits are the most a rate can have, the last step being 3600. The width is measured in
    // the label's own font, so the check holds for any font and style.
    const int widest = label->fontMetrics().horizontalAdvance(QStringLiteral("Rate: 0000") + QChar(0x00D7));
    EXPECT_GE(label->minimumWidth(), widest);
    std::vector<int> widths;
    std::vector<int> places;
    // One, two and four digits: a label sized to its text would give three different widths.
    for (int rate : {1, 60, 3600}) {
        clock.setRate(rate);
        // A changed text or size reaches the layout through the event loop. Without this the
        // widths read could be those of the rate before.
        QApplication::processEvents();
        widths.push_back(label->width());
        // The place of a neighbouring button is noted too: it would move if the strip were laid
        // out anew for a longer text.
        places.push_back(button("increaseRateButton")->x());
    }
    // Compared with three copies of the first value, so one check covers all the rates and a
    // failure prints each width.
    EXPECT_EQ(widths, std::vector<int>(3, widths.front()));
    EXPECT_EQ(places, std::vector<int>(3, places.front()));
    EXPECT_GE(widths.front(), widest);
}

// The rate shown is a control: a click opens the rates, the current one
// marked, and a click on one sets it; Space opens them for the arrow keys
// and Return takes the one reached; Up and Down on it step the rate.
TEST_F(SimulatedTime, TheRateIsChosenFromItsListByMouseAndByKeys)
{
    QToolButton* rate = widget->rateButton();
    ASSERT_NE(rate, nullptr);
    QMenu* rates = widget->rateMenu();
    ASSERT_NE(rates, nullptr);
    // Rate 1 is the first entry of the list, which the check of the marked entry below relies on.
    clock.setRate(1);
    QTest::mouseClick(rate, Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return rates->isVisible(); }, 2000)) << "a click opens the rates";
    QStringList offered;
    QAction* sixty = nullptr;
    // Collects the texts in the order shown and picks out the entry for 60 by its text, so its
    // place in the list does not matter. The pointer is used again below for the click and for the
    // key check.
    for (QAction* choice : rates->actions()) {
        offered << choice->text();
        if (choice->text() == QStringLiteral("60") + QChar(0x00D7))
            sixty = choice;
    }
    // The length is compared with the widget's own table of steps, so a step added there must also
    // appear in the menu; only the two ends are fixed by text.
    EXPECT_EQ(offered.size(), int(SimulatedAbsoluteTimeWidget::RateSteps.size()));
    EXPECT_EQ(offered.first(), QStringLiteral("1") + QChar(0x00D7));
    EXPECT_EQ(offered.last(), QStringLiteral("3600") + QChar(0x00D7));
    EXPECT_TRUE(rates->actions().first()->isChecked()) << "the current rate is marked";
    ASSERT_NE(sixty, nullptr);
    // actionGeometry is in the menu's own coordinates, as mouseClick expects. The menu was waited
    // for above, so its entries are laid out by now.
    QTest::mouseClick(rates, Qt::LeftButton, Qt::NoModifier, rates->actionGeometry(sixty).center());
    EXPECT_EQ(clock.rate(), 60);
    EXPECT_EQ(rate->text(), QStringLiteral("Rate: 60") + QChar(0x00D7));
    // The list has to be gone before the part by keys, or the next wait for a visible list would
    // be met by this one.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !rates->isVisible(); }, 2000));

    // By keys: from the button's own focus, Space opens the list on the
    // current rate; two steps down and Return choose 240.
    rate->setFocus(Qt::TabFocusReason);
    // Focus is given through the event loop, so it is waited for and not assumed. It also matters
    // for the check below that the focus returns here.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return rate->hasFocus(); }, 2000));
    QTest::keyClick(rate, Qt::Key_Space);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return rates->isVisible(); }, 2000)) << "Space opens the rates";
    // The same QAction as in the first opening: the entries are kept between openings, and the
    // list opens on the current rate, 60, not on its first entry.
    EXPECT_EQ(rates->activeAction(), sixty);
    // From 60 the first Down reaches 120 and the second 240. The rate itself is read only after
    // Return.
    QTest::keyClick(rates, Qt::Key_Down);
    QTest::keyClick(rates, Qt::Key_Down);
    QTest::keyClick(rates, Qt::Key_Return);
    EXPECT_EQ(clock.rate(), 240);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !rates->isVisible(); }, 2000));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return rate->hasFocus(); }, 2000)) << "the keys come back to the rate";
    // With the list closed the arrows act on the rate at once, one step a key: 240 goes up to 480,
    // then two steps down pass 240 and end at 120.
    QTest::keyClick(rate, Qt::Key_Up);
    EXPECT_EQ(clock.rate(), 480);
    QTest::keyClick(rate, Qt::Key_Down);
    QTest::keyClick(rate, Qt::Key_Down);
    EXPECT_EQ(clock.rate(), 120);
    QTest::keyClick(rate, Qt::Key_Return);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return rates->isVisible(); }, 2000)) << "Return opens the rates";
    QTest::keyClick(rates, Qt::Key_Escape);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !rates->isVisible(); }, 2000));
    EXPECT_EQ(clock.rate(), 120) << "Escape leaves the rate";
}

TEST_F(SimulatedTime, TheDateAndTimeFollowTheClockInTheLocalesFormat)
{
    // QLocale() is the pinned British locale here: day before month, a year of four digits and a
    // 24-hour time.
    EXPECT_EQ(SimulatedAbsoluteTimeWidget::dateTimeFormat(QLocale()), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    QToolButton* shown = widget->dateTimeButton();
    EXPECT_EQ(shown->text(), QStringLiteral("14/03/2026 09:26:53"));
    clock.setRate(60);
    clock.start();
    // One second of steady time at rate 60 is sixty simulated seconds, so 09:26:53 becomes
    // 09:27:53. The wait is for the strip to refresh its text; however long it takes, the
    // simulated time stays at that value.
    now += 1s;
    ASSERT_TRUE(TestSupport::waitUntil([&] { return shown->text() == QStringLiteral("14/03/2026 09:27:53"); }, 3000));
    clock.stop();
    // The popover's time field never shows a zone.
    EXPECT_EQ(SimulatedDateTimeEdit::timeFormat(QLocale(QLocale::English, QLocale::UnitedKingdom)),
              QStringLiteral("HH:mm:ss"));
    // In a Qt time format the letter t stands for the time zone. A format with AM and PM writes
    // them with A and P, so a t found here could only be the zone.
    EXPECT_FALSE(SimulatedDateTimeEdit::timeFormat(QLocale(QLocale::English, QLocale::UnitedStates)).contains('t'));
}

// The popover is opened three times on one clock: to commit, to be closed without a commit, and to
// be reset. Each opening checks that the fields or the clock hold what the step before left.
TEST_F(SimulatedTime, ThePopoverStartsFromTheClockAndCommitsTheCalendarsDate)
{
    // The same edit object serves every opening, so values left in its fields would show up in the
    // next one if it did not read the clock again.
    SimulatedDateTimeEdit* edit = widget->dateTimeEdit();
    QTest::mouseClick(widget->dateTimeButton(), Qt::LeftButton);
    // Checked without a wait: the popover opens within the click itself.
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->calendar()->selectedDate(), QDate(2026, 3, 14));
    EXPECT_EQ(edit->timeEdit()->time(), QTime(9, 26, 53));

    // The user picks the 2nd of April at 21:15 and commits.
    edit->calendar()->setSelectedDate(QDate(2026, 4, 2));
    edit->timeEdit()->setTime(QTime(21, 15, 0));
    // Made after the fields are filled and before Commit, so it counts the commit alone. A count
    // of one means date and time go to the clock together; set one after the other they would be
    // announced twice, with a mixed moment between.
    QSignalSpy changed(&clock, &SimulatedAbsoluteTime::timeChanged);
    QTest::mouseClick(edit->commitButton(), Qt::LeftButton);
    // The clock's date-time is marked UTC but holds the reading as entered: 21:15 in the field is
    // 21:15 here, with no shift by a zone.
    EXPECT_EQ(clock.currentDateTime(), QDateTime(QDate(2026, 4, 2), QTime(21, 15, 0), Qt::UTC));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(widget->dateTimeButton()->text(), QStringLiteral("02/04/2026 21:15:00"));

    // Values entered and not committed are gone the next time.
    QTest::mouseClick(widget->dateTimeButton(), Qt::LeftButton);
    ASSERT_TRUE(edit->isVisible());
    edit->calendar()->setSelectedDate(QDate(2027, 1, 1));
    // Closes the popover without Commit, as an abandoned entry. The clock keeps the 2nd of April,
    // which the next opening must show.
    Popover::closeAll();
    EXPECT_FALSE(edit->isVisible());
    QTest::mouseClick(widget->dateTimeButton(), Qt::LeftButton);
    EXPECT_EQ(edit->calendar()->selectedDate(), QDate(2026, 4, 2));

    // Reset: now on the site's clock, and the popover closes. The instant
    // and the site's reading are the test's, not this computer's clock and
    // zone: a site half a day east of UTC.
    const QDateTime utcNow(QDate(2031, 7, 9), QTime(18, 40, 5), Qt::UTC);
    clock.setUtcClock([&] { return utcNow; });
    // The shift is 12 hours 45 minutes. 18:40:05 on the 9th of July becomes 07:25:05 on the 10th,
    // so the check also shows that the date is taken from the site's reading and not from UTC.
    clock.setSiteTime([](const QDateTime& utc) { return utc.addSecs(12 * 3600 + 45 * 60); });
    QTest::mouseClick(edit->resetButton(), Qt::LeftButton);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(clock.currentDateTime(), QDateTime(QDate(2031, 7, 10), QTime(7, 25, 5), Qt::UTC));
    EXPECT_EQ(widget->dateTimeButton()->text(), QStringLiteral("10/07/2031 07:25:05"));
}

// Two tag sets ("Moods": Calm 4, Busy 7; "Zones": North 9) under the proxy.
class TagSimulation : public ::testing::Test
{
protected:
    // Builds the tree in a plain item model, sets the proxy over it and puts a real panel on the
    // proxy. The delegate's activation is directed into a vector, so the tests see which ids are
    // sent without an engine.
    void SetUp() override
    {
        // Adds one heading with its tags below it. The id goes into Qt::UserRole, which is where
        // the tag's id is read from for activation and for the active state.
        auto addSet = [this](const QString& name, std::vector<std::pair<QString, unsigned>> tags) {
            auto* set = new QStandardItem(name);
            // The row count is read before the set is appended, so the ids are 1000 and 1001. They
            // are far from the tag ids, and a heading's id among the activated ones would stand
            // out.
            set->setData(1000u + unsigned(source.rowCount()), Qt::UserRole);
            for (const auto& [tagName, id] : tags) {
                auto* tag = new QStandardItem(tagName);
                tag->setData(id, Qt::UserRole);
                // appendRow hands the item to its parent, and the model deletes the whole tree in
                // the end.
                set->appendRow(tag);
            }
            source.appendRow(set);
        };
        // This order gives the places used below: tag(0, 0) is Calm, tag(0, 1) is Busy and tag(1,
        // 0) is North.
        addSet(QStringLiteral("Moods"), {{QStringLiteral("Calm"), 4}, {QStringLiteral("Busy"), 7}});
        addSet(QStringLiteral("Zones"), {{QStringLiteral("North"), 9}});
        model.attachSource(&source);
        widget = new TagSimulationWidget(model, &window);
        // Each activation is appended as it comes, repeats included, so the tests can check number
        // and order as well as the ids.
        widget->delegate()->setActivate([this](std::uint32_t id) { activated.push_back(id); });
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(widget);
        window.resize(600, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The places of the chips are read right after this, and visualRect needs a finished
        // layout to give them.
        widget->view()->ensureLayout();
    }

    // The model has two levels: the first index picks the heading, which is then the parent of the
    // tag's row.
    QModelIndex tag(int set, int row) const { return model.index(row, 0, model.index(set, 0)); }
    // visualRect is in the viewport's coordinates, so clicks at this point must go to the viewport
    // and not to the view.
    QPoint centre(const QModelIndex& index) const { return widget->view()->visualRect(index).center(); }
    // Builds a set as the engine reports it, where bit n stands for the tag with id n. Sixteen
    // bits hold the ids used here, up to 9, and leave 400 outside for the check of an id beyond
    // the set.
    static Pellin::Bitvector active(std::initializer_list<unsigned> ids)
    {
        Pellin::Bitvector set(16);
        for (unsigned id : ids)
            set.set(id);
        return set;
    }

    // Source, proxy and window stand in this order so that they are destroyed the other way round:
    // the panel first, then the proxy it shows, then the source beneath.
    QStandardItemModel source;
    TagSetSimulationProxyModel model;
    QWidget window;
    TagSimulationWidget* widget = nullptr;
    std::vector<std::uint32_t> activated;
};

TEST_F(TagSimulation, ALeftClickOrSpaceOnATagActivatesItAndNothingElseDoes)
{
    QWidget* viewport = widget->view()->viewport();
    // The two clicks that must do nothing come first, while the list is still empty, so a single
    // check covers both.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, centre(model.index(0, 0)));
    QTest::mouseClick(viewport, Qt::RightButton, {}, centre(tag(0, 1)));
    EXPECT_TRUE(activated.empty());

    QTest::mouseClick(viewport, Qt::LeftButton, {}, centre(tag(0, 1)));
    EXPECT_EQ(activated, std::vector<std::uint32_t>{7});
    // Active already: the activation still goes to the engine.
    model.updateActiveTags(active({7}));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, centre(tag(0, 1)));
    // The second 7 shows that a click on an active tag is neither dropped nor turned into a
    // deactivation.
    EXPECT_EQ(activated, (std::vector<std::uint32_t>{7, 7}));

    // Space on the focused tag, as a click.
    widget->view()->setFocus();
    // The current index is moved to North, away from the tag clicked last, so the 9 below shows
    // that Space acts on the focused tag.
    widget->view()->setCurrentIndex(tag(1, 0));
    QTest::keyClick(widget->view(), Qt::Key_Space);
    EXPECT_EQ(activated, (std::vector<std::uint32_t>{7, 7, 9}));
    // Another key does nothing.
    QTest::keyClick(widget->view(), Qt::Key_A);
    EXPECT_EQ(activated.size(), 3u);
}

TEST_F(TagSimulation, TheActiveTagsComeFromTheEnginesNotifications)
{
    // Listens to the proxy, which is the model the view is attached to.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.updateActiveTags(active({4, 9}));
    // Two signals, one for each set: the corners of a dataChanged range must share one parent, so
    // a single range could not span both headings.
    ASSERT_EQ(changed.count(), 2);
    for (int set = 0; set < 2; ++set) {
        const QList<QVariant> args = changed.at(set);
        EXPECT_EQ(args.at(0).toModelIndex(), tag(set, 0));
        // The range runs from the first to the last tag of a set, whether changed or not. Moods
        // ends at row 1 although only Calm became active; Zones has one tag, so both corners are
        // row 0.
        EXPECT_EQ(args.at(1).toModelIndex(), tag(set, set == 0 ? 1 : 0));
        // The list of roles names the active state alone, which tells a view that names and ids
        // are as before.
        EXPECT_EQ(args.at(2).value<QList<int>>(), QList<int>{TagSetSimulationProxyModel::ActiveRole});
    }
    EXPECT_TRUE(tag(0, 0).data(TagSetSimulationProxyModel::ActiveRole).toBool());
    EXPECT_FALSE(tag(0, 1).data(TagSetSimulationProxyModel::ActiveRole).toBool());
    EXPECT_TRUE(tag(1, 0).data(TagSetSimulationProxyModel::ActiveRole).toBool());
    // A tag set is never active itself; other roles pass through.
    EXPECT_EQ(model.index(0, 0).data(TagSetSimulationProxyModel::ActiveRole), QVariant(false));
    EXPECT_EQ(tag(0, 1).data(Qt::DisplayRole).toString(), QStringLiteral("Busy"));
    // An invalid index gives an invalid value, unlike a heading, which gives a valid false.
    EXPECT_FALSE(QModelIndex().data(TagSetSimulationProxyModel::ActiveRole).isValid());
    // An id beyond the set is not active.
    source.item(1)->appendRow(new QStandardItem(QStringLiteral("Far")));
    source.item(1)->child(1)->setData(400u, Qt::UserRole);
    // Id 400 lies past the sixteen bits, so the size has to be compared before the bit is read.
    EXPECT_FALSE(tag(1, 1).data(TagSetSimulationProxyModel::ActiveRole).toBool());

    // Project deactivation: every tag inactive, nothing announced.
    changed.clear();
    model.clearActiveTags();
    // The bits are cleared but the set keeps its size of sixteen.
    EXPECT_EQ(model.activeTags().size(), 16u);
    for (const QModelIndex& index : {tag(0, 0), tag(0, 1), tag(1, 0)})
        EXPECT_FALSE(index.data(TagSetSimulationProxyModel::ActiveRole).toBool());
    EXPECT_EQ(changed.count(), 0);

    // The source stays the engine's.
    QStandardItemModel other;
    model.setSourceModel(&other);
    // The proxy ignores setSourceModel; the source given through attachSource stays in place.
    EXPECT_EQ(model.sourceModel(), &source);
}

// Compares the chip with itself before and after activation, so the check does not depend on how
// an inactive chip looks.
TEST_F(TagSimulation, AnActiveTagIsDrawnInTheHighlightColour)
{
    const QRect chip = widget->view()->visualRect(tag(0, 0));
    const QColor highlight = widget->view()->palette().color(QPalette::Highlight);
    // Draws the viewport into an image and counts the pixels inside the chip that match the
    // highlight colour exactly. QRect's bottom and right are the last row and column within it,
    // hence the loops with <=.
    auto highlighted = [&] {
        const QImage image = widget->view()->viewport()->grab().toImage();
        int count = 0;
        for (int y = chip.top(); y <= chip.bottom(); ++y)
            for (int x = chip.left(); x <= chip.right(); ++x)
                count += image.pixelColor(x, y) == highlight ? 1 : 0;
        return count;
    };
    // Pixels that have this colour already, for instance from a focus mark, are not counted as the
    // effect of the activation.
    const int before = highlighted();
    model.updateActiveTags(active({4}));
    QApplication::processEvents();
    // A third of the area is enough: the name, the smoothed edges and any space round the chip
    // need not have the colour.
    EXPECT_GT(highlighted(), before + chip.width() * chip.height() / 3);
}


// ---- in the running program

// A project with the tag set "Moods" (Calm, Busy), its tags in the engine.
class SimulationPanelsInProgram : public AppTest::ActivatedProject
{
protected:
    // The tests click on the main window and wait for it to be exposed, so it has to be shown.
    bool showsWindow() const override { return true; }
    // Writes the set and its tags into the project's archive within one edit. Nothing is final
    // until the commit at the end, so the set and both tags go in together.
    void addContent() override
    {
        Archive::EditContext edit(open->db());
        auto moods = std::make_shared<CustomTagSet>();
        moods->setUserName(QStringLiteral("Moods"));
        // Filled in by addObject below; the tags are then attached to the set through this id, so
        // the set has to be added first.
        Archive::ObjectId setId = Archive::INVALID_OBJECT;
        Archive::addObject(TagSet::_getArrayId(), setId, Archive::PointerBase(moods), open->db());
        for (const char* name : {"Calm", "Busy"}) {
            auto tag = std::make_shared<Tag>();
            tag->setUserName(QString::fromLatin1(name));
            // The ids are kept in the order of the names: tags.at(0) is Calm and tags.at(1) is
            // Busy. The engine's active tags have their bits at these ids.
            tags.push_back(TarnelOperations::addTagToTagSet(tag, setId));
        }
        edit.commit();
    }
    // The base goes first, since it provides the engine. The Control tab is then brought to the
    // front so that the tag panel is visible and can be clicked.
    void SetUp() override
    {
        ActivatedProject::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
        engine->gui().showWorkspace();
        AppTest::showContextTab(engine->gui(), AppTest::ControlTab);
        // Null when no such panel exists; the tests that use it check that first.
        panel = engine->gui().findChild<TagSimulationWidget*>(QStringLiteral("tagSimulationPanel"));
        news = std::make_unique<AppTest::EngineNews>(*engine);
    }
    // The clock on the tool bar once Play has started the project
    // simulation, which shows it; null when it does not show.
    SimulatedAbsoluteTimeWidget* playingClock()
    {
        // The widget is looked up before Play is pressed: it exists all along and is only hidden
        // until then.
        auto* clockWidget = engine->gui().findChild<SimulatedAbsoluteTimeWidget*>(QStringLiteral("simulatedTimeWidget"));
        auto* play = engine->gui().findChild<QToolButton*>(QStringLiteral("simulationPlayButton"));
        if (!clockWidget || !play)
            return nullptr;
        QTest::mouseClick(play, Qt::LeftButton);
        // Play takes effect through the event loop, so the strip is given up to ten seconds to
        // appear.
        return TestSupport::waitUntil([&] { return clockWidget->isVisible(); }, 10000) ? clockWidget : nullptr;
    }
    void TearDown() override
    {
        // Made with the engine in SetUp, so it is released before the base takes the engine down.
        news.reset();
        ActivatedProject::TearDown();
    }
    // Searches the tags of every heading for one with the name shown. The result is the first
    // match, or an invalid index when there is none.
    QModelIndex chip(const QString& name) const
    {
        const QAbstractItemModel* model = panel->view()->model();
        for (int set = 0; set < model->rowCount(); ++set) {
            const QModelIndex parent = model->index(set, 0);
            for (int row = 0; row < model->rowCount(parent); ++row)
                if (model->index(row, 0, parent).data().toString() == name)
                    return model->index(row, 0, parent);
        }
        return {};
    }

    std::vector<std::uint32_t> tags;
    TagSimulationWidget* panel = nullptr;
    std::unique_ptr<AppTest::EngineNews> news;
};

TEST_F(SimulationPanelsInProgram, AClickOnATagInTheControlPanelActivatesItInTheEngine)
{
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    // The panel must show the engine's own proxy and not a copy, or the notifications checked
    // below would never reach the chips.
    EXPECT_EQ(panel->view()->model(), &engine->tagSetSimulationProxyModel());
    const QModelIndex busy = chip(QStringLiteral("Busy"));
    ASSERT_TRUE(busy.isValid());
    // Inactive before the click, so the active state found later comes from the click.
    EXPECT_FALSE(busy.data(TagSetSimulationProxyModel::ActiveRole).toBool());
    PlaybackEngine& playback = PlaybackEngine::get();
    // The ticks are resumed and the clock is released before the click, as the checks below wait
    // for the engine to take up the activation.
    PlaybackAPI::resumeTicks(playback);
    PlaybackAPI::setClockPaused(playback, false);
    panel->view()->ensureLayout();
    QTest::mouseClick(panel->view()->viewport(), Qt::LeftButton, {}, panel->view()->visualRect(busy).center());
    // Lets the engine work off the commands sent to it before its active tags are read.
    PlaybackAPI::waitForCommands(playback);
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] {
            // The size is compared first, because the set may be too short to have a bit for
            // Busy's id.
            return PlaybackAPI::getActiveTags(playback).size() > tags.at(1)
                   && PlaybackAPI::getActiveTags(playback).test(tags.at(1));
        },
        10000));
    // The engine's notification marks the chip.
    ASSERT_TRUE(
        TestSupport::waitUntil([&] { return busy.data(TagSetSimulationProxyModel::ActiveRole).toBool(); }, 10000));
    // Calm stays inactive, so the click reached one tag and not the whole set.
    EXPECT_FALSE(chip(QStringLiteral("Calm")).data(TagSetSimulationProxyModel::ActiveRole).toBool());
}

TEST_F(SimulationPanelsInProgram, TheClockOnTheToolBarSetsTheSimulatedRate)
{
    auto* clockWidget = engine->gui().findChild<SimulatedAbsoluteTimeWidget*>(QStringLiteral("simulatedTimeWidget"));
    ASSERT_NE(clockWidget, nullptr);
    SimulatedAbsoluteTime& clock = engine->simulationController().clock();
    // From 1 a single step up gives 10, as checked after the click below.
    clock.setRate(1);
    // The clock shows while the project simulation plays.
    auto* play = engine->gui().findChild<QToolButton*>(QStringLiteral("simulationPlayButton"));
    ASSERT_NE(play, nullptr);
    QTest::mouseClick(play, Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return clockWidget->isVisible(); }, 10000));
    // The button is looked up inside the strip, and the result is read from the engine's clock:
    // this shows that the strip on the tool bar drives the clock of the simulation.
    QTest::mouseClick(clockWidget->findChild<QToolButton*>(QStringLiteral("increaseRateButton")), Qt::LeftButton);
    EXPECT_EQ(clock.rate(), 10);
    QTest::mouseClick(clockWidget->findChild<QToolButton*>(QStringLiteral("resetRateButton")), Qt::LeftButton);
    EXPECT_EQ(clock.rate(), 1);
    // The rate shown on the tool bar opens the rates to choose from.
    auto* rate = clockWidget->findChild<QToolButton*>(QStringLiteral("simulationRateButton"));
    ASSERT_NE(rate, nullptr);
    QTest::mouseClick(rate, Qt::LeftButton);
    QMenu* rates = clockWidget->rateMenu();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return rates->isVisible(); }, 2000)) << "a click opens the rates";
    QAction* sixty = nullptr;
    for (QAction* choice : rates->actions())
        if (choice->text() == QStringLiteral("60") + QChar(0x00D7))
            sixty = choice;
    ASSERT_NE(sixty, nullptr);
    QTest::mouseClick(rates, Qt::LeftButton, Qt::NoModifier, rates->actionGeometry(sixty).center());
    EXPECT_EQ(clock.rate(), 60);
    // Stops the simulation so that it is not still playing when the fixture is taken down.
    QTest::mouseClick(engine->gui().findChild<QToolButton*>(QStringLiteral("simulationStopButton")), Qt::LeftButton);
}

// The time to simulate typed as a user types it, in the running program's
// popover: the hours and minutes as digits, then Commit.
TEST_F(SimulationPanelsInProgram, TheTimeToSimulateTakesTypedDigits)
{
    SimulatedAbsoluteTimeWidget* clockWidget = playingClock();
    ASSERT_NE(clockWidget, nullptr) << "Play shows the simulated clock";
    SimulatedAbsoluteTime& clock = engine->simulationController().clock();
    QTest::mouseClick(clockWidget->dateTimeButton(), Qt::LeftButton);
    SimulatedDateTimeEdit* edit = clockWidget->dateTimeEdit();
    ASSERT_TRUE(edit->isVisible());
    QTimeEdit* time = edit->timeEdit();
    // The popover gives the focus to the time field by itself; the test does not set it, so a user
    // can type at once.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return time->hasFocus(); }, 2000)) << "the time field takes the keys";
    // Noted before typing: only the time is typed, and the commit must leave the day as it was.
    const QDate day = edit->calendar()->selectedDate();
    // Home goes to the start of the field, so the digits land in the hours whichever section was
    // current.
    QTest::keyClick(time, Qt::Key_Home);
    QTest::keyClicks(time, QStringLiteral("19"));
    EXPECT_EQ(time->time().hour(), 19) << time->text().toStdString();
    // The minutes are chosen explicitly, so the result does not depend on the field moving on by
    // itself after two digits.
    time->setCurrentSection(QDateTimeEdit::MinuteSection);
    QTest::keyClicks(time, QStringLiteral("45"));
    EXPECT_EQ(time->time().minute(), 45) << time->text().toStdString();
    QTest::mouseClick(edit->commitButton(), Qt::LeftButton);
    // Date, hour and minute are compared and the seconds left out, since the simulated clock runs
    // on while the simulation plays.
    EXPECT_EQ(clock.currentDateTime().date(), day);
    EXPECT_EQ(clock.currentDateTime().time().hour(), 19);
    EXPECT_EQ(clock.currentDateTime().time().minute(), 45);
    QTest::mouseClick(engine->gui().findChild<QToolButton*>(QStringLiteral("simulationStopButton")), Qt::LeftButton);
}

// Return and the keypad's Enter commit the typed time as Commit does, and
// close the popover; a Return held with Shift commits nothing.
TEST_F(SimulationPanelsInProgram, ReturnCommitsTheTimeToSimulate)
{
    SimulatedAbsoluteTimeWidget* clockWidget = playingClock();
    ASSERT_NE(clockWidget, nullptr) << "Play shows the simulated clock";
    SimulatedAbsoluteTime& clock = engine->simulationController().clock();
    // One way to press the key: the main Return comes without modifiers, while the keypad's Enter
    // carries the keypad modifier.
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int hour;
    };
    // The clock is set to (19 + 12) % 24 = 7 for the first row and to (7 + 12) % 24 = 19 for the
    // second, so the hour before the commit is never the hour typed.
    for (const Case& row : {Case{Qt::Key_Return, Qt::NoModifier, 19}, Case{Qt::Key_Enter, Qt::KeypadModifier, 7}}) {
        SCOPED_TRACE(row.hour);
        // Half a day from the time typed: the time committed is the typed one.
        clock.setDateTime(QDate(2027, 1, 5), QTime((row.hour + 12) % 24, 0));
        QTest::mouseClick(clockWidget->dateTimeButton(), Qt::LeftButton);
        SimulatedDateTimeEdit* edit = clockWidget->dateTimeEdit();
        ASSERT_TRUE(edit->isVisible());
        QTimeEdit* time = edit->timeEdit();
        ASSERT_TRUE(TestSupport::waitUntil([&] { return time->hasFocus(); }, 2000));
        const QDate day = edit->calendar()->selectedDate();
        QTest::keyClick(time, Qt::Key_Home);
        // Padded to two digits, so 7 is typed as 07 and fills the hours just as 19 does.
        QTest::keyClicks(time, QStringLiteral("%1").arg(row.hour, 2, 10, QLatin1Char('0')));
        time->setCurrentSection(QDateTimeEdit::MinuteSection);
        QTest::keyClicks(time, QStringLiteral("45"));
        // Checked in the field before any key commits, so that a fault in typing is not taken for
        // one in the commit.
        ASSERT_EQ(time->time(), QTime(row.hour, 45)) << time->text().toStdString();
        // Held with Shift it is no Return of the field's.
        QTest::keyClick(time, row.key, row.modifiers | Qt::ShiftModifier);
        // The clock still has the hour set at the top of the loop, twelve away from the one typed.
        EXPECT_NE(clock.currentDateTime().time().hour(), row.hour);
        // The same key without Shift, in the same opening: the refused key has neither closed the
        // popover nor lost the typed time.
        QTest::keyClick(time, row.key, row.modifiers);
        EXPECT_EQ(clock.currentDateTime().date(), day);
        EXPECT_EQ(clock.currentDateTime().time().hour(), row.hour);
        EXPECT_EQ(clock.currentDateTime().time().minute(), 45);
        // The next pass opens the popover with a click on the same button, so it has to be closed
        // by then.
        EXPECT_TRUE(TestSupport::waitUntil([&] { return !edit->isVisible(); }, 2000)) << "the popover closes";
    }
    QTest::mouseClick(engine->gui().findChild<QToolButton*>(QStringLiteral("simulationStopButton")), Qt::LeftButton);
}

// A time typed into the clock's popover is where Play starts after a Stop,
// however far the run before went; with none typed (or after Reset) the
// next Play starts at the site's time of that Play.
TEST_F(SimulationPanelsInProgram, PlayAfterStopStartsAtTheTimeTypedIntoTheClock)
{
    auto* clockWidget = engine->gui().findChild<SimulatedAbsoluteTimeWidget*>(QStringLiteral("simulatedTimeWidget"));
    ASSERT_NE(clockWidget, nullptr);
    SimulatedAbsoluteTime& clock = engine->simulationController().clock();
    clock.setRate(1);
    // The time passes when the test says: the clock stands still until then.
    SimulatedAbsoluteTime::SteadyTime steadyNow{std::chrono::hours(1000)};
    // The clock reads two sources: the steady one moves a running simulation forward, and this one
    // gives the site's time for a Play with no time typed.
    QDateTime utcNow = QDateTime(QDate(2026, 3, 10), QTime(12, 0, 0), Qt::UTC);
    clock.setSteadyClock([&] { return steadyNow; });
    clock.setUtcClock([&] { return utcNow; });
    // The clock belongs to the engine and outlives this test, while the functions given to it
    // refer to local variables. The guard is declared after those variables, so it runs before
    // they go, also when an ASSERT ends the test early.
    const auto restore = qScopeGuard([&] {
        clock.setSteadyClock({});
        clock.setUtcClock({});
    });
    // Moves both sources by the same amount, as real time would. Moving one alone would let the
    // simulation and the site's time drift apart.
    const auto pass = [&](int seconds) {
        steadyNow += std::chrono::seconds(seconds);
        utcNow = utcNow.addSecs(seconds);
    };
    const auto press = [&](const char* name) {
        auto* button = engine->gui().findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        // A click on a disabled button does nothing and reports nothing, so the state is checked
        // before the click.
        ASSERT_TRUE(button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    };
    press("simulationPlayButton");
    ASSERT_TRUE(TestSupport::waitUntil([&] { return clockWidget->isVisible(); }, 10000));
    QTest::mouseClick(clockWidget->dateTimeButton(), Qt::LeftButton);
    SimulatedDateTimeEdit* edit = clockWidget->dateTimeEdit();
    ASSERT_TRUE(edit->isVisible());
    QTimeEdit* time = edit->timeEdit();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return time->hasFocus(); }, 2000));
    QTest::keyClick(time, Qt::Key_Home);
    QTest::keyClicks(time, QStringLiteral("19"));
    time->setCurrentSection(QDateTimeEdit::MinuteSection);
    QTest::keyClicks(time, QStringLiteral("45"));
    QTest::mouseClick(edit->commitButton(), Qt::LeftButton);
    // The whole reading is kept, seconds included. The steady source stands still, so later
    // readings can be compared with it exactly.
    const QDateTime set = clock.currentDateTime();
    ASSERT_EQ(set.time().hour(), 19);
    ASSERT_EQ(set.time().minute(), 45);
    pass(3 * 60);
    // At rate 1 three minutes of steady time are three simulated minutes.
    EXPECT_EQ(clock.currentDateTime(), set.addSecs(3 * 60));
    press("simulationStopButton");
    // Ten minutes go by while stopped. The next Play must start neither here nor where the run
    // stopped, three minutes after the typed time, but at the typed time itself.
    pass(10 * 60);
    press("simulationPlayButton");
    EXPECT_EQ(clock.currentDateTime(), set) << "played again, it starts at the time typed";
    pass(60);
    EXPECT_EQ(clock.currentDateTime(), set.addSecs(60));

    // Reset: the site's time now, and after a Stop the next Play starts at
    // the site's time of that Play.
    clock.resetAction()->trigger();
    pass(2 * 60);
    press("simulationStopButton");
    pass(5 * 60);
    press("simulationPlayButton");
    // By the test's UTC clock Reset came at 12:14 and this Play comes at 12:21, so a start at the
    // time of the Reset would differ by seven minutes. Both sides are read with time standing
    // still and can be equal to the second.
    EXPECT_EQ(clock.currentDateTime(), clock.currentWallTime()) << "played again after Reset, it starts now";
    press("simulationStopButton");
}

// The half that draws: it runs only when the environment variable gives a prefix for its files. It
// saves the window as a picture together with the places to look at, and the test below judges
// them.
TEST_F(SimulationPanelsInProgram, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_SIMULATION_PANELS_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by SimulationPanelsPicture.TheClockAndTheTagsAreDrawn";
    ASSERT_NE(panel, nullptr);
    // The active state is put straight into the proxy, since only the drawing matters here and not
    // the way through the engine. Calm is the active one, and its chip is the one measured below.
    engine->tagSetSimulationProxyModel().updateActiveTags([this] {
        Pellin::Bitvector active(64);
        active.set(tags.at(0));
        return active;
    }());
    QTest::mouseClick(engine->gui().findChild<QToolButton*>(QStringLiteral("simulationPlayButton")), Qt::LeftButton);
    auto* clockWidget = engine->gui().findChild<SimulatedAbsoluteTimeWidget*>(QStringLiteral("simulatedTimeWidget"));
    ASSERT_NE(clockWidget, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return clockWidget->isVisible(); }, 10000));
    // Leaves time for the tool bar to be laid out and painted with the clock before the picture is
    // taken.
    QTest::qWait(500);
    const QImage picture = engine->gui().grab().toImage();
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("window.png")));
    // Three lines of x, y, width and height in the window's coordinates, for the date and time,
    // the rate and the active chip, then one line with the highlight colour. The reading test goes
    // by this order.
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    panel->view()->ensureLayout();
    const QRect active = panel->view()->visualRect(chip(QStringLiteral("Calm")));
    for (const QRect& area :
         {QRect(clockWidget->dateTimeButton()->mapTo(&engine->gui(), QPoint(0, 0)),
                clockWidget->dateTimeButton()->size()),
          QRect(clockWidget->rateButton()->mapTo(&engine->gui(), QPoint(0, 0)), clockWidget->rateButton()->size()),
          QRect(panel->view()->viewport()->mapTo(&engine->gui(), active.topLeft()), active.size())})
        places.write(
            QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
    // The colour is written as a plain decimal number. It comes from the palette of the run that
    // drew the picture, since the reading process may have another.
    places.write(QStringLiteral("%1\n").arg(panel->palette().color(QPalette::Highlight).rgb()).toLatin1());
    QTest::mouseClick(engine->gui().findChild<QToolButton*>(QStringLiteral("simulationStopButton")), Qt::LeftButton);
}

// The half that judges: it starts a virtual display, has the test above run there by name, and
// then reads the files it left.
TEST(SimulationPanelsPicture, TheClockAndTheTagsAreDrawn)
{
    // The variable is set in the run started below. Skipping there keeps this test from starting a
    // further run of itself.
    if (!qEnvironmentVariable("KIVORRA_TEST_SIMULATION_PANELS_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    // The prefix becomes the variable's value, so the other run writes panels-window.png and
    // panels-places into this folder.
    const QString prefix = pictures.file(QStringLiteral("panels-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_SIMULATION_PANELS_PICTURE"), prefix,
                                            QStringLiteral("SimulationPanelsInProgram.GrabbedFromTheScreen")));
    const QImage picture = QImage(prefix + QStringLiteral("window.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    // Three areas; the fourth line, the colour, is not a rectangle and is read separately below.
    ASSERT_EQ(places.size(), 3u);
    // The date and time, and the rate: text on the tool bar.
    for (std::size_t i = 0; i < 2; ++i) {
        // Clipped to the picture, so no pixel outside it is read. An area drawn off the window
        // becomes empty and fails the width check.
        const QRect area = places[i].intersected(picture.rect());
        EXPECT_GT(area.width(), 20) << i;
        // A blank area has one colour. Text with smoothed edges adds more than one further colour,
        // so more than two means that something is written there.
        EXPECT_GT(TestSupport::colourCount(picture, area), 2) << i;
    }
    // The active tag: a chip filled in the highlight colour, with its name.
    QFile file(prefix + QStringLiteral("places"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The file ends in a line break, so the split gives an empty entry after the fourth line; at
    // least four are asked for.
    ASSERT_GE(lines.size(), 4);
    const QRgb highlight = lines.at(3).toUInt();
    const QRect chipArea = places[2].intersected(picture.rect());
    ASSERT_GT(chipArea.width(), 10);
    // Counts the pixels of exactly the highlight colour. The mask drops the top byte, which holds
    // the alpha value, so only red, green and blue are compared.
    int filled = 0;
    for (int y = chipArea.top(); y <= chipArea.bottom(); ++y)
        for (int x = chipArea.left(); x <= chipArea.right(); ++x)
            filled += (picture.pixel(x, y) & 0xFFFFFF) == (highlight & 0xFFFFFF) ? 1 : 0;
    EXPECT_GT(filled, chipArea.width() * chipArea.height() / 3);
    // A fill without a name would pass the check above; the further colours come from the text on
    // it.
    EXPECT_GT(TestSupport::colourCount(picture, chipArea), 2);
}

} // namespace SimulationWidgetsTestFile
