/*
 * Checks how an image layer loads, places and paints a picture, and how a compositor orders, clips
 * and announces its layers. The image tests write one-colour PNG files to a temporary folder, give
 * a layer its rectangle, fit mode and file, and read back sizes and rectangles. The painting tests
 * draw into images in memory and look at single pixels, or count paint calls. Signal recorders
 * count invalidations over a whole test, so a step added in the middle that announces a change
 * shifts every count after it.
 */
#include "pellin_widgets/image_layer.h"
#include "pellin_widgets/layer_compositor.h"

#include "pellin_widgets/image_files.h"
#include "signal_recorder.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace ImageLayerTestFile {

class ImageLayerTest : public ::testing::Test
{
protected:
    QString imageFile(const QString& name, int width, int height, const QColor& colour)
    {
        return TestSupport::writeImageFile(m_dir.file(name), width, height, colour);
    }

    TestSupport::TempDir m_dir;
};

// A layer that counts its paint calls.
class CountingLayer : public CompositableLayer
{
public:
    // Counting calls shows that the compositor skipped a layer altogether, which pixels alone
    // could not tell from a layer painted with no effect.
    void paint(QPainter& painter) override
    {
        ++paints;
        painter.fillRect(getStoredRect(), Qt::green);
    }
    int paints = 0;
};

TEST_F(ImageLayerTest, FitModesPlaceTheImageInTheLayerRectangle)
{
    ImageLayer layer;
    layer.setRect(QRectF(0, 0, 1000, 1000));
    // A null clip rectangle stands for the whole picture.
    layer.setImage(imageFile("wide.png", 2000, 1000, Qt::red), QRect());
    ASSERT_EQ(layer.getImageSize(), QSize(2000, 1000));

    struct Row
    {
        int mode;
        QRectF expected;
    };
    // Fit scales by the smaller ratio, 1000 / 2000 = 0.5, giving 1000 x 500 centred at y = (1000 -
    // 500) / 2 = 250. Fill uses the larger ratio, 1, so the width stays 2000 and x = (1000 - 2000)
    // / 2 = -500, reaching outside the layer. An unknown mode gives an empty rectangle.
    const Row rows[] = {
        {ImageLayer::Fit, QRectF(0, 250, 1000, 500)},
        {ImageLayer::Fill, QRectF(-500, 0, 2000, 1000)},
        {ImageLayer::Stretch, QRectF(0, 0, 1000, 1000)},
        {ImageLayer::NaturalSize, QRectF(0, 0, 1000, 1000)}, // clipped to the layer
        {7, QRectF()},
    };
    for (const Row& row : rows) {
        layer.setFitMode(row.mode);
        EXPECT_EQ(layer.rect(), row.expected) << row.mode;
    }
    layer.setFitMode(ImageLayer::NaturalSize);
    // Unlike rect(), imageRect() is not cut to the layer, so the full 2000 wide picture shows
    // here.
    EXPECT_EQ(layer.imageRect(), QRectF(0, 0, 2000, 1000));
}

TEST_F(ImageLayerTest, ClipRectReadsAPartAndTheSameImageIsNotReloaded)
{
    const QString file = imageFile("part.png", 40, 30, Qt::blue);
    ImageLayer layer;
    layer.setRect(QRectF(10, 10, 100, 100));
    SignalRecorder<QRectF> invalidated;
    // Connected after setRect, so only changes from setImage onwards are counted.
    QObject::connect(&layer, &CompositableLayer::invalidated, invalidated.slot());

    layer.setImage(file, QRect(5, 5, 10, 20));
    EXPECT_EQ(layer.getImageSize(), QSize(10, 20));
    EXPECT_EQ(invalidated.count(), 1);
    // With no mode set the part keeps its natural size at the layer's corner. Fit would have
    // scaled it by 5, to (35, 10, 50, 100).
    EXPECT_EQ(std::get<0>(invalidated.calls[0]), QRectF(10, 10, 10, 20));
    // A pixmap's cache key changes when its contents are replaced, so an equal key after the
    // second call shows that the file was not loaded again.
    const qint64 key = layer.getPixmap().cacheKey();
    layer.setImage(file, QRect(5, 5, 10, 20));
    EXPECT_EQ(invalidated.count(), 1);
    EXPECT_EQ(layer.getPixmap().cacheKey(), key);

    // Dropping the clip needs pixels that the 10 x 20 part does not hold, so the whole file has to
    // be read.
    layer.setClipRect(QRect());
    EXPECT_EQ(layer.getImageSize(), QSize(40, 30));
}

