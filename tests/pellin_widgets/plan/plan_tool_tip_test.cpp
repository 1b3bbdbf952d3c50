/*
 * Checks how a PlanToolTip lays out its box around the item's origin and that zooming leaves its
 * size on screen alone. The box follows from the text: 5 units larger each way, with the text 3
 * units in from the top left corner. The placement then decides which corner of the box touches
 * the origin.
 */
#include "pellin_widgets/plan/plan_tool_tip.h"

#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>

#include <gtest/gtest.h>

TEST(PlanToolTip, PlacementPutsTheBoxAtACornerOfTheAnchor)
{
    PlanToolTip tip;
    EXPECT_EQ(tip.getPlacement(), PlanToolTip::BelowRight);
    EXPECT_EQ(tip.rect().topLeft(), QPointF(0, 0)); // a small empty box below right
    EXPECT_GT(tip.rect().width(), 5);
    tip.setText("12.5 m");
    const QSizeF size = tip.rect().size();
    const QRectF text = tip.getTextItem()->boundingRect();
    EXPECT_EQ(size, QSizeF(text.width() + 5, text.height() + 5));

    struct Row
    {
        int placement;
        QPointF corner; // where the anchor lies on the box
    };
    // Adding the corner to the box's top left must give the origin. Placement 0 puts the box above
    // and left of the anchor, 3 below and right.
    const Row rows[] = {{0, tip.rect().bottomRight() - tip.rect().topLeft()},
                        {1, QPointF(0, size.height())},
                        {2, QPointF(size.width(), 0)},
                        {3, QPointF(0, 0)}};
    for (const Row& row : rows) {
        tip.setPlacement(row.placement);
        EXPECT_EQ(tip.rect().size(), size);
        EXPECT_EQ(tip.rect().topLeft() + row.corner, QPointF(0, 0)) << row.placement;
        EXPECT_EQ(tip.getTextItem()->pos(), tip.rect().topLeft() + QPointF(3, 3)) << row.placement;
    }
    EXPECT_TRUE(tip.getTextItem()->font().bold());
    EXPECT_EQ(tip.backgroundColour(), QColor(166, 186, 207));
    tip.setBackgroundColour(Qt::yellow);
    EXPECT_EQ(tip.backgroundColour(), QColor(Qt::yellow));
    EXPECT_EQ(tip.brush().style(), Qt::SolidPattern);
}

TEST(PlanToolTip, KeepsItsScreenSizeWhenZooming)
{
    QGraphicsScene scene(0, 0, 1000, 1000);
    auto* tip = new PlanToolTip;
    tip->setText("Fixture 12");
    tip->setPos(300, 300);
    // The scene owns the tip from here on and deletes it.
    scene.addItem(tip);
    QGraphicsView view(&scene);
    view.resize(400, 400);
    QSizeF sizes[2];
    const double zooms[2] = {1.0, 4.0};
    for (int i = 0; i < 2; ++i) {
        view.setTransform(QTransform::fromScale(zooms[i], zooms[i]));
        // Maps the box to viewport pixels; an item that scaled with the view would be four times
        // larger in the second round.
        sizes[i] = tip->deviceTransform(view.viewportTransform()).mapRect(tip->rect()).size();
    }
    EXPECT_EQ(sizes[0], sizes[1]);
    EXPECT_EQ(sizes[0], tip->rect().size());
}
