// The colour chase strip and the shared colour picker: steps grow and shrink
// with their buttons, the buttons and painted steps sit where the strip's
// arithmetic puts them, a colour set for the step whose picker is open
// reaches the picker, the one picker moves from button to button finishing
// the last one first, and only colours changed in the picker join the recent
// colours.

#include "pellin_widgets/colour/colour_button.h"
#include "pellin_widgets/colour/colour_palette_model.h"
#include "pellin_widgets/colour/colour_picker.h"
#include "pellin_widgets/colour/colour_swatch.h"
#include "pellin_widgets/colour/colour_swatch_widget.h"
#include "pellin_widgets/popover/popover.h"
#include "widgets/colour_chase_editor.h"
#include "widgets/colour_picker_widget.h"
#include "widgets/colour_popover_handler.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace ColourChaseEditorTestFile {

constexpr RGBData Red{255, 0, 0, 255, 128, RGBData::MaskAll};
constexpr RGBData Green{0, 255, 0, 255, 128, RGBData::MaskAll};
constexpr RGBData Blue{0, 0, 255, 255, 128, RGBData::MaskAll};
constexpr RGBData Black{0, 0, 0, 255, 128, RGBData::MaskAll};
constexpr RGBData RedOnly{255, 0, 0, 255, 128, RGBData::MaskRed};

class RecordingChase : public ColourChaseEditor
{
public:
    using ColourChaseEditor::ColourChaseEditor;
    Popover::Handle createColourPicker(unsigned step, ColourButton*) override
    {
        opened.push_back(step);
        return {};
    }
    void updateColourPicker(const Popover::Handle&, const RGBData& colour) override { shown.push_back(colour); }
    std::vector<unsigned> opened;
    std::vector<RGBData> shown;
};

TEST(ColourChaseEditor, StepsGrowFromTheLastCompleteColourAndShrinkWithTheirButtons)
{
    RecordingChase chase;
    chase.resize(300, 50);
    EXPECT_EQ(chase.stepCount(), 2u);
    QSignalSpy changed(&chase, &ColourChaseEditor::colourChanged);
    chase.setStepCount(3);
    for (unsigned step = 0; step < 3; ++step)
        chase.setStepColour(step, step == 2 ? Blue : Red);
    EXPECT_EQ(changed.count(), 3);
    chase.setStepCount(5);
    EXPECT_EQ(chase.stepColour(3), Blue);
    EXPECT_EQ(chase.stepColour(4), Blue);
    EXPECT_EQ(chase.stepButton(4)->colour(), Blue);
    EXPECT_EQ(changed.count(), 3); // a count change tells nothing

    chase.setStepColour(4, RedOnly);
    chase.setStepCount(7);
    EXPECT_EQ(chase.stepColour(5), Black);
    EXPECT_EQ(chase.stepColour(6), Black);

    // A step past the end changes nothing and tells nothing.
    const int before = changed.count();
    chase.setStepColour(7, Green);
    EXPECT_EQ(changed.count(), before);
    EXPECT_EQ(chase.stepCount(), 7u);

    std::vector<QPointer<ColourButton>> buttons;
    for (unsigned step = 0; step < 7; ++step)
        buttons.emplace_back(chase.stepButton(step));
    chase.setStepCount(0);
    for (const auto& button : buttons)
        EXPECT_TRUE(button.isNull());
    EXPECT_EQ(chase.findChildren<ColourButton*>().size(), 0);
}

