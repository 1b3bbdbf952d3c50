/*
 * Checks the parts that interaction bindings are built from, without a project or an engine: the
 * registered kinds with their types and names, the message list and its flush to the log, the
 * values, a caching source, and transforms with their factory. Messages run through most of it: a
 * source, a transform and a sink add to one list in the order the value passes them, and a flush
 * turns that list into one log line and empties it. The key, source, sink and transform helpers
 * come from the shared test support.
 */
#include "interaction_test_support.h"

#include "interactions/interaction_transform_factory.h"
#include "interactions/interaction_value.h"
#include "interactions/vrod_integration.h"
#include "model/interfaces/flip_bool_transform_definition.h"
#include "model/interfaces/interaction_property_registry.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QUuid>

#include <gtest/gtest.h>

#include <type_traits>

using namespace InteractionTest;

namespace InteractionEndpointsTestFile {

// Read while this file's statics initialise, in whatever order the linker
// put the files: the kinds and their registry entries must already hold.
struct StartUpReading
{
    // These members are copies on purpose. A reference would be read when the test body runs, long
    // after start-up, and would hide a kind that was still empty at this point.
    QUuid emergency = VrodIntegration::emergency;
    InteractionValueType emergencyType = InteractionPropertyRegistry::valueTypeOf(VrodIntegration::emergency);
    QUuid intensityMaster = VrodIntegration::intensityMaster;
    InteractionValueType intensityMasterType =
        InteractionPropertyRegistry::valueTypeOf(VrodIntegration::intensityMaster);
};
// Its initialiser runs before main and thus before any test, which is what makes the reading an
// early one.
const StartUpReading startUpReading;

// The identifiers are spelled out again as text instead of being compared with the constants,
// since a constant that was null at start-up may hold its value by now.
TEST(InteractionKinds, AreValidAndRegisteredBeforeAnyStaticInitialiserRuns)
{
    EXPECT_EQ(startUpReading.emergency, QUuid::fromString(QLatin1String("{A7BA8027-CDDE-44F3-B691-17485261C51C}")));
    EXPECT_EQ(startUpReading.emergencyType, InteractionValueType::OnOff);
    EXPECT_EQ(startUpReading.intensityMaster, QUuid::fromString(QLatin1String("{DE930A3E-1497-43E0-A374-964D0F61E6FF}")));
    EXPECT_EQ(startUpReading.intensityMasterType, InteractionValueType::Level);
}

// Answers every text of the "Interactions" context with a marked copy, so a
// name shows which context it was translated in.
class MarkingTranslator : public QTranslator
{
public:
    // An empty answer for another context makes Qt fall back to the source text, so a name looked
    // up in the wrong context arrives without the angle brackets.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (QLatin1String(context) != QLatin1String("Interactions"))
            return {};
        return QStringLiteral("<") + QString::fromUtf8(sourceText) + QStringLiteral(">");
    }
    // A translator with no loaded file reports itself as empty, and Qt's installTranslator returns
    // false for an empty one. Without this override the assertion on the installation would fail.
    bool isEmpty() const override { return false; }
};

