/*
 * Checks conditionDescription against a table of expected texts and against ids that lead to no
 * condition. The fixture joins a real project with the golden rows. Both bases derive virtually
 * from DescriptionObjects, so the rows read the same ids that SetUp stored. Each test starts from
 * a fresh project holding plainly named objects and one owning trigger.
 */
#include "text_utils/trigger_descriptions.h"

#include "condition_golden_rows.h"
#include "model/core/date_time_mask.h"
#include "model/core/hardware.h"
#include "text_utils/real_time_pattern_texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace ConditionDescriptionsTestFile {

using namespace DescriptionTest;
using namespace DescriptionTest::ConditionTables;


class ConditionDescriptions : public DescriptionProject, public ConditionGolden
{
protected:
    void SetUp() override
    {
        // The base must run first: prepareOwner adds a trigger to the database that the base makes
        // current.
        DescriptionProject::SetUp();
        prepareOwner();
    }
};

TEST_F(ConditionDescriptions, EveryKindHasItsGoldenTextPlainAndNegated)
{
    expectRows(plainNames());
}

TEST_F(ConditionDescriptions, NamesHoldingPlaceholdersAreShownAsTheyAre)
{
    // Renaming keeps the ids, so the same rows must now show the new names.
    rename(placeholderNames());
    expectRows(placeholderNames());
}

TEST_F(ConditionDescriptions, TheOwningTriggerGivesTheController)
{
    const std::uint32_t onController = addTrigger(TRIGGER_SOFT, std::int32_t(controllerId), {});
    const std::uint32_t id = addCondition(CONDITION_DMX_INPUT_STATE, onController, false, {});
    EXPECT_EQ(TextUtils::conditionDescription(id, 0), "DMX input detected on Rack A");
    // A missing owning trigger gives the controller text "???".
    const std::uint32_t orphan = addCondition(CONDITION_DMX_INPUT_STATE, 0xFFFFFFFFu, true, {});
    EXPECT_EQ(TextUtils::conditionDescription(orphan, 0), "DMX input not detected on ???");
    EXPECT_EQ(TextUtils::conditionDescription(0xFFFFFFFFu, 0), "???");
    // This id lies past the array's capacity, unlike the removed condition below, whose id was in
    // use.
    EXPECT_EQ(TextUtils::conditionDescription(Archive::getArrayCapacity(TriggerCondition::_getArrayId(), 0) + 2, 0), "???");
    // A slot of the condition array that holds no condition any more.
    edit([&] { Archive::removeObject(TriggerCondition::_getArrayId(), Archive::getFromContext(TriggerCondition::_getArrayId(), id), 0); });
    EXPECT_EQ(TextUtils::conditionDescription(id, 0), "???");
}

} // namespace ConditionDescriptionsTestFile
