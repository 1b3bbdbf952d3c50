// The small shared widgets over real Qt widgets: the SVG view rendering real
// files with QtSvg (and nothing for a broken one), the tile, the separator
// line, the image view, the read-only combo box, the tool bars and tab
// widget, the recent-file menu over a real list, the segmented control's
// geometry and hit testing, and the switch's colours.

#include "application/look_test_support.h"
#include "pellin_widgets/recent_files.h"
#include "style/image_view.h"
#include "style/line_widget.h"
#include "style/propped_up_tool_bar.h"
#include "style/read_only_combo_box.h"
#include "style/recent_file_menu.h"
#include "style/svg_view.h"
#include "style/switch_control.h"
#include "style/top_level_tile_widget.h"
#include "style/vesko_progressive_disclosure_button.h"
#include "style/vesko_segmented_control.h"
#include "style/vesko_tab_widget.h"
#include "support/temp_dir.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace SharedWidgetsTestFile {

using LookTest::ThemeFixture;

// A 200 by 50 logo: a red bar over the whole picture.
QString writeLogo(const TestSupport::TempDir& folder)
{
    const QString file = folder.file(QStringLiteral("logo.svg"));
    // The check here can't be an ASSERT because the function returns a value. The file is closed
    // when the function returns, so the whole picture is on disk before a view loads it.
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<svg xmlns='http://www.w3.org/2000/svg' width='200' height='50' viewBox='0 0 200 50'>"
              "<rect x='0' y='0' width='200' height='50' fill='#ff0000'/></svg>");
    return file;
}

TEST(SvgView, AWideLogoFitsByWidthOrHeightAndStaysCentred)
{
    TestSupport::TempDir folder;
    SvgView view;
    // The logo is four times as wide as it is high. Scaled to a width of 100 it becomes 25 high,
    // which fits easily into the 100 available.
    view.resize(100, 100); // narrow: the width decides
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.load(writeLogo(folder));
    ASSERT_FALSE(view.pixmap().isNull());
    const double ratio = view.pixmap().devicePixelRatio();
    // The pixmap is measured in device pixels: at a ratio of 2 it is 200 by 50 for the same 100 by
    // 25 area on screen.
    EXPECT_EQ(view.pixmap().size(), QSize(qRound(100 * ratio), qRound(25 * ratio)));
    QImage shot = view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QRect red = LookTest::colourBounds(shot, Qt::red);
    EXPECT_EQ(red.left(), 0);
    EXPECT_EQ(red.width(), 100);
    // The 75 spare pixels split into 37.5 above and below, so the exact row depends on rounding
    // and a tolerance of one pixel is allowed.
    EXPECT_NEAR(red.center().y(), 50, 1);
    EXPECT_NEAR(red.height(), 25, 1);

    // Filling the width would need a height of 100, so the height of 40 decides and gives a width
    // of 160. The remaining 240 pixels are halved, which puts the left edge at 120. The resize
    // alone must render the picture again, without another load.
    view.resize(400, 40); // wide: the height decides, centred across
    EXPECT_EQ(view.pixmap().size() / ratio, QSize(160, 40));
    shot = view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    red = LookTest::colourBounds(shot, Qt::red);
    EXPECT_EQ(red, QRect(120, 0, 160, 40));

    // With no height to fit into, or a picture without a usable width, there is no scale to
    // compute and the answer is the invalid size.
    EXPECT_EQ(SvgView::fittedSize({200, 50}, {100, 0}), QSize(-1, -1));
    EXPECT_EQ(SvgView::fittedSize({-1, 50}, {100, 100}), QSize(-1, -1));
}