TEST_F(ImageLayerTest, MissingAndUndecodableFilesGiveNoImage)
{
    ImageLayer layer;
    layer.setRect(QRectF(0, 0, 50, 50));
    layer.setFileName(m_dir.file("missing.png"));
    EXPECT_TRUE(layer.getPixmap().isNull());
    // (-1, -1) is Qt's invalid size, which tells "no image" from a real one. The layer's rectangle
    // is empty too, although 50 x 50 was set.
    EXPECT_EQ(layer.getImageSize(), QSize(-1, -1));
    EXPECT_TRUE(layer.rect().isEmpty());

    const QString junk = m_dir.file("junk.png");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The PNG signature is genuine, so the file can be recognised by its header and still fail to
    // decode.
    file.write("\x89PNG\r\n\x1a\n this is not an image");
    // Closing writes out the buffered bytes before the layer opens the file.
    file.close();
    layer.setFileName(junk);
    EXPECT_TRUE(layer.getPixmap().isNull());
    EXPECT_EQ(layer.getImageSize(), QSize(-1, -1));

    QImage target(60, 60, QImage::Format_ARGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    // Painting without an image must leave the target as it was.
    layer.paint(painter);
    painter.end();
    EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::white));
}

TEST_F(ImageLayerTest, LayerSettersClampAndAnnounce)
{
    ImageLayer layer;
    SignalRecorder<QRectF> invalidated;
    QObject::connect(&layer, &CompositableLayer::invalidated, invalidated.slot());
    // 1.7 is clamped to 1.0, which the layer already has, so nothing is announced.
    layer.setOpacity(1.7);
    EXPECT_EQ(layer.getOpacity(), 1.0);
    EXPECT_EQ(invalidated.count(), 0);
    layer.setOpacity(-3);
    EXPECT_EQ(layer.getOpacity(), 0.0);
    layer.setPosition(QPointF(5, 5));
    layer.setSize(QSizeF(10, 10));
    layer.setCompositionMode(QPainter::CompositionMode_Multiply);
    layer.setCompositionMode(1000); // not a mode
    EXPECT_EQ(layer.getCompositionMode(), int(QPainter::CompositionMode_Multiply));
    layer.setVisible(false);
    layer.setVisible(false);
    // The five are the opacity of 0, the position, the size, the Multiply mode and the first
    // hiding. The invalid mode and the repeated hiding add none.
    EXPECT_EQ(invalidated.count(), 5);
}

TEST_F(ImageLayerTest, CompositorPaintsVisibleLayersClippedInOrder)
{
    LayerCompositor compositor;
    auto bottom = compositor.createImageLayer();
    bottom->setFitMode(ImageLayer::Stretch);
    bottom->setImage(imageFile("red.png", 4, 4, Qt::red), QRect());
    bottom->setRect(QRectF(0, 0, 20, 20));
    auto top = compositor.createImageLayer();
    top->setFitMode(ImageLayer::Stretch);
    top->setImage(imageFile("blue.png", 4, 4, Qt::blue), QRect());
    // The squares overlap for x from 10 to 20, so the pixel at x = 15 shows which layer is on top.
    top->setRect(QRectF(10, 0, 20, 20));

    QImage target(40, 40, QImage::Format_ARGB32);
    // The target is whitened each time, so no pixel is left over from an earlier render. The
    // painter ends with the lambda, before pixels are read.
    auto render = [&](const QRectF& exposed) {
        target.fill(Qt::white);
        QPainter painter(&target);
        compositor.paint(painter, exposed);
    };
    render(QRectF(0, 0, 40, 40));
    EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(15, 5), QColor(Qt::blue));
    EXPECT_EQ(target.pixelColor(35, 5), QColor(Qt::white));

    // The first layer is placed just before the second, and so painted under it.
    compositor.moveLayer(top.get(), bottom.get());
    render(QRectF(0, 0, 40, 40));
    EXPECT_EQ(target.pixelColor(15, 5), QColor(Qt::red));

    // Only the exposed area is painted.
    render(QRectF(0, 0, 8, 8));
    EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::red));
    // The red square covers this pixel, but the exposed area ends at 8.
    EXPECT_EQ(target.pixelColor(9, 9), QColor(Qt::white));

    // Only the bottom layer covers (5, 5), so white there means it was not drawn.
    bottom->setOpacity(0);
    render(QRectF(0, 0, 40, 40));
    EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::white));
}

