/*
 * Checks how fixture templates travel between XML files, parameter records and the models of a
 * fixture library. Each test starts from a library loaded out of temporary folders that holds one
 * known definition, so expected sizes and channel counts can be worked out by hand. Some tests
 * write a record and read it back, others feed hand-written XML to the parser, and the start-up
 * tests run a load of the whole folder and then look at both the library and the files left on
 * disk. The parser returns a record with a flag, and the two are checked apart, because a record
 * can be filled while its flag is false.
 */
#include "application/look_test_support.h"
#include "fixture_library/fixture_library.h"
#include "fixture_library/library_folder_builder.h"
#include "plan/fixture_templates/fixture_template_builder.h"
#include "plan/fixture_templates/fixture_template_parser.h"
#include "plan/fixture_templates/fixture_template_writer.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <algorithm>
#include <memory>
#include <vector>

namespace FixtureTemplateFilesTestFile {

using namespace FixtureLibraryTestSupport;
using B = FixtureTemplateBuilder;


// Gives each test its own folders and its own loaded library, so files and models made by one test
// cannot reach the next.
class FixtureTemplateFilesTest : public ::testing::Test
{
protected:
    // The definition has to be on disk before loadLibrary runs. Its key 7/1/0 is the source the
    // templates name, and its 12x8 dimensions become an element size of 120 by 80, since templates
    // count in tenths of the definition's unit.
    void SetUp() override
    {
        folders.writeTables();
        folders.write(QStringLiteral("system/fixtures/acme/pixel.txt"),
                      definitionText("Pixel", 7, 1, 0, "led", cmyParameters() + "dimensions = 12x8\n"));
        library = std::make_unique<FixtureLibrary>(folders.root("system"), folders.root("user"),
                                                   folders.root("downloads"));
        library->loadLibrary(nullptr);
    }
    // Asks the writer for the folder, so expected paths follow the library's user root.
    // writeTemplate spells the same folder relative to the temporary root; the two must keep
    // naming one place or the parser would look where nothing was written.
    QString templates() const { return FixtureTemplateWriter::templateFolderPath(*library); }
    void writeTemplate(const QString& name, const QByteArray& text) const
    {
        folders.write(QStringLiteral("user/Fixture Templates/") + name, text);
    }
    // Goes through a real file, not a buffer. The default name means a second call in one test
    // overwrites the first file, so a test that needs several files at once must name them.
    std::pair<FixtureTemplateParameters, bool> read(const QByteArray& text, const QString& name = "t.xml") const
    {
        writeTemplate(name, text);
        return FixtureTemplateParser::readFile(templates() + QLatin1Char('/') + name, *library);
    }

