#include "touch/grid_line_geometry.h"
#include "touch/v1/qml_grid_line_canvas.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace QmlGridLineCanvasTestFile {

using Touch::V1::QmlGridLineCanvas;

const QColor Line(255, 0, 0);
const QColor Label(0, 0, 255);

// Counts its paints, so a test sees whether a change asked for one.
class CountingCanvas : public QmlGridLineCanvas
{
public:
    using QmlGridLineCanvas::QmlGridLineCanvas;
    void paint(QPainter* painter) override
    {
        ++paints;
        QmlGridLineCanvas::paint(painter);
    }
    int paints = 0;
};

// The grid in a real window drawn by the software scene graph, as a touch
// panel without a GPU draws it.
class GridLineCanvasTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    void SetUp() override
    {
        window.resize(320, 500);
        window.setColor(Qt::white);
        canvas = new CountingCanvas(window.contentItem());
        canvas->setLineColour(Line);
        canvas->setTimeLabelColour(Label);
        canvas->setRowHeight(20);
        canvas->setImplicitWidth(300);
        canvas->setImplicitHeight(480);
        canvas->componentComplete();
        window.show();
    }

    QImage grab() { return window.grabWindow(); }

    static int redIn(const QImage& image, int y, int fromX = 0, int toX = -1)
    {
        if (toX < 0)
            toX = image.width();
        int count = 0;
        for (int x = fromX; x < toX; ++x)
            count += image.pixelColor(x, y) == Line ? 1 : 0;
        return count;
    }

    static int firstRed(const QImage& image, int y)
    {
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == Line)
                return x;
        return -1;
    }

    static bool hasLabelPixels(const QImage& image, const QRect& area)
    {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixelColor(x, y).blue() > 128 && image.pixelColor(x, y).red() < 128)
                    return true;
        return false;
    }

    QQuickWindow window;
    CountingCanvas* canvas = nullptr;
};

TEST_F(GridLineCanvasTest, PaintsHourLinesHalfHourDashesAndLabels)
{
    const QImage image = grab();
    ASSERT_FALSE(image.isNull());
    // Solid lines at every hour and along the bottom, across the whole grid.
    for (int hour = 0; hour < 24; ++hour)
        EXPECT_EQ(redIn(image, hour * 20, 0, 300), 300) << "hour " << hour;
    EXPECT_EQ(redIn(image, 479, 0, 300), 300);
    // Dashed at the half hours: some but not all pixels, starting at the
    // label column, which is 0 before any format is set.
    EXPECT_EQ(canvas->columnWidth(), 0);
    for (int hour = 0; hour < 24; ++hour) {
        const int dashes = redIn(image, hour * 20 + 10, 0, 300);
        EXPECT_GT(dashes, 60) << "half hour " << hour;
        EXPECT_LT(dashes, 270) << "half hour " << hour;
    }
    // Nothing between the lines, nothing right of the grid.
    EXPECT_EQ(redIn(image, 5, 1), 0);
    EXPECT_EQ(redIn(image, 490), 0);
}

TEST_F(GridLineCanvasTest, TimeFormatWidensTheColumnOnceAndTheSameTextIsNoChange)
{
    QImage image = grab();
    const int paintsBefore = canvas->paints;
    EXPECT_TRUE(canvas->timeFormat().isEmpty());
    QSignalSpy widths(canvas, &QmlGridLineCanvas::columnWidthChanged);
    canvas->setTimeFormat(QStringLiteral("hh:mm"));
    ASSERT_EQ(widths.count(), 1);
    const double column = canvas->columnWidth();
    EXPECT_GT(column, 0);
    EXPECT_EQ(widths.at(0).at(0).toDouble(), column);
    image = grab();
    EXPECT_EQ(canvas->paints, paintsBefore + 1);

    canvas->setTimeFormat(QStringLiteral("hh:mm"));
    EXPECT_EQ(widths.count(), 1);
    grab();
    EXPECT_EQ(canvas->paints, paintsBefore + 1);

    // The separator moves at once; the half-hour dashes keep starting at 0
    // until the size or row height is handed over again.
    const int separatorX = static_cast<int>(column);
    EXPECT_EQ(image.pixelColor(separatorX, 5), Line);
    EXPECT_LT(firstRed(image, 10), 5);
    EXPECT_TRUE(hasLabelPixels(image, QRect(0, 1, separatorX - 2, 18)));

    canvas->setImplicitHeight(482);
    image = grab();
    EXPECT_GE(firstRed(image, 10), separatorX);
    // Labels stay inside their column, clear of the separator.
    EXPECT_FALSE(hasLabelPixels(image, QRect(separatorX - 2, 0, 40, 480)));
}

TEST_F(GridLineCanvasTest, RowHeightReachesTheGridOnlyAtTheNextInitialisation)
{
    QSignalSpy heights(canvas, &QmlGridLineCanvas::rowHeightChanged);
    canvas->setRowHeight(20);
    EXPECT_EQ(heights.count(), 0);
    canvas->setRowHeight(10);
    EXPECT_EQ(heights.count(), 1);
    EXPECT_EQ(canvas->geometry().hourLines()[1].y1(), 20);
    canvas->initialiseGridLineCanvas();
    EXPECT_EQ(canvas->geometry().hourLines()[1].y1(), 10);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    canvas->setRowHeight(nan);
    canvas->setRowHeight(nan);
    EXPECT_EQ(heights.count(), 3);
}

// Labels step by the whole-unit row height, so with 30.5 they drift from
// the lines: the last label's row ends at 720, not 732.
TEST_F(GridLineCanvasTest, FractionalRowHeightPlacesLabelsEveryWholeUnit)
{
    window.resize(320, 760);
    canvas->setTimeFormat(QStringLiteral("hh:mm"));
    canvas->setRowHeight(30.5);
    canvas->setImplicitHeight(732);
    EXPECT_EQ(canvas->geometry().getLabelRect().height(), 30);
    const QImage image = grab();
    const int labelRight = static_cast<int>(canvas->columnWidth()) - 3;
    EXPECT_TRUE(hasLabelPixels(image, QRect(0, 690, labelRight, 30)));
    EXPECT_FALSE(hasLabelPixels(image, QRect(0, 721, labelRight, 30)));
    // The hour lines themselves follow the exact height (right of the labels,
    // which are drawn over them).
    const int column = static_cast<int>(canvas->columnWidth()) + 1;
    EXPECT_EQ(redIn(image, 701, column, 300) + redIn(image, 702, column, 300), 300 - column);
}

TEST_F(GridLineCanvasTest, HostileSizesPaintWithoutFault)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double height : {nan, 1e300, -1e300, std::numeric_limits<double>::infinity()}) {
        canvas->setRowHeight(height);
        canvas->initialiseGridLineCanvas();
        QImage image(50, 50, QImage::Format_ARGB32);
        QPainter painter(&image);
        canvas->paint(&painter);
    }
    SUCCEED();
}

} // namespace QmlGridLineCanvasTestFile
