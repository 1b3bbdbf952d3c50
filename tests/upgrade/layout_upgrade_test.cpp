/*
 * Exercises the conversion of power supplies, layouts, pixel matrices, space scenes and space
 * outlines one function at a time. Each test stores objects in a prepared project, runs the
 * conversion inside an edit and compares the committed objects or a snapshot of the whole project.
 * Where a rule ends at a version, the run that must change nothing usually comes before the one
 * that converts. Layout conversion also depends on the set from controllerLayouts, which has to be
 * worked out before the layouts are changed.
 */
#include "upgrade/layout_upgrade.h"
#include "upgrade_project.h"

#include "model/core/fix_or_group_key.h"
#include "model/core/group.h"
#include "model/core/layout.h"
#include "model/core/pixel_matrix.h"
#include "model/core/space.h"
#include "model/output/controller.h"
#include "model/output/kinet_power_supply.h"
#include "model/programming/fixture_sampler.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"

#include <map>

namespace LayoutUpgradeTestFile {

using namespace UpgradeTest;
using namespace LegacyUpgrade;

// A library that knows two models.
class TwoModels : public PowerSupplyModels
{
public:
    // Looks a name up by its normalised form, so spelling differences such as the slash in
    // "pds6024vdmx/ethernet" do not matter. An unknown name gives nullopt, and the supply then
    // keeps its stored name.
    std::optional<QString> modelIdentifier(const QString& modelName) const override
    {
        asked.push_back(modelName);
        const auto found = models.find(normalisedPowerSupplyName(modelName));
        // The explicit optional gives both branches a common type; nullopt and a plain QString
        // have none, so the expression would not compile.
        return found == models.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    // The keys must be written in normalised form, since the lookup normalises the name it is
    // given but not the keys.
    std::map<QString, QString> models{{QStringLiteral("pds150e"), QStringLiteral("PDS-150e")},
                                      {QStringLiteral("pds6024vdmxethernet"), QStringLiteral("PDS-60 24V")}};
    // Mutable because the overridden lookup is const and still has to add to it.
    mutable QStringList asked;
};

class LayoutUpgrade : public UpgradeProject
{
protected:
    // Port count 5, protocol 9 and the name "stored" differ from every converted value in the
    // tests, so an untouched field can be told from a converted one.
    Archive::ObjectId addSupply(std::uint32_t number, std::optional<std::uint32_t> type)
    {
        Archive::ObjectId id = -1;
        edit([&] {
            auto supply = std::make_shared<KinetPowerSupply>();
            supply->setUserNumber(number);
            supply->setTypeName(QStringLiteral("stored"));
            supply->setPortCount(5);
            supply->setProtocolVersion(9);
            id = add(supply);
        });
        // The retired type lives in the legacy data under the supply's id, not in the supply, so
        // it can be set once the id is known. Without a type there is no entry, and the conversion
        // has nothing to go by.
        if (type)
            legacy.setKinetPowerSupplyType(id, *type);
        return id;
    }

    // No grid spacing is set here, so a test that checks it works from the spacing a new Layout
    // starts with.
    Archive::ObjectId addLayout(std::uint32_t number, QSize size)
    {
        Archive::ObjectId id = -1;
        edit([&] {
            auto layout = std::make_shared<Layout>();
            layout->setUserNumber(number);
            layout->getProperties().size = size;
            id = add(layout);
        });
        return id;
    }

    std::uint32_t spaceCount() const { return count<Space>(); }

    TwoModels models;
};

// A retired type and the values a supply must have after conversion.
struct SupplyCase
{
    std::uint32_t type;
    QString typeName;
    std::uint32_t outputs;
    std::uint8_t protocol;
    bool chromatic;
};

TEST_F(LayoutUpgrade, PowerSuppliesTakeTheModelDataOfTheirRetiredType)
{
    const std::vector<SupplyCase> cases{
        {0, QStringLiteral("PDS-150e"), 1, 1, false},
        {3, QStringLiteral("PDS-60 24V"), 1, 2, false}, // "pds6024vdmx/ethernet" found by its normalised name
        {9, QStringLiteral("stored"), 16, 2, true}, // unknown to the library: the name stays
        {19, QStringLiteral("stored"), 1, 2, true},
        {20, QStringLiteral("stored"), 0, 2, false},
        {799, QStringLiteral("stored"), 0, 2, false},
    };
    std::vector<Archive::ObjectId> ids;
    // Adds the supplies in table order, so that ids[i] belongs to cases[i] in the checks below.
    // All six get the number 7.
    for (const SupplyCase& c : cases)
        ids.push_back(addSupply(7, c.type));
    const auto untyped = addSupply(8, std::nullopt);
    const QByteArray untypedBefore = bytesOf(*committed<KinetPowerSupply>(untyped));

    // 100 is the highest version at which the tests expect a type to be applied; 101 is shown to
    // change nothing. A single call converts all the supplies.
    edit([&] { fixupPowerSupplies(100, db, legacy, models); });

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].type);
        const auto supply = committed<KinetPowerSupply>(ids[i]);
        EXPECT_EQ(supply->getTypeName(), cases[i].typeName);
        EXPECT_EQ(supply->getPortCount(), cases[i].outputs);
        EXPECT_EQ(supply->getProtocolVersion(), cases[i].protocol);
        EXPECT_EQ(supply->isChromasic(), cases[i].chromatic);
        // The shared number survives: at this version duplicate numbers are not resolved.
        EXPECT_EQ(supply->getUserNumber(), 7u);
    }
    EXPECT_EQ(bytesOf(*committed<KinetPowerSupply>(untyped)), untypedBefore);
}