    // Declared before the library so that it is destroyed after it: the folders outlast the object
    // that was built on their paths.
    LibraryFolders folders;
    std::unique_ptr<FixtureLibrary> library;
};

// Put in front of a text to mark its sizes as already in template units. A text without it is read
// as version zero, where sizes and gaps are multiplied by ten.
const QByteArray Version3 = "<?xml version=\"1.0\" standalone=\"yes\"?>\n<?StreamVersion 3?>\n";

// Round trip through the folder. The values differ from one another where they could be mixed up,
// such as 4 columns, 3 rows and a gap of 5, so a swapped field shows.
TEST_F(FixtureTemplateFilesTest, WrittenTemplatesReadBackTheSame)
{
    B builder;
    builder.setValue(B::Name, QStringLiteral("Wall"));
    // The element size is not set by hand: it comes from the source model, 12 x 10 = 120, and is
    // expected again after reading.
    builder.setFixtureModelKey(*library, FixtureModelKey(7, 1, 0));
    builder.setValue(B::Columns, 4u);
    builder.setValue(B::Rows, 3u);
    builder.setValue(B::Direction, 1u);
    builder.setValue(B::StartCorner, 3u);
    builder.setValue(B::GapHorizontal, 5u);
    builder.setValue(B::PatchMode, 0u);
    builder.setValue(B::ElementsPerPoint, 4u);
    builder.setValue(B::Spacing, 6);
    builder.setValue(B::Uuid, QUuid::createUuid());
    // An empty path lets the writer choose the file from the template's name; a given path is used
    // as the target instead.
    const QString path = FixtureTemplateWriter::writeFile(*library, builder.getParameters(), QString());
    ASSERT_EQ(path, templates() + QStringLiteral("/Wall.xml"));
    const QByteArray text = folders.read(QStringLiteral("user/Fixture Templates/Wall.xml"));
    EXPECT_TRUE(text.contains("<?StreamVersion 3?>"));
    EXPECT_TRUE(text.contains("<FixtureTemplate name=\"Wall\" sourceKey=\"fmk:7/1/0\">"));
    // Corner 3 and direction 1 are stored as words, not numbers, so these words are part of the
    // file format and renaming one would break existing files.
    EXPECT_TRUE(text.contains("<Flow startPosition=\"bottomRight\" direction=\"verticalSnake\"/>"));
    EXPECT_FALSE(text.contains("ElementName")) << "an empty element name is not written";
    EXPECT_FALSE(text.contains("PointCount"));

    const auto [record, clean] = FixtureTemplateParser::readFile(path, *library);
    ASSERT_TRUE(clean);
    const FixtureTemplateParameters& written = builder.getParameters();
    EXPECT_EQ(record.name, written.name);
    EXPECT_EQ(record.sourceKey, written.sourceKey);
    EXPECT_EQ(record.uuid, written.uuid);
    EXPECT_EQ(record.elementWidth, 120u);
    EXPECT_EQ(record.gapHorizontal, 5u);
    EXPECT_EQ(record.layout.getColumns(), 4u);
    EXPECT_EQ(record.layout.getRows(), 3u);
    EXPECT_EQ(record.layout.getDirection(), 1u);
    EXPECT_EQ(record.layout.getStartPosition(), 3u);
    // Not set by the test: 4 columns x 3 rows give 12.
    EXPECT_EQ(record.layout.getElementCount(), 12u);
    EXPECT_EQ(record.patchMode, 1) << "the file carries no patch mode";
    EXPECT_EQ(record.spacing, 6);
    EXPECT_EQ(record.elementsPerPoint, 4u);
}

// The writer takes the first free name: with Wall and Wall_1 present it uses Wall_2, and once Wall
// is gone it uses Wall again although the numbered files remain.
TEST_F(FixtureTemplateFilesTest, FreeNamesInTheFolder)
{
    FixtureTemplateParameters parameters;
    parameters.name = QStringLiteral("Wall");
    // The content is not a template, which shows that the mere presence of a file makes its name
    // taken.
    writeTemplate(QStringLiteral("Wall.xml"), "x");
    writeTemplate(QStringLiteral("Wall_1.xml"), "x");
    EXPECT_EQ(FixtureTemplateWriter::writeFile(*library, parameters, QString()), templates() + "/Wall_2.xml");
    QFile::remove(templates() + "/Wall.xml");
    EXPECT_EQ(FixtureTemplateWriter::writeFile(*library, parameters, QString()), templates() + "/Wall.xml");
    // Names that hold a path separator, step up a folder or are empty give an empty path back
    // instead of being altered to fit.
    for (const char* bad : {"../Escape", "a/b", "..", ""}) {
        parameters.name = QString::fromUtf8(bad);
        EXPECT_EQ(FixtureTemplateWriter::writeFile(*library, parameters, QString()), QString()) << bad;
    }
    // Where "../Escape" would have landed, one level above the template folder.
    EXPECT_FALSE(QFileInfo::exists(folders.file(QStringLiteral("user/Escape.xml"))));
    // A failed write is reported, not given as a path.
    EXPECT_EQ(FixtureTemplateWriter::writeFile(*library, parameters, folders.file("missing/folder/x.xml")), QString());
}

TEST_F(FixtureTemplateFilesTest, VersionZeroScalesSizesAndIgnoresSourceUuid)
{
    // No stream version line stands here, so 12 becomes 120 and a gap of 1 becomes 10. The source
    // UUID matches nothing in the library, yet the key is still taken and the file counts as read
    // without error.
    const auto [record, clean] = read("<FixtureTemplate name=\"Old\" sourceKey=\"fmk:7/1/0\" sourceUuid=\"{00000000-0000-0000-0000-000000000001}\">"
                                      "<ElementSize width=\"12\" height=\"8\"/><Gap horizontal=\"1\" vertical=\"2\"/>"
                                      "</FixtureTemplate>");
    EXPECT_TRUE(clean);
    EXPECT_EQ(record.elementWidth, 120u);
    EXPECT_EQ(record.elementHeight, 80u);
    EXPECT_EQ(record.gapHorizontal, 10u);
    EXPECT_EQ(record.gapVertical, 20u);
    EXPECT_EQ(record.sourceKey, FixtureModelKey(7, 1, 0));
}

// Element and attribute names match in any case, but the words used as values do not: "TopRight"
// falls back to position 0 while "verticalParallel" gives 3. The width stays 30 because version 3
// is not scaled, and a spacing that is not a number ends as -1, not 0.
TEST_F(FixtureTemplateFilesTest, NamesInAnyCaseFlowWordsExactly)
{
    const auto [record, clean] = read(Version3 + "<Whatever NAME=\"Case\" sourcekey=\"fmk:7/1/0\">"
                                      "<elementsize WIDTH=\"30\" Height=\"40\"/>"
                                      "<arrayparameters><DIMENSIONS width=\"3\" height=\"2\"/>"
                                      "<flow startPosition=\"TopRight\" direction=\"verticalParallel\"/>"
                                      "<Unknown><Deep>1</Deep></Unknown></arrayparameters>"
                                      "<patch><elementsperpoint>2</elementsperpoint><Spacing>x</Spacing></patch>"
                                      "</Whatever>");
    EXPECT_FALSE(clean) << "a root of another name is read but not written back";
    EXPECT_EQ(record.name, QStringLiteral("Case"));
    EXPECT_EQ(record.elementWidth, 30u);
    EXPECT_EQ(record.elementHeight, 40u);
    EXPECT_EQ(record.layout.getColumns(), 3u);
    EXPECT_EQ(record.layout.getRows(), 2u);
    EXPECT_EQ(record.layout.getStartPosition(), 0u) << "TopRight is not a flow word";
    EXPECT_EQ(record.layout.getDirection(), 3u);
    EXPECT_EQ(record.spacing, -1);
}

TEST_F(FixtureTemplateFilesTest, LegacySourceIsSetAfterTheChildren)
{
    // The older pair of ids resolves to key 7/1/0. The height 4294967295 is the largest 32-bit
    // value and stands for "not set". Were the source applied before the child elements, that mark
    // would overwrite the 80 taken from the model; applied afterwards, the source fills the height
    // and leaves the 50 alone.
    const auto [record, clean] = read(Version3 + "<FixtureTemplate name=\"L\" sourceManuId=\"7\" sourceTypeId=\"64\">"
                                      "<ElementSize width=\"50\" height=\"4294967295\"/></FixtureTemplate>");
    EXPECT_TRUE(clean);
    EXPECT_EQ(record.sourceKey, FixtureModelKey(7, 1, 0));
    EXPECT_EQ(record.elementWidth, 50u) << "the file's size is kept";
    EXPECT_EQ(record.elementHeight, 80u) << "the unset size comes from the source";
}

TEST_F(FixtureTemplateFilesTest, BrokenFilesReportTheirError)
{
    QBuffer empty;
    empty.open(QIODevice::ReadOnly);
    B builder;
    FixtureTemplateParser parser(*library);
    const auto [ok, message] = parser.load(empty, builder);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Error near line "))) << message.toStdString();
    EXPECT_FALSE(read("not xml at all").second);
    // A text element may not contain another element; the whole read fails, not just that value.
    EXPECT_FALSE(read(Version3 + "<FixtureTemplate><ElementName>a<b/></ElementName></FixtureTemplate>").second);
    // A missing file gives a blank record with zero sizes and an invalid key, so callers must look
    // at the flag and not expect defaults.
    const auto missing = FixtureTemplateParser::readFile(templates() + "/none.xml", *library);
    EXPECT_FALSE(missing.second);
    EXPECT_FALSE(missing.first.sourceKey.isValid());
    EXPECT_EQ(missing.first.layout.getColumns(), 0u);
    EXPECT_EQ(missing.first.elementWidth, 0u);
}

TEST_F(FixtureTemplateFilesTest, FolderLoadGivesUuidsOnceAndRefusesAbsurdTemplates)
{
    writeTemplate(QStringLiteral("a.xml"), "<FixtureTemplate name=\"A\" sourceKey=\"fmk:7/1/0\">"
                                           "<ArrayParameters><Dimensions width=\"4\" height=\"1\"/></ArrayParameters>"
                                           "<Patch><PointCount>2</PointCount></Patch></FixtureTemplate>");
    // The grid's product is 0 x 4000000000 = 0, so a check of the product alone would let it
    // through; the separate element count is absurd too. The file brings its own UUID, which lets
    // the test ask the library for exactly this template.
    writeTemplate(QStringLiteral("B.xml"), Version3 + "<FixtureTemplate name=\"B\" sourceKey=\"fmk:7/1/0\">"
                                           "<ElementSize width=\"0\" height=\"0\"/>"
                                           "<ArrayParameters><Dimensions width=\"0\" height=\"4000000000\"/>"
                                           "<ElementCount>4000000000</ElementCount></ArrayParameters>"
                                           "<Patch><Spacing>0</Spacing><ElementsPerPoint>0</ElementsPerPoint></Patch>"
                                           "<UUID>{22222222-0000-0000-0000-000000000000}</UUID></FixtureTemplate>");
    // Gives a.xml a UUID, writes it back in the current version and installs a model under that
    // UUID.
    FixtureTemplateParser::parseDocuments(*library);
    const QByteArray rewritten = folders.read(QStringLiteral("user/Fixture Templates/a.xml"));
    ASSERT_TRUE(rewritten.contains("<?StreamVersion 3?>"));
    const auto [record, clean] = FixtureTemplateParser::readFile(templates() + "/a.xml", *library);
    ASSERT_TRUE(clean);
    ASSERT_FALSE(record.uuid.isNull());
    const FixtureLibrary::Entry* entry = library->getFixture(record.uuid);
    ASSERT_NE(entry, nullptr);
    // Models made from templates are filed under manufacturer 800, apart from the source's
    // manufacturer 7.
    EXPECT_EQ(entry->key.getManufacturerId(), 800u);
    // The point count of 2 splits the four elements into two patch groups.
    EXPECT_EQ(entry->lowest().model.getPatchGroupNames().size(), 2u);

    // The next load keeps the UUID and the model number.
    FixtureTemplateParser::parseDocuments(*library);
    // Byte equality shows that a file which already has its UUID is not given another; a fresh one
    // on each start would cut projects off from their type.
    EXPECT_EQ(folders.read(QStringLiteral("user/Fixture Templates/a.xml")), rewritten);
    EXPECT_EQ(library->getFixture(record.uuid)->key, entry->key);
    EXPECT_EQ(library->getFixture(QUuid::fromString(QStringLiteral("{22222222-0000-0000-0000-000000000000}"))), nullptr);
}

TEST_F(FixtureTemplateFilesTest, TemplatesBeyondTheirBoundsAreRefusedAtStartUp)
{
    // One refused file. The reason may be just the beginning of the logged sentence, as for
    // wrapping.xml, and the text is kept to compare with the file afterwards.
    struct Case
    {
        const char* file;
        QByteArray text;
        const char* reason;
    };
    // Carries no stream version, but version zero scales sizes and not cell counts: 64 by 200
    // stays 12800 cells.
    const auto grid = [](const char* width, const char* height) {
        return QByteArray("<FixtureTemplate sourceKey=\"fmk:7/1/0\"><ArrayParameters><Dimensions width=\"") + width
               + "\" height=\"" + height + "\"/></ArrayParameters></FixtureTemplate>";
    };
    // Each case passes a different bound. 131072 x 131072 is 2 to the power 34, which wraps to 0
    // in 32 bits, so the product must be checked without wrapping. For pixels.xml, 40000 x 4 =
    // 160000 channels, at 512 to a patch point, give 312.5, rounded up to 313.
    const Case cases[] = {
        {"wide.xml", grid("5", "131072"), "A grid of 5 x 131072 cells is larger than a fixture template can hold"},
        {"wrapping.xml", grid("131072", "131072"), "A grid of 131072 x 131072 cells is larger"},
        {"pixels.xml", grid("200", "200"),
         "40000 elements of 4 channels need 313 patch points; a fixture template "
         "has 256 at most"},
        {"count.xml",
         "<FixtureTemplate sourceKey=\"fmk:7/1/0\"><ArrayParameters><ElementCount>131073</ElementCount>"
         "</ArrayParameters></FixtureTemplate>",
         "131073 elements are more than a fixture template can hold"},
    };
    for (const Case& c : cases)
        writeTemplate(QString::fromUtf8(c.file), c.text);
    // Within bounds: 12800 x 4 = 51200 channels need 100 patch points. It lies among the refused
    // files to show that they do not stop the load.
    writeTemplate(QStringLiteral("wall.xml"), grid("64", "200"));

    // Must exist before the load, or the refusals would be logged unseen.
    LookTest::LogCapture log;
    FixtureTemplateParser::parseDocuments(*library);

    std::vector<QString> installed;
    for (const FixtureLibrary::Entry& entry : library->getEntries())
        if (entry.key.getManufacturerId() == 800u)
            installed.push_back(entry.lowest().model.getSpec().name);
    EXPECT_EQ(installed.size(), 1u) << "only the template within its bounds makes a model";
    for (const Case& c : cases) {
        const QString file = QString::fromUtf8(c.file);
        EXPECT_EQ(folders.read(QStringLiteral("user/Fixture Templates/") + file), c.text)
            << c.file << " is not written back";
        // The message begins with the full path of the file, and each refusal is expected exactly
        // once.
        EXPECT_EQ(log.count(templates() + QLatin1Char('/') + file + QStringLiteral(": ") + QString::fromUtf8(c.reason)),
                  1)
            << c.file << "\n"
            << log.messages().join(QLatin1Char('\n')).toStdString();
    }
    ASSERT_FALSE(library->getEntries().empty());
    const auto wall = std::find_if(library->getEntries().begin(), library->getEntries().end(),
                                   [](const FixtureLibrary::Entry& e) { return e.key.getManufacturerId() == 800u; });
    ASSERT_NE(wall, library->getEntries().end());
    const FixtureModel& model = wall->lowest().model;
    ASSERT_EQ(model.getElements().size(), 12800u);
    // Patch points count from 0, so 255 is the highest allowed. The assertion ends the test at the
    // first bad element instead of reporting thousands.
    for (const FixtureModelElement& element : model.getElements())
        ASSERT_LT(element.patchPoints.front().patchPoint, 256u);
}

// Optional values are left out when zero or empty, but the dimensions are written even as 0 by 0,
// and a missing UUID is made up on writing.
TEST_F(FixtureTemplateFilesTest, ZeroCountsAndEmptyNamesAreLeftOut)
{
    FixtureTemplateParameters parameters;
    parameters.name = QStringLiteral("Bare");
    parameters.layout = ArrayParameters();
    parameters.patchMode = 2;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FixtureTemplateWriter writer(*library);
    ASSERT_TRUE(writer.save(buffer, parameters));
    const QByteArray text = buffer.data();
    for (const char* absent : {"ElementCount", "StartOffset", "ElementName", "Spacing", "ElementsPerPoint", "PointCount", "<Gap"})
        EXPECT_FALSE(text.contains(absent)) << absent;
    EXPECT_TRUE(text.contains("<Dimensions width=\"0\" height=\"0\"/>"));
    EXPECT_TRUE(text.contains("<UUID>{")) << "a record without UUID is written with a new one";
}

TEST_F(FixtureTemplateFilesTest, NamedRootIsFoundInsideOtherElements)
{
    QBuffer buffer;
    // The data is set before opening because QBuffer ignores setData while it is open.
    buffer.setData(Version3 + "<Library><Folder><FixtureTemplate name=\"Inner\"><ElementSize width=\"7\" height=\"9\"/>"
                              "</FixtureTemplate></Folder></Library>");
    buffer.open(QIODevice::ReadOnly);
    B builder;
    FixtureTemplateParser parser(*library);
    // With a root name given, the parser searches down through Library and Folder for it, in any
    // case. Without one it takes the outermost element, whatever its name.
    const auto [ok, message] = parser.load(buffer, builder, QStringLiteral("fixturetemplate"));
    EXPECT_TRUE(ok) << message.toStdString();
    EXPECT_EQ(builder.value(B::Name).toString(), QStringLiteral("Inner"));
    EXPECT_EQ(builder.value(B::ElementHeight).toUInt(), 9u);
}

// A file far larger than any template is not handed to the XML reader: it is
// read as nothing, and the start-up load gives it no UUID (the file is left).
TEST_F(FixtureTemplateFilesTest, AnOversizedFileIsRefusedUnreadAndLeftAsItIs)
{
    // Well-formed XML with a valid source, padded by a 2 MiB comment, so size is the one thing
    // that can refuse it. The 4 columns would show in the record if the text were parsed.
    const QByteArray text = Version3
                            + "<FixtureTemplate name=\"Huge\" sourceKey=\"fmk:7/1/0\">"
                              "<ArrayParameters><Dimensions width=\"4\" height=\"1\"/></ArrayParameters>"
                              "<!--"
                            + QByteArray(2 * 1024 * 1024, 'x') + "--></FixtureTemplate>";
    writeTemplate(QStringLiteral("huge.xml"), text);
    const auto [record, clean] = FixtureTemplateParser::readFile(templates() + "/huge.xml", *library);
    EXPECT_FALSE(clean);
    EXPECT_EQ(record.layout.getColumns(), 0u);
    FixtureTemplateParser::parseDocuments(*library);
    EXPECT_EQ(folders.read(QStringLiteral("user/Fixture Templates/huge.xml")), text) << "no UUID is written into it";
}

} // namespace FixtureTemplateFilesTestFile
