/*
 * Checks the built-in catalogue of interaction transforms from three sides: the library that
 * creates definitions, the list model that exposes it through item roles, and the sorting filter
 * laid over that model. An entry's place in the library is its identity throughout: the same index
 * goes to createDefinition, picks the model row and comes back as the position role. The value
 * types of an entry take the same path, from the library through the model's roles to the filter,
 * which compares them with the wanted input and output. Each test builds its own objects, so the
 * tests share no state and can run in any order.
 */
#include "interactions/interaction_transform_library.h"
#include "interactions/interaction_transform_library_model.h"
#include "interactions/interaction_transform_library_sort_filter_model.h"
#include "model/interfaces/fraction_threshold_transform_definition.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/interaction_properties.h"
#include "model/interfaces/scene_lookup_transform_definition.h"
#include "model/interfaces/scene_number_transform_definition.h"
#include "model/interfaces/scene_pair_transform_definition.h"
#include "model/interfaces/tag_lookup_transform_definition.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QDataStream>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace InteractionTransformLibraryTestFile {

using T = InteractionValueType;
namespace P = InteractionProperties;

// Only the two kinds vary between calls. The fixed numbers differ between the ends (1 for the
// source, 2 for the sink), so the two keys stay distinct even when both have the same kind, as in
// the DaliScene to DaliScene case.
InteractionBinding bindingOf(const QUuid& sourceKind, const QUuid& sinkKind)
{
    InteractionBinding binding;
    binding.setSource(InteractionPropertyKey(sourceKind, 12, 1, 0));
    binding.setSink(InteractionPropertyKey(sinkKind, 12, 2, 0));
    return binding;
}

// Reads the display role of column 0 in row order, so comparing the result with a list checks both
// which rows a filter lets through and how it sorts them.
std::vector<std::string> shownNames(const QAbstractItemModel& model)
{
    std::vector<std::string> names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.push_back(model.index(row, 0).data().toString().toStdString());
    return names;
}

// The order is part of what is tested: other tests here ask for kinds by bare index, such as 3 for
// Threshold or 12 for the tag mapping. Names can't identify an entry, since Toggle occurs three
// times and Advance and Mapping twice, so the types and description are compared as well.
TEST(InteractionTransformLibrary, FourteenKindsInOrderWithTheirTextsAndTypes)
{
    struct Row
    {
        const char* name;
        const char* description;
        const char* prompt;
        T input;
        T output;
    };
    const std::vector<Row> expected = {
        {"Flip", "Flip the output", "Edit the Flip properties", T::OnOff, T::OnOff},
        {"Toggle", "Toggle between two values", "Edit the Toggle properties", T::OnOff, T::Level},
        {"Raise/Lower", "Raise or lower the current level", "Edit the Raise/Lower properties", T::OnOff, T::Level},
        {"Threshold", "Test if the level has crossed a threshold", "Edit the Threshold properties", T::Level, T::OnOff},
        {"Advance", "Advance to the next scene", "Edit the Advance properties", T::OnOff, T::Scene},
        {"Scene match", "Test if the scene is a match", "Edit the Scene match properties", T::Scene, T::OnOff},
        {"Mapping", "Associate numbers with project scenes", "Edit scene mapping", T::Number, T::Scene},
        {"Number", "Assign a number to a scene", "Edit the Number properties", T::Scene, T::Number},
        {"Toggle", "Toggle between two scenes", "Edit the Toggle properties", T::OnOff, T::Scene},
        {"Advance", "Advance to the next tag", "Edit the Advance properties", T::OnOff, T::Tag},
        {"Matches", "Test if the tag is a match", "Edit the Matches properties", T::Tag, T::OnOff},
        {"Level", "Get a level for a tag", "Edit the Level properties", T::Tag, T::Level},
        {"Mapping", "Associate numbers with project tags", "Edit tag mapping", T::Number, T::Tag},
        {"Toggle", "Toggle between two tags", "Edit the Toggle properties", T::OnOff, T::Tag},
    };
    const InteractionTransformLibrary library;
    // Stops the test on a size mismatch, because the loop below uses the expected row count to
    // index the library.
    ASSERT_EQ(library.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& entry = library.entryAt(i);
        EXPECT_EQ(entry.factory->getName(), expected[i].name) << i;
        EXPECT_EQ(entry.factory->getDescription(), expected[i].description) << i;
        EXPECT_EQ(entry.inputType, expected[i].input) << i;
        EXPECT_EQ(entry.outputType, expected[i].output) << i;
        // Each entry makes a new object of its own kind, whose class data
        // carry the edit prompt.
        const auto first = library.createDefinition(i);
        // Both objects are alive at once, so different addresses prove that two were made. Had the
        // first been released already, the second could have reused its address.
        const auto second = library.createDefinition(i);
        ASSERT_TRUE(first && second) << i;
        EXPECT_NE(first.get(), second.get());
        EXPECT_EQ(first->getName(), expected[i].name) << i;
        EXPECT_EQ(first->getEditPrompt(), expected[i].prompt) << i;
        EXPECT_EQ(first->getInputType(), expected[i].input) << i;
    }
    // 14 is the first index past the end. The largest size_t also has to give null, which a bounds
    // check that adds one to the index would miss, as the sum wraps to 0.
    EXPECT_EQ(library.createDefinition(14), nullptr);
    EXPECT_EQ(library.createDefinition(std::numeric_limits<std::size_t>::max()), nullptr);
}

