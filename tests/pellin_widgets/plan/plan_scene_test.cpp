/*
 * Exercises a PlanScene through its public calls: grid spacing and subdivisions, grid geometry and
 * painting, background fill and image, zoom lookup, cursor handling and the selection cache. Grid
 * rules are checked twice, first as line lists from gridLines and gridDots, then as pixels that
 * renderScene paints into an image and inkInColumn reads back. Signals go through GridSignals,
 * which must be connected after the start values are set so that the setup leaves no entries.
 * Image tests share a fixture that writes small files into a temporary directory and hands their
 * paths to the scene.
 */
#include "pellin_widgets/plan/plan_scene.h"

#include "pellin_widgets/image_layer.h"
#include "pellin_widgets/layer_compositor.h"
#include "pellin_widgets/plan/graphics_scene_enter_event.h"
#include "pellin_widgets/plan/graphics_scene_leave_event.h"
#include "pellin_widgets/signal_recorder.h"
#include "pellin_widgets/image_files.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace PlanSceneTestFile {

// Writes the four grid signals as text into one list, so that a test can compare the order across
// different signals and not only their counts. The lambdas hold the address of this object, so it
// must stay where it was built for as long as the scene can emit.
struct GridSignals
{
    explicit GridSignals(PlanScene& scene)
    {
        QObject::connect(&scene, &PlanScene::gridSpacingChanged, [this](uint v) { order.push_back("spacing " + std::to_string(v)); });
        QObject::connect(&scene, &PlanScene::gridSubdivisionsChanged,
                         [this](uint v) { order.push_back("subdivisions " + std::to_string(v)); });
        QObject::connect(&scene, &PlanScene::asymmetricGridSpacingChanged, [this](const QPoint& p) {
            order.push_back("asymmetric spacing " + std::to_string(p.x()) + "," + std::to_string(p.y()));
        });
        QObject::connect(&scene, &PlanScene::asymmetricGridSubdivisionsChanged, [this](const QPoint& p) {
            order.push_back("asymmetric subdivisions " + std::to_string(p.x()) + "," + std::to_string(p.y()));
        });
    }
    std::vector<std::string> order;
};

// Lines are drawn aliased one pixel wide; a line at x lands in column x or x - 1.
int inkInColumn(const QImage& image, int x, int y)
{
    const QRgb a = image.pixel(x, y);
    // Column 0 has no left neighbour; white stands in for it and adds no ink. The result runs from
    // 0 for two white pixels to 255 when either one is black.
    const QRgb b = x > 0 ? image.pixel(x - 1, y) : qRgb(255, 255, 255);
    return std::max(255 - qGray(a), 255 - qGray(b));
}

