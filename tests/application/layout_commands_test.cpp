// Layouts are resized within their limits, coloured, gridded and fitted to
// their background images read from real files: each command records only
// what changes, exchanges values so that undo restores them, and merges only
// repeated edits of one property of the same layouts.

#include "application/canvas_project.h"
#include "commands/fit_layout_to_background_command.h"
#include "commands/set_asymmetric_grid_enabled_command.h"
#include "commands/set_layout_background_colour_command.h"
#include "commands/set_layout_grid_colour_command.h"
#include "commands/set_layout_grid_spacing_command.h"
#include "commands/set_layout_grid_subdivisions_command.h"
#include "commands/set_layout_grid_visible_command.h"
#include "commands/set_layout_height_command.h"
#include "commands/set_layout_to_background_size_command.h"
#include "commands/set_layout_width_command.h"
#include "model/core/space.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/scene.h"

#include <QFile>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <limits>

namespace LayoutCommandsTestFile {

// Runs layout commands against a project whose layout starts at 8000 by 6000 and reads the archive
// back after redo and undo. Commands called directly show what one edit accepts, records and
// restores; commands pushed on a QUndoStack, which runs redo on push, show which edits are folded
// into the one before. Expected values build on the state left by the steps above them, so the
// order of calls within a test matters.
class Layouts : public AppTest::CanvasProject
{
protected:
    // Copies the archived points into a polygon that can be compared with one made from a QRectF.
    // The space is looked up anew on each call, so the result shows the latest redo or undo.
    // layoutSpace must exist, as the lookup is not checked.
    QPolygonF outline() const
    {
        const auto& points = Archive::findObject<Space>(layoutSpace)->getOutline();
        return QPolygonF(QList<QPointF>(points.begin(), points.end()));
    }
    // Messages pile up in shown until a test clears it, so their count means something only after
    // a clear.
    AppTest::CanvasMessages messages;
};

// Runs each row through both a width and a height command, so the two dimensions are held to the
// same limits. Validity alone is asked; redo is not called.
TEST_F(Layouts, SizesAreRefusedOutsideTheLimitsOfTheirLayout)
{
    struct Case
    {
        // Decides which limit applies: 16385 is refused for a layout with a controller, whose
        // limit is 16384, and accepted without one, where the limit is 81920.
        bool controller;
        // 64 bits wide so that a row can hold 2^32 + 100. Cut to 32 bits that would become 100, a
        // valid size, and the oversized value would slip through.
        std::int64_t width;
        bool valid;
        // Null in the valid rows; the loop moves on before it reads this or the detail.
        const char* text;
        const char* detail;
    };
    const char* large = "The new layout dimensions are too large.";
    const char* small = "The new layout dimensions are too small.";
    const Case cases[] = {
        {true, 16384, true, nullptr, nullptr},
        {true, 16385, false, large, "The maximum layout dimensions are 16384 mm x 16384 mm"},
        {false, 16385, true, nullptr, nullptr},
        {false, 81920, true, nullptr, nullptr},
        {false, 81921, false, large, "The maximum layout dimensions are 81920 mm x 81920 mm"},
        {false, 0, false, small, "The minimum layout dimensions are 1 mm x 1 mm"},
        {false, -40, false, small, "The minimum layout dimensions are 1 mm x 1 mm"},
        {false, (std::int64_t(1) << 32) + 100, false, large, "The maximum layout dimensions are 81920 mm x 81920 mm"},
        {false, std::numeric_limits<std::int64_t>::max(), false, large,
         "The maximum layout dimensions are 81920 mm x 81920 mm"},
    };
    index();
    for (const Case& c : cases) {
        // The layout keeps its controller from one row to the next, so both branches are needed:
        // without the removal, the row 16385 without a controller would still meet the limit of
        // 16384.
        edit([&] {
            if (c.controller)
                UsageTracker::setControllerOfLayout(layout, 0);
            else
                UsageTracker::removeControllerOfLayout(layout);
        });
        messages.shown.clear();
        SetLayoutWidthCommand width(layout, c.width, {}, &messages);
        SetLayoutHeightCommand height(layout, c.width, {}, &messages);
        for (ArchiveCommand* command : std::initializer_list<ArchiveCommand*>{&width, &height}) {
            // Cleared per command, or the height command would find the refusal of the width
            // command and the count of one would fail.
            messages.shown.clear();
            EXPECT_EQ(command->isValid(), c.valid) << c.width;
            if (c.valid) {
                EXPECT_TRUE(messages.shown.empty());
                continue;
            }
            ASSERT_EQ(messages.shown.size(), 1u) << c.width;
            // The title is the text of the command that refused, while text and detail are the
            // same for width and height.
            EXPECT_EQ(messages.shown[0].title, command->text());
            EXPECT_EQ(messages.shown[0].text, QString::fromLatin1(c.text));
            EXPECT_EQ(messages.shown[0].detail, QString::fromLatin1(c.detail));
        }
    }
    EXPECT_EQ(layoutSize(), QSize(8000, 6000)); // nothing ran
}

TEST_F(Layouts, ASizeEditRecordsOnlyAChangeAndTheSpaceFollows)
{
    // The layout is 8000 wide already, so the proposal changes nothing and is not valid.
    SetLayoutWidthCommand same(layout, 8000, {});
    EXPECT_FALSE(same.isValid());
    // An empty adjuster leaves the proposal as given.
    SetLayoutWidthCommand wider(layout, 9000, {});
    ASSERT_TRUE(wider.isValid());
    wider.redo();
    EXPECT_EQ(layoutSize(), QSize(9000, 6000));
    EXPECT_EQ(outline(), QPolygonF(QRectF(0, 0, 9000, 6000)));
    // A polygon made from a rectangle is closed: its first corner is repeated as a fifth point,
    // and the space's outline has to be stored in the same way.
    EXPECT_EQ(outline().size(), 5);
    wider.undo();
    EXPECT_EQ(layoutSize(), QSize(8000, 6000));
    EXPECT_EQ(outline(), QPolygonF(QRectF(0, 0, 8000, 6000)));

    // The adjuster raises the proposal to what the layout holds; a height
    // edit the adjuster takes back to the current size records nothing.
    const LayoutSizeAdjuster atLeast = [](std::uint32_t, std::int64_t& w, std::int64_t& h) {
        // The type is spelled out because std::max cannot deduce one type from a 64-bit value and
        // an int literal.
        w = std::max<std::int64_t>(w, 7000);
        h = std::max<std::int64_t>(h, 6000);
    };
    SetLayoutWidthCommand narrower(layout, 100, atLeast);
    ASSERT_TRUE(narrower.isValid());
    // Read without a redo: the width of 100 is already raised to 7000, and the height, not
    // proposed, is the current 6000.
    EXPECT_EQ(narrower.sizes().at(layout), (AbstractSetLayoutSizeCommand::Size{7000, 6000}));
    EXPECT_FALSE(SetLayoutHeightCommand(layout, 10, atLeast).isValid());
}

// The stack offers a new command to the one on top of it for merging, so an edit of another
// property or layout in between keeps two width edits apart.
TEST_F(Layouts, WidthEditsMergeButNotWithHeightOrOtherLayouts)
{
    std::uint32_t second = 0;
    edit([&] { second = TarnelOperations::createLayout(false, resources()); });
    QUndoStack stack;
    stack.push(new SetLayoutWidthCommand(layout, 9000, {}));
    stack.push(new SetLayoutWidthCommand(layout, 9500, {}));
    // The second width is taken into the first command, which now goes from 8000 to 9500 in one
    // step.
    EXPECT_EQ(stack.count(), 1);
    stack.push(new SetLayoutHeightCommand(layout, 7000, {}));
    EXPECT_EQ(stack.count(), 2);
    stack.push(new SetLayoutWidthCommand(second, 100, {}));
    // Sets the same layout as the first entry, but the edit of the second layout lies on top, so
    // it becomes a fourth entry.
    stack.push(new SetLayoutWidthCommand(layout, 9600, {}));
    EXPECT_EQ(stack.count(), 4);
    EXPECT_EQ(layoutSize(), QSize(9600, 7000));
    // These three undos take back the width 9600, the second layout's width and the height 7000,
    // which leaves 9500 by 6000.
    stack.undo();
    stack.undo();
    stack.undo();
    EXPECT_EQ(layoutSize(), QSize(9500, 6000));
    stack.undo();
    EXPECT_EQ(layoutSize(), QSize(8000, 6000)); // from before the first of the merged edits
}

// The same colour means the same property, not the same value: two different background values
// merge, while a grid colour equal to the background's stays a separate entry.
TEST_F(Layouts, ColourEditsMergeOnlyWithTheSameColour)
{
    QUndoStack stack;
    stack.push(new SetLayoutBackgroundColourCommand(layout, 0xFF102030u));
    stack.push(new SetLayoutBackgroundColourCommand(layout, 0xFF405060u));
    EXPECT_EQ(stack.count(), 1);
    stack.push(new SetLayoutGridColourCommand(layout, 0xFF405060u));
    EXPECT_EQ(stack.count(), 2);
    stack.push(new SetLayoutGridVisibleCommand(layout, false));
    EXPECT_EQ(stack.count(), 3);
    EXPECT_EQ(stack.text(0), QStringLiteral("Set Layout Background Colour"));
    EXPECT_EQ(stack.text(2), QStringLiteral("Set Layout Grid Visibility"));
    EXPECT_EQ(properties().backgroundColour, 0xFF405060u);
    EXPECT_EQ(properties().gridColour, 0xFF405060u);
    EXPECT_FALSE(properties().gridVisible);
    // Already the value: nothing to record.
    EXPECT_FALSE(SetLayoutGridColourCommand(layout, 0xFF405060u).isValid());
    // Undoes all three entries at once. The merged background edit must return to white, the value
    // before its first push, and not to 0xFF102030.
    stack.setIndex(0);
    EXPECT_EQ(properties().backgroundColour, 0xFFFFFFFFu);
    EXPECT_EQ(properties().gridColour, 0xFFA0A0A4u);
    EXPECT_TRUE(properties().gridVisible);
}

TEST_F(Layouts, TheSquareGridTakesOnlyXAndTurningAsymmetryOffCopiesXToY)
{
    // The grid is square here, so the 50 offered for y is ignored and y stays 240.
    SetLayoutGridSpacingCommand spacing(layout, 100, 50);
    ASSERT_TRUE(spacing.isValid());
    spacing.redo();
    EXPECT_EQ(properties().gridSpacing, QPoint(100, 240)); // y kept
    // std::nullopt proposes nothing for y, so the refusal comes from x alone: zero is no valid
    // spacing, nor is -2 a valid number of subdivisions.
    EXPECT_FALSE(SetLayoutGridSpacingCommand(layout, 0, std::nullopt).isValid());
    EXPECT_FALSE(SetLayoutGridSubdivisionsCommand(layout, -2, std::nullopt).isValid());
    EXPECT_FALSE(SetLayoutGridSubdivisionsCommand(layout, 4, std::nullopt).isValid()); // already 4
    EXPECT_FALSE(SetLayoutGridSpacingCommand(layout + 40, 10, 10).isValid()); // no such layout

    // Sized layout + 1 so that the bit numbered layout, the one set, lies inside the vector.
    const Pellin::Bitvector one = Pellin::makeBitvector(std::size_t(layout) + 1, layout);
    SetAsymmetricGridEnabledCommand enable(one, true);
    enable.redo();
    EXPECT_FALSE(SetAsymmetricGridEnabledCommand(one, true).isValid());
    // With asymmetry on, y is taken too. The temporary command is gone after the line, but its
    // change stays in the archive because nothing undoes it.
    SetLayoutGridSpacingCommand(layout, 240, 120).redo();
    SetLayoutGridSubdivisionsCommand(layout, 4, 2).redo();
    EXPECT_EQ(properties().gridSpacing, QPoint(240, 120));
    EXPECT_EQ(properties().gridSubdivisions, QPoint(4, 2));

    SetAsymmetricGridEnabledCommand disable(one, false);
    ASSERT_TRUE(disable.isValid());
    disable.redo();
    EXPECT_FALSE(properties().asymmetricGrid);
    EXPECT_EQ(properties().gridSpacing, QPoint(240, 240));
    EXPECT_EQ(properties().gridSubdivisions, QPoint(4, 4));
    // The y values 120 and 2 were overwritten with 240 and 4 and cannot be worked out from the
    // square grid, so the command has to keep them along with the flag.
    disable.undo();
    EXPECT_TRUE(properties().asymmetricGrid);
    EXPECT_EQ(properties().gridSpacing, QPoint(240, 120));
    EXPECT_EQ(properties().gridSubdivisions, QPoint(4, 2));
}

TEST_F(Layouts, FitRoundsOutwardAndShiftsContentAndImages)
{
    // An image 100 by 50 at (-10.5, 20) spans x from -10.5 to 89.5 and y from 20 to 70. Rounded
    // outward, that gives the corners (-11, 20) and (90, 70).
    const std::uint32_t image = background(picture(QStringLiteral("plan.png"), QSize(100, 50)), {-10.5, 20.0});
    const std::uint32_t room = space(QRectF(0, 0, 10, 10), layoutSpace, {30, 30});
    const std::uint32_t lamp = instance(fixture(model({QPoint(0, 0)})), layoutSpace, {40, 40});
    // The space's Off scene is drawn nowhere: it neither widens the fit nor moves.
    auto off = std::make_shared<Scene>();
    off->setType(Scene::Off);
    off->setLocation(SpaceLocation{layoutSpace, QPointF(5000, 5000)});
    const std::uint32_t offScene = add(off);
    index();

    FitLayoutToBackgroundCommand fit(layout);
    ASSERT_TRUE(fit.isValid());
    EXPECT_EQ(fit.corners().at(layout), std::make_pair(QPoint(-11, 20), QPoint(90, 70)));
    fit.redo();
    // Both corners count as inside: 90 + 11 + 1 = 102 and 70 - 20 + 1 = 51.
    EXPECT_EQ(layoutSize(), QSize(102, 51));
    EXPECT_EQ(outline(), QPolygonF(QRectF(0, 0, 102, 51)));
    EXPECT_EQ(backgroundPosition(image), QPointF(0.5, 0.0));
    // Content moves by the negated top left corner, (11, -20): the lamp from (40, 40) to (51, 20),
    // the room from (30, 30) to (41, 10), the image from -10.5 to 0.5.
    EXPECT_EQ(positionOf(lamp), QPointF(51, 20));
    EXPECT_EQ(Archive::findObject<Space>(room)->getLocation().position, QPointF(41, 10));
    EXPECT_EQ(Archive::findObject<Scene>(offScene)->getLocation().position, QPointF(5000, 5000));
    fit.undo();
    EXPECT_EQ(layoutSize(), QSize(8000, 6000));
    EXPECT_EQ(backgroundPosition(image), QPointF(-10.5, 20.0));
    EXPECT_EQ(positionOf(lamp), QPointF(40, 40));
    EXPECT_EQ(Archive::findObject<Space>(room)->getLocation().position, QPointF(30, 30));
    // A redo after an undo must land on the same values. The image then spans 0.5 to 100.5,
    // rounded to 0 and 101, so a further fit finds a width of 102 and no shift.
    fit.redo();
    EXPECT_EQ(layoutSize(), QSize(102, 51));
    EXPECT_EQ(positionOf(lamp), QPointF(51, 20));

    // Fitted already: nothing would change.
    EXPECT_FALSE(FitLayoutToBackgroundCommand(layout).isValid());
}

TEST_F(Layouts, FitAndBackgroundSizeNeedAReadableImage)
{
    EXPECT_FALSE(FitLayoutToBackgroundCommand(layout).isValid()); // no image at all
    const QString gone = picture(QStringLiteral("gone.png"), QSize(20, 20));
    background(gone, {0, 0});
    // Removed after it was made a background, so the layout still refers to a file that is not
    // there.
    ASSERT_TRUE(QFile::remove(gone));
    background(truncatedPicture(QStringLiteral("cut.png")), {0, 0});
    background(hugePicture(QStringLiteral("huge.pgm")), {0, 0});
    EXPECT_FALSE(FitLayoutToBackgroundCommand(layout).isValid());
    EXPECT_FALSE(SetLayoutToBackgroundSizeCommand(layout, {}).isValid());
    // Images that cannot be read add nothing to the bounds, not even their position, so the result
    // is an empty rectangle.
    EXPECT_EQ(TarnelOperations::layoutBackgroundBounds(layout, TarnelProjectResourceManager::find()->resources()),
              QRectF());

    // A readable image beside them decides alone.
    background(picture(QStringLiteral("plan.png"), QSize(40, 30)), {5, 6});
    SetLayoutToBackgroundSizeCommand sized(layout, {});
    ASSERT_TRUE(sized.isValid());
    sized.redo();
    // The size reaches from the origin to the far edge of the image: 5 + 40 = 45 and 6 + 30 = 36.
    // Unlike the fit, no extra unit is added.
    EXPECT_EQ(layoutSize(), QSize(45, 36));
    EXPECT_EQ(sized.text(), QStringLiteral("Set Layout Size To Background Image"));
}

} // namespace LayoutCommandsTestFile
