// Every text and symbol the program draws stands apart from what is under it
// by at least 3:1 (WCAG 2.1 contrast ratio) in both themes: the real main
// window over a new project, each helper the main menu and the Control tab
// open, each tab of the panel below the plan, the Add pop-over's sub-page,
// the date pop-over with its chosen day and month, the patch grid (also
// under a fixture about to be placed) and switches on and off, enabled and
// disabled; each helper's green Finish on its last page, focused too and
// after a theme switch under the open helper; each theme reached from the
// other, as the menu's switch does.
// The window is grabbed as the program shows it; for each widget that draws
// text or a symbol (labels, buttons and their icons, tabs, headers, fields,
// combo boxes) the two dominant colours of where it draws are its
// background and its ink.

#include "appengine/services/vesko_preferences.h"
#include "appengine/simulation/widgets/simulated_absolute_time_widget.h"
#include "appengine/simulation/widgets/simulated_date_time_edit.h"
#include "application/activated_project.h"
#include "application/contrast_measure.h"
#include "application/modal_helper_run.h"
#include "application/patch_project.h"
#include "helpers/help_center.h"
#include "helpers/help_center/help_center_helper.h"
#include "helpers/help_center/help_center_home_page.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/helper_widget.h"
#include "pellin_widgets/app/pellin_app.h"
#include "pellin_widgets/popover/popover.h"
#include "schedule_views/calendar/calendar_widget.h"
#include "schedule_views/calendar/navigation_bar.h"
#include "style/card_button.h"
#include "style/switch_control.h"
#include "style/vesko_app_theme.h"
#include "style/vesko_tab_widget.h"
#include "support/wait_until.h"
#include "widgets/fixture_library/fixture_library_view.h"
#include "widgets/fixture_library/fixture_library_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/patch/patch_view.h"
#include "widgets/patch_widget.h"
#include "widgets/selection_context_widget.h"
#include "widgets/vesko_plan_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ContrastInProgramTestFile {

using AppTest::ContrastMeasure;

// Where a widget draws its text or symbol, in its own coordinates; none
// for a widget that draws neither.
std::vector<QRect> inkAreas(const QWidget& widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (label->text().trimmed().isEmpty() && label->pixmap().isNull())
            return {};
        return {label->contentsRect()};
    }
    if (const auto* tabs = qobject_cast<const QTabBar*>(&widget)) {
        std::vector<QRect> areas;
        for (int index = 0; index < tabs->count(); ++index)
            if (tabs->isTabVisible(index))
                areas.push_back(tabs->tabRect(index));
        return areas;
    }
    // A field's text or, while empty, its placeholder (spin boxes' too).
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget)) {
        if (field->text().trimmed().isEmpty() && field->placeholderText().trimmed().isEmpty())
            return {};
        return {field->rect().adjusted(3, 3, -3, -3)};
    }
    if (const auto* choice = qobject_cast<const QComboBox*>(&widget)) {
        if (choice->isEditable() || choice->currentText().trimmed().isEmpty())
            return {};
        return {choice->rect().adjusted(3, 3, -3, -3)};
    }
    if (const auto* header = qobject_cast<const QHeaderView*>(&widget))
        return {header->viewport()->geometry()};
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        // A switch draws its state with its knob alone.
        if (!qobject_cast<const SwitchControl*>(button) && button->text().trimmed().isEmpty()
            && button->icon().isNull())
            return {};
        // Inside the rounded corners and the frame.
        return {button->rect().adjusted(3, 3, -3, -3)};
    }
    return {};
}

// Whether a widget drawn later over the same window (a pop-over inside it,
// an overlay) lies over the widget's middle.
bool covered(const QWidget& widget)
{
    const QWidget* window = widget.window();
    const QPoint middle = widget.mapTo(window, widget.rect().center());
    for (const QWidget* level = &widget; level != window; level = level->parentWidget()) {
        const QObjectList& siblings = level->parentWidget()->children();
        for (qsizetype index = siblings.indexOf(level) + 1; index < siblings.size(); ++index) {
            const auto* above = qobject_cast<const QWidget*>(siblings.at(index));
            if (above && above->isVisible() && !above->isWindow()
                && QRect(above->mapTo(window, QPoint(0, 0)), above->size()).contains(middle))
                return true;
        }
    }
    return false;
}