// Paints the source rectangle with no view involved, so the zoom reaches the scene only as the
// painter's scale. Image and source have the same proportions: 100 units at 0.3 give 30 pixels.
// The white fill beforehand makes pixels that nobody paints count as zero ink.
QImage renderScene(PlanScene& scene, double zoom, const QRectF& source)
{
    QImage image(int(source.width() * zoom), int(source.height() * zoom), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.render(&painter, QRectF(image.rect()), source);
    return image;
}

// A uniform spacing of zero or less leaves the grid alone. So does a value equal to the current x
// spacing: 10 on (10, 20) keeps the 20 and emits nothing. A real change sends the asymmetric
// signal first and the uniform one after it.
TEST(PlanScene, GridSpacingSettersRefuseAndSignalInOrder)
{
    struct Row
    {
        QPoint start;
        int spacing;
        QPoint expected;
        std::vector<std::string> emitted;
    };
    const Row rows[] = {
        {{10, 20}, 10, {10, 20}, {}},
        {{10, 10}, 0, {10, 10}, {}},
        {{10, 10}, -4, {10, 10}, {}},
        {{10, 10}, 25, {25, 25}, {"asymmetric spacing 25,25", "spacing 25"}},
    };
    for (const Row& row : rows) {
        PlanScene scene;
        scene.setAsymmetricGridSpacing(row.start);
        GridSignals emitted(scene);
        scene.setGridSpacing(row.spacing);
        EXPECT_EQ(scene.getGridSpacing(), row.expected) << row.spacing;
        EXPECT_EQ(emitted.order, row.emitted) << row.spacing;
    }
    PlanScene scene;
    GridSignals emitted(scene);
    // A zero in one coordinate refuses the whole point, and (10, 10) is what a new scene already
    // has. Only (5, 8) is a change, and it sends no uniform signal because the two values differ.
    scene.setAsymmetricGridSpacing(QPoint(0, 4));
    scene.setAsymmetricGridSpacing(QPoint(10, 10));
    scene.setAsymmetricGridSpacing(QPoint(5, 8));
    EXPECT_EQ(emitted.order, std::vector<std::string>{"asymmetric spacing 5,8"});
}

TEST(PlanScene, GridSubdivisionSetters)
{
    struct Row
    {
        QPoint start;
        int subdivisions;
        QPoint expected;
        std::vector<std::string> emitted;
    };
    // A negative count is not refused as a negative spacing is, but ends as 1, while 0 changes
    // nothing. From (1, 4) the two cases part: 1 equals the current x value and leaves the 4 in
    // place, whereas -3 sets both directions to 1.
    const Row rows[] = {
        {{4, 4}, -3, {1, 1}, {"asymmetric subdivisions 1,1", "subdivisions 1"}},
        {{1, 1}, -3, {1, 1}, {}},
        {{1, 4}, -3, {1, 1}, {"asymmetric subdivisions 1,1", "subdivisions 1"}},
        {{1, 4}, 1, {1, 4}, {}},
        {{4, 4}, 0, {4, 4}, {}},
        {{4, 4}, 5, {5, 5}, {"asymmetric subdivisions 5,5", "subdivisions 5"}},
    };
    for (const Row& row : rows) {
        PlanScene scene;
        scene.setAsymmetricGridSubdivisions(row.start);
        GridSignals emitted(scene);
        scene.setGridSubdivisions(row.subdivisions);
        EXPECT_EQ(scene.getGridSubdivisions(), row.expected) << row.subdivisions;
        EXPECT_EQ(emitted.order, row.emitted) << row.subdivisions;
    }
    PlanScene scene;
    // With (3, 3) set first, the final (1, 1) must come from the second call: a zero in one
    // coordinate resets both directions, and the 4 is dropped as well.
    scene.setAsymmetricGridSubdivisions(QPoint(3, 3));
    scene.setAsymmetricGridSubdivisions(QPoint(0, 4));
    EXPECT_EQ(scene.getGridSubdivisions(), QPoint(1, 1));
}

// Lines lie 10 units apart and every fifth is a major one, so majors are 50 units apart. What
// gridLines returns depends on the distance in pixels: at zoom 1.0 minors are 10 pixels apart and
// both families appear, at 0.3 they are 3 and only the majors at 15 pixels remain.
TEST(PlanScene, GridFamiliesFollowTheZoom)
{
    PlanScene scene;
    scene.setSceneRect(0, 0, 100, 100);
    scene.setGridStyle(PlanScene::GridLines);
    scene.setGridSpacing(10);
    scene.setGridSubdivisions(5);
    struct Row
    {
        double zoom;
        int major;
        int minor;
        bool faded;
    };
    const Row rows[] = {
        {1.0, 2, 16, false}, // x = 50 and y = 50 major; 10 ... 90 without them minor
        {0.3, 2, 0, true},   // 3 pixels apart: only every fifth line, faded
        {0.1, 0, 0, false},  // 5 pixels between majors: none
    };
    for (const Row& row : rows) {
        const auto lines = scene.gridLines(QRectF(0, 0, 100, 100), row.zoom);
        EXPECT_EQ(lines.major.size(), row.major) << row.zoom;
        EXPECT_EQ(lines.minor.size(), row.minor) << row.zoom;
        // The fading flag is compared only where majors exist; the row without lines has nothing
        // it could apply to.
        if (row.major) {
            EXPECT_EQ(lines.majorFaded, row.faded) << row.zoom;
        }
    }
    // Clipped to the scene rectangle, no line on its border.
    const auto lines = scene.gridLines(QRectF(-50, -50, 200, 200), 1.0);
    // Collects the x of each vertical line, recognised by equal x at both ends. The majors are
    // appended first, which puts 50 ahead of 10, so the list is sorted before it is compared.
    std::vector<double> xs;
    for (const auto* family : {&lines.major, &lines.minor})
        for (const QLineF& line : *family)
            if (line.x1() == line.x2())
                xs.push_back(line.x1());
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<double>{10, 20, 30, 40, 50, 60, 70, 80, 90}));

    // This repeats the spacing already in force, so the clipping flag is the one thing that
    // differs from the check above.
    scene.setAsymmetricGridSpacing(QPoint(10, 10));
    scene.setClipGridToSceneRect(false);
    EXPECT_EQ(scene.gridLines(QRectF(0, 0, 100, 100), 1.0).major.size(), 6); // 0, 50, 100 both ways
}

