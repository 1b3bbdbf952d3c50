/*
 * Checks how a fixture library turns a one-element source definition and a set of template
 * parameters into a multi-element model. Each test gets a library loaded from definition files
 * written just before, starts from the parameters strip() returns and changes only what it is
 * about. Most tests build a model directly and inspect its elements, patch points, constant
 * channels or geometry. The others register the template through addTemplate and look it up again
 * by its UUID, both when it is accepted and when it is refused.
 */
#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_model.h"
#include "fixture_library/fixture_library_types.h"
#include "fixture_library/fixture_template_parameters.h"
#include "library_folder_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace TemplateFixturesTestFile {

using namespace FixtureLibraryTestSupport;


// Folders and library are built anew for each test, so a template added by one test is not seen by
// the next.
class TemplateFixturesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folders.writeTables();
        folders.write(QStringLiteral("system/fixtures/acme/pixel.txt"), definitionText("Pixel", 7, 1, 0, "led", cmyParameters()));
        // Twin has the key 7/2/0 and two element sections, which makes it the source that the
        // refusal test expects to be turned down.
        folders.write(QStringLiteral("system/fixtures/acme/twin.txt"),
                      "fixture = Twin\nmanuid = 7\nmodelid = 2\nmodeid = 0\nclass = led\npatchgroup = fixture\n"
                      "element = First\nparameter = Intensity\ntype = htp8bit\nrange = 0, 255, %\n"
                      "element = Second\nparameter = Intensity\ntype = htp8bit\nrange = 0, 255, %\n");
        library = std::make_unique<FixtureLibrary>(folders.root("system"), folders.root("user"),
                                                   folders.root("downloads"));
        // The definition files have to be on disk before this call. No message handler is passed,
        // so a definition that failed to load would show only through the tests' results.
        library->loadLibrary(nullptr);
    }

    // A one-row strip of `count` pixels from the top-left corner to the right.
    FixtureTemplateParameters strip(std::uint32_t count) const
    {
        FixtureTemplateParameters parameters;
        // Must match the manufacturer, model and mode numbers Pixel is written with in SetUp.
        parameters.sourceKey = FixtureModelKey(7, 1, 0);
        // Fixed, so that strips of different lengths count as the same template: strip(4) and
        // strip(6) share one library entry.
        parameters.uuid = QUuid::fromString(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
        parameters.name = QStringLiteral("Strip");
        parameters.elementWidth = 100;
        parameters.elementHeight = 100;
        parameters.layout.setDimensions(count, 1);
        parameters.layout.setDirection(ArrayParameters::HorizontalParallel);
        parameters.patchMode = 0;
        parameters.elementsPerPoint = 3;
        return parameters;
    }

    // Declared before the library, so the library is destroyed first.
    LibraryFolders folders;
    std::unique_ptr<FixtureLibrary> library;
};

TEST_F(TemplateFixturesTest, ElementsAreGroupedIntoNamedPatchPoints)
{
    const auto model = library->buildTemplateModel(strip(10));
    ASSERT_TRUE(model.has_value());
    // The model is filed under manufacturer 800, not under the source's manufacturer 7.
    EXPECT_EQ(model->getSpec().key.getManufacturerId(), 800u);
    EXPECT_EQ(model->getSpec().name, QStringLiteral("Strip"));
    ASSERT_EQ(model->getElements().size(), 10u);
    // Ten elements at three per point need four points, the last one partly filled: elements 0 to
    // 2 go to point 0, 3 to 5 to point 1, 6 to 8 to point 2 and element 9 to point 3. Point
    // numbers start at 0, their names at 1.
    EXPECT_EQ(model->getPatchGroupNames(),
              (std::map<std::uint32_t, QString>{{0, "Part 1"}, {1, "Part 2"}, {2, "Part 3"}, {3, "Part 4"}}));
    EXPECT_EQ(model->getElements()[0].patchPoints.front().patchPoint, 0u);
    EXPECT_EQ(model->getElements()[2].patchPoints.front().patchPoint, 0u);
    EXPECT_EQ(model->getElements()[3].patchPoints.front().patchPoint, 1u);
    EXPECT_EQ(model->getElements()[9].patchPoints.front().patchPoint, 3u);
    EXPECT_EQ(model->getElements()[9].elementIndex, 9u);
    // Elements keep the source's name, while the model takes the template's.
    EXPECT_EQ(model->getElements()[0].name, QStringLiteral("Pixel"));
}