TEST(InteractionTransformLibrary, NewDefinitionsHaveTheKindsDefaults)
{
    const InteractionTransformLibrary library;
    const auto threshold = library.createDefinition(3);
    // The cast gives null for any other class, so the assertion below confirms that index 3 makes
    // this concrete kind. The raw pointer borrows from the owner above and must not outlive it.
    const auto* fraction = dynamic_cast<const FractionThresholdTransformDefinition*>(threshold.get());
    ASSERT_NE(fraction, nullptr);
    EXPECT_EQ(fraction->getThreshold(), 0.5);
    EXPECT_TRUE(fraction->isOnAt(0.6));
    EXPECT_FALSE(fraction->isOnAt(0.4));

    const auto numbers = library.createDefinition(7);
    const auto* number = dynamic_cast<const SceneNumberTransformDefinition*>(numbers.get());
    ASSERT_NE(number, nullptr);
    // A new number definition has no entries and spans the full 32-bit range. Limits come from
    // preparing it for a particular binding, as the next test shows.
    EXPECT_TRUE(number->getSceneNumbers().empty());
    EXPECT_EQ(number->getMinNumber(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(number->getMaxNumber(), std::numeric_limits<std::int32_t>::max());

    const auto pair = library.createDefinition(8);
    const auto* scenes = dynamic_cast<const ScenePairTransformDefinition*>(pair.get());
    ASSERT_NE(scenes, nullptr);
    EXPECT_EQ(scenes->getOffScene(), NoInteractionTarget);
    EXPECT_EQ(scenes->getOnScene(), NoInteractionTarget);
}

// The binding alone decides what preparing does: a lookup is fitted to the kind of its source, a
// number definition to the kind of its sink. The definition is changed in place.
TEST(InteractionTransformLibrary, PreparingFitsMappingsAndNumbersToDaliScenes)
{
    // A scene mapping read from a DALI Scene source: one unassigned entry per
    // DALI scene number; from a push button it stays empty.
    SceneLookupTransformDefinition dali;
    InteractionTransformLibrary::prepareDefinition(bindingOf(P::DaliScene, P::ActiveScene), dali);
    EXPECT_EQ(dali.getScenes(), std::vector<std::uint32_t>(16, NoInteractionTarget));
    SceneLookupTransformDefinition button;
    InteractionTransformLibrary::prepareDefinition(bindingOf(P::PushButton, P::ActiveScene), button);
    EXPECT_TRUE(button.getScenes().empty());

    // A longer tag mapping is cut to sixteen; a shorter one grows.
    TagLookupTransformDefinition tags;
    // Twenty entries of 7 become sixteen entries of 7, so those within the new length keep their
    // values and are not reset to unassigned.
    tags.setTags(std::vector<std::uint32_t>(20, 7));
    InteractionTransformLibrary::prepareDefinition(bindingOf(P::DaliScene, P::ActiveTag), tags);
    EXPECT_EQ(tags.getTags(), std::vector<std::uint32_t>(16, 7));

    // Numbers driving a DALI Scene sink keep only 0 to 15.
    SceneNumberTransformDefinition numbers;
    numbers.setSceneNumber(40, 3);
    // Scene 41 has number 20, which is above 15. Its entry is expected to vanish altogether rather
    // than be clamped to 15, while scene 40 keeps its 3.
    numbers.setSceneNumber(41, 20);
    InteractionTransformLibrary::prepareDefinition(bindingOf(P::ActiveScene, P::DaliScene), numbers);
    EXPECT_EQ(numbers.getSceneNumbers(), (SceneNumberTransformDefinition::SceneNumbers{{40, 3}}));
    EXPECT_EQ(numbers.getMinNumber(), 0);
    EXPECT_EQ(numbers.getMaxNumber(), 15);

    // Other pairings and other kinds stay as they are.
    SceneNumberTransformDefinition free;
    // The DALI kind is at the source end here, which doesn't matter to a number definition, so
    // number 20 survives. The lookup below is the mirror case, with the DALI kind at the sink.
    free.setSceneNumber(41, 20);
    InteractionTransformLibrary::prepareDefinition(bindingOf(P::DaliScene, P::ActiveScene), free);
    EXPECT_EQ(free.getSceneNumbers().size(), 1u);
    SceneLookupTransformDefinition toDali;
    InteractionTransformLibrary::prepareDefinition(bindingOf(P::ActiveScene, P::DaliScene), toDali);
    EXPECT_TRUE(toDali.getScenes().empty());
    ScenePairTransformDefinition pair;
    InteractionTransformLibrary::prepareDefinition(bindingOf(P::DaliScene, P::DaliScene), pair);
    EXPECT_EQ(pair.getOnScene(), NoInteractionTarget);
}

TEST(InteractionTransformLibraryModel, RolesCarryNamePositionTypesAndDescription)
{
    const InteractionTransformLibrary library;
    InteractionTransformLibraryModel model(library);
    // Exercises the model when constructed and again on its signals, and aborts on a broken model
    // contract. It is declared after the model so that it is destroyed first.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.rowCount(), 14);
    // A valid parent has no children: the model is a flat list.
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
    // Row 12 shares its name with row 6, so the output type and description checked below are what
    // show that this is the tag mapping.
    const QModelIndex mapping = model.index(12, 0);
    EXPECT_EQ(mapping.data(Qt::DisplayRole).toString(), "Mapping");
    // The custom roles run from 257 to 260: position, input type, output type, description. 261 is
    // the first unused one and must give an invalid variant.
    const QVariant position = mapping.data(257);
    // Compares the stored type itself, since toULongLong would also convert other integer types
    // and hide a change.
    EXPECT_EQ(position.metaType(), QMetaType::fromType<quint64>());
    EXPECT_EQ(position.toULongLong(), 12u);
    EXPECT_EQ(mapping.data(258).value<InteractionValueType>(), T::Number);
    EXPECT_EQ(mapping.data(259).value<InteractionValueType>(), T::Tag);
    EXPECT_EQ(mapping.data(258).metaType().name(), QByteArray("InteractionValueType"));
    EXPECT_EQ(mapping.data(260).toString(), "Associate numbers with project tags");
    EXPECT_FALSE(mapping.data(261).isValid());
    EXPECT_FALSE(mapping.data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(model.index(14, 0).data(257).isValid());
    EXPECT_FALSE(QModelIndex().data(Qt::DisplayRole).isValid());
    // Row 1 and column 0 would be in range for the tested model too, so the index has to be
    // refused for belonging to another model.
    QStandardItemModel other(3, 1);
    EXPECT_FALSE(model.data(other.index(1, 0), Qt::DisplayRole).isValid());
}

TEST(InteractionTransformLibraryModel, ValueTypesTravelAsTheRegisteredMetatype)
{
    const InteractionTransformLibrary library;
    // Lookup by name finds a custom type only once it has been registered, which fromType on its
    // own would not reveal.
    const QMetaType type = QMetaType::fromName("InteractionValueType");
    ASSERT_TRUE(type.isValid());
    EXPECT_EQ(type, QMetaType::fromType<InteractionValueType>());
    EXPECT_TRUE(type.hasRegisteredDataStreamOperators());
    EXPECT_TRUE(type.isEqualityComparable());
    EXPECT_TRUE(type.isOrdered());

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        // Streaming the whole variant writes the type's name along with the value. The reader
        // starts from an empty variant and has to find the type again by that name, then use its
        // registered stream operators.
        out << QVariant::fromValue(T::Scene);
    }
    QDataStream in(bytes);
    // Must match the version set on the writer, because the encoding of a variant depends on it.
    in.setVersion(QDataStream::Qt_6_4);
    QVariant back;
    in >> back;
    EXPECT_EQ(back.value<InteractionValueType>(), T::Scene);
    // Less also shows that the variants can be ordered at all; a type without ordering would give
    // Unordered.
    EXPECT_EQ(QVariant::compare(QVariant::fromValue(T::Tag), QVariant::fromValue(T::Scene)), QPartialOrdering::Less);
    EXPECT_EQ(QVariant::fromValue(T::Tag), QVariant::fromValue(T::Tag));
}

TEST(InteractionTransformLibrarySortFilterModel, ShowsTheKindsThatFitSortedByName)
{
    const InteractionTransformLibrary library;
    InteractionTransformLibraryModel model(library);
    InteractionTransformLibrarySortFilterModel filter;
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::Fatal);
    filter.setSourceModel(&model);
    // Nothing wanted yet: nothing shown.
    EXPECT_EQ(filter.rowCount(), 0);

    struct Case
    {
        T input;
        T output;
        std::vector<std::string> names;
        // Library indexes of the shown rows, read through the filter. They tell apart kinds with
        // equal names: Toggle is 1 for levels and 8 for scenes.
        std::vector<quint64> positions;
    };
    // The first case proves the sorting: the library holds Toggle at 1 and Raise/Lower at 2, yet
    // the expected positions are 2, 1. The last two pairs fit no entry and must leave the filter
    // empty.
    const std::vector<Case> cases = {
        {T::OnOff, T::Level, {"Raise/Lower", "Toggle"}, {2, 1}},
        {T::OnOff, T::Scene, {"Advance", "Toggle"}, {4, 8}},
        {T::Number, T::Tag, {"Mapping"}, {12}},
        {T::Number, T::Scene, {"Mapping"}, {6}},
        {T::Level, T::OnOff, {"Threshold"}, {3}},
        {T::OnOff, T::OnOff, {"Flip"}, {0}},
        {T::Scene, T::Level, {}, {}},
        {T::Unknown, T::Unknown, {}, {}},
    };
    for (const Case& c : cases) {
        // One filter serves all cases, so each call has to replace the previous types completely,
        // including going from one row back to none.
        filter.setValueTypes(c.input, c.output);
        EXPECT_EQ(shownNames(filter), c.names) << int(c.input) << " " << int(c.output);
        std::vector<quint64> positions;
        for (int row = 0; row < filter.rowCount(); ++row)
            positions.push_back(filter.index(row, 0).data(257).toULongLong());
        EXPECT_EQ(positions, c.positions) << int(c.input) << " " << int(c.output);
    }
}

TEST(InteractionTransformLibrarySortFilterModel, ReadsTypesFromAnySourceAndAcceptsAnyInput)
{
    // A source whose rows hold plain integers, an Any input and nothing.
    QStandardItemModel source(3, 1);
    // Set without a role, the text goes to the edit role, which a standard item shares with the
    // display role that shownNames reads.
    source.setData(source.index(0, 0), "Any to level");
    source.setData(source.index(0, 0), 1, 258);
    source.setData(source.index(0, 0), 4, 259);
    source.setData(source.index(1, 0), "Number to level");
    source.setData(source.index(1, 0), 3, 258);
    // This row mixes a plain integer input with an enum output, so the filter has to understand
    // both forms.
    source.setData(source.index(1, 0), QVariant::fromValue(T::Level), 259);
    source.setData(source.index(2, 0), "No types");
    InteractionTransformLibrarySortFilterModel filter;
    filter.setSourceModel(&source);
    filter.setValueTypes(T::Number, T::Level);
    EXPECT_EQ(shownNames(filter), (std::vector<std::string>{"Any to level", "Number to level"}));
    // The number row drops out because its input no longer fits; the row accepting any input
    // stays.
    filter.setValueTypes(T::OnOff, T::Level);
    EXPECT_EQ(shownNames(filter), (std::vector<std::string>{"Any to level"}));
    // A row without types reads as Unknown to Unknown, which a filter for
    // Unknown output takes only through an Unknown input.
    filter.setValueTypes(T::Unknown, T::Unknown);
    EXPECT_EQ(shownNames(filter), (std::vector<std::string>{"No types"}));
}

TEST(InteractionTransformLibrarySortFilterModel, SettingTheSameTypesDoesNotFilterAgain)
{
    const InteractionTransformLibrary library;
    InteractionTransformLibraryModel model(library);
    InteractionTransformLibrarySortFilterModel filter;
    filter.setSourceModel(&model);
    // Set before the signals are connected, so this first filtering is not counted.
    filter.setValueTypes(T::OnOff, T::Tag);
    int resets = 0;
    int removals = 0;
    QObject::connect(&filter, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&filter, &QAbstractItemModel::layoutChanged, [&] { ++resets; });
    QObject::connect(&filter, &QAbstractItemModel::rowsRemoved, [&] { ++removals; });
    filter.setValueTypes(T::OnOff, T::Tag);
    // Repeating the current types must not cause any of the watched signals.
    EXPECT_EQ(resets + removals, 0);
    EXPECT_EQ(filter.inputType(), T::OnOff);
    filter.setValueTypes(T::OnOff, T::Level);
    // Switching from tags to levels replaces both shown rows. The sum accepts a reset, a layout
    // change or row removals, so the test doesn't depend on how the filter announces it.
    EXPECT_GT(resets + removals, 0);
    EXPECT_EQ(shownNames(filter), (std::vector<std::string>{"Raise/Lower", "Toggle"}));
}

} // namespace InteractionTransformLibraryTestFile
