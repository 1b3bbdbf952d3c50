#include "fixture_library/fixture_library.h"
#include "fixture_library/library_folder_builder.h"
#include "pellin_core/corner.h"
#include "plan/fixture_templates/fixture_template_preview_scene.h"
#include "plan/fixture_templates/fixture_template_builder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include <memory>
#include <utility>
#include <vector>

namespace FixtureTemplateBuilderTestFile {

using namespace FixtureLibraryTestSupport;
using B = FixtureTemplateBuilder;


class FixtureTemplateBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folders.writeTables();
        folders.write(QStringLiteral("system/fixtures/acme/pixel.txt"),
                      definitionText("Pixel", 7, 1, 0, "led", cmyParameters() + "dimensions = 12x8\n"));
        folders.write(QStringLiteral("system/fixtures/acme/twin.txt"),
                      "fixture = Twin\nmanuid = 7\nmodelid = 2\nmodeid = 0\nclass = led\npatchgroup = fixture\n"
                      "element = First\nparameter = Intensity\ntype = htp8bit\nrange = 0, 255, %\n"
                      "element = Second\nparameter = Intensity\ntype = htp8bit\nrange = 0, 255, %\n");
        library = std::make_unique<FixtureLibrary>(folders.root("system"), folders.root("user"),
                                                   folders.root("downloads"));
        library->loadLibrary(nullptr);
    }
    // The ids reported, in order.
    static std::vector<unsigned> ids(const QSignalSpy& spy)
    {
        std::vector<unsigned> reported;
        for (const QList<QVariant>& signal : spy)
            reported.push_back(signal.at(0).toUInt());
        return reported;
    }
    static bool has(const std::vector<unsigned>& reported, unsigned id)
    {
        return std::find(reported.begin(), reported.end(), id) != reported.end();
    }

    LibraryFolders folders;
    std::unique_ptr<FixtureLibrary> library;
    B builder;
};

TEST_F(FixtureTemplateBuilderTest, ColumnsKeepRowsAndTheFreeCells)
{
    builder.setValue(B::Columns, 4u);
    builder.setValue(B::Rows, 3u);
    builder.setValue(B::StartOffset, 1u);
    builder.setValue(B::ElementCount, 10u);
    ASSERT_EQ(builder.value(B::ElementCount).toUInt(), 10u);
    QSignalSpy spy(&builder, &B::valueChanged);
    builder.setValue(B::Columns, 5u);
    EXPECT_EQ(builder.value(B::Columns).toUInt(), 5u);
    EXPECT_EQ(builder.value(B::Rows).toUInt(), 3u);
    EXPECT_EQ(builder.value(B::ElementCount).toUInt(), 13u);
    const auto reported = ids(spy);
    for (unsigned id : {B::Columns, B::StartOffset, B::ElementCount, B::LineLength})
        EXPECT_TRUE(has(reported, id)) << id;

    // A grid size of 0 from an edit or a file counts as 1: nothing divides by it.
    builder.setValue(B::Columns, 0u);
    EXPECT_EQ(builder.value(B::Columns).toUInt(), 1u);
}

