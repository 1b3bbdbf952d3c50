/*
 * Checks how SlotManager loads colour lists and gobo pictures, draws rotation overlays and tinted
 * beams, and exports the gobos a project uses. Most tests write their input below the fixture's
 * folders first and construct the manager afterwards, because the constructor does the loading;
 * pictures written later need an explicit reload. The results are compared as colours, sizes,
 * pixels or problem texts. The export test also sets up an archive database and reads the written
 * tar back from memory.
 */
#include "archive/access.h"
#include "archive/typed_access.h"
#include "fixture_library/slot_manager.h"
#include "library_folder_builder.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "pellin_core/io/file_archive.h"
#include "support/png_with_stated_size.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace SlotManagerTestFile {

using namespace FixtureLibraryTestSupport;

class SlotManagerTest : public ::testing::Test
{
protected:
    // Creates the parent folders first, since QImage::save does not. A failed ASSERT_TRUE leaves
    // only this helper, so the calling test goes on and fails later on the missing picture. The
    // default size is not square, which lets a test see that a 64 × 32 file comes back as a 128 ×
    // 128 gobo.
    void writePng(const QString& relative, QColor colour, QSize size = QSize(64, 32))
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        QDir().mkpath(QFileInfo(folders.file(relative)).absolutePath());
        ASSERT_TRUE(image.save(folders.file(relative), "PNG"));
    }
    LibraryFolders folders;
};

