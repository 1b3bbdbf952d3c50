/*
 * Checks the transform definitions that convert one interaction value type into another: their
 * class data, stream forms, cloning, and reaction to deleted scenes and tags. Most stream checks
 * pass through saveTagged and readTagged, which write a definition behind its type code and
 * rebuild the right class from that code. The everyClass list feeds the round-trip test, while
 * other tests compare against hand-built bytes, so a change made alike in writer and reader would
 * still be noticed. The deletion tests describe removed ids as a bit set and show that each class
 * clears references in its own way.
 */
#include "archive/member_io.h"
#include "archive/type_registry.h"
#include "model/interfaces/flip_bool_transform_definition.h"
#include "model/interfaces/fraction_pair_transform_definition.h"
#include "model/interfaces/fraction_raise_lower_transform_definition.h"
#include "model/interfaces/fraction_threshold_transform_definition.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/interaction_transform_definition.h"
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

#include "stream_bytes.h"
#include "support/error_of.h"

#include <gtest/gtest.h>

#include <limits>
#include <typeinfo>

using TestBytes::Bytes;
using T = InteractionValueType;

namespace InteractionTransformDefinitionsTestFile {

// A definition in the binding's form: the tag of its code around its fields.
QByteArray saveTagged(const InteractionTransformDefinition& definition)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Archive::BinaryOutStream out;
    out.setDevice(&buffer);
    // A pointer is passed, not the object, so the type code is written in front of the fields;
    // that code is what readTagged needs to choose the class.
    Archive::writeMember(out, &definition);
    return bytes;
}

// Rebuilds a definition from its tagged form and throws if the stream is cut short, has an
// unsuitable code, or is longer than the definition needs.
std::shared_ptr<InteractionTransformDefinition> readTagged(const QByteArray& bytes, quint16 version = 791)
{
    // QBuffer takes a pointer to a modifiable array, so the const input is copied first.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    Archive::BinaryInStream in;
    in.setDevice(&buffer);
    in.version = version;
    auto definition = readTransformDefinition(in);
    // Bytes left over mean that the reader consumed less than the writer produced. Without this
    // check, a field missing from the reader could go unnoticed whenever it came last.
    if (buffer.bytesAvailable() != 0)
        throw std::runtime_error("bytes left unread");
    return definition;
}

// Builds the set of deleted ids that referencesAny and removeReferences take, with one bit for
// each id. Ids well above the starting size of 8 are used too, such as 100, and are set like the
// small ones.
Pellin::Bitvector deleted(std::initializer_list<std::uint32_t> ids)
{
    Pellin::Bitvector set = Pellin::makeBitvector(8);
    for (std::uint32_t id : ids)
        Pellin::safeBitvectorSet(set, id, true);
    return set;
}

