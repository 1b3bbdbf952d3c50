/*
 * Runs the conversion steps for playback groups, retired groups, fixture models, colour functions,
 * model groups and scene DALI values, mostly at versions on both sides of a step's limit. A test
 * puts its objects into the project with one or more edits, calls the step in a later transaction
 * and reads the result back. Old data that the current objects do not hold, such as a fixture's
 * own spec or an element's record, reaches the steps through `legacy`, keyed by object id. Model
 * groups also need a survey of the element fixtures, which is taken first and passed in.
 */
#include "upgrade/model_upgrade.h"
#include "upgrade_project.h"

#include "model/core/dali_view_state.h"
#include "model/core/group.h"
#include "model/core/io_m_manager_state.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/fixture_model_spec.h"
#include "model/programming/function.h"
#include "model/programming/parameter.h"
#include "model/programming/playback_group.h"
#include "model/programming/static_scene.h"
#include "operations/recording_messages.h"

namespace ModelUpgradeTestFile {

using namespace UpgradeTest;
using namespace LegacyUpgrade;

using TarnelOperations::OperationMessages;

// What the work tells the user through the messages it is given, in order.
std::vector<OperationMessages::Message> toldBy(const std::function<void(OperationMessages&)>& work)
{
    // The recorder lives only for this call, so the messages are returned by value and can be
    // checked after it is gone.
    OperationsTest::RecordingMessages messages;
    work(messages);
    return messages.shown;
}

class ModelUpgrade : public UpgradeProject
{
protected:
    // The defaults give a fixture with no model and no element byte, which the element-fixture
    // steps pass over. `number` matters only where the order of group members is checked.
    Archive::ObjectId addFixture(std::vector<std::uint32_t> elements, Archive::ObjectId model = -1,
                                 std::uint8_t elementByte = Fixture::NotDali, std::uint32_t number = 0)
    {
        Archive::ObjectId id = -1;
        edit([&] {
            auto fixture = std::make_shared<Fixture>();
            fixture->setElementIds(std::move(elements));
            fixture->setModelId(model);
            fixture->setDaliColourKind(elementByte);
            fixture->setUserNumber(number);
            id = add(fixture);
        });
        return id;
    }

    // The name "Spot" is what the model's group is later named after: "All Spot".
    Archive::ObjectId addModel(std::vector<FixtureModelElement> elements, std::uint32_t manufacturer = 5)
    {
        Archive::ObjectId id = -1;
        edit([&] {
            auto model = std::make_shared<FixtureModel>();
            model->getSpec().key = FixtureModelKey(manufacturer, 7, 1);
            model->getSpec().name = QStringLiteral("Spot");
            for (auto& element : elements)
                model->addElement(element);
            id = add(model);
        });
        return id;
    }