// Samples one pixel, (64, 64) for a 128 × 128 gobo. A null pixmap gives an invalid colour, so a
// comparison fails instead of crashing.
QColor centre(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

TEST_F(SlotManagerTest, ColourListFirstNameWinsAndBadLinesAreSkipped)
{
    // Two lines must be dropped: one has a component of 300, above the limit of 255, the other has
    // no numbers. Rosco stands after both, so finding it shows that a bad line does not end the
    // reading.
    folders.write("first/fixtures/colours.txt", "Dark Blue, 0, 0, 139\nToo Red, 300, 0, 0\nno numbers here\n"
                                                "Rosco, 12, 34, 56\n");
    folders.write("second/fixtures/colours.txt", "Dark Blue, 1, 1, 1\nRed, 255, 0, 0\n");
    folders.write("third/fixtures/colours.txt", "Crimson, 255, 0, 0\n");
    SlotManager manager(folders.root("first"), folders.root("second"), folders.root("third"));
    // Looking up by name keeps the entry of the first folder, although the second folder lists the
    // same name with 1, 1, 1.
    EXPECT_EQ(manager.getColour("Dark Blue"), QColor(0, 0, 139));
    EXPECT_FALSE(manager.getColour("Too Red").isValid());
    EXPECT_EQ(manager.getColour("Too Red, 300, 0, 0"), QColor());
    // first, then third, then second: the later line of one colour names it.
    EXPECT_EQ(manager.getColourDescription("#FF0000"), QStringLiteral("Red - rgb(255,0,0)"));
    // Hex 12, 34 and 56 are 18, 52 and 86. No list names this colour, so the description has the
    // numbers alone; a text that is neither a name nor a colour comes back unchanged.
    EXPECT_EQ(manager.getColourDescription("#123456"), QStringLiteral("rgb(18,52,86)"));
    EXPECT_EQ(manager.getColourDescription("Rosco"), QStringLiteral("Rosco - rgb(12,34,56)"));
    EXPECT_EQ(manager.getColourDescription("not a colour"), QStringLiteral("not a colour"));
    EXPECT_FALSE(manager.loadColours(folders.root("missing")));
}

TEST_F(SlotManagerTest, GobosSkipPrivateAndClosedAndBrokenFiles)
{
    writePng("first/gobos/star.png", Qt::blue);
    // This picture and closed.png are valid files, so their absence below comes from their names
    // and not from their content.
    writePng("first/gobos/_private.png", Qt::blue);
    writePng("first/gobos/closed.png", Qt::blue);
    folders.write("first/gobos/broken.png", "not a picture");
    SlotManager manager(folders.root("first"), folders.root("second"), folders.root("third"));
    ASSERT_TRUE(manager.hasGobo("star"));
    EXPECT_EQ(manager.getGobo("star").size(), QSize(128, 128));
    EXPECT_FALSE(manager.hasGobo("_private"));
    EXPECT_FALSE(manager.hasGobo("closed"));
    EXPECT_FALSE(manager.hasGobo("broken"));
    // No file of this name was written; the manager provides it by itself.
    EXPECT_TRUE(manager.hasGobo("open"));

    // A later folder's picture of one name replaces the earlier one.
    writePng("extra/gobos/star.png", Qt::green);
    manager.reloadGobos(folders.root("extra"));
    EXPECT_EQ(centre(manager.getGobo("star")), QColor(Qt::green));
    EXPECT_FALSE(manager.loadGobos(folders.root("missing")));
}

TEST_F(SlotManagerTest, RotatingGobosGetTheirOverlayAndAreKept)
{
    writePng("first/gobos/Star.png", Qt::blue, QSize(128, 128));
    SlotManager manager(folders.root("first"), QString(), QString());
    // Copying the pixmap matters: the arrow is drawn into the copy, and the stored gobo has to
    // stay plain, which the EXPECT_NE below checks.
    QPixmap forward = manager.getGobo("Star");
    manager.addRotateArrow(forward, SlotManager::ArrowForward);
    QPixmap both = manager.getGobo("Star");
    manager.addRotateArrow(both, SlotManager::ArrowBoth);
    EXPECT_NE(forward.toImage(), manager.getGobo("Star").toImage());

    // The suffix of the name selects the overlay: "Star >>" must equal the picture drawn by hand
    // with ArrowForward, and "Star <>" the one with ArrowBoth.
    const QPixmap& composed = manager.getGobo("Star >>");
    EXPECT_EQ(composed.toImage(), forward.toImage());
    EXPECT_TRUE(manager.hasGobo("Star >>"));
    EXPECT_EQ(manager.getGobo("Star <>").toImage(), both.toImage());
    EXPECT_NE(manager.getGobo("Star <<").toImage(), forward.toImage());
    // A suffix on an unknown gobo gives a null pixmap, not an arrow on an empty picture.
    EXPECT_TRUE(manager.getGobo("Moon <>").isNull());
    EXPECT_TRUE(manager.getGobo("Moon").isNull());

    QPixmap unchanged = manager.getGobo("Star");
    // An arrow value of 7 must leave the pixmap as it was.
    manager.addRotateArrow(unchanged, 7);
    EXPECT_EQ(unchanged.toImage(), manager.getGobo("Star").toImage());
}

TEST_F(SlotManagerTest, TintedHalfBeamKeepsRedOnTheLeftOnly)
{
    const SlotManager manager;
    const QImage beam = manager.getTintedBeam(QColor(255, 0, 0), true).toImage();
    ASSERT_EQ(beam.size(), QSize(30, 30));
    // A blank picture would pass the pixel checks in the loop, so at least one red pixel is
    // required as well.
    bool sawRed = false;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            const QColor p = QColor::fromRgba(beam.pixel(x, y));
            EXPECT_EQ(p.green(), 0);
            EXPECT_EQ(p.blue(), 0);
            // The beam is 30 pixels wide, so columns 15 to 29 are the right half, where no red may
            // appear.
            if (x >= 15) {
                EXPECT_EQ(p.red(), 0) << x << "," << y;
            }
            sawRed = sawRed || p.red() > 0;
        }
    }
    EXPECT_TRUE(sawRed);
    const QImage white = manager.getTintedBeam(QColor(255, 255, 255), false).toImage();
    // QColor equality includes alpha, so the centre of the full beam must be opaque as well as
    // white.
    EXPECT_EQ(QColor::fromRgba(white.pixel(15, 15)), QColor(255, 255, 255));
}

