#include "archive/access.h"
#include "archive/typed_access.h"
#include "fixture_library/slot_manager.h"
#include "library_folder_builder.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "pellin_core/io/file_archive.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

namespace SlotManagerTestFile {

using namespace FixtureLibraryTestSupport;

class SlotManagerTest : public ::testing::Test
{
protected:
    void writePng(const QString& relative, QColor colour, QSize size = QSize(64, 32))
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        QDir().mkpath(QFileInfo(folders.file(relative)).absolutePath());
        ASSERT_TRUE(image.save(folders.file(relative), "PNG"));
    }
    LibraryFolders folders;
};

QColor centre(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

TEST_F(SlotManagerTest, ColourListFirstNameWinsAndBadLinesAreSkipped)
{
    folders.write("first/fixtures/colours.txt", "Dark Blue, 0, 0, 139\nToo Red, 300, 0, 0\nno numbers here\n"
                                                "Rosco, 12, 34, 56\n");
    folders.write("second/fixtures/colours.txt", "Dark Blue, 1, 1, 1\nRed, 255, 0, 0\n");
    folders.write("third/fixtures/colours.txt", "Crimson, 255, 0, 0\n");
    SlotManager manager(folders.root("first"), folders.root("second"), folders.root("third"));
    EXPECT_EQ(manager.getColour("Dark Blue"), QColor(0, 0, 139));
    EXPECT_FALSE(manager.getColour("Too Red").isValid());
    EXPECT_EQ(manager.getColour("Too Red, 300, 0, 0"), QColor());
    // first, then third, then second: the later line of one colour names it.
    EXPECT_EQ(manager.getColourDescription("#FF0000"), QStringLiteral("Red - rgb(255,0,0)"));
    EXPECT_EQ(manager.getColourDescription("#123456"), QStringLiteral("rgb(18,52,86)"));
    EXPECT_EQ(manager.getColourDescription("Rosco"), QStringLiteral("Rosco - rgb(12,34,56)"));
    EXPECT_EQ(manager.getColourDescription("not a colour"), QStringLiteral("not a colour"));
    EXPECT_FALSE(manager.loadColours(folders.root("missing")));
}

TEST_F(SlotManagerTest, GobosSkipPrivateAndClosedAndBrokenFiles)
{
    writePng("first/gobos/star.png", Qt::blue);
    writePng("first/gobos/_private.png", Qt::blue);
    writePng("first/gobos/closed.png", Qt::blue);
    folders.write("first/gobos/broken.png", "not a picture");
    SlotManager manager(folders.root("first"), folders.root("second"), folders.root("third"));
    ASSERT_TRUE(manager.hasGobo("star"));
    EXPECT_EQ(manager.getGobo("star").size(), QSize(128, 128));
    EXPECT_FALSE(manager.hasGobo("_private"));
    EXPECT_FALSE(manager.hasGobo("closed"));
    EXPECT_FALSE(manager.hasGobo("broken"));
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
    QPixmap forward = manager.getGobo("Star");
    manager.addRotateArrow(forward, SlotManager::ArrowForward);
    QPixmap both = manager.getGobo("Star");
    manager.addRotateArrow(both, SlotManager::ArrowBoth);
    EXPECT_NE(forward.toImage(), manager.getGobo("Star").toImage());

    const QPixmap& composed = manager.getGobo("Star >>");
    EXPECT_EQ(composed.toImage(), forward.toImage());
    EXPECT_TRUE(manager.hasGobo("Star >>"));
    EXPECT_EQ(manager.getGobo("Star <>").toImage(), both.toImage());
    EXPECT_NE(manager.getGobo("Star <<").toImage(), forward.toImage());
    EXPECT_TRUE(manager.getGobo("Moon <>").isNull());
    EXPECT_TRUE(manager.getGobo("Moon").isNull());

    QPixmap unchanged = manager.getGobo("Star");
    manager.addRotateArrow(unchanged, 7);
    EXPECT_EQ(unchanged.toImage(), manager.getGobo("Star").toImage());
}

TEST_F(SlotManagerTest, TintedHalfBeamKeepsRedOnTheLeftOnly)
{
    const SlotManager manager;
    const QImage beam = manager.getTintedBeam(QColor(255, 0, 0), true).toImage();
    ASSERT_EQ(beam.size(), QSize(30, 30));
    bool sawRed = false;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            const QColor p = QColor::fromRgba(beam.pixel(x, y));
            EXPECT_EQ(p.green(), 0);
            EXPECT_EQ(p.blue(), 0);
            if (x >= 15) {
                EXPECT_EQ(p.red(), 0) << x << "," << y;
            }
            sawRed = sawRed || p.red() > 0;
        }
    }
    EXPECT_TRUE(sawRed);
    const QImage white = manager.getTintedBeam(QColor(255, 255, 255), false).toImage();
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
    writePng(QStringLiteral("first/gobos/hid\x01" "den.png"), Qt::green);
    const SlotManager manager(folders.root("first"), QString(), QString());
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
        element->setRangeNameMap({{{15, 1}, QStringLiteral("star")},
                                  {{19, 2}, QStringLiteral("hid\x01" "den")},
                                  {{15, 3}, QStringLiteral("nowhere")},
                                  {{7, 1}, QStringLiteral("ring")}});
        Archive::ObjectId elementId = 1;
        Archive::addObject(FixtureElement::_getArrayId(), elementId, Archive::PointerBase(element), db);
        auto model = std::make_shared<FixtureModel>();
        FixtureModelElement modelElement;
        modelElement.parameters[19].ranges = {ParamRange(0, 9, QStringLiteral("open")), ParamRange(10, 19, QStringLiteral("moon")),
                                              ParamRange(20, 29, QStringLiteral("ring"), ParamRange::MarkedName)};
        model->addElement(modelElement);
        Archive::ObjectId modelId = 1;
        Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model), db);
        edit.commit();
    }

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FileArchive archive;
    ASSERT_TRUE(archive.open(FileArchive::Write, buffer, FileArchive::Tar));
    manager.exportUsedGobos(archive, QStringLiteral("gobos"), db);
    ASSERT_TRUE(archive.close());
    Archive::cleanupDatabase(db);

    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    FileArchive reader;
    ASSERT_TRUE(reader.open(FileArchive::Read, buffer, FileArchive::Tar));
    QStringList names;
    ASSERT_TRUE(reader.list(names));
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("gobos/moon.png"), QStringLiteral("gobos/star.png")}));
}

} // namespace SlotManagerTestFile