TEST(PlanScene, GridPaintShowsTheFamiliesPerZoom)
{
    PlanScene scene;
    scene.setSceneRect(0, 0, 100, 100);
    scene.setBackgroundColour(Qt::white);
    scene.setGridStyle(PlanScene::GridLines);
    scene.setGridSpacing(10);
    scene.setGridSubdivisions(5);

    const QImage full = renderScene(scene, 1.0, QRectF(0, 0, 100, 100));
    // Row 5 runs between the horizontal lines at 0 and 10, so the ink found there belongs to
    // vertical lines alone. The other samples of this image use the same row.
    EXPECT_GT(inkInColumn(full, 50, 5), 200); // major, full colour
    const int minor = inkInColumn(full, 10, 5);
    EXPECT_GT(minor, 60);
    EXPECT_LT(minor, 200); // faded
    EXPECT_EQ(inkInColumn(full, 15, 5), 0);

    const QImage far = renderScene(scene, 0.3, QRectF(0, 0, 100, 100));
    // At 0.3 the major line at x = 50 falls on pixel 15. Row 2 stays clear of the horizontal
    // major, which is at pixel 15 too.
    const int major = inkInColumn(far, 15, 2);
    EXPECT_GT(major, 60);
    EXPECT_LT(major, 200); // the majors alone, faded
    // Reads columns 3 and 4; the minor line at x = 10 would fall at 10 * 0.3 = 3 if it were still
    // drawn.
    EXPECT_EQ(inkInColumn(far, 4, 2), 0);

    const QImage farther = renderScene(scene, 0.1, QRectF(0, 0, 100, 100));
    // Columns are read twice by the helper, which does no harm: no column can count below zero, so
    // a total of 0 means that the whole row is white.
    int ink = 0;
    for (int x = 0; x < farther.width(); ++x)
        ink += inkInColumn(farther, x, 2);
    EXPECT_EQ(ink, 0);
}