// What of the widget's own visible region no widget drawn later over the
// same window (a pop-over beside its middle) hides, in its coordinates: a
// pop-over's frame crossing a label is not the label's ink.
QRegion uncoveredRegion(const QWidget& widget)
{
    const QWidget* window = widget.window();
    QRegion region = widget.visibleRegion();
    const QPoint origin = widget.mapTo(window, QPoint(0, 0));
    for (const QWidget* level = &widget; level != window; level = level->parentWidget()) {
        const QObjectList& siblings = level->parentWidget()->children();
        for (qsizetype index = siblings.indexOf(level) + 1; index < siblings.size(); ++index) {
            const auto* above = qobject_cast<const QWidget*>(siblings.at(index));
            if (above && above->isVisible() && !above->isWindow())
                region -= QRect(above->mapTo(window, QPoint(0, 0)) - origin, above->size());
        }
    }
    return region;
}

// The largest rectangle of the region.
QRect largestRect(const QRegion& region)
{
    QRect largest;
    for (const QRect& rect : region)
        if (qint64(rect.width()) * rect.height() > qint64(largest.width()) * largest.height())
            largest = rect;
    return largest;
}

// The button's icon as it draws it (its state's pixmap) over the colour
// under it; a button without an icon passes.
ContrastMeasure::Inks iconInks(const QAbstractButton& button, const QColor& under)
{
    ContrastMeasure::Inks none;
    none.ratio = ContrastMeasure::MinimumRatio;
    if (button.icon().isNull() || !under.isValid() || button.iconSize().isEmpty())
        return none;
    const QIcon::Mode mode = button.isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QPixmap pixmap = button.icon().pixmap(button.iconSize(), button.devicePixelRatioF(), mode,
                                                button.isChecked() ? QIcon::On : QIcon::Off);
    if (pixmap.isNull())
        return none;
    QImage drawn(pixmap.size(), QImage::Format_ARGB32);
    drawn.fill(under);
    QPainter painter(&drawn);
    painter.drawPixmap(0, 0, pixmap);
    painter.end();
    return ContrastMeasure::dominantInks(drawn, drawn.rect());
}

std::string describe(const QWidget& widget, const ContrastMeasure::Inks& inks)
{
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        text = button->text();
    else if (const auto* choice = qobject_cast<const QComboBox*>(&widget))
        text = choice->currentText();
    else if (const auto* field = qobject_cast<const QLineEdit*>(&widget))
        text = field->text().isEmpty() ? field->placeholderText() : field->text();
    return std::string(widget.metaObject()->className()) + " '" + widget.objectName().toStdString() + "' \""
           + text.left(30).toStdString() + "\"" + (widget.isEnabled() ? "" : " disabled") + ": "
           + inks.ink.name().toStdString() + " on " + inks.background.name().toStdString() + " "
           + QString::number(inks.ratio, 'f', 2).toStdString();
}

// Text reads at 4.5:1; a picture, an icon alone or a switch's knob is
// non-text and stands out at 3:1.
double leastRatio(const QWidget& widget)
{
    bool text = true;
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        text = !label->text().trimmed().isEmpty();
    else if (const auto* tool = qobject_cast<const QToolButton*>(&widget))
        text = tool->toolButtonStyle() != Qt::ToolButtonIconOnly && !tool->text().trimmed().isEmpty();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        text = !qobject_cast<const SwitchControl*>(button) && !button->text().trimmed().isEmpty();
    return text ? ContrastMeasure::TextRatio : ContrastMeasure::MinimumRatio;
}

