// Where a helper opened as a window of its own (the controller's log) is
// placed: at the top right of the screen, no wider than half of it and no
// higher than three fifths (a centred helper's buttons at its foot stay in
// view), unless the user left it elsewhere on a screen still there.

#include "helpers/helper_widget.h"

#include <gtest/gtest.h>

namespace ToolWindowPlacementTestFile {

TEST(ToolWindowPlacement, TheRightEdgeFirstAndWhereTheUserLeftItAfter)
{
    const QSize wanted(720, 520);
    const QRect small(0, 0, 1024, 740);
    const QRect wide(0, 0, 1920, 1050);
    const struct
    {
        const char* name;
        QRect available;
        std::optional<QRect> remembered;
        QRect placed;
    } cases[] = {
        {"first at 1024 x 768: half the width, three fifths the height", small, std::nullopt, QRect(512, 0, 512, 444)},
        {"first on a wide screen: its own size", wide, std::nullopt, QRect(1200, 0, 720, 520)},
        {"left inside the screen", wide, QRect(100, 80, 600, 400), QRect(100, 80, 600, 400)},
        {"left partly past the right edge: moved in", small, QRect(900, 100, 600, 400), QRect(424, 100, 600, 400)},
        {"left larger than the screen: cut to it", small, QRect(-50, -20, 1400, 900), QRect(0, 0, 1024, 740)},
        {"left on a screen no longer there", small, QRect(2000, 100, 600, 400), QRect(512, 0, 512, 444)},
        {"an empty frame remembered", small, QRect(), QRect(512, 0, 512, 444)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HelperWidget::toolWindowPlacement(c.available, wanted, c.remembered), c.placed);
    }
}

} // namespace ToolWindowPlacementTestFile