TEST_F(TemplateFixturesTest, SpacingBeyondTheFootprintAddsConstantChannels)
{
    FixtureTemplateParameters parameters = strip(2);
    // Four channels spaced six apart: channels 4 and 5 are constant 0.
    parameters.spacing = 6;
    const auto spaced = library->buildTemplateModel(parameters);
    ASSERT_TRUE(spaced.has_value());
    const FixtureModelElement& element = spaced->getElements().front();
    ASSERT_EQ(element.constantChannels.size(), 2u);
    EXPECT_EQ(element.constantChannels[0].offset, 4u);
    EXPECT_EQ(element.constantChannels[1].offset, 5u);
    EXPECT_EQ(element.constantChannels[1].value, 0u);
    // The padding counts towards the element's own channels: 4 real and 2 constant make 6.
    EXPECT_EQ(element.patchPoints.front().channelCount, 6u);

    // A negative spacing is accepted and adds no padding, unlike 3, which the refusal test uses.
    parameters.spacing = -1;
    EXPECT_TRUE(library->buildTemplateModel(parameters)->getElements().front().constantChannels.empty());
}

TEST_F(TemplateFixturesTest, GapsSpreadTheGeometry)
{
    FixtureTemplateParameters parameters = strip(3);
    parameters.gapHorizontal = 50;
    const auto model = library->buildTemplateModel(parameters);
    ASSERT_TRUE(model.has_value());
    ASSERT_EQ(model->getSpec().geometry.size(), 3u);
    // Width 100 plus gap 50 puts neighbours 150 apart, 1.5 element widths, and 98304 is 1.5 times
    // 65536. The third element lies twice as far out, and y stays 0 in a single row.
    EXPECT_EQ(model->getSpec().geometry[1].x, 98304);
    EXPECT_EQ(model->getSpec().geometry[2].x, 2 * 98304);
    EXPECT_EQ(model->getSpec().geometry[2].y, 0);
}

TEST_F(TemplateFixturesTest, AddingTheSameTemplateAgainKeepsItsNumber)
{
    const QString path = folders.file(QStringLiteral("user/Fixture Templates/strip.xml"));
    ASSERT_TRUE(library->addTemplate(strip(4), path));
    const FixtureLibrary::Entry* first = library->getFixture(strip(4).uuid);
    ASSERT_NE(first, nullptr);
    // Copied before the second add, so the comparison does not rely on the earlier entry pointer
    // still being good.
    const FixtureModelKey key = first->key;
    ASSERT_TRUE(library->addTemplate(strip(6), path));
    const FixtureLibrary::Entry* second = library->getFixture(strip(4).uuid);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->key, key);
    EXPECT_EQ(second->definitions.count(FixtureLibraryTypes::SourceTemplates), 1u);
    // Six elements show that the second add replaced the first definition's content, although the
    // key stayed the same.
    EXPECT_EQ(second->lowest().model.getElements().size(), 6u);
    EXPECT_TRUE(library->getModel().getIndex(key).isValid());
}

TEST_F(TemplateFixturesTest, RecordsThatCannotMakeAModelAreRefused)
{
    // The name is printed when an expectation fails; the function spoils one thing in an otherwise
    // acceptable strip.
    struct Case
    {
        const char* name;
        std::function<void(FixtureTemplateParameters&)> change;
    };
    const Case cases[] = {
        {"a source of two elements", [](auto& p) { p.sourceKey = FixtureModelKey(7, 2, 0); }},
        {"an unknown source", [](auto& p) { p.sourceKey = FixtureModelKey(7, 9, 0); }},
        {"patch mode 2", [](auto& p) { p.patchMode = 2; }},
        {"no elements per point", [](auto& p) { p.elementsPerPoint = 0; }},
        {"zero element width", [](auto& p) { p.elementWidth = 0; }},
        {"zero element height", [](auto& p) { p.elementHeight = 0; }},
        {"spacing below the footprint", [](auto& p) { p.spacing = 3; }},
        {"spacing beyond a patch point", [](auto& p) { p.spacing = 513; }},
        // 40,000 four-channel pixels at 128 a point: elements from 32,768 on
        // would get patch point 256 ("no patch point") and beyond.
        {"more than 256 patch points",
         [](auto& p) {
             // 128 pixels of four channels fill a point to exactly 512, so only the number of
             // points is too high here: 40,000 / 128 needs 313.
             p.layout.setDimensions(200, 200);
             p.elementsPerPoint = 128;
         }},
        {"a patch point beyond 512 channels",
         [](auto& p) {
             // 200 pixels are enough to fill the first point with all 129, which takes 129 * 4 =
             // 516 channels, while two points stay well within the point limit.
             p.layout.setDimensions(200, 1);
             p.elementsPerPoint = 129;
         }},
    };
    for (const Case& c : cases) {
        // Made afresh in each round, so one case's change does not carry over into the next.
        FixtureTemplateParameters parameters = strip(4);
        c.change(parameters);
        EXPECT_FALSE(library->buildTemplateModel(parameters).has_value()) << c.name;
        EXPECT_FALSE(library->addTemplate(parameters, QStringLiteral("x.xml"))) << c.name;
    }
    // No case changes the UUID, so this one lookup shows that none of the refused adds left an
    // entry behind.
    EXPECT_EQ(library->getFixture(strip(4).uuid), nullptr);
}

} // namespace TemplateFixturesTestFile
