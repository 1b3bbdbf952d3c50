/*
 * Checks where a ruler puts its labels and its position marker, by setting size, range and scale
 * and then reading labels() and markerSpan() directly. Label positions are pixels along the ruler,
 * while label texts are scene units multiplied by the unit scale. No window is shown; one marker
 * test renders into an image to run the painting code.
 */
#include "pellin_widgets/plan/plan_ruler_widget.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

namespace PlanRulerWidgetTestFile {

struct Expected
{
    double pixelsPerUnit;
    double firstPositions[3];
    const char* firstTexts[3];
};

TEST(PlanRulerWidget, LabelDensityFollowsTheScale)
{
    // The step between labels grows as the scale shrinks, so that neighbours stay further apart
    // than the label extent of 28: at 5 pixels per unit a step of 10 units is 50 pixels, at 0.1 a
    // step of 400 units is 40.
    const Expected rows[] = {
        {1.0, {0, 50, 100}, {"0", "50", "100"}},
        {5.0, {0, 50, 100}, {"0", "10", "20"}},
        {0.1, {0, 40, 80}, {"0", "400", "800"}},
    };
    for (const Expected& row : rows) {
        PlanRulerWidget ruler(Qt::Horizontal);
        ruler.resize(400, 20);
        ruler.setLabelExtent(28);
        ruler.setRange(0, 5000);
        ruler.setPixelsPerUnit(row.pixelsPerUnit);
        const auto labels = ruler.labels();
        // Must stop the test on failure, since the loop below indexes three labels.
        ASSERT_GE(labels.size(), 3u) << row.pixelsPerUnit;
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(labels[i].position, row.firstPositions[i]) << row.pixelsPerUnit;
            EXPECT_EQ(labels[i].text, QString(row.firstTexts[i])) << row.pixelsPerUnit;
        }
    }
    PlanRulerWidget sparse(Qt::Horizontal);
    sparse.resize(400, 20);
    sparse.setLabelExtent(28);
    sparse.setRange(0, 5000);
    sparse.setPixelsPerUnit(0.05); // 40 lines are 20 pixels: too close for labels
    EXPECT_TRUE(sparse.labels().empty());
}

TEST(PlanRulerWidget, LabelsCountFromTheSceneStartAndStopAtItsEnd)
{
    PlanRulerWidget ruler(Qt::Vertical);
    ruler.resize(20, 400);
    ruler.setLabelExtent(28);
    ruler.setPixelsPerUnit(1);
    ruler.setUnitScale(0.5);
    ruler.setRange(-25, 130); // the scene starts 25 pixels above the ruler
    const auto labels = ruler.labels();
    // The label at -25 counts although it lies before the widget's start. The next one after 125
    // would be at 175, past the end.
    ASSERT_EQ(labels.size(), 4u); // -25, 25, 75, 125 (< 130 + 10 - 1)
    EXPECT_DOUBLE_EQ(labels[1].position, 25);
    EXPECT_EQ(labels[1].text, QString("25")); // 50 units at unit scale 0.5
}

TEST(PlanRulerWidget, MarkerIsPinnedToTheEnds)
{
    PlanRulerWidget ruler(Qt::Horizontal);
    ruler.resize(300, 20);
    ruler.setRange(0, 1000);
    EXPECT_EQ(ruler.markerSpan().second, 0); // no marker yet
    // Measured with the ruler's own font, so the expected spans hold whatever font the platform
    // supplies.
    const int box = QFontMetrics(ruler.font()).horizontalAdvance("0000") + 4;

    // Centred on 2 the box would start at 2 - box / 2, which is negative, so it is held at 0. At
    // 299 it is held so that it ends at 300.
    ruler.setMarkerPos(2);
    EXPECT_EQ(ruler.markerSpan(), std::make_pair(0, box));
    ruler.setMarkerPos(150);
    EXPECT_EQ(ruler.markerSpan().first, int(150 - box / 2.0));
    ruler.setMarkerPos(299);
    EXPECT_EQ(ruler.markerSpan(), std::make_pair(300 - box, box));

    ruler.setMarkerPos(PlanRulerWidget::NoMarker);
    EXPECT_EQ(ruler.markerSpan().second, 0);
    QImage image(300, 20, QImage::Format_ARGB32);
    ruler.render(&image); // paints without a marker
}

TEST(PlanRulerWidget, SizeHintIsTheThicknessBothWays)
{
    PlanRulerWidget ruler(Qt::Horizontal);
    EXPECT_EQ(ruler.sizeHint().width(), ruler.sizeHint().height());
    EXPECT_GT(ruler.sizeHint().width(), ruler.getLabelExtent());
    EXPECT_EQ(ruler.font().pointSize(), 7);
}

} // namespace PlanRulerWidgetTestFile