TEST_F(FixtureTemplateBuilderTest, GridsBeyondTheLargestTemplateAreRefused)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<unsigned, std::uint32_t>> before;
        unsigned id;
        std::uint32_t value;
        const char* reason;
    };
    const Case cases[] = {
        {"5 x 131072", {{B::Columns, 5}}, B::Rows, 131072, "A grid of 5 x 131072 cells"},
        {"131072 x 131072 (wraps to 0 in 32 bits)",
         {{B::Columns, 131072}},
         B::Rows,
         131072,
         "A grid of 131072 x 131072 cells"},
        {"rows first", {{B::Rows, 2}}, B::Columns, 65537, "A grid of 65537 x 2 cells"},
        {"one column too long", {}, B::Rows, 131073, "A grid of 1 x 131073 cells"},
        {"a line too long", {}, B::LineLength, 4000000000u, "A grid of 4000000000 x 1 cells"},
        {"too many elements", {}, B::ElementCount, 131073, "131073 elements are more"},
    };
    for (const Case& c : cases) {
        B fresh;
        for (const auto& [id, value] : c.before)
            ASSERT_TRUE(fresh.setValue(id, value)) << c.name;
        const FixtureTemplateParameters before = fresh.getParameters();
        QSignalSpy spy(&fresh, &B::valueChanged);
        EXPECT_FALSE(fresh.setValue(c.id, c.value)) << c.name;
        EXPECT_EQ(spy.count(), 0) << c.name;
        EXPECT_EQ(fresh.value(B::Columns).toUInt(), before.layout.getColumns()) << c.name;
        EXPECT_EQ(fresh.value(B::Rows).toUInt(), before.layout.getRows()) << c.name;
        EXPECT_EQ(fresh.value(B::ElementCount).toUInt(), before.layout.getElementCount()) << c.name;
        EXPECT_TRUE(fresh.refusal().startsWith(QString::fromUtf8(c.reason)))
            << c.name << ": " << fresh.refusal().toStdString();
        EXPECT_TRUE(fresh.refusal().contains(QStringLiteral("131072"))) << c.name;
    }
    // The largest grid is taken, and a value taken clears the refusal.
    EXPECT_TRUE(builder.setValue(B::Rows, 131072u));
    EXPECT_EQ(builder.value(B::ElementCount).toUInt(), 131072u);
    EXPECT_TRUE(builder.refusal().isEmpty());
    EXPECT_FALSE(builder.setValue(B::Columns, 2u));
    EXPECT_FALSE(builder.refusal().isEmpty());
    EXPECT_TRUE(builder.setValue(B::Columns, 1u));
    EXPECT_TRUE(builder.refusal().isEmpty());
}

TEST_F(FixtureTemplateBuilderTest, PatchOfMoreThan256PointsIsNamed)
{
    builder.setFixtureModelKey(*library, FixtureModelKey(7, 1, 0));
    builder.setValue(B::Columns, 200u);
    builder.setValue(B::Rows, 200u);
    // 40,000 four-channel elements fill 128 to a patch point: 313 points.
    EXPECT_EQ(builder.value(B::MinPointCount).toUInt(), 313u);
    EXPECT_FALSE(builder.isPatchValid());
    EXPECT_EQ(builder.patchRefusal(),
              QStringLiteral("40000 elements of 4 channels need 313 patch points; a fixture template has 256 at most"));
    builder.setValue(B::Rows, 64u);
    EXPECT_TRUE(builder.isPatchValid());
    EXPECT_TRUE(builder.patchRefusal().isEmpty());
}

TEST_F(FixtureTemplateBuilderTest, PatchLimitsFollowTheCountAndTheFootprint)
{
    builder.setValue(B::Columns, 200u);
    ASSERT_EQ(builder.value(B::ElementCount).toUInt(), 200u);
    QSignalSpy spy(&builder, &B::valueChanged);
    builder.setFixtureModelKey(*library, FixtureModelKey(7, 1, 0));
    EXPECT_EQ(builder.value(B::Footprint).toUInt(), 4u);
    EXPECT_EQ(builder.value(B::MinElementsPerPoint).toUInt(), 1u);
    EXPECT_EQ(builder.value(B::MaxElementsPerPoint).toUInt(), 128u);
    EXPECT_EQ(builder.value(B::MinPointCount).toUInt(), 2u);
    EXPECT_EQ(builder.value(B::MaxPointCount).toUInt(), 200u);
    EXPECT_EQ(builder.value(B::PointCount).toUInt(), 2u);
    EXPECT_EQ(builder.value(B::ElementsPerPoint).toUInt(), 100u);
    const auto reported = ids(spy);
    for (unsigned id : {20u, 21u, 22u, 23u, 19u, 18u})
        EXPECT_TRUE(has(reported, id)) << id;
    // The source's size fills the unset element size.
    EXPECT_EQ(builder.value(B::ElementWidth).toUInt(), 120u);
    EXPECT_EQ(builder.value(B::ElementHeight).toUInt(), 80u);

    builder.setValue(B::Columns, 300u);
    EXPECT_EQ(builder.value(B::MinElementsPerPoint).toUInt(), 2u);
    EXPECT_EQ(builder.value(B::MaxPointCount).toUInt(), 150u);
    EXPECT_TRUE(builder.isPatchValid());

    builder.setValue(B::Spacing, 3);
    EXPECT_EQ(builder.value(B::EffectiveSpacing).toUInt(), 4u);
    EXPECT_FALSE(builder.isPatchValid());
}