TEST(ColourChaseEditor, ButtonsAndStepsSitWhereTheStripsArithmeticPutsThem)
{
    QWidget parent;
    parent.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    parent.setPalette(palette);
    auto* chase = new RecordingChase(&parent);
    chase->setGeometry(0, 0, 100, 50);
    chase->setStepCount(3);
    chase->setStepColour(0, Red);
    chase->setStepColour(1, RGBData{0, 0, 255, 128, 128, RGBData::MaskAll});
    chase->setStepColour(2, RedOnly);
    parent.resize(100, 50);
    parent.show();
    for (unsigned step = 0; step < 3; ++step)
        EXPECT_EQ(chase->stepButton(step)->width(), 21);
    EXPECT_EQ(chase->stepButton(0)->x(), 6);
    EXPECT_EQ(chase->stepButton(1)->x(), 40);
    EXPECT_EQ(chase->stepButton(2)->x(), 73);
    EXPECT_EQ(chase->stepButton(0)->y(), 2);
    EXPECT_EQ(chase->stepButton(0)->height(), 21);
    EXPECT_EQ(chase->minimumSizeHint(), QSize(100, 50));

    const QImage strip = parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int y = 35;
    EXPECT_EQ(QColor(strip.pixel(0, y)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(strip.pixel(32, y)), QColor(255, 0, 0));
    // Half translucent blue over the white behind.
    const QColor blended(strip.pixel(33, y));
    EXPECT_NEAR(blended.red(), 127, 2);
    EXPECT_EQ(blended.blue(), 255);
    // The incomplete step is a checkerboard, and the last column is left alone.
    QSet<QRgb> board;
    for (int x = 66; x < 99; ++x)
        board.insert(strip.pixel(x, y));
    EXPECT_GE(board.size(), 2);
    EXPECT_FALSE(board.contains(qRgb(255, 0, 0)));
    EXPECT_EQ(QColor(strip.pixel(99, y)), QColor(Qt::white));
    EXPECT_EQ(QColor(strip.pixel(50, 26)), QColor(Qt::white)); // above the strip

    chase->setStepCount(0);
    const QImage empty = parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(QColor(empty.pixel(10, y)), QColor(Qt::white));
}

TEST(ColourChaseEditor, AClickOpensTheStepsPickerWhichThenFollowsItsColour)
{
    RecordingChase chase;
    chase.resize(300, 50);
    chase.setStepCount(4);
    chase.show();
    QTest::mouseClick(chase.stepButton(2), Qt::LeftButton);
    ASSERT_EQ(chase.opened, std::vector<unsigned>{2});
    EXPECT_EQ(chase.pickerStep(), 2u);
    chase.shown.clear();
    chase.setStepColour(1, Green);
    EXPECT_TRUE(chase.shown.empty());
    chase.setStepColour(2, Green);
    ASSERT_EQ(chase.shown.size(), 1u);
    EXPECT_EQ(chase.shown[0], Green);
}

// The shared picker outlives every test, so it shows the process-wide
// palettes, as it does in the program.
ColourPaletteModel& palettes()
{
    return *ColourPaletteModel::instance();
}

struct TwoButtons
{
    TwoButtons()
    {
        window.resize(500, 600);
        auto* layout = new QVBoxLayout(&window);
        first = new ColourButton;
        second = new ColourButton;
        first->setColour(Red);
        second->setColour(Blue);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addStretch();
        window.show();
        swatch.setCapacity(5);
        swatch.makeActive();
    }
    ~TwoButtons()
    {
        Popover::closeAll();
        swatch.deactivate();
    }
    QWidget window;
    ColourButton* first = nullptr;
    ColourButton* second = nullptr;
    ColourSwatch swatch;
};

TEST(ColourPickerWidget, TheSharedPickerFinishesTheLastButtonBeforeServingTheNext)
{
    TwoButtons buttons;
    std::vector<std::pair<int, RGBData>> finished;
    const Popover::Handle firstHandle = ColourPickerWidget::show(
        palettes(), buttons.first, Qt::BottomEdge, {}, [&](const RGBData& c) { finished.emplace_back(1, c); }, false,
        false);
    ASSERT_TRUE(firstHandle.isOpen());
    ColourPickerWidget* picker = ColourPickerWidget::instance();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->colour(), Red);
    // A change in the picker reaches the anchor button (the default on-change).
    emit picker->picker()->colourChanged(Green);
    EXPECT_EQ(buttons.first->colour(), Green);

    const Popover::Handle secondHandle = ColourPickerWidget::show(
        palettes(), buttons.second, Qt::BottomEdge, {}, [&](const RGBData& c) { finished.emplace_back(2, c); }, false,
        false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].first, 1);
    EXPECT_EQ(finished[0].second, Green);
    EXPECT_FALSE(firstHandle.isOpen());
    EXPECT_TRUE(secondHandle.isOpen());
    EXPECT_EQ(ColourPickerWidget::instance(), picker); // one instance
    EXPECT_EQ(picker->colour(), Blue);
    // The changed colour joined the recent ones when the first picker closed.
    ASSERT_FALSE(buttons.swatch.colours().empty());
    EXPECT_EQ(buttons.swatch.colours().front(), Green);

    // A recent colour chosen again does not count as changed.
    emit picker->swatches()->colourSelected(Red);
    EXPECT_EQ(buttons.second->colour(), Red);
    EXPECT_FALSE(picker->isChanged());
    const auto recent = buttons.swatch.colours();
    Popover::closeAll();
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[1].second, Red);
    EXPECT_EQ(buttons.swatch.colours(), recent);
}

TEST(ColourPopoverHandler, ColoursTravelAsArgbAndSettingOneWhileClosedTellsNothing)
{
    QWidget window;
    window.resize(400, 500);
    ColourPopoverHandler handler(palettes());
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(handler.button());
    layout->addStretch();
    window.show();
    QSignalSpy changed(&handler, &ColourPopoverHandler::colourChanged);
    handler.setColour(0x80102030u);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(handler.button()->colour(), (RGBData{0x10, 0x20, 0x30, 0x80, 128, RGBData::MaskAll}));
    EXPECT_EQ(handler.colour(), 0x80102030u);

    QTest::mouseClick(handler.button(), Qt::LeftButton);
    ASSERT_TRUE(handler.popover().isOpen());
    ColourPickerWidget* picker = ColourPickerWidget::instance();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->colour().red, 0x10);
    // While open, a colour set on the handler reaches the picker silently.
    handler.setColour(0xFF00FF00u);
    EXPECT_EQ(picker->colour().green, 0xFF);
    EXPECT_EQ(changed.count(), 0);
    emit picker->picker()->colourChanged(Blue);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<std::uint32_t>(), 0xFF0000FFu);
    Popover::closeAll();
    EXPECT_EQ(changed.count(), 2); // the finish reports the colour kept
    delete handler.button();
    EXPECT_EQ(handler.button(), nullptr);
}

} // namespace ColourChaseEditorTestFile
