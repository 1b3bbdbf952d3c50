/*
 * Checks how lengths, resolutions, icon files and drawing behave under a screen's resolution. The
 * first six tests call the functions directly, on the screen the test program itself runs on. The
 * platform plugin is set at program start, so the last two tests work as a pair: the parent writes
 * a screen description and starts this same program again with it, and the child prints one line
 * that the parent parses. Environment variables carry the setup and the file to look up.
 */
#include "pellin_core/gui/interface_scale.h"

#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace InterfaceScaleTestFile {

using namespace Pellin;

TEST(InterfaceScale, LengthsPassUnchanged)
{
    EXPECT_EQ(dpiScaled(12.5), 12.5);
    EXPECT_EQ(dpiScaledInt(7u), 7u);
}

TEST(InterfaceScale, ResolutionsAreSteppedBy96RoundingHalfAwayFromZero)
{
    struct Row
    {
        double dpi;
        int stepped;
    };
    // The resolution is divided by 96 and rounded to a whole step, with one step as the floor: 240
    // / 96 = 2.5 gives 3 and so 288, 143.9 / 96 is just under 1.5 and stays at 96, and 10 rounds
    // to 0 steps but still answers 96.
    const Row rows[] = {{72, 96}, {96, 96}, {143.9, 96}, {144, 192}, {150, 192}, {192, 192}, {240, 288}, {10, 96}};
    for (const Row& row : rows)
        EXPECT_EQ(steppedDpi(row.dpi), row.stepped) << row.dpi;
}

TEST(InterfaceScale, TheOffscreenScreenReportsWholeSteps)
{
    EXPECT_EQ(logicalDpiX() % 96, 0);
    EXPECT_EQ(logicalDpiY() % 96, 0);
    EXPECT_GT(logicalDpi(), 0);
}

TEST(InterfaceScale, DoubleResolutionInfixAndCandidate)
{
    EXPECT_EQ(highResolutionInfix(96), ".");
    EXPECT_EQ(highResolutionInfix(144), "."); // exactly 1.5 is not above it
    EXPECT_EQ(highResolutionInfix(192), "@2x.");
    EXPECT_EQ(highResolutionCandidate("icons/open.png", "@2x."), "icons/open@2x.png");
    // The infix takes the place of the first dot of the file name, not the last, so a double
    // extension stays whole. With the plain "." infix the path comes back unchanged.
    EXPECT_EQ(highResolutionCandidate("/a/archive.tar.gz", "@2x."), "/a/archive@2x.tar.gz");
    EXPECT_EQ(highResolutionCandidate("/a/archive.tar.gz", "."), "/a/archive.tar.gz");
}

TEST(InterfaceScale, IconsSkipMissingFilesAndPixmapsRenderAtTheAskedSize)
{
    TestSupport::TempDir dir;
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString file = dir.file("open.png");
    ASSERT_TRUE(image.save(file));

    EXPECT_TRUE(iconFromFiles({dir.file("missing.png")}).isNull());
    const QIcon icon = iconFromFiles({dir.file("missing.png"), file});
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes().size(), 1);
    EXPECT_EQ(pixmapFromFile(file, 16).size(), QSize(16, 16));
    EXPECT_EQ(pixmapFromFile(file, 8, 8).size(), QSize(8, 8));
    EXPECT_EQ(highResolutionPath(file), file); // the offscreen screen is not a double-resolution one
    EXPECT_EQ(highResolutionPixmap(file).size(), QSize(32, 32));
}

TEST(InterfaceScale, DrawingPlacesTheWholePixmap)
{
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::blue);
    QImage target(20, 20, QImage::Format_ARGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        drawPixmapAt(painter, pixmap, 2, 3);
        drawPixmapInto(painter, QRectF(10, 10, 8, 8), pixmap);
    }
    EXPECT_EQ(target.pixelColor(2, 3), QColor(Qt::blue));
    // The 4 x 4 pixmap at (2, 3) covers x 2 to 5 and y 3 to 6, so (5, 6) is its last pixel and (6,
    // 7) lies just outside. The 8 x 8 rectangle from (10, 10) ends at 17, which shows that the
    // pixmap was stretched to fill it.
    EXPECT_EQ(target.pixelColor(5, 6), QColor(Qt::blue));
    EXPECT_EQ(target.pixelColor(6, 7), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(17, 17), QColor(Qt::blue));
    EXPECT_EQ(target.pixelColor(18, 18), QColor(Qt::white));
}

// Run as a child process by the next test, on an offscreen screen of a given
// resolution: prints what the screen-dependent functions answer there.
TEST(InterfaceScaleScreen, ReportsForItsParent)
{
    const QString file = qEnvironmentVariable("KIVORRA_TEST_DPI_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "only run as a child of the screen resolution test";
    // Five fields separated by single spaces; the parent splits on them, so the file name must
    // hold no space.
    std::printf("report %d %d %d %s\n", logicalDpiX(), logicalDpiY(), logicalDpi(),
                qPrintable(QFileInfo(highResolutionPath(file)).fileName()));
    std::fflush(stdout);
}

TEST(InterfaceScaleScreen, LogicalResolutionsAndTheDoubleResolutionFile)
{
    TestSupport::TempDir dir;
    // Both files exist, so the choice between them depends on the resolution alone.
    for (const char* name : {"archive.tar.gz", "archive@2x.tar.gz"}) {
        QFile file(dir.file(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    struct Row
    {
        int screenDpi;
        int stepped;
        const char* chosen;
    };
    // At 144 the stepped value is 192, yet the plain file is chosen: the file choice follows the
    // unstepped resolution, 144 / 96 = 1.5.
    const Row rows[] = {
        {72, 96, "archive.tar.gz"},
        {144, 192, "archive.tar.gz"}, // scale exactly 1.5: no double-resolution file
        {150, 192, "archive@2x.tar.gz"},
        {192, 192, "archive@2x.tar.gz"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.screenDpi);
        const QString config = dir.file(QStringLiteral("screen%1.json").arg(row.screenDpi));
        QFile json(config);
        ASSERT_TRUE(json.open(QIODevice::WriteOnly));
        json.write(QStringLiteral("{\"screens\":[{\"name\":\"s\",\"x\":0,\"y\":0,\"width\":800,\"height\":600,"
                                  "\"logicalDpi\":%1}]}")
                       .arg(row.screenDpi)
                       .toUtf8());
        json.close();

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
        // The screen's own resolution, not Qt's scaled one.
        environment.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("0"));
        environment.insert(QStringLiteral("KIVORRA_TEST_DPI_FILE"), dir.file(QStringLiteral("archive.tar.gz")));
        QProcess child;
        child.setProcessEnvironment(environment);
        // The filter matches the reporting test alone; if it matched this one too, each child
        // would start further children.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=InterfaceScaleScreen.Reports*")});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        // The test framework prints its own lines to the same output, so the report is searched
        // for by its first word.
        const qsizetype at = output.indexOf(QStringLiteral("report "));
        ASSERT_GE(at, 0) << output.toStdString();
        const QStringList fields = output.mid(at).section(QLatin1Char('\n'), 0, 0).split(QLatin1Char(' '));
        ASSERT_EQ(fields.size(), 5);
        EXPECT_EQ(fields[1].toInt(), row.stepped);
        EXPECT_EQ(fields[2].toInt(), row.stepped);
        // logicalDpi gives the screen's resolution as it is, while the X and Y values are stepped.
        EXPECT_EQ(fields[3].toInt(), row.screenDpi);
        EXPECT_EQ(fields[4], QString::fromLatin1(row.chosen));
    }
}

} // namespace InterfaceScaleTestFile
