#include "model/programming/chase_parameters.h"
#include "model/programming/element_field_list.h"
#include "pellin_core/aggregate_member_count.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ElementFieldListMembersTestFile {

using namespace ElementParameterFields;

// A record whose second value was added to the struct and not to its list:
// the list's count tells it apart from the record's, which is what the
// records' own checks (element_parameters*.cpp) fail the build on.
struct IncompleteRecord
{
    std::vector<RGBData> colours;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::uint32_t value1 = 0;
    std::uint16_t addedLater = 0;
};

constexpr auto incompleteFields = fieldList(colourList(&IncompleteRecord::colours),
                                            timing(&IncompleteRecord::timingFlag, &IncompleteRecord::timing),
                                            value(&IncompleteRecord::value1));
constexpr auto completeFields =
    fieldList(colourList(&IncompleteRecord::colours), timing(&IncompleteRecord::timingFlag, &IncompleteRecord::timing),
              value(&IncompleteRecord::value1), value(&IncompleteRecord::addedLater));

static_assert(Pellin::aggregateMemberCount<IncompleteRecord> == 5);
static_assert(decltype(incompleteFields)::memberCount == 4, "the timing pair names two members");
static_assert(decltype(incompleteFields)::memberCount != Pellin::aggregateMemberCount<IncompleteRecord>);
static_assert(decltype(completeFields)::memberCount == Pellin::aggregateMemberCount<IncompleteRecord>);

// The count sees members of every kind the records hold, functions aside.
static_assert(Pellin::aggregateMemberCount<ChaseParameters> == 9);
static_assert(Pellin::aggregateMemberCount<RGBData> >= 1);

// What the missing member costs at run time: it is never saved or applied.
TEST(ElementFieldListMembers, AMemberLeftOutOfTheListIsNeitherAppliedNorMerged)
{
    IncompleteRecord record;
    IncompleteRecord edit;
    edit.value1 = 7;
    edit.addedLater = 9;
    incompleteFields.apply(record, edit);
    EXPECT_EQ(record.value1, 7u);
    EXPECT_EQ(record.addedLater, 0u);
    completeFields.apply(record, edit);
    EXPECT_EQ(record.addedLater, 9u);
}

} // namespace ElementFieldListMembersTestFile
