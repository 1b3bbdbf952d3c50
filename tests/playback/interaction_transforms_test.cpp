// The fourteen built-in transforms, made by the runtime's factory from their
// definitions and delivering to a sink whose current state the test sets:
// what reaches the sink and which sentences the delivery's message list
// carries.

#include "interaction_test_support.h"

#include "interactions/interaction_transform_factory.h"
#include "interactions/scene_advance_transform.h"
#include "interactions/tag_advance_transform.h"
#include "model/interfaces/flip_bool_transform_definition.h"
#include "model/interfaces/fraction_pair_transform_definition.h"
#include "model/interfaces/fraction_raise_lower_transform_definition.h"
#include "model/interfaces/fraction_threshold_transform_definition.h"
#include "model/interfaces/scene_advance_transform_definition.h"
#include "model/interfaces/scene_equality_transform_definition.h"
#include "model/interfaces/scene_lookup_transform_definition.h"
#include "model/interfaces/scene_number_transform_definition.h"
#include "model/interfaces/scene_pair_transform_definition.h"
#include "model/interfaces/tag_advance_transform_definition.h"
#include "model/interfaces/tag_equality_transform_definition.h"
#include "model/interfaces/tag_fraction_transform_definition.h"
#include "model/interfaces/tag_lookup_transform_definition.h"
#include "model/interfaces/tag_pair_transform_definition.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

using namespace InteractionTest;

namespace InteractionTransformsTestFile {

// Drives transforms one delivery at a time. A test fills in a definition, make() turns it into a
// transform bound to the fixture's one StateSink, and send() pushes an input through it and
// returns what came out the other side. Raising, flipping and advancing also depend on the sink's
// current value; a delivery does not change that value, so a test that needs a sequence moves it
// on itself. Texts must be checked before the next send(), which empties the message list.
constexpr std::uint32_t NoId = InteractionValue::NoId;

// A sink whose current state the test sets; it records every value that
// reaches it, none included.
class StateSink : public InteractionSink
{
public:
    StateSink() : InteractionSink(outputKey(0)) {}

    // Ignores the message list, as deliver() does, so the texts a test checks never come from the
    // sink.
    InteractionValue currentValue(QStringList&) override { return current; }
    // Appends instead of overwriting, so that send() can tell one delivery from several or from no
    // delivery at all.
    void deliver(const InteractionValue& value, QStringList&) override { delivered.push_back(value); }

    InteractionValue current;
    std::vector<InteractionValue> delivered;
};

// GoogleTest builds a new fixture for each test, so the factory, the sink's state and the messages
// never carry over from one test to another.
class Transforms : public ::testing::Test
{
protected:
    // Templated so that a test keeps the concrete definition type for its setters. Transforms made
    // within one test all deliver to the same target.
    template <class Definition>
    std::shared_ptr<InteractionTransform> make(const std::shared_ptr<Definition>& definition)
    {
        auto made = factory.create(definition, target);
        EXPECT_TRUE(made);
        return made;
    }
    // The value that reached the target, and the texts of the delivery.
    InteractionValue send(InteractionTransform& transform, const InteractionValue& value)
    {
        // Both records are cleared first, so that the expectations after a send see this delivery
        // alone.
        messages.clear();
        target->delivered.clear();
        transform.deliver(value, messages);
        // Exactly one value must arrive even when the transform has no answer. An isNone() check
        // on the result therefore means that a none value reached the sink, not that the delivery
        // was dropped.
        EXPECT_EQ(target->delivered.size(), 1u);
        // The size check above does not stop the test, and back() on an empty vector is undefined,
        // hence the fallback.
        return target->delivered.empty() ? InteractionValue() : target->delivered.back();
    }