TEST(InteractionKinds, EachConstantNamesItsKindWithTypeAndTranslatedName)
{
    // One row per kind: the constant under test beside its identifier, value type and English
    // name, written out independently of the registry.
    struct Kind
    {
        const QUuid& constant;
        const char* text;
        InteractionValueType type;
        const char* name;
    };
    using T = InteractionValueType;
    namespace V = VrodIntegration;
    const Kind kinds[] = {
        {V::activeScene, "{87F9E8AF-93B0-47B1-832C-9E9DC1A1AB33}", T::Scene, "Active Scene"},
        {V::activeTag, "{210A5523-430A-400D-B183-A18F491EA7E2}", T::Tag, "Active Tag"},
        {V::analogInput, "{B22F4BB2-4F34-444A-A355-B95CF908BF65}", T::Level, "Analog Input"},
        {V::daliDirectLevel, "{F00F4350-334B-4526-9983-17F662CB6BF0}", T::Level, "DALI Direct Level"},
        {V::daliLevelDown, "{53456BFA-E1D5-4990-8F1D-08ED6DD63FD7}", T::OnOff, "DALI Level Down"},
        {V::daliLevelOff, "{EDF1E96E-6DED-40A3-99DC-66ECE3CA5B4A}", T::OnOff, "DALI Level Off"},
        {V::daliLevelUp, "{C9E4E4C4-9BE6-4314-A86C-16A719B72D37}", T::OnOff, "DALI Level Up"},
        {V::daliScene, "{22BB1D1A-AA08-4F5A-A12F-EFD2D0E1859E}", T::Number, "DALI Scene"},
        {V::digitalInput, "{E77B6098-2736-4B04-9778-A3169B5AF289}", T::OnOff, "Digital Input"},
        {V::digitalOutput, "{05015E8D-1FD7-41E7-AEC1-679683048065}", T::OnOff, "Digital Output"},
        {V::emergency, "{A7BA8027-CDDE-44F3-B691-17485261C51C}", T::OnOff, "Emergency"},
        {V::intensityMaster, "{DE930A3E-1497-43E0-A374-964D0F61E6FF}", T::Level, "Intensity Master"},
        {V::pushButton, "{C70EB734-EFDE-419F-B09F-B3FF91021A7E}", T::OnOff, "Push Button"},
        {V::suppressSchedule, "{EA0BE6D1-45DD-41CB-9477-E4781BDF2CCF}", T::OnOff, "Suppress Schedule"},
    };
    MarkingTranslator translator;
    // If the translator were not in place, each name check below would fail for the same
    // uninteresting reason, so the test stops here.
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        EXPECT_EQ(kind.constant, QUuid::fromString(QLatin1String(kind.text)));
        EXPECT_EQ(InteractionPropertyRegistry::valueTypeOf(kind.constant), kind.type);
        // The marked name shows two things at once: the right text was looked up, and in the right
        // context.
        EXPECT_EQ(InteractionPropertyRegistry::nameOf(kind.constant), QString("<%1>").arg(kind.name));
    }
    // Taken out before the local translator ends and before the next check, which needs the plain
    // name. That check also shows that names are translated at each call and not kept from the
    // first one.
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(InteractionPropertyRegistry::nameOf(VrodIntegration::emergency), "Emergency");
}

TEST(InteractionMessages, AppendAddsAFullStopOnlyWhereOneIsMissing)
{
    struct Case
    {
        const char* text;
        QStringList expected;
    };
    // An empty text adds no entry, not even a lone full stop, and a text that is nothing but a
    // full stop is left as it is.
    const Case cases[] = {
        {"Selecting next scene", {"Selecting next scene."}},
        {"The scene matches.", {"The scene matches."}},
        {"", {}},
        {".", {"."}},
        {"Level at 50%", {"Level at 50%."}},
    };
    for (const Case& c : cases) {
        // A new list per case, so that each expectation covers one append.
        QStringList messages;
        appendInteractionMessage(messages, QString::fromUtf8(c.text));
        EXPECT_EQ(messages, c.expected) << c.text;
    }
    QStringList messages{"Entered emergency state."};
    // Appending a list adds its messages after the ones already there and keeps their order.
    appendInteractionMessages(messages, {"Selecting next scene.", "Off."});
    EXPECT_EQ(messages, (QStringList{"Entered emergency state.", "Selecting next scene.", "Off."}));
}