// One definition of every class with parameters away from their defaults.
std::vector<std::shared_ptr<InteractionTransformDefinition>> everyClass()
{
    std::vector<std::shared_ptr<InteractionTransformDefinition>> all;
    auto flip = std::make_shared<FlipBoolTransformDefinition>();
    flip->setTrigger(FlipBoolTransformDefinition::OnAnyInput);
    all.push_back(flip);
    auto pair = std::make_shared<FractionPairTransformDefinition>();
    // NoChange is stored as an ordinary double, so it shares the path of real levels and has to
    // survive it exactly.
    pair->setOffLevel(FractionPairTransformDefinition::NoChange);
    pair->setOnLevel(0.25);
    all.push_back(pair);
    auto raise = std::make_shared<FractionRaiseLowerTransformDefinition>();
    raise->setStep(-0.125);
    all.push_back(raise);
    auto threshold = std::make_shared<FractionThresholdTransformDefinition>();
    threshold->setThreshold(0.75);
    threshold->setOnWhenAbove(false);
    all.push_back(threshold);
    auto sceneAdvance = std::make_shared<SceneAdvanceTransformDefinition>();
    // The scenes are deliberately out of numeric order: they form a sequence to step through, so a
    // reader that sorted them would change the saved bytes.
    sceneAdvance->setScenes({4, 2, 9});
    sceneAdvance->setAdvanceContent(SceneAdvanceTransformDefinition::CustomScenes);
    sceneAdvance->setAdvanceMode(SceneAdvanceTransformDefinition::Random);
    all.push_back(sceneAdvance);
    auto sceneEquality = std::make_shared<SceneEqualityTransformDefinition>();
    sceneEquality->setScene(12);
    all.push_back(sceneEquality);
    auto sceneLookup = std::make_shared<SceneLookupTransformDefinition>();
    // The entry 0xFFFFFFFF is a gap: a lookup goes by position, so number 1 has no scene while
    // number 2 still has scene 5.
    sceneLookup->setScenes({3, 0xFFFFFFFF, 5});
    all.push_back(sceneLookup);
    auto sceneNumber = std::make_shared<SceneNumberTransformDefinition>();
    // Both numbers assigned below lie inside -5 to 20, and 20 sits on the upper bound, which
    // belongs to the range.
    sceneNumber->setNumberRange(-5, 20);
    sceneNumber->setSceneNumber(7, -3);
    sceneNumber->setSceneNumber(8, 20);
    all.push_back(sceneNumber);
    auto scenePair = std::make_shared<ScenePairTransformDefinition>();
    // The off scene is left unset so that the unassigned value is part of the round trip.
    scenePair->setOnScene(6);
    all.push_back(scenePair);
    auto tagAdvance = std::make_shared<TagAdvanceTransformDefinition>();
    tagAdvance->setTags({11, 10});
    tagAdvance->setAdvanceContent(TagAdvanceTransformDefinition::CustomTags);
    all.push_back(tagAdvance);
    auto tagEquality = std::make_shared<TagEqualityTransformDefinition>();
    tagEquality->setTag(33);
    all.push_back(tagEquality);
    auto tagFraction = std::make_shared<TagFractionTransformDefinition>();
    // Tag 2 is added before tag 1, so the entries do not arrive in key order.
    tagFraction->setTagLevel(2, 0.5);
    tagFraction->setTagLevel(1, 1.0);
    all.push_back(tagFraction);
    auto tagLookup = std::make_shared<TagLookupTransformDefinition>();
    tagLookup->setTags({8});
    all.push_back(tagLookup);
    auto tagPair = std::make_shared<TagPairTransformDefinition>();
    tagPair->setOffTag(1);
    tagPair->setOnTag(2);
    all.push_back(tagPair);
    return all;
}