// The widgets under root (root too) whose ink falls short of its least
// ratio (4.5:1 for text, 3:1 for icons and pictures), read
// from one grab of the window they are in.
std::vector<std::string> lowContrast(QWidget& root)
{
    QCoreApplication::processEvents();
    QWidget& window = *root.window();
    const QImage shot = window.grab().toImage();
    const double ratio = shot.devicePixelRatio();
    std::vector<std::string> found;
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    widgets.prepend(&root);
    for (const QWidget* widget : widgets) {
        if (!widget->isVisible() || widget->window() != &window || covered(*widget))
            continue;
        const QRegion visible = uncoveredRegion(*widget);
        for (const QRect& area : inkAreas(*widget)) {
            const QRect part = largestRect(visible.intersected(area));
            if (part.width() < 4 || part.height() < 4)
                continue;
            const QRect placed(widget->mapTo(&window, part.topLeft()) * ratio, part.size() * ratio);
            const ContrastMeasure::Inks inks = ContrastMeasure::dominantInks(shot, placed);
            // The text lies under what covers the rest: nothing of it to read.
            const bool cut = part != area.intersected(widget->visibleRegion().boundingRect());
            if (cut && !inks.ink.isValid())
                continue;
            if (inks.ratio < leastRatio(*widget))
                found.push_back(describe(*widget, inks));
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
                if (const ContrastMeasure::Inks icon = iconInks(*button, inks.background);
                    icon.ratio < ContrastMeasure::MinimumRatio)
                    found.push_back(describe(*widget, icon) + " (its icon)");
        }
    }
    return found;
}

// The chosen cell of a calendar, found by its fill in the highlight colour,
// and the ink of its text on that fill.
ContrastMeasure::Inks selectedCellInks(QWidget& calendar)
{
    QCoreApplication::processEvents();
    const QImage shot = calendar.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb fill = calendar.palette().color(QPalette::Active, QPalette::Highlight).rgb();
    QRect cell;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) == fill)
                cell |= QRect(x, y, 1, 1);
    if (cell.isEmpty())
        return {};
    // Inside its rounded corners.
    return ContrastMeasure::dominantInks(shot, cell.adjusted(3, 3, -3, -3));
}

// The shown card of the parent with the text.
CardButton* shownCard(QWidget& parent, const QString& text)
{
    for (CardButton* button : parent.findChildren<CardButton*>())
        if (button->isVisible() && button->text() == text)
            return button;
    return nullptr;
}

// Add opened by its key over the plan, as its tool tip tells, then its
// Fixtures card clicked; null when either is missing.
PainterWidget* openAddFixtures(VeskoGui& gui)
{
    QTest::keyClick(gui.planView(), Qt::Key_Insert);
    QCoreApplication::processEvents();
    PainterWidget& painter = *gui.painterPanel();
    CardButton* fixtures = painter.isVisible() ? shownCard(painter, QStringLiteral("Fixtures")) : nullptr;
    if (!fixtures)
        return nullptr;
    QTest::mouseClick(fixtures, Qt::LeftButton);
    QCoreApplication::processEvents();
    return &painter;
}

// The Patch tab clicked and the universe chosen in its list.
PatchView& showPatchOf(VeskoAppEngine& engine, std::uint32_t universe)
{
    SelectionContextWidget& panel = *engine.gui().selectionContext();
    QTabBar& tabs = *panel.tabWidget()->tabBar();
    for (int index = 0; index < tabs.count(); ++index)
        if (tabs.tabText(index) == QLatin1String("Patch"))
            QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(index).center());
    engine.services().selectionManager().selectUniverse(universe, SelectionManager::ClearAndSelect);
    QCoreApplication::processEvents();
    return *panel.pages().patch->view();
}

// The ink of a channel's number in a grab of the patch grid: inside its
// rounded cell, where only the number is drawn on it.
ContrastMeasure::Inks channelNumberInks(const QImage& shot, const QRect& cell)
{
    return ContrastMeasure::dominantInks(
        shot, cell.adjusted(cell.width() / 4, cell.height() / 4, -cell.width() / 4, -cell.height() / 4));
}