TEST_F(FixtureTemplateBuilderTest, SourceOfSeveralElementsGivesNoFootprint)
{
    builder.setValue(B::Columns, 20u);
    builder.setFixtureModelKey(*library, FixtureModelKey(7, 1, 0));
    const unsigned limit = builder.value(B::MaxElementsPerPoint).toUInt();
    builder.setFixtureModelKey(*library, FixtureModelKey(7, 2, 0));
    EXPECT_EQ(builder.getParameters().sourceKey, FixtureModelKey(7, 2, 0));
    EXPECT_EQ(builder.value(B::Footprint).toUInt(), 0u);
    EXPECT_EQ(builder.value(B::MaxElementsPerPoint).toUInt(), limit);
    EXPECT_EQ(builder.value(B::ElementName).toString(), QString());
}

TEST_F(FixtureTemplateBuilderTest, EmptyElementNameFollowsTheSource)
{
    builder.setFixtureModelKey(*library, FixtureModelKey(7, 1, 0));
    builder.setValue(B::ElementName, QStringLiteral("Cell"));
    EXPECT_EQ(builder.value(B::ElementName).toString(), QStringLiteral("Cell"));
    EXPECT_EQ(static_cast<int>(builder.flags(B::ElementName)), 1);
    builder.setValue(B::ElementName, QString());
    EXPECT_EQ(builder.value(B::ElementName).toString(), QStringLiteral("Pixel"));
    EXPECT_EQ(static_cast<int>(builder.flags(B::ElementName)), 257);
}

TEST_F(FixtureTemplateBuilderTest, SettingTheSameValueReportsNothing)
{
    builder.setValue(B::Columns, 6u);
    builder.setValue(B::StartOffset, 2u);
    builder.setValue(B::Spacing, 8);
    QSignalSpy spy(&builder, &B::valueChanged);
    builder.setValue(B::StartOffset, 2u);
    builder.setValue(B::Spacing, 8);
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(FixtureTemplateBuilderTest, PreviewFollowsTheGridAndMarksPatchPoints)
{
    FixtureTemplatePreviewScene& preview = builder.getPreview();
    EXPECT_EQ(preview.getTemplateWidth(), 0.0);
    builder.setFixtureModelKey(*library, FixtureModelKey(7, 1, 0));
    builder.setValue(B::Columns, 4u);
    builder.setValue(B::GapHorizontal, 10u);
    EXPECT_EQ(preview.getTemplateWidth(), 4 * 120 + 3 * 10);
    EXPECT_EQ(preview.getTemplateHeight(), 80);
    EXPECT_EQ(preview.sceneRect(), QRectF(0, 0, 510, 80));

    builder.setValue(B::PatchMode, 0u);
    builder.setValue(B::ElementsPerPoint, 2u);
    ASSERT_TRUE(builder.isElementStartOfPatchPoint(2));
    QImage image(510, 80, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    preview.render(&painter, QRectF(0, 0, 510, 80), preview.sceneRect());
    painter.end();
    // Element 2 starts a patch point; element 1 does not.
    EXPECT_EQ(image.pixelColor(2 * 130 + 20, 20), QColor(255, 200, 200));
    EXPECT_EQ(image.pixelColor(130 + 20, 20), QColor(Qt::white));
}

TEST_F(FixtureTemplateBuilderTest, StartCornerTakesACornerOrANumber)
{
    QSignalSpy spy(&builder, &B::valueChanged);
    builder.setValue(B::StartCorner, QVariant::fromValue(Pellin::BottomLeft));
    EXPECT_EQ(builder.value(B::StartCorner).toUInt(), 2u);
    builder.setValue(B::StartCorner, 1u);
    EXPECT_EQ(builder.value(B::StartCorner).toUInt(), 1u);
    builder.setValue(B::StartCorner, 9u);
    EXPECT_EQ(builder.value(B::StartCorner).toUInt(), 1u) << "no corner of that number";
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(QMetaType::fromName("Pellin::Corner"), QMetaType::fromType<Pellin::Corner>());
}

} // namespace FixtureTemplateBuilderTestFile