// Creates each class from its numeric code alone, as a stream reader has to, and compares what the
// object says about itself with the table. Codes are written into streams, so changing one would
// make existing data unreadable or turn it into another class.
TEST(InteractionTransformDefinition, ClassDataOfEveryClass)
{
    struct Case
    {
        std::uint32_t code;
        const char* registeredName;
        T input;
        T output;
        const char* name;
        const char* description;
        const char* prompt;
    };
    const Case cases[] = {
        {691, "FlipBoolTransformDefinition", T::OnOff, T::OnOff, "Flip", "Flip the output", "Edit the Flip properties"},
        {524, "FractionPairTransformDefinition", T::OnOff, T::Level, "Toggle", "Toggle between two values",
         "Edit the Toggle properties"},
        {530, "FractionRaiseLowerTransformDefinition", T::OnOff, T::Level, "Raise/Lower",
         "Raise or lower the current level", "Edit the Raise/Lower properties"},
        {525, "FractionThresholdTransformDefinition", T::Level, T::OnOff, "Threshold",
         "Test if the level has crossed a threshold", "Edit the Threshold properties"},
        {552, "SceneAdvanceTransformDefinition", T::OnOff, T::Scene, "Advance", "Advance to the next scene",
         "Edit the Advance properties"},
        {526, "SceneEqualityTransformDefinition", T::Scene, T::OnOff, "Scene match", "Test if the scene is a match",
         "Edit the Scene match properties"},
        {570, "SceneLookupTransformDefinition", T::Number, T::Scene, "Mapping",
         "Associate numbers with project scenes", "Edit scene mapping"},
        {572, "SceneNumberTransformDefinition", T::Scene, T::Number, "Number", "Assign a number to a scene",
         "Edit the Number properties"},
        {527, "ScenePairTransformDefinition", T::OnOff, T::Scene, "Toggle", "Toggle between two scenes",
         "Edit the Toggle properties"},
        {551, "TagAdvanceTransformDefinition", T::OnOff, T::Tag, "Advance", "Advance to the next tag",
         "Edit the Advance properties"},
        {528, "TagEqualityTransformDefinition", T::Tag, T::OnOff, "Matches", "Test if the tag is a match",
         "Edit the Matches properties"},
        {585, "TagFractionTransformDefinition", T::Tag, T::Level, "Level", "Get a level for a tag",
         "Edit the Level properties"},
        {622, "TagLookupTransformDefinition", T::Number, T::Tag, "Mapping", "Associate numbers with project tags",
         "Edit tag mapping"},
        {529, "TagPairTransformDefinition", T::OnOff, T::Tag, "Toggle", "Toggle between two tags",
         "Edit the Toggle properties"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.registeredName);
        EXPECT_EQ(Archive::typeName(c.code), QString::fromLatin1(c.registeredName));
        // The object is requested by code together with the base type it will be used as. Calling
        // release then hands ownership to the unique_ptr, so the wrapper no longer has to free it.
        Archive::CreatedObject created = Archive::createObjectOfType(c.code, typeid(InteractionTransformDefinition));
        std::unique_ptr<InteractionTransformDefinition> definition = created.release<InteractionTransformDefinition>();
        ASSERT_TRUE(definition);
        // The code has to match in both directions: the registry makes the class from it, and the
        // object reports it again when it is saved.
        EXPECT_EQ(definition->getInstanceTag(), c.code);
        EXPECT_EQ(definition->getInputType(), c.input);
        EXPECT_EQ(definition->getOutputType(), c.output);
        EXPECT_EQ(definition->getName(), QString::fromLatin1(c.name));
        EXPECT_EQ(definition->getDescription(), QString::fromLatin1(c.description));
        EXPECT_EQ(definition->getEditPrompt(), QString::fromLatin1(c.prompt));
    }
    // The class data is one record per class.
    EXPECT_EQ(&SceneAdvanceTransformDefinition().getMetaData(), &SceneAdvanceTransformDefinition::metaData);
    EXPECT_NE(&ScenePairTransformDefinition::metaData, &TagPairTransformDefinition::metaData);
}

TEST(InteractionTransformDefinition, StreamFormsOfEachShape)
{
    struct Case
    {
        const char* what;
        std::shared_ptr<InteractionTransformDefinition> definition;
        QByteArray fields;
    };
    auto advance = std::make_shared<SceneAdvanceTransformDefinition>();
    advance->setScenes({4, 2});
    // Content and mode are given as plain numbers here so that the expected bytes 2 and 1 can be
    // recognised in the table.
    advance->setAdvanceContent(2);
    advance->setAdvanceMode(1);
    auto numbers = std::make_shared<SceneNumberTransformDefinition>();
    numbers->setNumberRange(0, 15);
    numbers->setSceneNumber(9, 3);
    auto levels = std::make_shared<TagFractionTransformDefinition>();
    levels->setTagLevel(5, 0.5);
    auto threshold = std::make_shared<FractionThresholdTransformDefinition>();
    auto flip = std::make_shared<FlipBoolTransformDefinition>();
    flip->setTrigger(FlipBoolTransformDefinition::OnInputOff);
    auto pair = std::make_shared<TagPairTransformDefinition>();
    pair->setOnTag(3);
    // Lists and maps start with a tag and a 32-bit count. The scene advance holds tag 6, count 2,
    // scenes 4 and 2, then one byte each for content and mode. The scene numbers hold the range 0
    // to 15 first, then tag 8, count 1, and scene 9 with number 3. An unset id is written as
    // 0xFFFFFFFF, as the off tag of the tag pair shows, and an empty list still writes its tag and
    // a count of 0.
    const Case cases[] = {
        {"default fraction pair", std::make_shared<FractionPairTransformDefinition>(),
         Bytes().tag(524).f64(0.0).f64(1.0).data},
        {"scene advance", advance, Bytes().tag(552).tag(6).u32(2).u32(4).u32(2).u8(2).u8(1).data},
        {"scene numbers", numbers, Bytes().tag(572).i32(0).i32(15).tag(8).u32(1).u32(9).i32(3).data},
        {"tag levels", levels, Bytes().tag(585).tag(8).u32(1).u32(5).f64(0.5).data},
        {"threshold", threshold, Bytes().tag(525).f64(0.5).u8(1).data},
        {"flip", flip, Bytes().tag(691).u8(1).data},
        {"tag pair", pair, Bytes().tag(529).u32(0xFFFFFFFF).u32(3).data},
        {"empty lookup", std::make_shared<SceneLookupTransformDefinition>(), Bytes().tag(570).tag(6).u32(0).data},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(saveTagged(*c.definition).toHex(), c.fields.toHex());
        // The expected bytes are loaded, not the saved ones, so the reader is tested by itself
        // against the fixed form.
        const auto loaded = readTagged(c.fields);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(saveTagged(*loaded), c.fields);
    }
}