// The pictures of the gobos a project names, from its elements' slot names and
// its models' gobo ranges, go into the archive; names that are no plain file
// name, and names without a picture, do not.
TEST_F(SlotManagerTest, ExportWritesTheUsedGobosUnderPlainNamesOnly)
{
    writePng("first/gobos/star.png", Qt::blue);
    writePng("first/gobos/moon.png", Qt::red);
    writePng("first/gobos/ring.png", Qt::green);
    // The literal is split because a hex escape takes as many hex digits as follow: unsplit, the d
    // and e of "den" would become part of the character code.
    writePng(QStringLiteral("first/gobos/hid\x01" "den.png"), Qt::green);
    const SlotManager manager(folders.root("first"), QString(), QString());
    // The odd name does load as a gobo, so its absence from the archive is the work of the export.
    ASSERT_TRUE(manager.hasGobo(QStringLiteral("hid\x01" "den")));

    static const Archive::ArrayInitialiser arrays[] = {
        {FixtureElement::_getArrayId(), Archive::StorageBinary, "fixtureelement", 100},
        {FixtureModel::_getArrayId(), Archive::StorageBinary, "fixturemodel", 100},
        {Archive::NO_ID, 0, "", 0},
    };
    const Archive::DatabaseId db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), arrays);
    {
        Archive::EditContext edit;
        auto element = std::make_shared<FixtureElement>();
        // Of these four names only star is exported: hid\x01den is no plain file name, nowhere has
        // no picture, and ring has one but stands under 7 instead of 15 or 19.
        element->setRangeNameMap({{{15, 1}, QStringLiteral("star")},
                                  {{19, 2}, QStringLiteral("hid\x01" "den")},
                                  {{15, 3}, QStringLiteral("nowhere")},
                                  {{7, 1}, QStringLiteral("ring")}});
        Archive::ObjectId elementId = 1;
        Archive::addObject(FixtureElement::_getArrayId(), elementId, Archive::PointerBase(element), db);
        auto model = std::make_shared<FixtureModel>();
        FixtureModelElement modelElement;
        // Only moon comes out of these ranges. The ring range carries MarkedName and is left out,
        // so ring.png stays out of the archive although both the element and the model mention it.
        modelElement.parameters[19].ranges = {ParamRange(0, 9, QStringLiteral("open")), ParamRange(10, 19, QStringLiteral("moon")),
                                              ParamRange(20, 29, QStringLiteral("ring"), ParamRange::MarkedName)};
        model->addElement(modelElement);
        Archive::ObjectId modelId = 1;
        Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model), db);
        // The commit and the end of the edit scope come before the export, which reads the objects
        // from db.
        edit.commit();
    }

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FileArchive archive;
    ASSERT_TRUE(archive.open(FileArchive::Write, buffer, FileArchive::Tar));
    manager.exportUsedGobos(archive, QStringLiteral("gobos"), db);
    ASSERT_TRUE(archive.close());
    Archive::cleanupDatabase(db);

    // Reopening puts the read position back at the start of the tar; the archive was closed
    // before, so its content is complete.
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    FileArchive reader;
    ASSERT_TRUE(reader.open(FileArchive::Read, buffer, FileArchive::Tar));
    QStringList names;
    ASSERT_TRUE(reader.list(names));
    // Sorting makes the comparison independent of the order in which the export writes the gobos.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("gobos/moon.png"), QStringLiteral("gobos/star.png")}));
}