TEST(PlanScene, SubUnitSpacingTerminatesAndDotsAreThinned)
{
    PlanScene scene;
    scene.setSceneRect(0, 0, 100, 100);
    // The scale multiplies the spacing: 0.25 * 10 = 2.5 units. The 39 lines each way end at 39 *
    // 2.5 = 97.5, since the line at 100 would lie on the border.
    scene.setGridScale(0.25); // lines 2.5 units apart
    scene.setGridSpacing(10);
    const auto lines = scene.gridLines(QRectF(0, 0, 100, 100), 10.0);
    EXPECT_EQ(lines.major.size(), 2 * 39); // 2.5 ... 97.5 both ways

    // At zoom 100 a step of 0.1 unit is 10 pixels, wide enough to be drawn. The walk along the
    // axis has to keep the fraction; a step cut to whole units would be 0 and the loop would never
    // end.
    scene.setGridScale(0.01); // a tenth of a unit apart
    const auto fine = scene.gridLines(QRectF(0, 0, 1, 1), 100.0);
    EXPECT_FALSE(fine.major.isEmpty());

    // Dots: a 100 m plan in millimetres at 1 % never asks for millions of points.
    PlanScene large;
    large.setSceneRect(0, 0, 100000, 100000);
    large.setGridSpacing(10);
    large.setGridSubdivisions(10);
    for (const double zoom : {0.01, 0.2, 1.0}) {
        // The visible part is what a window of 1000 x 800 pixels shows at this zoom. At 0.01 that
        // is 100000 x 80000 units, where a dot every 10 units would mean about 80 million points.
        const QRectF visible(0, 0, 1000 / zoom, 800 / zoom);
        const QVector<QPointF> dots = large.gridDots(visible, zoom);
        EXPECT_FALSE(dots.isEmpty()) << zoom;
        // One dot per 5 pixels, with two to spare in each direction for the edges: 202 * 162 =
        // 32724 at most, whatever the zoom.
        EXPECT_LE(dots.size(), (1000 / 5 + 2) * (800 / 5 + 2)) << zoom;
        if (dots.size() > 1) { // never closer than the minimum on screen
            EXPECT_GE((dots[1] - dots[0]).manhattanLength() * zoom, 5.0) << zoom;
        }
    }
}

// The grid is switched off here by its style; the spacing is not touched. The first image shows
// that the scene has a dot at (10, 10), so the white pixel in the second one is due to NoGrid.
TEST(PlanScene, NoSpacingDrawsNoGrid)
{
    PlanScene scene;
    scene.setSceneRect(0, 0, 50, 50);
    scene.setBackgroundColour(Qt::white);
    scene.setGridStyle(PlanScene::GridDots);
    const QImage image = renderScene(scene, 1.0, QRectF(0, 0, 50, 50));
    EXPECT_LT(qGray(image.pixel(10, 10)), 128); // a dot at (10, 10)
    scene.setGridStyle(PlanScene::NoGrid);
    const QImage plain = renderScene(scene, 1.0, QRectF(0, 0, 50, 50));
    EXPECT_EQ(qGray(plain.pixel(10, 10)), 255);
}

// The scene reports a view's scale only while exactly one view shows it. With none, or with two at
// 2.5 and 0.5, there is no single answer and it falls back to 1.0.
TEST(PlanScene, ZoomFactorIsTheOneViewsScale)
{
    PlanScene scene;
    EXPECT_EQ(scene.zoomFactor(), 1.0);
    QGraphicsView first(&scene);
    first.setTransform(QTransform::fromScale(2.5, 2.5));
    EXPECT_EQ(scene.zoomFactor(), 2.5);
    QGraphicsView second(&scene);
    second.setTransform(QTransform::fromScale(0.5, 0.5));
    EXPECT_EQ(scene.zoomFactor(), 1.0);
    EXPECT_FALSE(scene.anyViewVisible());
    // One shown view is enough for the scene to count as visible; the first one stays hidden.
    second.show();
    EXPECT_TRUE(scene.anyViewVisible());
}

TEST(PlanScene, OutsideAndBackgroundFill)
{
    PlanScene scene;
    scene.setSceneRect(10, 10, 20, 20);
    scene.setBackgroundColour(Qt::red);
    scene.setOutsideBrush(QBrush(Qt::blue));
    // The image covers more than the scene rectangle, which spans 10 to 30. At zoom 1.0 pixels
    // equal scene units, so (5, 5) must carry the outside brush and (20, 20) the background
    // colour.
    const QImage image = renderScene(scene, 1.0, QRectF(0, 0, 40, 40));
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(scene.getBackgroundColour(), QColor(Qt::red));
}

// GoogleTest builds a new fixture object for each test, so each one gets its own m_dir and the
// file names need to be unique within one test only.
class PlanSceneImageTest : public ::testing::Test
{
protected:
    // Returns the path to give to the scene. Using a name again replaces the file, which the
    // reload check below depends on.
    QString imageFile(const QString& name, int width, int height, const QColor& colour)
    {
        return TestSupport::writeImageFile(m_dir.file(name), width, height, colour);
    }

