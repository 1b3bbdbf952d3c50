/*
 * Builds the plan entry by entry; adding records the entry and its footprint together, so that the
 * list and the channel map stay in step.
 */
#include "io/rdm_patch_plan.h"

void RdmPatchPlan::addReaddress(std::int32_t fixtureId, std::uint32_t start, std::uint32_t channelCount)
{
    // Mode, model and UID keep their defaults here: only a new fixture's entry carries them.
    Entry entry;
    entry.kind = Entry::Readdress;
    entry.fixtureId = fixtureId;
    entry.start = start;
    entry.channelCount = channelCount;
    m_entries.push_back(entry);
    m_channels.addFootprint(start, channelCount);
}

void RdmPatchPlan::addNewFixture(std::uint32_t start, std::uint32_t channelCount, std::uint64_t mode,
                                 const FixtureModelKey& modelKey, std::uint64_t uid)
{
    Entry entry;
    entry.kind = Entry::NewFixture;
    entry.start = start;
    entry.channelCount = channelCount;
    entry.mode = mode;
    entry.modelKey = modelKey;
    entry.uid = uid;
    m_entries.push_back(entry);
    m_channels.addFootprint(start, channelCount);
}