TEST(SvgView, AFileThatFailsToParseShowsNothing)
{
    TestSupport::TempDir folder;
    SvgView view;
    view.resize(100, 100);
    // A good picture is loaded first, so the checks below show that a failed load drops the old
    // picture instead of keeping it.
    view.load(writeLogo(folder));
    ASSERT_FALSE(view.pixmap().isNull());
    const QString broken = folder.file(QStringLiteral("broken.svg"));
    QFile out(broken);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<svg xmlns='http://www.w3.org/2000/svg' width='200' <rect");
    // The file object is still in scope, so without this the view could read a file whose contents
    // are still in the write buffer.
    out.close();
    view.load(broken);
    EXPECT_TRUE(view.pixmap().isNull());
    EXPECT_EQ(LookTest::countColour(view.grab().toImage(), Qt::red), 0);
    view.load(folder.file(QStringLiteral("missing.svg")));
    EXPECT_TRUE(view.pixmap().isNull());
}

TEST(TopLevelTileWidget, PaintsARoundedTileWithoutBorder)
{
    QWidget parent;
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, QColor(10, 200, 30));
    auto* tile = new TopLevelTileWidget(&parent);
    tile->setPalette(palette);
    tile->resize(100, 60);
    QImage image = LookTest::transparentImage(100, 60);
    // Leaving out DrawWindowBackground keeps Qt from filling the whole rectangle first. The image
    // starts transparent, so a pixel the tile doesn't paint itself stays at alpha 0.
    tile->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(image.pixelColor(50, 30), QColor(10, 200, 30));
    // The middle of the top edge already has the fill colour; a border would show up here.
    EXPECT_EQ(image.pixelColor(50, 0), QColor(10, 200, 30));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0); // the corner shows what is behind
}

