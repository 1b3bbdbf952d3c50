/*
 * Checks that a clone keeps an object's data but not its id, and that a typed pointer made from an
 * untyped one drops an object of another class while its sequence number and time stamp carry
 * over.
 */
#include "archive/object_base.h"

#include "test_objects.h"

#include <gtest/gtest.h>

namespace ObjectPointerTestFile {

using Archive::ConstObjectPtr;
using Archive::PointerBase;
using TestObjects::DimmableLamp;
using TestObjects::Lamp;
using TestObjects::Switch;

TEST(ObjectBase, CloneNeverCarriesTheObjectId)
{
    Lamp lamp;
    lamp.setObjectId(12);
    lamp.level = 40;
    auto copy = lamp.clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(static_cast<Lamp&>(*copy).level, 40);

    Archive::ObjectBase base;
    EXPECT_EQ(base.clone(), nullptr);
    EXPECT_EQ(Archive::ObjectBase::_getClassTag(), 52u);
}

TEST(ObjectPointers, TypedViewsKeepOnlyTheirClassAndMarkerOne)
{
    auto lamp = std::make_shared<DimmableLamp>();
    const PointerBase untyped(lamp, 0x01000002, 77);

    ConstObjectPtr<Lamp> asLamp(untyped);
    ASSERT_TRUE(asLamp);
    EXPECT_EQ(asLamp.get(), lamp.get());
    EXPECT_EQ(asLamp.getSequenceNumber(), 0x01000002u);

    ConstObjectPtr<Switch> asSwitch(untyped);
    EXPECT_FALSE(asSwitch);
    EXPECT_EQ(asSwitch.pointerValue(), 0u);
    EXPECT_EQ(asSwitch.getSequenceNumber(), 0x01000002u);
    EXPECT_EQ(asSwitch.getTimeStamp(), 77u);

    // Marker 1 is no object but survives the conversion, so the value stays 1 while get() gives
    // null. Marker 2 below falls back to 0.
    ConstObjectPtr<Lamp> one(PointerBase::marker(1, 5, 6));
    EXPECT_EQ(one.pointerValue(), 1u);
    EXPECT_FALSE(one.holdsObject());
    EXPECT_EQ(one.get(), nullptr);

    ConstObjectPtr<Lamp> two(PointerBase::marker(2, 5, 6));
    EXPECT_EQ(two.pointerValue(), 0u);
    EXPECT_EQ(two.getSequenceNumber(), 5u);

    // The typed pointer shares the lamp instead of copying it, so the write shows in the original.
    Archive::ObjectPtr<Lamp> editable(untyped);
    editable->level = 9;
    EXPECT_EQ(lamp->level, 9);
}

} // namespace ObjectPointerTestFile