class ContrastInProgram : public AppTest::ActivatedProject, public ::testing::WithParamInterface<const char*>
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }
    void addContent() override { addNewProjectContent(); }
    void SetUp() override
    {
        ActivatedProject::SetUp();
        // Reached from the other theme, as the menu's switch reaches it: a
        // colour the open widgets kept from the old theme shows too.
        const QString theme = QString::fromLatin1(GetParam());
        engine->services().preferences().setValue(VeskoPreferences::Theme, theme == VeskoAppTheme::darkThemeName
                                                                    ? VeskoAppTheme::lightThemeName
                                                                    : VeskoAppTheme::darkThemeName);
        QCoreApplication::processEvents();
        engine->services().preferences().setValue(VeskoPreferences::Theme, theme);
        engine->gui().resize(1024, 768);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        Popover::closeAll();
        engine->services().preferences().setValue(VeskoPreferences::Theme, VeskoAppTheme::darkThemeName);
        ActivatedProject::TearDown();
    }

    // Triggers the action and checks the helper it opens, as it first shows.
    static std::vector<std::string> checkHelper(QAction& action)
    {
        std::vector<std::string> found;
        AppTest::runModalHelper<HelperWidget>(action, [&](HelperWidget& helper) {
            const std::string name = helper.metaObject()->className();
            for (const std::string& fault : lowContrast(helper))
                found.push_back(name + ": " + fault);
        });
        return found;
    }
};

TEST_P(ContrastInProgram, EveryHelperOfTheMainMenuAndTheControlTab)
{
    std::vector<QAction*> actions{PellinApp::preferencesAction, PellinApp::aboutAction, engine->helpCenter().action()};
    for (int index = 0; index < HelperLaunchActions::HelperCount; ++index)
        if (QAction* action = engine->helperLaunchActions().action(index); action && action->isEnabled())
            actions.push_back(action);
    std::vector<std::string> found;
    for (QAction* action : actions)
        for (const std::string& fault : checkHelper(*action))
            found.push_back(fault);
    EXPECT_EQ(found, std::vector<std::string>());
}

// Next clicked until the helper's Finish shows enabled (its last page);
// null when Next stops first.
QPushButton* lastPagesFinish(HelperWidget& helper)
{
    for (int page = 0; page < 12; ++page) {
        QCoreApplication::processEvents();
        QPushButton* finish = helper.finishButton();
        if (finish->isVisible() && finish->isEnabled())
            return finish;
        QPushButton* next = helper.nextButton();
        if (!next->isVisible() || !next->isEnabled())
            return nullptr;
        QTest::mouseClick(next, Qt::LeftButton);
    }
    return nullptr;
}

// The green Finish of each helper's last page, as it first shows, with the
// keyboard's focus on it, and after the theme was switched to the other and
// back while the helper was open.
TEST_P(ContrastInProgram, TheFinishButtonOfEachHelpersLastPageAlsoFocusedAndAfterAThemeSwitch)
{
    const QString theme = QString::fromLatin1(GetParam());
    const QString other = theme == VeskoAppTheme::darkThemeName ? VeskoAppTheme::lightThemeName
                                                                : VeskoAppTheme::darkThemeName;
    std::vector<QAction*> actions{engine->helpCenter().action()};
    for (int index = 0; index < HelperLaunchActions::HelperCount; ++index)
        if (QAction* action = engine->helperLaunchActions().action(index); action && action->isEnabled())
            actions.push_back(action);
    std::vector<std::string> found;
    int reached = 0;
    for (QAction* action : actions)
        AppTest::runModalHelper<HelperWidget>(*action, [&](HelperWidget& helper) {
            const std::string name = helper.metaObject()->className();
            if (auto* help = qobject_cast<HelpCenterHelper*>(&helper))
                QTest::mouseClick(help->homePage()->shortcutsButton(), Qt::LeftButton);
            QPushButton* finish = lastPagesFinish(helper);
            if (!finish)
                return;
            ++reached;
            const auto measure = [&](const char* when) {
                for (const std::string& fault : lowContrast(*finish))
                    found.push_back(name + " " + when + ": " + fault);
            };
            measure("shown");
            finish->setFocus(Qt::TabFocusReason);
            measure("focused");
            engine->services().preferences().setValue(VeskoPreferences::Theme, other);
            QCoreApplication::processEvents();
            engine->services().preferences().setValue(VeskoPreferences::Theme, theme);
            QCoreApplication::processEvents();
            measure("after a theme switch");
        });
    EXPECT_GE(reached, 2);
    EXPECT_EQ(found, std::vector<std::string>());
}