// The gates are tried from the newest version down: 101 changes nothing, 34 applies the type but
// gives no numbers, and 33 also numbers the supplies that have 0. In this order each run leaves
// the next one something to show.
TEST_F(LayoutUpgrade, PowerSupplyVersionGates)
{
    const auto numbered = addSupply(5, 20);
    const auto unnumbered = addSupply(0, std::nullopt);
    const auto before = snapshot();
    edit([&] { fixupPowerSupplies(101, db, legacy, models); });
    EXPECT_EQ(snapshot(), before);

    edit([&] { fixupPowerSupplies(34, db, legacy, models); });
    EXPECT_EQ(committed<KinetPowerSupply>(unnumbered)->getUserNumber(), 0u);
    // Type 20 gives 0 outputs, so the stored 5 turning into 0 shows that the type was applied at
    // 34.
    EXPECT_EQ(committed<KinetPowerSupply>(numbered)->getPortCount(), 0u);

    edit([&] { fixupPowerSupplies(33, db, legacy, models); });
    EXPECT_EQ(committed<KinetPowerSupply>(numbered)->getUserNumber(), 5u);
    EXPECT_EQ(committed<KinetPowerSupply>(unnumbered)->getUserNumber(), 6u) << "the next number after 5";
}

TEST_F(LayoutUpgrade, ALayoutBecomesASpaceOfTenTimesItsSize)
{
    const auto layout = addLayout(4, QSize(800, 600));
    // The project may already hold spaces, so the test looks for one more than before.
    const auto spacesBefore = spaceCount();
    edit([&] { fixupLayouts(299, db, controllerLayouts(299, db)); });

    const auto converted = committed<Layout>(layout);
    EXPECT_EQ(converted->getProperties().size, QSize(8000, 6000));
    EXPECT_EQ(converted->getGridSpacing(), QPoint(2400, 2400));
    EXPECT_EQ(converted->getSpaceId(), static_cast<std::int32_t>(layout));
    ASSERT_EQ(spaceCount(), spacesBefore + 1);
    // Comparing with a Space built by hand covers every stored field: apart from number and
    // outline, each must still have its default.
    Space expected;
    expected.setUserNumber(4);
    // Four corners and the first one again: an outline is closed by repeating its starting point.
    expected.setOutline({{0, 0}, {8000, 0}, {8000, 6000}, {0, 6000}, {0, 0}});
    EXPECT_EQ(bytesOf(*committed<Space>(layout)), bytesOf(expected));
}

TEST_F(LayoutUpgrade, ALayoutAVideoControllerShowsKeepsItsSizeAndGetsNoSpace)
{
    // Space 0 is the project's own: the layouts start at 1.
    addLayout(1, QSize(10, 10));
    // The final check looks for a space under this very id, so the id must not belong to a space
    // the project already has.
    const auto shown = addLayout(2, QSize(800, 600));
    edit([&] {
        // Model type 4 with a layout as its picture container is what puts that layout into the
        // set from controllerLayouts.
        auto controller = std::make_shared<Controller>();
        controller->setModelType(4);
        controller->setPictureContainerId(static_cast<std::uint32_t>(shown));
        add(controller);
    });
    const QByteArray before = bytesOf(*committed<Layout>(shown));
    // The set is indexed by layout id. At 299 it contains the shown layout, while at 300 it is
    // empty, since from there on no layout is converted.
    const auto shownSet = controllerLayouts(299, db);
    EXPECT_TRUE(shownSet.test(shown));
    EXPECT_FALSE(controllerLayouts(300, db).any());
    edit([&] { fixupLayouts(299, db, shownSet); });
    EXPECT_EQ(bytesOf(*committed<Layout>(shown)), before);
    EXPECT_FALSE(committed<Space>(shown));
}

TEST_F(LayoutUpgrade, NothingHappensToLayoutsFromVersion300)
{
    addLayout(1, QSize(800, 600));
    const auto before = snapshot();
    // 309 also lies past 308, the version at which the next test sees pixel matrices removed, so
    // neither part of fixupLayouts may act here.
    for (const ArchiveVersion version : {300, 309, 791}) {
        edit([&] { fixupLayouts(version, db, controllerLayouts(version, db)); });
        EXPECT_EQ(snapshot(), before) << version;
    }
}