    TestSupport::TempDir m_dir;
};

TEST_F(PlanSceneImageTest, BackgroundImageIsLoadedOnceAndPaintedUnderTheGrid)
{
    PlanScene scene;
    scene.setSceneRect(0, 0, 40, 40);
    // A size of -1 x -1 means that there is no image. It is not equal to a default QRect, whose
    // size is 0 x 0.
    EXPECT_EQ(scene.backgroundImageRect(), QRect(0, 0, -1, -1));
    const QString path = imageFile("site.png", 30, 20, Qt::green);
    scene.setBackgroundImage(path);
    EXPECT_EQ(scene.backgroundImageRect(), QRect(0, 0, 30, 20));
    ASSERT_TRUE(scene.getSceneImageLayer());
    // With no rectangle chosen, the layer takes the scene rectangle, while backgroundImageRect
    // keeps reporting the picture's own 30 x 20.
    EXPECT_EQ(scene.getSceneImageLayer()->getStoredRect(), QRectF(0, 0, 40, 40));

    // The same path again does not read the (changed) file.
    imageFile("site.png", 30, 20, Qt::blue);
    scene.setBackgroundImage(path);
    const QImage image = renderScene(scene, 1.0, QRectF(0, 0, 40, 40));
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 255, 0));

    scene.setBackgroundImageMultiply(true);
    EXPECT_EQ(scene.getSceneImageLayer()->getCompositionMode(), int(QPainter::CompositionMode_Multiply));
    scene.setBackgroundImageRect(QRect(5, 5, 10, 10));
    EXPECT_EQ(scene.getSceneImageLayer()->getStoredRect(), QRectF(5, 5, 10, 10));
    scene.setBackgroundImageScaling(ImageLayer::Stretch);
    EXPECT_EQ(scene.getSceneImageLayer()->getFitMode(), int(ImageLayer::Stretch));

    // The scene rectangle follows into the layer.
    scene.setSceneRect(0, 0, 80, 80);
    // The rectangle set by hand above, (5, 5, 10, 10), does not survive: a new scene rectangle
    // replaces it in the layer.
    EXPECT_EQ(scene.getSceneImageLayer()->getStoredRect(), QRectF(0, 0, 80, 80));
}

// The scene has one compositor at a time. Loading an image gives up the attached one for another
// that holds the image layer; attaching one again drops the image, and its rectangle returns to
// the empty marker.
TEST_F(PlanSceneImageTest, AttachedCompositorAndOwnImageReplaceEachOther)
{
    PlanScene scene;
    // The test keeps its own shared reference, so the compositor outlives being replaced and can
    // be attached a second time.
    auto compositor = std::make_shared<LayerCompositor>();
    scene.setLayerCompositor(compositor);
    EXPECT_EQ(scene.getLayerCompositor(), compositor);
    scene.setBackgroundImage(imageFile("a.png", 4, 4, Qt::red));
    EXPECT_NE(scene.getLayerCompositor(), compositor);
    EXPECT_TRUE(scene.getSceneImageLayer());
    scene.setLayerCompositor(compositor);
    EXPECT_EQ(scene.getLayerCompositor(), compositor);
    EXPECT_FALSE(scene.getSceneImageLayer());
    EXPECT_EQ(scene.backgroundImageRect(), QRect(0, 0, -1, -1));
}

