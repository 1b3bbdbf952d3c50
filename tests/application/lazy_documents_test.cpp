// Documents filled when first shown, read from real files, and the plan's
// resize handle drawn at its screen size at every zoom.

#include "style/lazily_loaded_html_document_from_file.h"
#include "style/resize_handle.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace LazyDocumentsTestFile {

// Counts how often an HTML document is read from its file, and measures a resize handle by
// painting it into an image. Asking for the document triggers the load; a failed load is tried
// again on the next request, while a successful one is kept until a refresh.
class CountingDocument : public LazilyLoadedHtmlDocumentFromFile
{
public:
    using LazilyLoadedHtmlDocumentFromFile::LazilyLoadedHtmlDocumentFromFile;
    int loads = 0;

protected:
    void load(QTextDocument* document) override
    {
        // Counted before the base class reads, so attempts on a missing file count too.
        ++loads;
        LazilyLoadedHtmlDocumentFromFile::load(document);
    }
};

TEST(LazyDocuments, LoadedOnceWhenShownAndRetriedWhileMissing)
{
    TestSupport::TempDir folder;
    const QString path = folder.path() + QStringLiteral("/notes.html");
    CountingDocument document(path);
    document.setTitle(QStringLiteral("Release notes"));
    EXPECT_EQ(document.title(), QStringLiteral("Release notes"));
    EXPECT_TRUE(document.description().isNull());
    EXPECT_FALSE(document.isAvailable());
    EXPECT_TRUE(document.document()->isEmpty());
    EXPECT_EQ(document.loads, 1);
    document.refresh(); // not loaded: stays unloaded
    EXPECT_EQ(document.loads, 1);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QString::fromUtf8("<h1>Caf\u00e9</h1><p>Tags in lists.</p>").toUtf8());
    // Closed before the document is asked for, so that the written text has left the buffer and
    // can be read.
    file.close();
    EXPECT_TRUE(document.isAvailable());
    EXPECT_TRUE(document.document()->toPlainText().startsWith(QString::fromUtf8("Caf\u00e9")));
    EXPECT_EQ(document.loads, 2);
    document.document();
    EXPECT_EQ(document.loads, 2);
    document.refresh();
    // A refresh of a loaded document reads again at once, before anyone asks for it.
    EXPECT_EQ(document.loads, 3);
    EXPECT_FALSE(document.document()->isEmpty());
}

TEST(ResizeHandleDrawing, ScreenSizeAtEveryZoom)
{
    ResizeHandle handle;
    ASSERT_FALSE(handle.pixmap.isNull());
    handle.pos = QPointF(50, 50);
    handle.lod = 2;
    // At a zoom of 2 these 12.5 units cover 25 pixels on screen, half of them to either side of
    // pos.
    EXPECT_EQ(handle.boundingRect(), QRectF(50 - 6.25, 50 - 6.25, 12.5, 12.5));
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is compared.
        QPainter painter(&image);
        handle.paint(&painter);
    }
    EXPECT_EQ(image, [] {
        QImage empty(100, 100, QImage::Format_ARGB32);
        empty.fill(Qt::transparent);
        return empty;
    }()); // hidden: nothing
    handle.state = 1;
    {
        QPainter painter(&image);
        handle.paint(&painter);
        // Checked while the painter is still active: paint has to put back the render hint and
        // transform it found.
        EXPECT_FALSE(painter.renderHints() & QPainter::SmoothPixmapTransform);
        EXPECT_EQ(painter.worldTransform(), QTransform());
    }
    // Drawn 12 units wide around the centre: nothing beyond 6 units from it.
    int left = 100;
    // Starting values for an empty image: left 100 and right -1 would pass both limits below, but
    // their difference of -101 fails the last check.
    int right = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (qAlpha(image.pixel(x, y)) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // 50 - 6 = 44 is the first column allowed and 50 + 6 - 1 = 55 the last, 12 in all.
    EXPECT_GE(left, 44);
    EXPECT_LE(right, 55);
    EXPECT_GT(right - left, 6);
}

} // namespace LazyDocumentsTestFile