TEST(InteractionTransformDefinition, EveryClassRoundTripsAndClones)
{
    for (const auto& definition : everyClass()) {
        SCOPED_TRACE(definition->getInstanceTag());
        const QByteArray bytes = saveTagged(*definition);

        const auto loaded = readTagged(bytes);
        ASSERT_TRUE(loaded);
        // Applied to a dereferenced pointer, typeid gives the class of the actual object, so a
        // reader or clone that produced a different subclass would fail here.
        EXPECT_EQ(typeid(*loaded), typeid(*definition));
        EXPECT_EQ(saveTagged(*loaded), bytes);

        const auto copy = definition->clone();
        EXPECT_NE(copy.get(), definition.get());
        EXPECT_EQ(typeid(*copy), typeid(*definition));
        EXPECT_EQ(&copy->getMetaData(), &definition->getMetaData());
        // Equal bytes show that the clone carries over the stored parameters. The values set in
        // everyClass help here, since a clone that left a field at its default would otherwise
        // look the same.
        EXPECT_EQ(saveTagged(*copy), bytes);

        // Every truncation of the stream is an error, never a crash.
        for (qsizetype size = 0; size < bytes.size(); ++size)
            EXPECT_ANY_THROW(readTagged(bytes.left(size))) << size;
    }

    // The text form, through a binding.
    const auto scenes = std::make_shared<SceneNumberTransformDefinition>();
    scenes->setNumberRange(0, 15);
    // The number 15 equals the upper bound. The range has to be loaded along with the assignment
    // for the two objects to compare equal.
    scenes->setSceneNumber(2, 15);
    SceneNumberTransformDefinition text;
    TestBytes::textRoundTrip(*scenes, text);
    EXPECT_EQ(text, *scenes);
    TagFractionTransformDefinition levels;
    // The value 0.1 has no exact binary form, so equality holds only if the text carries enough
    // digits to give back the same double.
    levels.setTagLevel(4, 0.1);
    TagFractionTransformDefinition textLevels;
    TestBytes::textRoundTrip(levels, textLevels);
    EXPECT_EQ(textLevels, levels);
}

TEST(InteractionTransformDefinition, StoredCodeOnlyMakesATransform)
{
    // A registered record, an archive object and an abstract or unknown code
    // in the transform's place are refused before any field is read.
    const std::pair<std::uint32_t, std::string> cases[] = {
        {441, "Unexpected type code 441 where a transform definition was expected"},
        {522, "Unexpected type code 522 where a transform definition was expected"},
        {151, "Trying to make an abstract object, id 151"},
        {523, "Unexpected type code 523 where a transform definition was expected"},
        {599, "Bad registry lookup, id 599"},
    };
    for (const auto& [code, error] : cases) {
        // Twelve zero bytes follow the tag so that there is data to read. The error then has to
        // come from the code itself and not from a stream that ends too early.
        const QByteArray bytes = Bytes().tag(static_cast<std::uint16_t>(code)).u32(0).u32(0).u32(0).data;
        // The exact text matters because the codes fail at different points: 599 is not in the
        // registry at all, 151 is known but abstract, and the other three are refused because of
        // what they stand for.
        EXPECT_EQ(TestSupport::errorOf([&] { readTagged(bytes); }), error);
    }
}