TEST(LineWidget, IsTwoPixelsThickAcrossItsDirection)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* line = new LineWidget;
    layout->addWidget(line);
    layout->addStretch(1);
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(line->height(), 2);
    // The line takes the full width the layout offers, which is the window's 300 less the side
    // margins of the current style.
    EXPECT_EQ(line->width(), 300 - layout->contentsMargins().left() - layout->contentsMargins().right());
    EXPECT_EQ(line->orientation(), Qt::Horizontal);
    // The whole style value is compared, so the frame must have the line shape and no shadow bits.
    EXPECT_EQ(line->widget()->frameStyle(), int(QFrame::HLine));
    EXPECT_EQ(line->sizePolicy().controlType(), QSizePolicy::Line);

    line->setOrientation(Qt::Vertical);
    EXPECT_EQ(line->orientation(), Qt::Vertical);
    // Turning the line swaps the roles of the two sides: the thickness of 2 is now the fixed
    // width, and the height is free to grow.
    EXPECT_EQ(line->minimumSizeHint(), QSize(2, 0));
    EXPECT_EQ(line->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(line->sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
}

TEST(ImageView, ShrinksKeepingTheRatioOrShowsItsText)
{
    ImageView view;
    view.resize(101, 101);
    QPixmap image(200, 100);
    image.fill(Qt::blue);
    view.setPixmap(image);
    // The width limits the scale: 200 by 100 shrinks to 101 by 50.5, and the half pixel is
    // dropped.
    EXPECT_EQ(view.scaledPixmap().size(), QSize(101, 50));
    const QImage shot = view.grab().toImage();
    const QRect blue = LookTest::colourBounds(shot, Qt::blue);
    // The 51 spare rows are halved with integer division, so the picture starts at row 25.
    EXPECT_EQ(blue.top(), (101 - view.scaledPixmap().height()) / 2);

    // The text waits behind the picture.
    view.setText(QStringLiteral("No picture"));
    // The grab must be identical to the one taken before the text was set, so no part of the text
    // shows around the picture either.
    EXPECT_EQ(view.grab().toImage(), shot);
    view.setPixmap(QPixmap());
    EXPECT_TRUE(view.scaledPixmap().isNull());
    EXPECT_EQ(LookTest::countColour(view.grab().toImage(), Qt::blue), 0);
    EXPECT_EQ(view.minimumSizeHint(), QSize(50, 50));
}

TEST(ReadOnlyComboBox, CannotBeOpenedWheeledOrFocusedButShowsTheProgramsChoice)
{
    // Declared before the widget so that the theme is still there when the widget is destroyed.
    ThemeFixture theme;
    ReadOnlyComboBox combo;
    combo.addItems({QStringLiteral("Daylight"), QStringLiteral("Evening"), QStringLiteral("Night")});
    combo.resize(200, 30);
    combo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
    EXPECT_EQ(combo.focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(&combo, Qt::LeftButton);
    EXPECT_FALSE(combo.view()->isVisible());
    combo.showPopup();
    EXPECT_FALSE(combo.view()->isVisible());
    // One notch downwards, which would move an ordinary combo box to the next entry. The event is
    // sent straight to the widget, as is the key press below, so both arrive although it takes no
    // focus.
    QWheelEvent wheel(QPointF(10, 10), combo.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&combo, &wheel);
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(combo.currentIndex(), 0);
    const QImage before = combo.grab().toImage();
    // Only user input is blocked. A change made by the program must still go through and be
    // painted.
    combo.setCurrentIndex(2);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Night"));
    EXPECT_NE(combo.grab().toImage(), before);
}

TEST(ProppedUpToolBar, AnEmptyBarKeepsTheHeightOfOneButton)
{
    ProppedUpToolBar bar;
    bar.setIconSize(QSize(24, 24));
    // The bar holds no action at all, so the size can't come from a button in it; it must still
    // leave room for a 24 pixel icon.
    const QSize size = bar.minimumSizeHint();
    EXPECT_GE(size.height(), 24);
    EXPECT_GE(size.width(), 24);
}

TEST(VeskoTabWidget, PagesFollowTabsAndActionsGoToTheToolBar)
{
    VeskoTabWidget tabs;
    QSignalSpy changed(&tabs, &VeskoTabWidget::currentChanged);
    auto* first = new QWidget;
    auto* second = new QWidget;
    EXPECT_EQ(tabs.addTab(first, QStringLiteral("General")), 0);
    EXPECT_EQ(tabs.addTab(second, QStringLiteral("Network")), 1);
    EXPECT_EQ(tabs.currentWidget(), first);
    tabs.setCurrentWidget(second);
    EXPECT_EQ(tabs.currentWidget(), second);
    EXPECT_EQ(tabs.tabBar()->currentIndex(), 1);
    // A lower bound only, because adding the first tab may report a change of its own before the
    // explicit switch.
    EXPECT_GE(changed.size(), 1);
    QWidget stranger;
    // A widget that was never added as a page is ignored, and the current page stays.
    tabs.setCurrentWidget(&stranger);
    EXPECT_EQ(tabs.currentWidget(), second);
    EXPECT_FALSE(tabs.tabBar()->drawBase());
    EXPECT_EQ(tabs.stack()->contentsMargins(), QMargins(4, 6, 4, 4));

    QAction refresh(QStringLiteral("Refresh"));
    tabs.addAction(&refresh);
    EXPECT_TRUE(tabs.toolBar()->actions().contains(&refresh));
    tabs.removeAction(&refresh);
    EXPECT_FALSE(tabs.toolBar()->actions().contains(&refresh));

    tabs.removeTab(0);
    // Removing the first tab moves the second down to index 0 in both the pages and the tab bar,
    // so an index kept from before the removal is out of date.
    EXPECT_EQ(tabs.indexOf(second), 0);
    EXPECT_EQ(tabs.tabBar()->count(), 1);
    delete first; // taken out, not deleted
}

TEST(RecentFileMenu, FollowsTheListAndEmitsTheFullPath)
{
    TestSupport::TempDir folder;
    // Declared before the menu, which is given a pointer to it, so the list outlives the menu.
    RecentFiles recent(5);
    RecentFileMenu menu(&recent);
    EXPECT_FALSE(menu.isEnabled());
    EXPECT_TRUE(menu.actions().isEmpty());

    const QString file = folder.file(QStringLiteral("Atrium.kvproj"));
    // Creates an empty file, so the list gets the path of a file that exists. The temporary closes
    // it at the end of the statement.
    QFile(file).open(QIODevice::WriteOnly);
    recent.add(file);
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_TRUE(menu.isEnabled());
    QAction* entry = menu.actions().at(0);
    EXPECT_EQ(entry->text(), QStringLiteral("Atrium.kvproj"));
    // The entry shows just the file name, so the full path has to travel in the tool tip and the
    // signal. It is compared in the list's normalised form, which may differ from the path passed
    // in.
    const QString full = RecentFiles::normalisedPath(file);
    EXPECT_EQ(entry->toolTip(), full);
    // QMenu has a triggered signal of its own that carries the action, so the overload with the
    // path must be picked explicitly.
    QSignalSpy chosen(&menu, qOverload<const QString&>(&RecentFileMenu::triggered));
    entry->trigger();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), full);
    recent.clear();
    EXPECT_FALSE(menu.isEnabled());
}

