#include "scheduling/scheduling_event.h"

#include <gtest/gtest.h>

// The application's event is a scheduled event, and copies of either belong to
// no array until the database places them.
TEST(SchedulingEvent, ClonesAreNewObjectsOfTheSameClass)
{
    Vesko::SchedulingEvent event;
    event.setObjectId(12);
    const std::unique_ptr<Archive::ObjectBase> copy = event.clone();
    ASSERT_NE(dynamic_cast<Vesko::SchedulingEvent*>(copy.get()), nullptr);
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(copy->getInstanceTag(), 509u);

    const Scheduling::Event& base = event;
    EXPECT_EQ(base.getInstanceTag(), 509u);
    EXPECT_EQ(Scheduling::Event::_getClassTag(), 354u);
}