    // Links the element to its fixture in one direction only. The fixture must exist first to
    // supply its id, so the caller lists the returned id in the fixture with setElementIds in a
    // further edit.
    std::uint32_t addElement(Archive::ObjectId fixture, std::uint16_t index)
    {
        Archive::ObjectId id = -1;
        edit([&] {
            auto element = std::make_shared<FixtureElement>();
            element->setFixture(fixture, index);
            id = add(element);
        });
        return static_cast<std::uint32_t>(id);
    }
};

TEST_F(ModelUpgrade, PlaybackGroupsAToHUpTo522)
{
    const auto before = count<PlaybackGroup>();
    // 523 is the first version past the limit and must add nothing; 522 is the last that gets the
    // eight groups.
    edit([&] { addPlaybackGroups(523, db); });
    EXPECT_EQ(count<PlaybackGroup>(), before);
    edit([&] { addPlaybackGroups(522, db); });
    ASSERT_EQ(count<PlaybackGroup>(), before + 8);
    std::vector<std::pair<std::uint32_t, QString>> made;
    for (auto it = Archive::ObjectIterator<PlaybackGroup>::begin(db); it.next();)
        made.emplace_back(it->getUserNumber(), it->getUserName());
    const std::vector<std::pair<std::uint32_t, QString>> expected{{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"},
                                                                  {5, "E"}, {6, "F"}, {7, "G"}, {8, "H"}};
    // The project may hold playback groups of its own, so only the last eight are compared. The
    // count asserted above guarantees that there are eight to step back over.
    EXPECT_EQ(std::vector(made.end() - 8, made.end()), expected);
}

TEST_F(ModelUpgrade, RetiredGroupsAndViewStateGoByVersion)
{
    // Both objects must be there before the loop, or a "gone" result would prove nothing. Whatever
    // already sits in either slot is kept.
    edit([&] {
        if (!committed<Group>(4))
            add(std::make_shared<Group>(), 4);
        if (!Archive::get(35, 10, db).holdsObject()) {
            Archive::ObjectId id = 10;
            Archive::addObject(35, id, Archive::PointerBase(std::make_shared<IoMManagerState>()), db);
        }
    });
    struct Case
    {
        ArchiveVersion version;
        bool groupFour;
        bool viewState;
    };
    // The four versions bracket two limits: the view state goes up to 140, group 4 only up to 26.
    // At 27, for example, the view state is removed while the group stays.
    for (const Case& c :
         {Case{141, true, true}, Case{140, true, false}, Case{27, true, false}, Case{26, false, false}}) {
        SCOPED_TRACE(c.version);
        // The context belongs to one pass of the loop and the checks run while it is still open,
        // so they see what the step did inside this transaction.
        Archive::EditContext transaction(db);
        addPlaybackGroups(c.version, db);
        EXPECT_EQ(static_cast<bool>(Archive::findCommittedObject<Group>(4, db)), c.groupFour);
        EXPECT_EQ(Archive::getFromContext(35, 10, db).holdsObject(), c.viewState);
    }
}

TEST_F(ModelUpgrade, AnotherViewStateInTheManagersSlotStays)
{
    // Empties the slot if needed and fills it with a view state of another type, under the same
    // array and id that the step looks at.
    edit([&] {
        const auto existing = Archive::get(35, 10, db);
        if (existing.holdsObject())
            Archive::removeObject(35, existing, db);
        Archive::ObjectId id = 10;
        Archive::addObject(35, id, Archive::PointerBase(std::make_shared<DaliViewState>()), db);
    });
    // Version 100 is well inside the range in which the manager's state is removed (up to 140), so
    // the object survives because of its type and not because of the version.
    edit([&] { addPlaybackGroups(100, db); });
    EXPECT_TRUE(Archive::get(35, 10, db).holdsObject());
}

TEST_F(ModelUpgrade, GroupThreeLeavesGroupZeroUpTo37)
{
    edit([&] {
        if (!committed<Group>(3))
            add(std::make_shared<Group>(), 3);
        // Group 0 has to list group 3 beforehand, so that its absence at version 37 is the work of
        // the step.
        Archive::editObject<Group>(0, db)->insertKey(FixOrGroupKey::makeGroup(3));
    });
    // This test adds no element fixtures, so the survey gives addModelGroups nothing to build and
    // only the handling of groups 0 and 3 is seen.
    const ElementFixtures none = surveyElementFixtures(37, db);
    // Two limits overlap here. At 38 group 3 itself is removed but its key stays listed in group
    // 0; at 37 the key goes as well.
    for (const auto& [version, listed] : {std::pair{ArchiveVersion(38), true}, std::pair{ArchiveVersion(37), false}}) {
        SCOPED_TRACE(version);
        Archive::EditContext transaction(db);
        addModelGroups(version, db, none);
        EXPECT_EQ(Archive::findCommittedObject<Group>(0, db)->contains(FixOrGroupKey::makeGroup(3)), listed);
        EXPECT_FALSE(Archive::findCommittedObject<Group>(3, db)) << "both are up to 299";
    }
}

TEST_F(ModelUpgrade, FixturesWithOneStoredKeyShareOneModel)
{
    FixtureModelSpec definition;
    definition.key = FixtureModelKey(3, 9, 2);
    definition.name = QStringLiteral("Old wash");
    FixtureModelElement red;
    red.name = QStringLiteral("Red");
    red.elementIndex = 40;
    FixtureModelElement green;
    green.name = QStringLiteral("Green");

    const auto first = addFixture({});
    const auto second = addFixture({});
    // All three elements are stored with index 9, which fits none of their places, so the 0, 1 and
    // 0 expected at the end can only come from the step.
    const auto e1 = addElement(first, 9), e2 = addElement(first, 9), e3 = addElement(second, 9);
    // Needs its own edit: the elements were created with the fixtures' ids, and only now are their
    // own ids known.
    edit([&] {
        Archive::editObject<Fixture>(first, db)->setElementIds({e1, e2});
        Archive::editObject<Fixture>(second, db)->setElementIds({e3});
    });
    // Both fixtures carry the same key, 3/9/2, which is what makes them share a model. The third
    // entry names a fixture id that does not exist and must be passed over without a repair note.
    auto spec = std::make_shared<FixtureModelSpec>(definition);
    legacy.addFixtureSpec(first, spec);
    legacy.addFixtureSpec(second, spec);
    legacy.addFixtureSpec(1999, spec); // a fixture that is gone
    // Only the first fixture's elements get records. e3 has none, yet the repair list stays empty,
    // so a second fixture of a known key does not need them.
    legacy.addFixtureModelElement(e1, std::make_shared<FixtureModelElement>(red));
    legacy.addFixtureModelElement(e2, std::make_shared<FixtureModelElement>(green));
    legacy.addFixtureStringMap(first, {{2, QStringLiteral("Lamp")}});
    const auto modelsBefore = count<FixtureModel>();

    QStringList repairs;
    // 62 is just past the limit: the old specs are there, but no model may be made from them.
    edit([&] { buildFixtureModels(62, db, legacy, repairs); });
    EXPECT_EQ(count<FixtureModel>(), modelsBefore);

    edit([&] { buildFixtureModels(61, db, legacy, repairs); });
    ASSERT_EQ(count<FixtureModel>(), modelsBefore + 1);
    const auto modelId = committed<Fixture>(first)->getModelId();
    EXPECT_EQ(committed<Fixture>(second)->getModelId(), modelId);
    FixtureModel expected;
    expected.getSpec() = definition;
    // Element indexes are renumbered by place in the model: red's stored 40 becomes 0 and green
    // becomes 1. The string map of the first fixture turns into the model's patch group name for
    // number 2.
    red.elementIndex = 0;
    green.elementIndex = 1;
    expected.addElement(red);
    expected.addElement(green);
    expected.setPatchGroupName(2, QStringLiteral("Lamp"));
    // Comparing bytes covers the whole saved model, including the key, the name and the patch
    // group name, without naming each field.
    EXPECT_EQ(bytesOf(*committed<FixtureModel>(modelId)), bytesOf(expected));
    // An element's index follows its place in its own fixture's list. e2 is second in the first
    // fixture and gets 1; e3 is alone in the second and gets 0.
    EXPECT_EQ(committed<FixtureElement>(e2)->getElementIndex(), 1);
    EXPECT_EQ(committed<FixtureElement>(e3)->getElementIndex(), 0);
    EXPECT_EQ(committed<FixtureElement>(e3)->getFixtureId(), second);
    EXPECT_TRUE(repairs.isEmpty()) << repairs.join('\n').toStdString();
}

TEST_F(ModelUpgrade, AMissingElementRecordTakesTheDefaultsAndIsReported)
{
    FixtureModelSpec definition;
    definition.key = FixtureModelKey(3, 9, 2);
    const auto fixture = addFixture({});
    const auto element = addElement(fixture, 0);
    edit([&] { Archive::editObject<Fixture>(fixture, db)->setElementIds({element}); });
    // The spec is handed over without a record for the element, which is the gap this test is
    // about.
    legacy.addFixtureSpec(fixture, std::make_shared<FixtureModelSpec>(definition));

    QStringList repairs;
    edit([&] { buildFixtureModels(40, db, legacy, repairs); });
    const auto model = committed<FixtureModel>(committed<Fixture>(fixture)->getModelId());
    // The element is not dropped: the model keeps one entry per element of the fixture, so indexes
    // still match, and the gap is filled with a default-constructed element and one repair note.
    ASSERT_EQ(model->getElements().size(), 1u);
    EXPECT_EQ(model->getElements()[0], FixtureModelElement());
    EXPECT_EQ(repairs.size(), 1);
}

TEST_F(ModelUpgrade, BetaColourModelsAreWarnedAboutAndGetTheirFunctions)
{
    FixtureModelElement hsb;
    // Parameter type 25 is what makes this model count as affected; the plain model's type 5 lies
    // below the limit of 23.
    hsb.parameters[25] = Parameter();
    hsb.flags = 0x0002;
    const auto hsbModel = addModel({hsb});
    FixtureModelElement plain;
    plain.parameters[5] = Parameter();
    const auto plainModel = addModel({plain});
    addFixture({}, plainModel);

    // A project of that age had none of the colour functions.
    edit([&] {
        // A new test project may already hold these functions. They are removed so that the ones
        // found at the end must have been added by the step.
        for (Archive::ObjectId id = 23; id <= 27; ++id) {
            const auto function = Archive::get(Function::_getArrayId(), id, db);
            if (function.holdsObject())
                Archive::removeObject(Function::_getArrayId(), function, db);
        }
    });
    // Only parameter types below 23: no message, no functions.
    const auto functions = count<Function>();
    // hsbModel is already stored at this point, but no fixture uses it yet. The silence therefore
    // also shows that an affected model counts only once a fixture refers to it.
    auto told = toldBy([&](OperationMessages& messages) { edit([&] { addBetaColourFunctions(35, db, messages); }); });
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(count<Function>(), functions);

    addFixture({}, hsbModel);
    // Now a fixture uses the affected model, so only the version, one past the limit of 35, keeps
    // the step quiet.
    told = toldBy([&](OperationMessages& messages) { edit([&] { addBetaColourFunctions(36, db, messages); }); });
    EXPECT_TRUE(told.empty());

    // Occupies one id in the middle of the range, to show that the step fills free ids only and
    // goes on past a taken one: 25 and 27 are added, while 26 stays "Mine".
    edit([&] {
        Archive::ObjectId taken = 26;
        Archive::addObject(Function::_getArrayId(), taken,
                           Archive::PointerBase(std::make_shared<Function>(QStringLiteral("Mine"), 0)), db);
    });
    told = toldBy([&](OperationMessages& messages) { edit([&] { addBetaColourFunctions(35, db, messages); }); });
    // One message for the whole project. It has to be asserted before told[0] is read, as the list
    // would otherwise be empty.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].title, QStringLiteral("Unsupported fixture types"));
    EXPECT_EQ(told[0].icon, OperationMessages::Icon::Critical);
    EXPECT_EQ(told[0].text, QStringLiteral("This project contains fixture types that have changed during beta testing "
                                           "and may now not work correctly.\nPlease contact support if you need to "
                                           "continue using this project."));
    EXPECT_TRUE(told[0].detail.isEmpty());
    EXPECT_EQ(bytesOf(*committed<Function>(25)), bytesOf(Function(QStringLiteral("Hue"), 0x80)));
    EXPECT_EQ(committed<Function>(26)->getName(), QStringLiteral("Mine"));
    EXPECT_EQ(bytesOf(*committed<Function>(27)), bytesOf(Function(QStringLiteral("Brightness"), 0x80)));
}

TEST_F(ModelUpgrade, EveryModelOfElementFixturesGetsItsGroup)
{
    const auto model = addModel({});
    // The fixtures are created in the opposite order of their user numbers, 20 before 10. Members
    // sorted by id or by creation would then come out the wrong way round.
    const auto later = addFixture({}, model, 2, 20);
    const auto earlier = addFixture({}, model, 1, 10);
    // Uses the same model but has no element byte, so it must appear neither in the survey nor in
    // the model's group.
    addFixture({}, model, Fixture::NotDali, 5);

    const auto survey = surveyElementFixtures(299, db);
    EXPECT_TRUE(survey.fixtures.test(later));
    EXPECT_TRUE(survey.fixtures.test(earlier));
    EXPECT_EQ(survey.fixtures.count(), 2u);
    // What the survey collects depends on the version: at 300 it lists no keys by model, and at
    // 501 it marks no fixtures either.
    EXPECT_TRUE(surveyElementFixtures(300, db).keysByModel.empty());
    EXPECT_FALSE(surveyElementFixtures(501, db).fixtures.any());

    const auto groups = count<Group>();
    const auto allFixturesBefore = committed<Group>(1)->getMembers().size();
    // The survey passed in is full, so it is the version alone that stops the step at 300.
    edit([&] { addModelGroups(300, db, survey); });
    EXPECT_EQ(count<Group>(), groups);

    // The same step removes group 3 up to version 299, so the total must allow for it. With group
    // 3 present, one group is added and one removed and the count stays the same. This has to be
    // read before the edit.
    const std::uint32_t retired = committed<Group>(3) ? 1 : 0;
    edit([&] { addModelGroups(299, db, survey); });
    ASSERT_EQ(count<Group>(), groups + 1 - retired);
    // The new group's id is not returned by the step; it is found through the key appended to the
    // end of group 1.
    const auto members = committed<Group>(1)->getMembers();
    ASSERT_EQ(members.size(), allFixturesBefore + 1);
    const auto groupId = members.back().getObjectId();
    const auto group = committed<Group>(groupId);
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->isDefaultGroup());
    EXPECT_EQ(group->getUserName(), QStringLiteral("All Spot"));
    // Each member is an element key with the fixture's own element byte, 1 for the fixture
    // numbered 10 and 2 for the one numbered 20.
    const std::vector<FixOrGroupKey> keys{FixOrGroupKey::makeElementByIndex(std::uint16_t(earlier), 1),
                                          FixOrGroupKey::makeElementByIndex(std::uint16_t(later), 2)};
    EXPECT_EQ(group->getMembers(), keys);
}

TEST_F(ModelUpgrade, FixturesAllWithoutElementByteMakeNoModelGroups)
{
    const auto model = addModel({});
    addFixture({}, model);
    const auto groups = count<Group>();
    const std::uint32_t retired = committed<Group>(3) ? 1 : 0;
    // Kept for a comparison by address after the step: equal contents alone would not show whether
    // group 1 had been opened for editing.
    const auto allFixtures = committed<Group>(1);
    edit([&] { addModelGroups(299, db, surveyElementFixtures(299, db)); });
    // No group is added, so the count changes only by group 3, if the project had one.
    EXPECT_EQ(count<Group>(), groups - retired);
    EXPECT_EQ(committed<Group>(1).get(), allFixtures.get()) << "group 1 is not edited";
}

TEST_F(ModelUpgrade, SceneDaliValuesMoveToTheFirstElementOfElementFixturesUpTo501)
{
    Archive::ObjectId sceneId = -1;
    Archive::ObjectId elementFixture = -1;
    Archive::ObjectId plainFixture = -1;
    edit([&] {
        auto fixture = std::make_shared<Fixture>();
        fixture->setDaliColourKind(1);
        // The ids need no element records behind them, as the step only has to take the first id
        // in the list. With 30 and 31 the value must land on 30.
        fixture->setElementIds({30, 31});
        elementFixture = add(fixture);
        auto plain = std::make_shared<Fixture>();
        plain->setElementIds({32});
        plainFixture = add(plain);
        sceneId = add(std::make_shared<StaticScene>());
    });
    DaliEl value;
    value.setChannel(DaliEl::Level, 200);
    // Of the three entries only the first can be moved: the second fixture has no element byte and
    // fixture 1999 does not exist.
    legacy.setStaticSceneDaliElements(sceneId, {{std::uint32_t(elementFixture), value},
                                                {std::uint32_t(plainFixture), value},
                                                {1999, value}});
    legacy.setStaticSceneDaliElements(1900, {{std::uint32_t(elementFixture), value}}); // no such scene

    const auto before = snapshot();
    // The snapshot is compared across the whole step, so at 502 nothing in it may change, not just
    // the scene's look.
    edit([&] { moveSceneDaliValuesToElements(502, db, legacy); });
    EXPECT_EQ(snapshot(), before);

    edit([&] { moveSceneDaliValuesToElements(501, db, legacy); });
    // The full map is compared, which also proves the absences: nothing under 31, nothing under
    // the plain fixture's 32 and nothing from the missing fixture.
    const std::map<std::uint32_t, DaliEl> expected{{30, value}};
    EXPECT_EQ(committed<StaticScene>(sceneId)->getLook().daliElements, expected);
}

} // namespace ModelUpgradeTestFile