TEST(FractionPairTransformDefinition, NoChangeLevelSurvives)
{
    FractionPairTransformDefinition pair;
    // This literal is the lowest finite double, and it compares equal to NoChange. Any rounding on
    // the way through the stream would turn the marker into an ordinary level.
    pair.setOnLevel(-1.7976931348623157e308);
    EXPECT_EQ(pair.getOnLevel(), FractionPairTransformDefinition::NoChange);
    const auto loaded = readTagged(saveTagged(pair));
    EXPECT_EQ(dynamic_cast<const FractionPairTransformDefinition&>(*loaded).getOnLevel(),
              std::numeric_limits<double>::lowest());
}

TEST(FractionThresholdTransformDefinition, OnAtTheThreshold)
{
    FractionThresholdTransformDefinition threshold;
    // The default threshold is 0.5, and the comparison includes it: 0.5 is on and 0.49 is off.
    // Clearing the flag inverts the whole result, so exactly 0.5 becomes off and no level is on in
    // both settings.
    EXPECT_TRUE(threshold.isOnAt(0.5));
    EXPECT_FALSE(threshold.isOnAt(0.49));
    threshold.setOnWhenAbove(false);
    EXPECT_FALSE(threshold.isOnAt(0.5));
    EXPECT_TRUE(threshold.isOnAt(0.49));
}

