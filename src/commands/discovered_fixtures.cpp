/*
 * Translates an RDM patch plan into a discovery result, keeping the plan's order and channels. New
 * fixtures are described by the plan entry alone, while matched ones are looked up in the project.
 */
#include "commands/discovered_fixtures.h"

#include "archive/typed_access.h"
#include "io/rdm_patch_plan.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"

DiscoveryResult discoveryFromRdmPlan(const RdmPatchPlan& plan)
{
    DiscoveryResult result;
    result.channels = plan.channels();
    for (const RdmPatchPlan::Entry& entry : plan.entries()) {
        DiscoveredFixture device;
        device.start = entry.start;
        if (entry.kind == RdmPatchPlan::Entry::NewFixture) {
            device.mode = entry.mode;
            device.modelKey = entry.modelKey;
            device.rdmUids.push_back(entry.uid);
            result.devices.push_back(device);
            continue;
        }
        // An entry that is not new needs an existing fixture and model; without either it is left
        // out of the result.
        if (entry.fixtureId < 0)
            continue;
        const auto fixture = Archive::findObject<Fixture>(static_cast<std::uint32_t>(entry.fixtureId));
        if (!fixture)
            continue;
        const auto model = Archive::findObject<FixtureModel>(fixture->getModelId());
        if (!model)
            continue;
        device.matchedFixture = entry.fixtureId;
        device.modelKey = model->getSpec().key;
        // Takes the first mode in the model's patch map; with an empty map the mode keeps its
        // default.
        if (!model->getPatchMap().empty())
            device.mode = model->getPatchMap().begin()->first;
        result.devices.push_back(device);
    }
    return result;
}
