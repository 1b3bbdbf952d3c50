/*
 * Checks two conversions of stored looks on a small project: one goes through the values of static
 * scenes, the other through the row keys in the looks of scenes and cues. The fixture class sets
 * up elements whose models differ in having a hue table, and the tests combine them with two
 * functions to reach each case. As in the other step tests, a version one above the limit must
 * change nothing before the limit itself is tried. Snapshots of the project taken before and after
 * show that a run left it alone.
 */
#include "upgrade/static_scene_look_upgrade.h"
#include "upgrade_project.h"

#include "model/programming/cuelist.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "model/programming/function.h"
#include "model/programming/hue_table.h"
#include "model/programming/static_scene.h"

#include <vector>

namespace StaticSceneLookUpgradeTestFile {

using namespace UpgradeTest;
using namespace LegacyUpgrade;

// The setup joins each element to its fixture and that fixture to a model, because the step must
// follow this chain to learn whether an element has a hue table.
class StaticSceneLookUpgrade : public UpgradeProject
{
protected:
    void SetUp() override
    {
        // Must come first: the edit below needs the project that the base class sets up.
        UpgradeProject::SetUp();
        edit([&] {
            // The two functions are added under fixed ids, so that values can name them by
            // constants small enough for the 8-bit parameter id.
            add(std::make_shared<Function>(QStringLiteral("Red"), Function::KindA), ColourFunction);
            add(std::make_shared<Function>(QStringLiteral("Pan"), Function::KindP), PlainFunction);
            auto tabled = std::make_shared<FixtureModel>();
            // An empty table is enough; the tests depend on the model having one, not on what it
            // holds.
            tabled->addHueTable(HueTable());
            const auto tabledModel = add(tabled);
            const auto plainModel = add(std::make_shared<FixtureModel>());
            tabledElement = addFixtureWithElement(tabledModel);
            plainElement = addFixtureWithElement(plainModel);
        });
    }

    // Adds objects without opening an edit of its own, so it has to be called inside one, as SetUp
    // does. The id is narrowed to 16 bits because values store elements that way.
    std::uint16_t addFixtureWithElement(Archive::ObjectId model)
    {
        auto fixture = std::make_shared<Fixture>();
        fixture->setModelId(model);
        const auto fixtureId = add(fixture);
        auto element = std::make_shared<FixtureElement>();
        element->setFixture(fixtureId, 0);
        return static_cast<std::uint16_t>(add(element));
    }

    // Each value gets the same level of 200, so the values in a test differ just in element,
    // function and type.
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
            // Moves from the parameter, which is possible because edit runs the lambda once,
            // before this method returns.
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

// Of the six stored values just the first meets each condition for the release change: a colour
// function, a plain value type and an element whose model has a hue table. The next three each
// miss one condition. The fifth names element 1999, which does not exist, and the sixth is a scene
// reference without an element.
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
    // Six values less the one for element 1999. The rest move up without changing order, so the
    // scene reference goes from index 5 to 4.
    ASSERT_EQ(values.size(), 5u);
    // Only the second word is replaced; the first, compared on the next line, must stay as it was.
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

// Version 100 is well below the limit, so the step does run here. The plain element has no hue
// table and the other value no colour function, so there is nothing to change.
TEST_F(StaticSceneLookUpgrade, LooksThatNeedNoChangeAreNotEdited)
{
    addScene({value(plainElement, ColourFunction), value(tabledElement, PlainFunction)});
    const auto before = snapshot();
    edit([&] { checkStaticSceneLooks(100, db); });
    EXPECT_EQ(snapshot(), before);
}

// Three kinds of row key are covered: element keys, which are rewritten, and group and fixture
// keys, which must stay. They are spread over two scenes and a cue, since scene looks and cue
// looks are reached by different paths.
TEST_F(StaticSceneLookUpgrade, ElementRowKeysOfSceneAndCueLooksGetTheElementByteUpTo149)
{
    Archive::ObjectId fixtureId = -1, sceneId = -1, cuelistId = -1, plainScene = -1;
    edit([&] {
        auto fixture = std::make_shared<Fixture>();
        // Colour kind 2 is what the new key is expected to carry: the key for this fixture goes
        // from 0 to 2.
        fixture->setDaliColourKind(2);
        fixtureId = add(fixture);
    });
    const FixOrGroupKey old = FixOrGroupKey::makeElementByIndex(static_cast<std::uint16_t>(fixtureId), 0);
    const FixOrGroupKey rekeyed = FixOrGroupKey::makeElementByIndex(static_cast<std::uint16_t>(fixtureId), 2);
    // No fixture has id 1999, so no colour kind can be looked up. The key is kept and gets 255
    // instead of being dropped.
    const FixOrGroupKey missing = FixOrGroupKey::makeElementByIndex(1999, 0);
    const auto lookWith = [](std::initializer_list<FixOrGroupKey> rows) {
        Look look;
        LookFragment fragment;
        fragment.element.linkedRows.insert(rows.begin(), rows.end());
        look.addFragment(fragment);
        return look;
    };
    edit([&] {
        auto scene = std::make_shared<StaticScene>();
        scene->getLook() = lookWith({old});
        sceneId = add(scene);
        auto plain = std::make_shared<StaticScene>();
        plain->getLook() = lookWith({FixOrGroupKey::makeGroup(3)});
        plainScene = add(plain);
        auto cuelist = std::make_shared<Cuelist>();
        // The look goes into the second cue and the first stays empty, so the step must cope with
        // a look without fragments and go on to the next cue.
        cuelist->cues.resize(2);
        cuelist->cues[1].look = lookWith({missing, FixOrGroupKey::makeFixture(4)});
        cuelistId = add(cuelist);
    });
    const auto rowsOf = [](const Look& look) { return look.fragments.at(0).element.linkedRows; };

    const auto before = snapshot();
    edit([&] { rekeySceneAndCueLooks(150, db); });
    EXPECT_EQ(snapshot(), before);

    edit([&] { rekeySceneAndCueLooks(149, db); });
    // Comparing the whole set also shows that the old key is gone and not left beside the new one.
    EXPECT_EQ(rowsOf(committed<StaticScene>(sceneId)->getLook()), std::set<FixOrGroupKey>{rekeyed});
    EXPECT_EQ(rowsOf(committed<StaticScene>(plainScene)->getLook()), std::set<FixOrGroupKey>{FixOrGroupKey::makeGroup(3)});
    const auto cuelist = committed<Cuelist>(cuelistId);
    EXPECT_TRUE(cuelist->cues[0].look.fragments.empty());
    EXPECT_EQ(rowsOf(cuelist->cues[1].look),
              (std::set<FixOrGroupKey>{FixOrGroupKey::makeElementByIndex(1999, 255), FixOrGroupKey::makeFixture(4)}));
}

} // namespace StaticSceneLookUpgradeTestFile