// Damaged gobo files are refused in words before Qt decodes them, the others
// beside them still load, and no file is changed.
TEST_F(SlotManagerTest, DamagedGoboFilesAreRefusedInWordsAndLeftAsTheyAre)
{
    writePng("first/gobos/star.png", Qt::blue, QSize(96, 96));
    const QByteArray good = [this] {
        QFile file(folders.file("first/gobos/star.png"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_GT(good.size(), 60);
    QByteArray flipped = good;
    // Inverts bytes 45, 48, 51 and so on, leaving the first 45 and the last 16 as they are.
    for (qsizetype at = 45; at < flipped.size() - 16; at += 3)
        flipped[at] = char(~flipped[at]);
    // One byte of the picture's data chunk.
    QByteArray flippedData = good;
    // Skips the four letters of the chunk type and four data bytes, so the fifth data byte is hit.
    // Without a match indexOf gives -1 and data becomes 7, which the assertion below stops.
    const qsizetype data = good.indexOf("IDAT") + 4 + 4;
    ASSERT_GT(data, 8);
    flippedData[data] = char(~flippedData[data]);
    // The name serves as both file name and gobo name; problem is only the beginning of the
    // expected reason, so the real text may go on after it.
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* problem;
    };
    // The size limit holds for each side: 5000 × 1 is refused although it has few pixels. 96 ×
    // 4000 is within 4096 on both sides, so it gets past that check and is refused because the
    // picture data does not match the stated size.
    const Case cases[] = {
        {"empty", QByteArray(), "it is no picture Kivorra can read"},
        {"text", QByteArray("not a picture at all"), "it is no picture Kivorra can read"},
        {"cut", good.left(good.size() / 2), "the picture is damaged"},
        {"flipped", flipped, "its header is damaged or states no size"},
        {"flipped data", flippedData, "the picture is damaged"},
        {"huge", TestSupport::pngWithStatedSize(good, 60000, 60000),
         "it states 60000 × 60000 pixels, more than the 4096 × 4096"},
        {"wide", TestSupport::pngWithStatedSize(good, 5000, 1), "it states 5000 × 1 pixels"},
        {"other size", TestSupport::pngWithStatedSize(good, 96, 4000), "the picture is damaged"},
    };
    for (const Case& c : cases)
        folders.write(QStringLiteral("first/gobos/%1.png").arg(c.name), c.bytes);
    // A file larger than any gobo picture, never read.
    {
        // The file begins with a good picture and is then extended to 17 MB, so its length is the
        // reason for refusing it.
        QFile large(folders.file("first/gobos/large.png"));
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        ASSERT_EQ(large.write(good), good.size());
        ASSERT_TRUE(large.resize(17 * 1024 * 1024));
    }

    SlotManager manager(folders.root("first"), folders.root("second"), folders.root("third"));
    EXPECT_TRUE(manager.hasGobo("star"));
    const QStringList problems = manager.goboProblems();
    // Eight cases and the large file make nine problems; the good star adds none.
    EXPECT_EQ(problems.size(), int(std::size(cases)) + 1) << problems.join('\n').toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(manager.hasGobo(c.name));
        const QString file = folders.file(QStringLiteral("first/gobos/%1.png").arg(c.name));
        // Giving both arguments in one call fills both places in a single pass, so a percent sign
        // with a digit in the folder path is not replaced by the problem text.
        const QString said = QStringLiteral("The gobo picture \"%1\" cannot be used: %2").arg(file, c.problem);
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const QString& p) { return p.startsWith(said); }))
            << said.toStdString() << "\n"
            << problems.join('\n').toStdString();
        QFile read(file);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        EXPECT_EQ(read.readAll(), c.bytes) << "nothing on disk changes";
    }
    EXPECT_FALSE(manager.hasGobo("large"));
    EXPECT_TRUE(
        problems.contains(QStringLiteral("The gobo picture \"%1\" cannot be used: the file holds more than 16 MB.")
                              .arg(folders.file("first/gobos/large.png"))));
    EXPECT_EQ(QFileInfo(folders.file("first/gobos/large.png")).size(), 17 * 1024 * 1024);
}

} // namespace SlotManagerTestFile