    InteractionTransformFactory factory;
    std::shared_ptr<StateSink> target = std::make_shared<StateSink>();
    QStringList messages;
};

TEST_F(Transforms, TheFactoryHoldsAMakerForEachOfTheFourteenKinds)
{
    // The count and the list below work together: the list proves that each named kind has a
    // maker, the count that the total is fourteen. A new kind has to be added to both.
    EXPECT_EQ(factory.getMakerCount(), 14u);
    for (const InteractionTransformMetaData* meta :
         {&FlipBoolTransformDefinition::metaData, &FractionPairTransformDefinition::metaData,
          &FractionRaiseLowerTransformDefinition::metaData, &FractionThresholdTransformDefinition::metaData,
          &SceneAdvanceTransformDefinition::metaData, &SceneEqualityTransformDefinition::metaData,
          &SceneLookupTransformDefinition::metaData, &SceneNumberTransformDefinition::metaData,
          &ScenePairTransformDefinition::metaData, &TagAdvanceTransformDefinition::metaData,
          &TagEqualityTransformDefinition::metaData, &TagFractionTransformDefinition::metaData,
          &TagLookupTransformDefinition::metaData, &TagPairTransformDefinition::metaData})
        EXPECT_TRUE(factory.hasMaker(meta));
}

TEST_F(Transforms, APairWhoseOffLevelIsTheNoChangeMarkDeliversNothingWhenTheInputTurnsOff)
{
    auto definition = std::make_shared<FractionPairTransformDefinition>();
    // lowest() is the most negative finite double, unlike min(), which is the smallest positive
    // normal one. The mark thus lies far outside the range of levels and cannot be mistaken for a
    // level of 0.
    definition->setOffLevel(std::numeric_limits<double>::lowest());
    definition->setOnLevel(0.75);
    const auto pair = make(definition);
    EXPECT_TRUE(send(*pair, InteractionValue::onOff(false)).isNone());
    EXPECT_EQ(send(*pair, InteractionValue::onOff(true)), InteractionValue::level(0.75));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Transforms, ScenesAndTagsOfAPairTravelAsIdsAndAnUnsetOneAsNothing)
{
    auto scenes = std::make_shared<ScenePairTransformDefinition>();
    // Only the on side is set. The off side keeps its default, which has to come out as none and
    // not as an id.
    scenes->setOnScene(12);
    const auto scenePair = make(scenes);
    EXPECT_EQ(send(*scenePair, InteractionValue::onOff(true)), InteractionValue::id(12));
    EXPECT_TRUE(send(*scenePair, InteractionValue::onOff(false)).isNone());
    auto tags = std::make_shared<TagPairTransformDefinition>();
    tags->setOffTag(3);
    const auto tagPair = make(tags);
    EXPECT_EQ(send(*tagPair, InteractionValue::onOff(false)), InteractionValue::id(3));
    EXPECT_TRUE(send(*tagPair, InteractionValue::onOff(true)).isNone());
}

TEST_F(Transforms, RaiseAndLowerStopAtTheEndsAndSayByHowMuch)
{
    auto raise = std::make_shared<FractionRaiseLowerTransformDefinition>();
    raise->setStep(0.1);
    target->current = InteractionValue::level(0.95);
    // 0.95 + 0.1 would be 1.05 and is held at 1.0. The text still names the full step of 10%, not
    // the 5% actually moved.
    EXPECT_EQ(send(*make(raise), InteractionValue::onOff(true)), InteractionValue::level(1.0));
    EXPECT_EQ(messages, QStringList{"Raise 95% by 10%."});

    auto lower = std::make_shared<FractionRaiseLowerTransformDefinition>();
    // The sign of the step picks both direction and wording: 0.1 - 0.25 would be -0.15 and is held
    // at 0.0, while the text says "Lower" and gives the step without its sign.
    lower->setStep(-0.25);
    target->current = InteractionValue::level(0.1);
    const auto lowering = make(lower);
    EXPECT_EQ(send(*lowering, InteractionValue::onOff(true)), InteractionValue::level(0.0));
    EXPECT_EQ(messages, QStringList{"Lower 10% by 25%."});
    // Only an input turning on makes a step; turning off delivers none although the target still
    // has a level to lower.
    EXPECT_TRUE(send(*lowering, InteractionValue::onOff(false)).isNone());
    // A target whose state is on/off has no level to start from, so there is nothing to step.
    target->current = InteractionValue::onOff(true);
    EXPECT_TRUE(send(*lowering, InteractionValue::onOff(true)).isNone());
}

TEST_F(Transforms, AThresholdCountsTheThresholdItselfAsAbove)
{
    struct Case
    {
        bool above;
        double level;
        bool on;
        const char* text;
    };
    // The text tells only on which side of the threshold the level lies, while the above flag
    // decides whether that side means on. So 0.5 against a threshold of 0.5 reads "above" in both
    // settings, but gives on with the flag set and off without it.
    for (const Case& c : {Case{true, 0.5, true, "The level is above 50%."},
                          Case{true, 0.4999, false, "The level is below 50%."},
                          Case{false, 0.5, false, "The level is above 50%."},
                          Case{false, 0.4999, true, "The level is below 50%."}}) {
        auto definition = std::make_shared<FractionThresholdTransformDefinition>();
        definition->setThreshold(0.5);
        definition->setOnWhenAbove(c.above);
        EXPECT_EQ(send(*make(definition), InteractionValue::level(c.level)), InteractionValue::onOff(c.on))
            << c.above << " " << c.level;
        EXPECT_EQ(messages, QStringList{c.text});
    }
}

TEST_F(Transforms, EqualityAnswersForIdsOnlyAndMatchesAnUnsetIdToNone)
{
    auto definition = std::make_shared<SceneEqualityTransformDefinition>();
    definition->setScene(7);
    const auto equality = make(definition);
    EXPECT_EQ(send(*equality, InteractionValue::id(7)), InteractionValue::onOff(true));
    EXPECT_EQ(messages, QStringList{"The scene matches."});
    EXPECT_EQ(send(*equality, InteractionValue::id(8)), InteractionValue::onOff(false));
    EXPECT_EQ(messages, QStringList{"The scene doesn't match."});
    // The same figure as the scene, but sent as a number and not as an id: the kind is checked
    // before the value, and the answer is none without a text instead of off.
    EXPECT_TRUE(send(*equality, InteractionValue::number(7)).isNone());
    EXPECT_TRUE(messages.isEmpty());

    // A definition left at its defaults holds no tag, and an incoming NoId counts as equal to
    // that, so the answer is on.
    const auto unset = make(std::make_shared<TagEqualityTransformDefinition>());
    EXPECT_EQ(send(*unset, InteractionValue::id(NoId)), InteractionValue::onOff(true));
    EXPECT_EQ(messages, QStringList{"The tag matches."});
}

TEST_F(Transforms, ALookupReportsUnassignedEntriesBoundsAndEmptiness)
{
    auto definition = std::make_shared<SceneLookupTransformDefinition>();
    // The incoming number is a zero-based position: 2 picks the third entry, 22. The NoId in the
    // middle keeps its place, so number 1 is within bounds yet has no scene.
    definition->setScenes({20, NoId, 22});
    const auto lookup = make(definition);
    EXPECT_EQ(send(*lookup, InteractionValue::number(2)), InteractionValue::id(22));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(send(*lookup, InteractionValue::number(1)).isNone());
    EXPECT_EQ(messages, QStringList{"No scene has been assigned to number 1."});
    // The first number past the end; the bounds in the text include both ends, so three entries
    // read [0, 2].
    EXPECT_TRUE(send(*lookup, InteractionValue::number(3)).isNone());
    EXPECT_EQ(messages, QStringList{"The number 3 is out of bounds of the scene lookup [0, 2]."});
    // The text shows the number as signed, so the 32-bit value with all bits set reads -1. It must
    // be refused as out of bounds, not wrapped to an entry.
    EXPECT_TRUE(send(*lookup, InteractionValue::number(0xFFFFFFFFu)).isNone());
    EXPECT_EQ(messages, QStringList{"The number -1 is out of bounds of the scene lookup [0, 2]."});
    // A filled lookup ignores an input that isn't a number, without a text.
    EXPECT_TRUE(send(*lookup, InteractionValue::onOff(true)).isNone());
    EXPECT_TRUE(messages.isEmpty());

    // Emptiness is reported before the kind of input matters: the on/off value that the filled
    // lookup above passed over in silence gets a text here, as does a level below.
    const auto empty = make(std::make_shared<TagLookupTransformDefinition>());
    EXPECT_TRUE(send(*empty, InteractionValue::onOff(true)).isNone());
    EXPECT_EQ(messages, QStringList{"The tag lookup is empty."});
    const auto emptyScenes = make(std::make_shared<SceneLookupTransformDefinition>());
    EXPECT_TRUE(send(*emptyScenes, InteractionValue::level(0.5)).isNone());
    EXPECT_EQ(messages, QStringList{"The scene lookup is empty."});
}

TEST_F(Transforms, ANumberOrLevelMapAnswersItsEntriesAndStaysQuietForNone)
{
    auto numbers = std::make_shared<SceneNumberTransformDefinition>();
    numbers->setSceneNumber(5, 42);
    const auto number = make(numbers);
    EXPECT_EQ(send(*number, InteractionValue::id(5)), InteractionValue::number(42));
    // An unset id has no entry in the map, and that is an ordinary case, so no text is written.
    // Only a map with no entries at all is reported, as the next send shows.
    EXPECT_TRUE(send(*number, InteractionValue::id(NoId)).isNone());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(send(*make(std::make_shared<SceneNumberTransformDefinition>()), InteractionValue::id(5)).isNone());
    EXPECT_EQ(messages, QStringList{"The number lookup is empty."});

    auto levels = std::make_shared<TagFractionTransformDefinition>();
    levels->setTagLevel(3, 0.25);
    const auto level = make(levels);
    EXPECT_EQ(send(*level, InteractionValue::id(3)), InteractionValue::level(0.25));
    // The tag's figure sent as a number is not looked up, although an entry for 3 exists.
    EXPECT_TRUE(send(*level, InteractionValue::number(3)).isNone());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(send(*make(std::make_shared<TagFractionTransformDefinition>()), InteractionValue::id(3)).isNone());
    EXPECT_EQ(messages, QStringList{"The level lookup is empty."});
}

TEST_F(Transforms, AFlipWithTriggerOffInvertsTheTargetOnlyWhenTheInputTurnsOff)
{
    auto definition = std::make_shared<FlipBoolTransformDefinition>();
    definition->setTrigger(FlipBoolTransformDefinition::OnInputOff);
    const auto flip = make(definition);
    target->current = InteractionValue::onOff(true);
    EXPECT_TRUE(send(*flip, InteractionValue::onOff(true)).isNone());
    // The result is the inverse of the target's state, not of the input: the target is on, so off
    // is sent.
    EXPECT_EQ(send(*flip, InteractionValue::onOff(false)), InteractionValue::onOff(false));
    // A level cannot be inverted, even a full one, so the matching input delivers none.
    target->current = InteractionValue::level(1.0);
    EXPECT_TRUE(send(*flip, InteractionValue::onOff(false)).isNone());

    auto any = std::make_shared<FlipBoolTransformDefinition>();
    // An unknown trigger acts on both inputs. The target stays off throughout, because the sink
    // only records what it gets, so each of the two sends gives on.
    any->setTrigger(FlipBoolTransformDefinition::Trigger(7)); // a stored value beyond the known ones
    const auto anyFlip = make(any);
    target->current = InteractionValue::onOff(false);
    EXPECT_EQ(send(*anyFlip, InteractionValue::onOff(true)), InteractionValue::onOff(true));
    EXPECT_EQ(send(*anyFlip, InteractionValue::onOff(false)), InteractionValue::onOff(true));
}

TEST_F(Transforms, ASequentialAdvanceMovesToTheNextListedSceneAndWrapsToTheFirst)
{
    auto definition = std::make_shared<SceneAdvanceTransformDefinition>();
    definition->setAdvanceContent(SceneAdvanceTransformDefinition::CustomScenes);
    definition->setScenes({4, 7, 9});
    const auto advance = make(definition);
    struct Case
    {
        InteractionValue shown;
        std::uint32_t next;
    };
    // 4 leads to 7, 7 to 9, and 9 wraps round to 4. A shown scene that isn't listed, such as 30,
    // and a target with no value both start at the first entry.
    for (const Case& c : {Case{InteractionValue::id(4), 7}, Case{InteractionValue::id(7), 9},
                          Case{InteractionValue::id(9), 4}, Case{InteractionValue::id(30), 4},
                          Case{InteractionValue(), 4}}) {
        target->current = c.shown;
        EXPECT_EQ(send(*advance, InteractionValue::onOff(true)), InteractionValue::id(c.next));
        EXPECT_EQ(messages, QStringList{"Selecting next scene."});
    }
    // An input turning off selects nothing; here that arrives as an id holding NoId.
    EXPECT_EQ(send(*advance, InteractionValue::onOff(false)), InteractionValue::id(NoId));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Transforms, ARandomAdvanceNeverRepeatsTheShownCandidate)
{
    auto definition = std::make_shared<TagAdvanceTransformDefinition>();
    definition->setAdvanceContent(TagAdvanceTransformDefinition::CustomTags);
    definition->setAdvanceMode(TagAdvanceTransformDefinition::Random);
    definition->setTags({11, 12});
    const auto advance = make(definition);
    // The cast holds because the factory made this transform from a tag advance definition. A
    // fixed seed makes the draws the same on each run.
    static_cast<TagAdvanceTransform&>(*advance).getSelection().reseed(5489);
    target->current = InteractionValue::id(11);
    for (int i = 0; i < 6; ++i) {
        const InteractionValue next = send(*advance, InteractionValue::onOff(true));
        // With two candidates and the shown one left out, a single choice remains, so the results
        // must alternate 12, 11, 12 and so on, whatever the seed.
        EXPECT_EQ(next, InteractionValue::id(target->current.toId() == 11u ? 12 : 11));
        EXPECT_EQ(messages, QStringList{"Selecting random tag."});
        // Feeds the result back as the shown tag, which the sink does not do by itself.
        target->current = next;
    }

    // Over three, every other candidate comes up and the shown one never does.
    auto three = std::make_shared<SceneAdvanceTransformDefinition>();
    three->setAdvanceContent(SceneAdvanceTransformDefinition::CustomScenes);
    three->setAdvanceMode(SceneAdvanceTransformDefinition::Random);
    three->setScenes({1, 2, 3});
    const auto draws = make(three);
    static_cast<SceneAdvanceTransform&>(*draws).getSelection().reseed(1);
    // Stays at 2 for all forty draws, so 2 must never come up.
    target->current = InteractionValue::id(2);
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 40; ++i)
        seen.insert(*send(*draws, InteractionValue::onOff(true)).toId());
    // Equality checks both halves: 2 is absent, and neither 1 nor 3 is missing. Were the two
    // equally likely, forty draws would miss one of them only about twice in 2^40 runs.
    EXPECT_EQ(seen, (std::set<std::uint32_t>{1, 3}));
}