TEST_F(ImageLayerTest, TransparentHiddenOrUnexposedLayersAreNeverPainted)
{
    LayerCompositor compositor;
    auto counting = std::make_shared<CountingLayer>();
    counting->setRect(QRectF(0, 0, 10, 10));
    compositor.addLayer(counting);
    // Adding a layer the compositor already holds is ignored; otherwise it would be painted twice
    // per pass.
    compositor.addLayer(counting);
    EXPECT_EQ(compositor.getLayers().size(), 1u);

    QImage target(30, 30, QImage::Format_ARGB32);
    QPainter painter(&target);
    compositor.paint(painter, QRectF(0, 0, 30, 30));
    EXPECT_EQ(counting->paints, 1);
    // The exposed area starts at 20 and the layer ends at 10, so they do not meet.
    compositor.paint(painter, QRectF(20, 20, 5, 5));
    EXPECT_EQ(counting->paints, 1);
    counting->setOpacity(0);
    compositor.paint(painter, QRectF(0, 0, 30, 30));
    EXPECT_EQ(counting->paints, 1);
    // Opacity is raised again so that being hidden is the only reason left to skip the layer.
    counting->setOpacity(0.5);
    counting->setVisible(false);
    compositor.paint(painter, QRectF(0, 0, 30, 30));
    EXPECT_EQ(counting->paints, 1);
}

TEST_F(ImageLayerTest, CompositorStackOperations)
{
    LayerCompositor compositor;
    SignalRecorder<QRectF> invalidated;
    QObject::connect(&compositor, &LayerCompositor::invalidated, invalidated.slot());
    auto a = compositor.createImageLayer();
    auto b = compositor.createImageLayer();
    auto c = compositor.createImageLayer();
    a->setRect(QRectF(0, 0, 10, 10));
    b->setRect(QRectF(100, 0, 10, 10));
    c->setRect(QRectF(0, 100, 10, 10));
    // Creating the three layers announced nothing; each setRect adds one.
    EXPECT_EQ(invalidated.count(), 3); // the layers' own changes reach the compositor
    EXPECT_EQ(compositor.boundingRect(), QRectF(0, 0, 110, 110));

    // A null second argument moves the layer to the end of the stack, giving b, c, a.
    compositor.moveLayer(a.get(), nullptr);
    EXPECT_EQ(compositor.findLayer(a.get()), 2u);
    compositor.moveLayer(a.get(), b.get());
    EXPECT_EQ(compositor.findLayer(a.get()), 0u);
    compositor.moveLayer(a.get(), a.get());
    compositor.moveLayer(a.get(), b.get()); // b is right after a: unchanged
    EXPECT_EQ(compositor.findLayer(a.get()), 0u);
    EXPECT_EQ(compositor.findLayer(b.get()), 1u);
    // The four moves add four announcements in total; the sum does not show how they are spread
    // over the calls.
    EXPECT_EQ(invalidated.count(), 7);

    ImageLayer stranger;
    compositor.removeLayer(&stranger);
    compositor.moveLayer(&stranger, nullptr);
    EXPECT_EQ(invalidated.count(), 7);
    // An unknown layer gives the stack's size, 3 here, because 0 is a valid position.
    EXPECT_EQ(compositor.findLayer(&stranger), 3u);

    compositor.removeLayer(b.get());
    EXPECT_EQ(invalidated.count(), 8);
    // The test's shared pointer keeps b alive after its removal, so it can still change and show
    // that its signal is no longer passed on.
    b->setRect(QRectF(0, 0, 1, 1)); // disconnected
    EXPECT_EQ(invalidated.count(), 8);

    compositor.clearLayers();
    ASSERT_EQ(invalidated.count(), 9);
    // One announcement covers all that was cleared: a at the top and c from y = 100 to 110 unite
    // to 10 x 110. The removed b, at x = 100, no longer widens it.
    EXPECT_EQ(std::get<0>(invalidated.calls.back()), QRectF(0, 0, 10, 110));
    EXPECT_TRUE(compositor.getLayers().empty());
    // Clearing also cuts the connection to each layer, as removal does.
    a->setRect(QRectF(0, 0, 1, 1));
    EXPECT_EQ(invalidated.count(), 9);
}

} // namespace ImageLayerTestFile