TEST_P(ContrastInProgram, TheMainWindowAndEveryTabOfThePanelBelowThePlan)
{
    QTabBar& tabs = *engine->gui().selectionContext()->tabWidget()->tabBar();
    std::vector<std::string> found;
    for (int index = 0; index < tabs.count(); ++index) {
        if (!tabs.isTabVisible(index))
            continue;
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(index).center());
        for (const std::string& fault : lowContrast(engine->gui()))
            found.push_back(tabs.tabText(index).toStdString() + ": " + fault);
    }
    EXPECT_EQ(found, std::vector<std::string>());
}

TEST_P(ContrastInProgram, TheAddPopoversSubPageAndItsBackArrow)
{
    QTest::keyClick(engine->gui().planView(), Qt::Key_Insert);
    QCoreApplication::processEvents();
    ASSERT_EQ(Popover::openCount(), 1);
    EXPECT_EQ(lowContrast(*engine->gui().painterPanel()->window()), std::vector<std::string>());
    Popover::closeAll();
    PainterWidget* opened = openAddFixtures(engine->gui());
    ASSERT_NE(opened, nullptr);
    PainterWidget& painter = *opened;
    CardButton* back = nullptr;
    for (CardButton* candidate : painter.findChildren<CardButton*>(QStringLiteral("backCard")))
        if (candidate->isVisible())
            back = candidate;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(lowContrast(*back), std::vector<std::string>());
    EXPECT_EQ(lowContrast(*painter.window()), std::vector<std::string>());
}

TEST_P(ContrastInProgram, TheSimulatedDatePopoverAndItsMonthTitle)
{
    auto* play = engine->gui().findChild<QToolButton*>(QStringLiteral("simulationPlayButton"));
    ASSERT_NE(play, nullptr);
    QTest::mouseClick(play, Qt::LeftButton);
    auto* clock = engine->gui().findChild<SimulatedAbsoluteTimeWidget*>(QStringLiteral("simulatedTimeWidget"));
    ASSERT_NE(clock, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return clock->isVisible(); }, 10000));
    QTest::mouseClick(clock->dateTimeButton(), Qt::LeftButton);
    SimulatedDateTimeEdit& edit = *clock->dateTimeEdit();
    ASSERT_TRUE(edit.isVisible());
    EXPECT_EQ(lowContrast(edit), std::vector<std::string>());
    Scheduling::CalendarWidget& calendar = *edit.calendar();
    const ContrastMeasure::Inks day = selectedCellInks(calendar);
    EXPECT_GE(day.ratio, ContrastMeasure::TextRatio)
        << "the chosen day: " << day.ink.name().toStdString() << " on " << day.background.name().toStdString();
    // The month title opens the months of the year, the current one chosen.
    QWidget* bar = calendar.navigationBar();
    ASSERT_NE(bar, nullptr);
    QWidget* title = bar->childAt(bar->rect().center());
    ASSERT_NE(qobject_cast<QToolButton*>(title), nullptr);
    QTest::mouseClick(title, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(lowContrast(edit), std::vector<std::string>());
    const ContrastMeasure::Inks month = selectedCellInks(calendar);
    EXPECT_GE(month.ratio, ContrastMeasure::TextRatio)
        << "the chosen month: " << month.ink.name().toStdString() << " on " << month.background.name().toStdString();
    QTest::mouseClick(play, Qt::LeftButton);
}

