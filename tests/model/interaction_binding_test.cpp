/*
 * Checks which problems an interaction binding reports for its source, sink and transform, when it
 * lets go of the transform, and what its stream and its clones contain. The stream test builds the
 * expected bytes by hand with the key helper, compares them with what a binding saves, and then
 * loads the same bytes back, so writer and reader are held to a fixed form and not only to each
 * other. Transform definitions are held through shared pointers to const, which is why copies and
 * clones can use one definition together.
 */
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/fraction_threshold_transform_definition.h"
#include "model/interfaces/interaction_properties.h"
#include "model/interfaces/interaction_transform_definition.h"
#include "model/interfaces/scene_pair_transform_definition.h"
#include "model/interfaces/tag_advance_transform_definition.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;
namespace P = InteractionProperties;

namespace InteractionBindingTestFile {

using Key = InteractionPropertyKey;

// Appends a property key as a binding stores it: tag 521, the UUID part by part, then array,
// object and instance as 32-bit values. The buffer passed in is extended and returned, so two
// calls in a row write the source and then the sink.
Bytes& key(Bytes& bytes, const Key& k)
{
    bytes.tag(521).u32(k.propertyId.data1).u16(k.propertyId.data2).u16(k.propertyId.data3);
    for (unsigned char b : k.propertyId.data4)
        bytes.u8(b);
    return bytes.u32(k.providerArrayId).u32(k.providerObjectId).u32(k.instanceNumber);
}

std::shared_ptr<const InteractionTransformDefinition> threshold()
{
    return std::make_shared<FractionThresholdTransformDefinition>();
}


// Each problem has its own bit, so 3 means that both 1 (no input) and 2 (no output) hold. Two
// equal empty keys give 3 and not 16, so the check for missing ends wins over the one for equal
// ends. A level wired straight to an on/off output gives 4, while a transform fed with the wrong
// type of input gives 8.
TEST(InteractionBinding, ProblemFlagsAndTexts)
{
    const Key level(P::AnalogInput, 19, 1, 0);
    const Key onOff(P::DigitalOutput, 19, 1, 0);
    const Key scene(P::ActiveScene, 45, 3);
    const Key tagSet1(P::ActiveTag, 46, 1, 0);
    const Key tagSet1Other(P::ActiveTag, 46, 1, 5);
    const Key tagSet2(P::ActiveTag, 46, 2, 0);
    // The object id 0xFFFFFFFF makes this key invalid as an end although its property kind is set.
    const Key noProvider(P::PushButton, 19, 0xFFFFFFFF);

    struct Case
    {
        const char* what;
        Key source;
        Key sink;
        std::shared_ptr<const InteractionTransformDefinition> transform;
        std::uint32_t flags;
        const char* text;
    };
    const Case cases[] = {
        {"two different invalid keys", noProvider, Key(), nullptr, 3, "No input. No output."},
        {"two empty keys", Key(), Key(), nullptr, 3, "No input. No output."},
        {"no output", level, Key(), nullptr, 2, "No output."},
        {"level to on/off directly", level, onOff, nullptr, 4, "Missing properties."},
        {"tags of two tag sets", tagSet1, tagSet2, nullptr, 32, "This output will always ignore this input."},
        {"tags of one tag set", tagSet1, tagSet1Other, nullptr, 0, ""},
        {"one property both ends", scene, scene, nullptr, 16, "The input and output are the same."},
        {"threshold from a level to a scene", level, scene, threshold(), 0, ""},
        {"threshold from on/off to a scene", onOff, scene, threshold(), 8, "Invalid properties."},
        {"threshold from a level to on/off", level, onOff, threshold(), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InteractionBinding binding;
        binding.setSource(c.source);
        binding.setSink(c.sink);
        // The transform goes in last because setting an invalid end clears it.
        binding.setTransform(c.transform);
        EXPECT_EQ(binding.validate(), c.flags);
        EXPECT_EQ(InteractionBinding::getProblemText(binding.validate()), QString::fromLatin1(c.text));
    }

    // Texts are joined by a space in a fixed order, 16 and 32 before 4 and 8, which is not the
    // numeric order of the bits.
    EXPECT_EQ(InteractionBinding::getProblemText(16 | 32 | 4 | 8),
              "The input and output are the same. This output will always ignore this input. Missing properties. "
              "Invalid properties.");
    // A missing end hides the other problems: 1 | 16 | 4 is 21, yet only the input text appears.
    EXPECT_EQ(InteractionBinding::getProblemText(1 | 16 | 4), "No input.");
    EXPECT_EQ(InteractionBinding::getProblemText(2 | 32), "No output.");
}

TEST(InteractionBinding, InvalidKeyDropsTheTransform)
{
    const Key level(P::AnalogInput, 19, 1);
    const Key onOff(P::DigitalOutput, 19, 1);
    InteractionBinding binding;
    // The transform survives being set while both ends are still empty; it is a later setter call
    // with an invalid key that drops it.
    binding.setTransform(threshold());
    binding.setSource(level);
    binding.setSink(onOff);
    EXPECT_TRUE(binding.getTransform());
    binding.setSink(Key(P::DigitalOutput, 0xFFFFFFFF, 1));
    EXPECT_FALSE(binding.getTransform());

    binding.setTransform(threshold());
    binding.setSource(Key());
    EXPECT_FALSE(binding.getTransform());
}

TEST(InteractionBinding, StreamForms)
{
    const Key source(P::PushButton, 19, 2, 4);
    const Key sink(P::ActiveScene, 45, 7);

    // Without a transform: the NULL tag pair.
    InteractionBinding direct;
    direct.setSource(source);
    direct.setSink(sink);
    Bytes expected;
    key(expected, source);
    key(expected, sink);
    expected.tag(18);
    EXPECT_EQ(TestBytes::saveToBytes(direct).toHex(), expected.data.toHex());
    InteractionBinding loaded;
    // A transform put in beforehand shows that loading the NULL tag clears what the target held.
    loaded.setTransform(threshold());
    TestBytes::loadFrom(loaded, expected.data, 791);
    EXPECT_EQ(loaded.getSource(), source);
    EXPECT_EQ(loaded.getSink(), sink);
    EXPECT_FALSE(loaded.getTransform());

    // With a transform: its code's tag around its fields.
    auto pair = std::make_shared<ScenePairTransformDefinition>();
    pair->setOffScene(1);
    pair->setOnScene(2);
    InteractionBinding toggled = direct;
    toggled.setTransform(pair);
    Bytes withTransform;
    key(withTransform, source);
    key(withTransform, sink);
    withTransform.tag(527).u32(1).u32(2);
    EXPECT_EQ(TestBytes::saveToBytes(toggled).toHex(), withTransform.data.toHex());

    InteractionBinding read;
    TestBytes::loadFrom(read, withTransform.data, 791);
    ASSERT_TRUE(read.getTransform());
    EXPECT_NE(read.getTransform().get(), pair.get());
    const auto* readPair = dynamic_cast<const ScenePairTransformDefinition*>(read.getTransform().get());
    ASSERT_TRUE(readPair);
    EXPECT_EQ(*readPair, *pair);

    InteractionBinding text;
    TestBytes::textRoundTrip(toggled, text);
    EXPECT_EQ(TestBytes::saveToBytes(text), withTransform.data);

    // Sizes run from 0 to one byte short of the full stream, so each proper prefix has to throw.
    for (qsizetype size = 0; size < withTransform.data.size(); ++size) {
        InteractionBinding truncated;
        EXPECT_ANY_THROW(TestBytes::loadFrom(truncated, withTransform.data.left(size), 791)) << size;
    }
}

TEST(InteractionBinding, ClonesShareTheDefinition)
{
    auto advance = std::make_shared<TagAdvanceTransformDefinition>();
    advance->setTags({3, 1});
    InteractionBinding binding;
    binding.setSource(Key(P::PushButton, 19, 0));
    binding.setSink(Key(P::ActiveTag, 46, 2));
    binding.setTransform(advance);
    binding.setObjectId(5);

    const std::unique_ptr<Archive::ObjectBase> base = binding.clone();
    const auto& copy = dynamic_cast<const InteractionBinding&>(*base);
    EXPECT_EQ(copy.getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(copy.getTransform().get(), advance.get());
    // Three owners: the local pointer, the binding and its clone. A deep copy of the definition
    // would leave the count at 2.
    EXPECT_EQ(advance.use_count(), 3);

    const QByteArray first = TestBytes::saveToBytes(binding);
    // The binding has object id 5 and the clone has none, so equal bytes mean that the id is not
    // part of this stream.
    EXPECT_EQ(TestBytes::saveToBytes(copy), first);
    InteractionBinding loadedFirst;
    InteractionBinding loadedSecond;
    TestBytes::loadFrom(loadedFirst, first, 791);
    TestBytes::loadFrom(loadedSecond, first, 791);
    // Sharing does not pass through the stream: each load makes a definition of its own.
    EXPECT_NE(loadedFirst.getTransform().get(), loadedSecond.getTransform().get());
    EXPECT_EQ(TestBytes::saveToBytes(loadedSecond), first);
}

} // namespace InteractionBindingTestFile