TEST_F(PlanSceneImageTest, UnreadableImagesShowNothing)
{
    const QString good = imageFile("good.png", 50, 50, Qt::red);
    QFile source(good);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();

    QFile truncated(m_dir.file("truncated.png"));
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    // A PNG starts with 8 signature bytes and a 25 byte header chunk, so 30 bytes stop inside that
    // chunk, before any pixel data.
    truncated.write(bytes.left(30));
    truncated.close();

    // A bitmap header that claims 60000 x 60000 pixels of 32 bits.
    QByteArray huge;
    QDataStream out(&huge, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    // The file header takes 14 bytes and the information header 40, so pixels start at 54; only 16
    // bytes of them follow.
    out << quint32(54 + 16) << quint16(0) << quint16(0) << quint32(54);
    // 60000 * 60000 pixels of 4 bytes would need 14.4 GB. Loading has to fail without the test
    // running out of memory.
    out << quint32(40) << qint32(60000) << qint32(60000) << quint16(1) << quint16(32) << quint32(0)
        << quint32(0) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    out << quint32(0) << quint32(0) << quint32(0) << quint32(0);
    QFile hugeFile(m_dir.file("huge.bmp"));
    ASSERT_TRUE(hugeFile.open(QIODevice::WriteOnly));
    hugeFile.write(huge);
    hugeFile.close();

    for (const QString& path : {m_dir.file("missing.png"), truncated.fileName(), hugeFile.fileName(), QString()}) {
        // A new scene for each path, so no picture from an earlier round can hide a failure. The
        // white pixel shows that the background is still painted after a failed load.
        PlanScene scene;
        scene.setSceneRect(0, 0, 20, 20);
        scene.setBackgroundColour(Qt::white);
        scene.setBackgroundImage(path);
        EXPECT_EQ(scene.backgroundImageRect(), QRect(0, 0, -1, -1)) << path.toStdString();
        const QImage image = renderScene(scene, 1.0, QRectF(0, 0, 20, 20));
        EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255)) << path.toStdString();
    }
}

// Adds nothing but the inherited constructors: the scene's cursor handling has to work with a view
// that is not a PlanView.
class TestView : public QGraphicsView
{
public:
    using QGraphicsView::QGraphicsView;
};

TEST(PlanScene, EnterAndLeaveEventsChooseTheCursorWidget)
{
    PlanScene scene;
    TestView view(&scene);
    scene.setCursor(QCursor(Qt::CrossCursor));
    // The enter event names the view under the pointer, and the scene puts its cursor on that
    // widget. sendEvent delivers before it returns, so the result can be checked at once.
    GraphicsSceneEnterEvent enter(&view, QPointF(3, 4));
    QCoreApplication::sendEvent(&scene, &enter);
    EXPECT_TRUE(scene.isMouseInside());
    EXPECT_EQ(scene.getCursorWidget(), &view);
    EXPECT_EQ(view.cursor().shape(), Qt::CrossCursor);
    scene.unsetCursor();
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
    // A second cursor is set so that the arrow after the leave event is a real change and not left
    // over from unsetCursor.
    scene.setCursor(QCursor(Qt::SizeAllCursor));

    GraphicsSceneLeaveEvent leave(&view);
    QCoreApplication::sendEvent(&scene, &leave);
    EXPECT_FALSE(scene.isMouseInside());
    EXPECT_EQ(scene.getCursorWidget(), nullptr);
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
}

TEST(PlanScene, SelectionBoundsAreCachedPerSelectionChange)
{
    PlanScene scene;
    auto* a = scene.addRect(0, 0, 10, 10);
    auto* b = scene.addRect(0, 0, 10, 10);
    b->setPos(50, 20);
    for (auto* item : {a, b})
        item->setFlag(QGraphicsItem::ItemIsSelectable);
    a->setSelected(true);
    b->setSelected(true);
    // The second rectangle reaches from 50 to 60 and from 20 to 30. The bounds are compared with
    // inequalities because an item's outline may widen them a little.
    const QRectF bounds = scene.selectionBoundingRect();
    EXPECT_LE(bounds.left(), 0);
    EXPECT_GE(bounds.right(), 60);
    EXPECT_GE(bounds.bottom(), 30);
    b->setPos(500, 500); // not a selection change: the cache stays
    EXPECT_EQ(scene.selectionBoundingRect(), bounds);
    b->setSelected(false);
    // Deselecting is a selection change and renews the cache. Only the item at the origin is left,
    // so the right edge drops from about 60 to about 10.
    EXPECT_LT(scene.selectionBoundingRect().right(), 20);
}

} // namespace PlanSceneTestFile