TEST_F(Transforms, AnAdvanceOverOneCandidateReturnsItWithoutAText)
{
    auto definition = std::make_shared<SceneAdvanceTransformDefinition>();
    definition->setAdvanceContent(SceneAdvanceTransformDefinition::CustomScenes);
    definition->setAdvanceMode(SceneAdvanceTransformDefinition::Random);
    definition->setScenes({6});
    const auto advance = make(definition);
    target->current = InteractionValue::id(6);
    // Leaving out the shown scene would leave no candidate, so a list of one returns its entry
    // even though it is already shown.
    EXPECT_EQ(send(*advance, InteractionValue::onOff(true)), InteractionValue::id(6));
    EXPECT_TRUE(messages.isEmpty());

    auto unknownMode = std::make_shared<SceneAdvanceTransformDefinition>();
    unknownMode->setAdvanceContent(SceneAdvanceTransformDefinition::CustomScenes);
    // A mode that is neither sequential nor random selects nothing. Two scenes are listed so that
    // the one-candidate case cannot supply the answer.
    unknownMode->setAdvanceMode(4);
    unknownMode->setScenes({6, 8});
    EXPECT_EQ(send(*make(unknownMode), InteractionValue::onOff(true)), InteractionValue::id(NoId));
    // Custom content with no scenes listed has no candidate, and gives NoId as well.
    auto none = std::make_shared<SceneAdvanceTransformDefinition>();
    none->setAdvanceContent(SceneAdvanceTransformDefinition::CustomScenes);
    EXPECT_EQ(send(*make(none), InteractionValue::onOff(true)), InteractionValue::id(NoId));
}

} // namespace InteractionTransformsTestFile