TEST(VeskoProgressiveDisclosureButton, TheLinkColourMarksTheFocus)
{
    ThemeFixture theme;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit;
    auto* button = new VeskoProgressiveDisclosureButton;
    layout->addWidget(other);
    layout->addWidget(button);
    button->setText(QStringLiteral("More"));
    QFont big = button->font();
    // Text edges are blended with the background, and only pixels of the exact colour are counted.
    // Large bold letters have strokes thick enough to contain plenty of them.
    big.setPixelSize(30);
    big.setBold(true);
    button->setFont(big);
    button->setMinimumSize(200, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QPalette palette = button->palette();
    const QColor link(0, 0, 255);
    palette.setColor(QPalette::Link, link);
    button->setPalette(palette);
    window.activateWindow();
    // Focus is parked on the line edit first, so the button is sure to be without it for the first
    // count. The window has to be active as well, because hasFocus is false in an inactive one.
    other->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }));
    EXPECT_EQ(LookTest::countColour(button->grab().toImage(), link), 0);
    button->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->hasFocus(); }));
    // The label's text turns to the link colour.
    EXPECT_GT(LookTest::countColour(button->grab().toImage(), link), 50);
}

TEST(VeskoSegmentedControl, SegmentsShareSpareWidthAndGapsGoToTheNearerNeighbour)
{
    ThemeFixture theme;
    VeskoSegmentedControl empty;
    const auto& delegate = static_cast<const VeskoSegmentedControl::Delegate&>(*empty.delegate());
    const int H = 30;
    const int G = delegate.gap();
    EXPECT_EQ(G, 19);
    // With no segments the width is the height less the gap, here 30 - 19 = 11.
    EXPECT_EQ(empty.sizeHint(), QSize(H - G, H));
    EXPECT_EQ(empty.iconSize(), QSize(16, 16));

    VeskoSegmentedControl control;
    EXPECT_EQ(control.delegate(), empty.delegate()); // one delegate for all
    control.addSegment(QStringLiteral("Day"));
    control.addSegment(QStringLiteral("Night"));
    const QSize minimum = control.sizeHint();
    // Seven pixels beyond the minimum can't be shared evenly between two segments, which is what
    // the widths 4 and 3 below check.
    control.resize(minimum.width() + 7, H);
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    const auto& segments = control.segments();
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].width, segments[0].minimumWidth + 4); // the odd pixel to the first
    EXPECT_EQ(segments[1].width, segments[1].minimumWidth + 3);
    // The first segment starts half the control's height in from the left; the second follows
    // after the first one's width and one gap.
    EXPECT_EQ(segments[0].left, H / 2);
    EXPECT_EQ(segments[1].left, int(segments[0].width + G + segments[0].left));

    // The gap between the two: the left one up to half of it.
    const double end = segments[0].left + segments[0].width;
    // The gap is 19 wide, so its middle lies 9.5 after the first segment. If that segment ended at
    // 60, the border would be 69.5: position 68 belongs to the first and 70 to the second. The two
    // probes stay clear of the border itself.
    EXPECT_EQ(control.segmentAt(int(end + G * 0.5) - 1), 0);
    EXPECT_EQ(control.segmentAt(int(std::ceil(end + G * 0.5))), 1);
    // The space outside the outer segments still belongs to them, up to the control's edge. Only a
    // position beyond the edge gives -1.
    EXPECT_EQ(control.segmentAt(0), 0);
    EXPECT_EQ(control.segmentAt(control.width() - 1), 1);
    EXPECT_EQ(control.segmentAt(-1), -1);

    // Narrower than its minimum: every segment keeps its minimum.
    control.resize(minimum.width() - 20, H);
    // The missing width isn't taken from the segments, so they may extend past the control's edge.
    EXPECT_EQ(control.segments()[0].width, control.segments()[0].minimumWidth);

    VeskoSegmentedControl single;
    single.addSegment(QStringLiteral("Only"));
    single.resize(200, H);
    single.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&single));
    // With one segment there is no neighbour to share with, so the whole width from 0 to 199
    // belongs to it.
    EXPECT_EQ(single.segmentAt(0), 0);
    EXPECT_EQ(single.segmentAt(199), 0);
    EXPECT_EQ(single.segmentAt(-3), -1);
}