TEST_F(LayoutUpgrade, PixelMatricesOutsideTheGroupGoWithTheirSamplers)
{
    Archive::ObjectId kept = -1, loose = -1, spaceOfLoose = -1, spaceOfKept = -1;
    edit([&] {
        kept = add(std::make_shared<PixelMatrix>());
        // A sampler is stored under the id of its matrix; this shared id is how the two are
        // removed together.
        add(std::make_shared<FixtureSampler>(), kept);
        loose = add(std::make_shared<PixelMatrix>());
        add(std::make_shared<FixtureSampler>(), loose);
        auto group = Archive::editObject<Group>(2, db);
        ASSERT_TRUE(group);
        // Membership in group 2 decides whether a matrix is kept. The key holds the matrix id in
        // 16 bits.
        group->insertKey(FixOrGroupKey::make(FixOrGroupKey::PixelMatrix, std::uint16_t(kept)));
        auto a = std::make_shared<Space>();
        a->setFixtureSampler(static_cast<std::uint32_t>(loose));
        spaceOfLoose = add(a);
        auto b = std::make_shared<Space>();
        b->setFixtureSampler(static_cast<std::uint32_t>(kept));
        spaceOfKept = add(b);
    });
    // The project's own matrices are not in the group either: keep them for the count.
    edit([&] {
        for (auto it = Archive::ObjectIterator<PixelMatrix>::begin(db); it.next();) {
            // Leaves out the loose matrix, so it is the single one missing from the group and both
            // counts must drop by exactly one.
            if (it.getObjectId() != loose)
                Archive::editObject<Group>(2, db)->insertKey(
                    FixOrGroupKey::make(FixOrGroupKey::PixelMatrix, std::uint16_t(it.getObjectId())));
        }
    });
    const auto matrices = count<PixelMatrix>();
    const auto samplers = count<FixtureSampler>();
    // At 308 layouts are no longer scaled, but matrices outside the group are still removed.
    edit([&] { fixupLayouts(308, db, controllerLayouts(308, db)); });
    EXPECT_EQ(count<PixelMatrix>(), matrices - 1);
    EXPECT_EQ(count<FixtureSampler>(), samplers - 1);
    EXPECT_FALSE(committed<PixelMatrix>(loose));
    EXPECT_FALSE(committed<FixtureSampler>(loose));
    // The space must not go on naming a removed sampler; 0xFFFFFFFF stands for having none.
    EXPECT_EQ(committed<Space>(spaceOfLoose)->getFixtureSampler(), 0xFFFFFFFFu);
    EXPECT_EQ(committed<Space>(spaceOfKept)->getFixtureSampler(), static_cast<std::uint32_t>(kept));
}

TEST_F(LayoutUpgrade, EverySpaceOfAnOldArchiveGetsItsScene)
{
    const auto spaces = spaceCount();
    const auto scenes = count<Scene>();
    // 357 must add nothing, and it has to run first because 356 fills in the scenes.
    edit([&] { addSpaceScenes(357, db); });
    EXPECT_EQ(count<Scene>(), scenes);
    edit([&] { addSpaceScenes(356, db); });
    ASSERT_EQ(count<Scene>(), scenes + spaces);
    for (auto it = Archive::ObjectIterator<Scene>::begin(db); it.next();) {
        EXPECT_EQ(it->getType(), Scene::StaticVariant);
        // A scene is two objects: its content id has to lead to a stored StaticScene.
        EXPECT_TRUE(committed<StaticScene>(it->getContentId()));
    }
}

TEST_F(LayoutUpgrade, OpenOutlinesAreClosed)
{
    Archive::ObjectId open = -1, closed = -1, empty = -1;
    edit([&] {
        auto a = std::make_shared<Space>();
        a->setOutline({{0, 0}, {10, 0}, {10, 10}});
        open = add(a);
        auto b = std::make_shared<Space>();
        b->setOutline({{0, 0}, {10, 0}, {10, 10}, {0, 0}});
        closed = add(b);
        empty = add(std::make_shared<Space>());
    });
    // Kept so that the object itself can be compared later, not just its content.
    const auto closedBefore = committed<Space>(closed);
    edit([&] { closeSpaceOutlines(431, db); });
    EXPECT_EQ(committed<Space>(open)->getOutline().size(), 3u);
    edit([&] { closeSpaceOutlines(430, db); });
    // The first point is appended, which turns three points into four.
    EXPECT_EQ(committed<Space>(open)->getOutline(), (std::vector<QPointF>{{0, 0}, {10, 0}, {10, 10}, {0, 0}}));
    // The same object is still committed, so an outline that is already closed is not rewritten.
    EXPECT_EQ(committed<Space>(closed).get(), closedBefore.get());
    // An empty outline has no first point to repeat and stays empty.
    EXPECT_TRUE(committed<Space>(empty)->getOutline().empty());
}

} // namespace LayoutUpgradeTestFile
