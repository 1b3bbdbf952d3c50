#include "upgrade/static_scene_look_upgrade.h"
#include "upgrade_project.h"

#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "model/programming/function.h"
#include "model/programming/hue_table.h"
#include "model/programming/static_scene.h"

#include <vector>

namespace {

using namespace UpgradeTest;
using namespace LegacyUpgrade;

class StaticSceneLookUpgrade : public UpgradeProject
{
protected:
    void SetUp() override
    {
        UpgradeProject::SetUp();
        edit([&] {
            add(std::make_shared<Function>(QStringLiteral("Red"), Function::KindA), ColourFunction);
            add(std::make_shared<Function>(QStringLiteral("Pan"), Function::KindP), PlainFunction);
            auto tabled = std::make_shared<FixtureModel>();
            tabled->addHueTable(HueTable());
            const auto tabledModel = add(tabled);
            const auto plainModel = add(std::make_shared<FixtureModel>());
            tabledElement = addFixtureWithElement(tabledModel);
            plainElement = addFixtureWithElement(plainModel);
        });
    }

    std::uint16_t addFixtureWithElement(Archive::ObjectId model)
    {
        auto fixture = std::make_shared<Fixture>();
        fixture->setModelId(model);
        const auto fixtureId = add(fixture);
        auto element = std::make_shared<FixtureElement>();
        element->setFixture(fixtureId, 0);
        return static_cast<std::uint16_t>(add(element));
    }

    static Lkel value(std::uint16_t element, std::uint8_t function, std::uint8_t type = LKEL_VALUE)
    {
        Lkel lkel;
        lkel.setElementId(element);
        lkel.setParameterId(function);
        lkel.setType(type);
        lkel.setValue(200);
        return lkel;
    }

    Archive::ObjectId addScene(std::vector<Lkel> values)
    {
        Archive::ObjectId id = -1;
        edit([&] {
            auto scene = std::make_shared<StaticScene>();
            scene->getLook().elements = std::move(values);
            id = add(scene);
        });
        return id;
    }

    std::vector<Lkel> valuesOf(Archive::ObjectId scene) const { return committed<StaticScene>(scene)->getLook().elements; }

    static constexpr Archive::ObjectId ColourFunction = 40;
    static constexpr Archive::ObjectId PlainFunction = 41;
    std::uint16_t tabledElement = 0;
    std::uint16_t plainElement = 0;
};

TEST_F(StaticSceneLookUpgrade, ValuesOfGoneElementsGoAndHueTableColoursReleaseAtOnceUpTo261)
{
    const std::vector<Lkel> stored{value(tabledElement, ColourFunction),
                                   value(tabledElement, PlainFunction),
                                   value(tabledElement, ColourFunction, LKEL_RELEASE),
                                   value(plainElement, ColourFunction),
                                   value(1999, ColourFunction),
                                   Lkel::makeSceneReference(3)};
    const auto scene = addScene(stored);

    edit([&] { checkStaticSceneLooks(262, db); });
    EXPECT_EQ(valuesOf(scene), stored);

    edit([&] { checkStaticSceneLooks(261, db); });
    const auto values = valuesOf(scene);
    ASSERT_EQ(values.size(), 5u);
    EXPECT_EQ(values[0].getWordB(), std::uint32_t(Lkel::SnapRelease));
    EXPECT_EQ(values[0].getWordA(), stored[0].getWordA());
    EXPECT_EQ(values[1], stored[1]);
    EXPECT_EQ(values[2], stored[2]);
    EXPECT_EQ(values[3], stored[3]);
    EXPECT_EQ(values[4], stored[5]);

    // A second run changes nothing.
    const auto before = snapshot();
    edit([&] { checkStaticSceneLooks(261, db); });
    EXPECT_EQ(snapshot(), before);
}

TEST_F(StaticSceneLookUpgrade, LooksThatNeedNoChangeAreNotEdited)
{
    addScene({value(plainElement, ColourFunction), value(tabledElement, PlainFunction)});
    const auto before = snapshot();
    edit([&] { checkStaticSceneLooks(100, db); });
    EXPECT_EQ(snapshot(), before);
}

} // namespace