TEST(VeskoSegmentedControl, TheCurrentSegmentIsAPillInTheButtonColour)
{
    ThemeFixture theme;
    VeskoSegmentedControl control;
    control.addSegment(QStringLiteral("Day"));
    control.addSegment(QStringLiteral("Night"));
    control.setCurrentIndex(1);
    control.resize(control.sizeHint());
    const QColor button = control.palette().color(QPalette::Active, QPalette::Button);
    const QImage shot = control.grab().toImage();
    const QRect pill = LookTest::colourBounds(shot, button);
    // The colour search gives an invalid rectangle when nothing matches, so this stops the test
    // before the position of a pill that wasn't painted is compared.
    ASSERT_TRUE(pill.isValid());
    EXPECT_GT(pill.left(), control.width() / 3); // the second segment's
    control.setEnabled(false);
    const QImage disabled = control.grab().toImage();
    // The colour is looked up after disabling and from the Disabled group, so the labels must
    // really be painted in their disabled colour.
    EXPECT_GT(LookTest::countColour(disabled, control.palette().color(QPalette::Disabled, QPalette::ButtonText)), 0);
}

TEST(SwitchControl, NegativeOffPositiveOnWithTheKnobAtTheEnd)
{
    ThemeFixture theme;
    SwitchControl control;
    EXPECT_EQ(control.sizeHint(), QSize(60, 30));
    EXPECT_TRUE(control.isCheckable());
    control.resize(control.sizeHint());
    const VeskoStyle& style = theme.style();
    EXPECT_EQ(control.trackColour(), style.colour(QPalette::Active, VeskoStyle::Negative));
    // The knob keeps 3 pixels from the edges of the 60 by 30 control. Switched on, its left edge
    // is 60 - 3 - 33 = 24, with the same size and the same margin at the right.
    EXPECT_EQ(control.knobRect(), QRectF(3, 3, 33, 24));
    const QImage off = control.grab().toImage();
    EXPECT_GT(LookTest::countColour(off, style.colour(QPalette::Active, VeskoStyle::Negative)), 100);

    QTest::mouseClick(&control, Qt::LeftButton);
    EXPECT_TRUE(control.isChecked());
    EXPECT_EQ(control.trackColour(), style.colour(QPalette::Active, VeskoStyle::Positive));
    EXPECT_EQ(control.knobRect(), QRectF(24, 3, 33, 24));
    const QImage on = control.grab().toImage();
    EXPECT_GT(LookTest::countColour(on, style.colour(QPalette::Active, VeskoStyle::Positive)), 100);
    // No trace of the off colour may remain, so the track has to be repainted as a whole when the
    // switch changes.
    EXPECT_EQ(LookTest::countColour(on, style.colour(QPalette::Active, VeskoStyle::Negative)), 0);

    control.setEnabled(false);
    // Disabling changes the colour group but not the state: the switch is still on, so it shows
    // the positive colour in its disabled shade.
    EXPECT_EQ(control.trackColour(), style.colour(QPalette::Disabled, VeskoStyle::Positive));
}

} // namespace SharedWidgetsTestFile