TEST_P(ContrastInProgram, SwitchesOnAndOffEnabledAndDisabled)
{
    // Four switches on the window's own background, as a helper page holds them.
    QWidget row(&engine->gui());
    row.setAutoFillBackground(true);
    row.setBackgroundRole(QPalette::Window);
    auto* layout = new QHBoxLayout(&row);
    for (const bool on : {false, true})
        for (const bool enabled : {true, false}) {
            auto* control = new SwitchControl(&row);
            control->setObjectName(QStringLiteral("%1 %2").arg(on ? "on" : "off", enabled ? "enabled" : "disabled"));
            control->setChecked(on);
            control->setEnabled(enabled);
            layout->addWidget(control);
        }
    row.adjustSize();
    row.show();
    row.raise();
    EXPECT_EQ(lowContrast(row), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Themes, ContrastInProgram, ::testing::Values("light", "dark"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The patch grid of a universe, its channel numbers on their cells.
class PatchGridContrast : public AppTest::PatchProject, public ::testing::WithParamInterface<const char*>
{
protected:
    bool showsWindow() const override { return true; }
    void TearDown() override
    {
        engine->services().preferences().setValue(VeskoPreferences::Theme, VeskoAppTheme::darkThemeName);
        PatchProject::TearDown();
    }
};

TEST_P(PatchGridContrast, TheChannelNumbersStandOutFromTheirCells)
{
    engine->services().preferences().setValue(VeskoPreferences::Theme, QString::fromLatin1(GetParam()));
    engine->gui().resize(1024, 768);
    PatchView& view = showPatchOf(*engine, dmx);
    ASSERT_TRUE(view.viewport()->isVisible());
    const QImage shot = view.viewport()->grab().toImage();
    std::vector<std::string> found;
    for (int channel = 0; channel < 8; ++channel) {
        const QRect cell = view.grid().cellRect(channel).translated(-view.scrollContext().scrollOffset);
        if (!view.viewport()->rect().contains(cell))
            continue;
        const ContrastMeasure::Inks inks = channelNumberInks(shot, cell);
        if (inks.ratio < ContrastMeasure::TextRatio)
            found.push_back("channel " + std::to_string(channel + 1) + ": " + inks.ink.name().toStdString() + " on "
                            + inks.background.name().toStdString() + " "
                            + QString::number(inks.ratio, 'f', 2).toStdString());
    }
    EXPECT_GE(view.grid().channelCount, 8);
    EXPECT_EQ(found, std::vector<std::string>());
}

TEST_P(PatchGridContrast, TheNumbersUnderAFixtureAboutToBePlacedStayReadable)
{
    engine->services().preferences().setValue(VeskoPreferences::Theme, QString::fromLatin1(GetParam()));
    engine->gui().resize(1024, 768);
    PatchView& view = showPatchOf(*engine, dmx);
    // Add, Fixtures, then the Spot card: the fixture follows the pointer.
    PainterWidget* painter = openAddFixtures(engine->gui());
    ASSERT_NE(painter, nullptr);
    FixtureLibraryView& list = *painter->fixtureLibrary()->view();
    QModelIndex spot;
    for (int row = 0; row < list.model()->rowCount(); ++row)
        if (list.model()->index(row, 0).data().toString() == QLatin1String("Spot"))
            spot = list.model()->index(row, 0);
    ASSERT_TRUE(spot.isValid());
    list.itemClicked(spot);
    QCoreApplication::processEvents();
    QWidget& grid = *view.viewport();
    const QRect cell = view.grid().cellRect(2).translated(-view.scrollContext().scrollOffset);
    QMouseEvent move(QEvent::MouseMove, QPointF(cell.center()), grid.mapToGlobal(QPointF(cell.center())),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &move);
    QCoreApplication::processEvents();
    const ContrastMeasure::Inks inks = channelNumberInks(grid.grab().toImage(), cell);
    // The fixture is shown there: the cell is not drawn as the empty grid draws it.
    EXPECT_NE(inks.background, view.palette().color(QPalette::AlternateBase));
    EXPECT_GE(inks.ratio, ContrastMeasure::TextRatio)
        << inks.ink.name().toStdString() << " on " << inks.background.name().toStdString();
    QTest::keyClick(&grid, Qt::Key_Escape);
    Popover::closeAll();
}

INSTANTIATE_TEST_SUITE_P(Themes, PatchGridContrast, ::testing::Values("light", "dark"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace ContrastInProgramTestFile