TEST(SceneNumberTransformDefinition, RangeKeepsNumbersInside)
{
    SceneNumberTransformDefinition numbers;
    EXPECT_EQ(numbers.getMinNumber(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(numbers.getMaxNumber(), std::numeric_limits<std::int32_t>::max());
    // The default range spans all 32-bit integers, so these four are accepted. Two of them, 16 and
    // -1, lie just outside the range set later, and 15 lies on its edge.
    numbers.setSceneNumber(100, 3);
    numbers.setSceneNumber(7, 16);
    numbers.setSceneNumber(200, 15);
    numbers.setSceneNumber(1, -1);

    numbers.setNumberRange(10, 5); // max below min: nothing changes
    // A reversed range is refused as a whole: neither bound moves and no assignment is lost.
    EXPECT_EQ(numbers.getSceneNumbers().size(), 4u);
    EXPECT_EQ(numbers.getMinNumber(), std::numeric_limits<std::int32_t>::min());

    numbers.setNumberRange(0, 15);
    // Narrowing the range removes the assignments that no longer fit. Numbers 16 and -1 go with
    // their scenes 7 and 1, while 3 and 15 stay, since both bounds are inclusive.
    EXPECT_EQ(numbers.getSceneNumbers(), (SceneNumberTransformDefinition::SceneNumbers{{100, 3}, {200, 15}}));
    // Once the range is set, a number outside it is ignored, so scene 5 gets no entry at all and
    // is not clamped to 15.
    numbers.setSceneNumber(5, 16);
    std::int32_t number = 0;
    EXPECT_FALSE(numbers.sceneNumberOf(5, number));
    EXPECT_TRUE(numbers.sceneNumberOf(200, number));
    EXPECT_EQ(number, 15);
    EXPECT_TRUE(numbers.isNumberInRange(0));
    EXPECT_FALSE(numbers.isNumberInRange(-1));
    numbers.clearSceneNumber(200);
    EXPECT_FALSE(numbers.sceneNumberOf(200, number));

    // Deletion goes by scene id, not by assigned number. Only scene 100 is left at this point:
    // scene 200 was cleared just above, and scene 7 was lost when the range was narrowed.
    EXPECT_TRUE(numbers.referencesAny(deleted({100})));
    EXPECT_FALSE(numbers.referencesAny(deleted({7})));
    numbers.removeReferences(deleted({100}));
    EXPECT_TRUE(numbers.getSceneNumbers().empty());
}

TEST(InteractionTransformDefinition, DeletedScenesAndTags)
{
    // A lookup of sixteen scenes (a DALI scene mapping) whose fourth is
    // deleted: that number becomes unassigned, every other keeps its scene.
    SceneLookupTransformDefinition lookup;
    lookup.resizeLookup(16);
    // Entry n holds scene 20 + n, so the position of a scene can be worked out from its id: scene
    // 23 is at entry 3.
    for (std::uint32_t n = 0; n < 16; ++n)
        lookup.setLookupEntry(n, 20 + n);
    lookup.setLookupEntry(16, 99); // past the end: ignored
    EXPECT_EQ(lookup.getScenes().size(), 16u);
    EXPECT_TRUE(lookup.referencesAny(deleted({23})));
    // The position in a lookup is the number it maps, so a deleted scene is overwritten and not
    // erased. Erasing entry 3 would move scene 24 to number 3 and shift each later number by one.
    lookup.removeReferences(deleted({23}));
    ASSERT_EQ(lookup.getScenes().size(), 16u);
    EXPECT_EQ(lookup.getLookupEntry(2), 22u);
    EXPECT_EQ(lookup.getLookupEntry(3), NoInteractionTarget);
    EXPECT_EQ(lookup.getLookupEntry(4), 24u);
    EXPECT_EQ(lookup.getLookupEntry(15), 35u);
    EXPECT_FALSE(lookup.referencesAny(deleted({23})));
    // Growing a lookup keeps the old entries and fills the new ones with no target.
    lookup.resizeLookup(17);
    EXPECT_EQ(lookup.getLookupEntry(16), NoInteractionTarget);

    // A custom advance list of one deleted scene becomes empty.
    SceneAdvanceTransformDefinition advance;
    // An advance list is a sequence to step through, so here a deleted scene is erased and leaves
    // no gap.
    advance.setScenes({30});
    advance.setAdvanceContent(SceneAdvanceTransformDefinition::CustomScenes);
    advance.removeReferences(deleted({30}));
    EXPECT_TRUE(advance.getScenes().empty());

    TagAdvanceTransformDefinition tags;
    // Tag 2 occurs twice and both occurrences go, while the remaining tags keep their order.
    tags.setTags({1, 2, 3, 2});
    tags.removeReferences(deleted({2}));
    EXPECT_EQ(tags.getTags(), (std::vector<std::uint32_t>{1, 3}));

    ScenePairTransformDefinition pair;
    pair.setOffScene(4);
    pair.setOnScene(5);
    EXPECT_FALSE(pair.referencesAny(deleted({6})));
    // Only the end that refers to a deleted scene is reset; the off scene is left alone.
    pair.removeReferences(deleted({5}));
    EXPECT_EQ(pair.getOffScene(), 4u);
    EXPECT_EQ(pair.getOnScene(), NoInteractionTarget);

    SceneEqualityTransformDefinition match;
    match.setScene(9);
    match.removeReferences(deleted({9}));
    EXPECT_EQ(match.getScene(), NoInteractionTarget);
    EXPECT_FALSE(match.referencesAny(deleted({9}))); // none is never deleted

    TagEqualityTransformDefinition tagMatch;
    tagMatch.setTag(8);
    EXPECT_TRUE(tagMatch.referencesAny(deleted({8})));

    TagFractionTransformDefinition levels;
    levels.setTagLevel(1, 0.2);
    levels.setTagLevel(2, 0.4);
    // A tag level without its tag has no meaning, so the whole entry goes. The lookup then returns
    // false for tag 1, while tag 2 keeps exactly 0.4.
    levels.removeReferences(deleted({1}));
    double level = 0;
    EXPECT_FALSE(levels.tagLevelOf(1, level));
    EXPECT_TRUE(levels.tagLevelOf(2, level));
    EXPECT_EQ(level, 0.4);

    TagLookupTransformDefinition tagLookup;
    tagLookup.setTags({5, 6, 7});
    // The tag lookup follows the same rule as the scene lookup: the first entry is blanked, and
    // tags 6 and 7 keep numbers 1 and 2.
    tagLookup.removeReferences(deleted({5}));
    EXPECT_EQ(tagLookup.getTags(), (std::vector<std::uint32_t>{NoInteractionTarget, 6, 7}));
}

} // namespace InteractionTransformDefinitionsTestFile