TEST(InteractionMessages, AFlushWritesOneLineOnceAndTakesTheTextAsData)
{
    // Has to exist before the first flush, as it collects the lines that the test compares.
    InteractionLog log;
    QStringList messages;
    appendInteractionMessage(messages, "Entered emergency state");
    // The percent sequences would act as conversions if the text were used as a printf format,
    // with no arguments to match them. They have to come out letter for letter.
    appendInteractionMessage(messages, "Level at 50%s %n");
    flushInteractionMessages(messages);
    EXPECT_TRUE(messages.isEmpty());
    // The first flush emptied the list, so this one has nothing to write and the log must still
    // hold one line.
    flushInteractionMessages(messages);
    ASSERT_EQ(log.lines, (std::vector<std::string>{"Entered emergency state. Level at 50%s %n."}));
    EXPECT_EQ(log.otherLines, 0);

    // Only empty texts were offered: no line at all.
    appendInteractionMessage(messages, "");
    flushInteractionMessages(messages);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(InteractionValue, KindsKeepTheirPayloadsApart)
{
    EXPECT_TRUE(InteractionValue().isNone());
    // The typed getters answer for their own kind; for a value of another kind, as in the checks
    // with toId and toOnOff below, the result tests false.
    EXPECT_EQ(InteractionValue::onOff(true).toOnOff(), true);
    EXPECT_EQ(InteractionValue::level(0.25).toLevel(), 0.25);
    // A number and an id share the payload type but are different values.
    EXPECT_NE(InteractionValue::number(7), InteractionValue::id(7));
    EXPECT_EQ(InteractionValue::number(7).toNumber(), 7u);
    // A payload of 7 would test true, so this shows that the number is not handed out as an id.
    EXPECT_FALSE(InteractionValue::number(7).toId());
    // NoId is a real value of kind Id and must not turn into the none value.
    EXPECT_EQ(InteractionValue::id(InteractionValue::NoId).getKind(), InteractionValue::Kind::Id);
    EXPECT_FALSE(InteractionValue().toOnOff());
}

TEST(CachedValueInteractionSource, OffersOnlyAValueThatDiffersFromTheCache)
{
    // A new source holds the zero of its type and reports no change until an update brings
    // something else.
    NumberSource source(buttonKey(0), "Button");
    EXPECT_FALSE(source.hasChanged());
    QStringList messages;
    // Nothing reported yet: the zero of the type.
    EXPECT_EQ(source.takeValue(messages), InteractionValue::number(0));

    source.updateValue(5);
    EXPECT_TRUE(source.hasChanged());
    messages.clear();
    EXPECT_EQ(source.takeValue(messages), InteractionValue::number(5));
    EXPECT_EQ(messages, QStringList{"Button shows 5."});
    // Taking the value settles the change, and the same value reported again right after does not
    // raise it.
    EXPECT_FALSE(source.hasChanged());
    source.updateValue(5);
    EXPECT_FALSE(source.hasChanged());

    // Away and back between two takes: offered once, as the latest value.
    source.updateValue(7);
    source.updateValue(5);
    // True although 5 is also what the last take returned. A change is noted when an update
    // differs from the value before it, so 5 to 7 and 7 to 5 both count, and the return to 5 does
    // not cancel the change.
    EXPECT_TRUE(source.hasChanged());
    messages.clear();
    EXPECT_EQ(source.takeValue(messages), InteractionValue::number(5));
    EXPECT_FALSE(source.hasChanged());
}

TEST(InteractionTransform, LeadsOnlyToItsOwnTargetObject)
{
    InteractionTransformFactory factory;
    factory.addTransform<PlusOneTransform>();
    auto target = std::make_shared<RecordingSink>(outputKey(0), "S");
    // Has the same key as the target but is another object, so leadsTo can only tell them apart by
    // identity. That matters when a sink is registered again under its old key.
    auto twin = std::make_shared<RecordingSink>(outputKey(0), "T");
    const auto transform = factory.create(std::make_shared<PlusOneDefinition>(), target);
    ASSERT_TRUE(transform);
    EXPECT_TRUE(transform->leadsTo(target.get()));
    EXPECT_FALSE(transform->leadsTo(twin.get()));
    EXPECT_FALSE(transform->leadsTo(nullptr));
    // A transform sits between two endpoints and is not one that a binding could name, so its key
    // is null.
    EXPECT_TRUE(transform->getKey().isNull());
    EXPECT_EQ(transform->getKey().instanceNumber, 0u);
    // Shared ownership is set up: the runtime links it through its sink base.
    const std::shared_ptr<InteractionSink> asSink = transform->shared_from_this();
    EXPECT_EQ(asSink.get(), static_cast<InteractionSink*>(transform.get()));

    QStringList messages{"Button shows 4."};
    // The value 4 becomes 5 on the way, and the transform's message goes between the source's and
    // the sink's.
    transform->deliver(InteractionValue::number(4), messages);
    ASSERT_EQ(target->values.size(), 1u);
    EXPECT_EQ(target->values[0], InteractionValue::number(5));
    EXPECT_EQ(messages, (QStringList{"Button shows 4.", "Adding one.", "S took it."}));
    // A transform keeps no value of its own to report.
    EXPECT_TRUE(transform->currentValue(messages).isNone());
}

TEST(InteractionTransform, WithoutATargetItIsNotEvenAsked)
{
    InteractionTransformFactory factory;
    factory.addTransform<PlusOneTransform>();
    // A missing target does not stop the factory from making the transform; the check for it comes
    // at delivery.
    const auto transform = factory.create(std::make_shared<PlusOneDefinition>(), nullptr);
    ASSERT_TRUE(transform);
    QStringList messages;
    transform->deliver(InteractionValue::number(1), messages);
    // The cast holds because the factory was given this class for the definition. The count of 0
    // shows that delivery ends before the transform's own calculation, so it leaves no message
    // about a value that goes nowhere.
    EXPECT_EQ(static_cast<PlusOneTransform&>(*transform).calls, 0);
    EXPECT_TRUE(messages.isEmpty());
}

// Only the factory can make a transform, so none can exist without shared
// ownership (shared_from_this would throw on one made on the stack).
static_assert(!std::is_default_constructible_v<InteractionTransform::MakeKey>);
// A definition and a target are not enough to construct one.
static_assert(!std::is_constructible_v<PlusOneTransform, std::shared_ptr<const PlusOneDefinition>,
                                       std::shared_ptr<InteractionSink>>);

TEST(InteractionTransformFactory, MakesNothingForAKindWithoutAMaker)
{
    InteractionTransformFactory factory;
    auto target = std::make_shared<RecordingSink>(outputKey(0), "S");
    // Makers are looked up by the address of the definition class's metadata, so the question can
    // be asked without a definition object.
    EXPECT_FALSE(factory.hasMaker(&PlusOneDefinition::metaData));
    EXPECT_EQ(factory.create(std::make_shared<PlusOneDefinition>(), target), nullptr);
    // A null definition gives a null result as well, even with a target at hand.
    EXPECT_EQ(factory.create(nullptr, target), nullptr);
}

TEST(InteractionTransformFactory, KeepsTheFirstMakerForADefinitionClass)
{
    InteractionTransformFactory factory;
    // Taken as a starting point, so the test does not depend on how many makers a new factory
    // already has.
    const std::size_t builtIn = factory.getMakerCount();
    factory.addTransform<PlusOneTransform>();
    // Meant for the same definition class as the first, so it is dropped and the count rises by
    // one in total.
    factory.addTransform<PlusTwoTransform>();
    EXPECT_EQ(factory.getMakerCount(), builtIn + 1);
    auto target = std::make_shared<RecordingSink>(outputKey(0), "S");
    const auto transform = factory.create(std::make_shared<PlusOneDefinition>(), target);
    ASSERT_TRUE(transform);
    QStringList messages;
    transform->deliver(InteractionValue::number(1), messages);
    // The input 1 gives 2 with the first maker; the second would have given 3.
    EXPECT_EQ(target->values.at(0), InteractionValue::number(2));
}

} // namespace InteractionEndpointsTestFile
