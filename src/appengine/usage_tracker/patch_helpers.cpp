/*
 * Lays out the patch entries a fixture would get at a base address and appends them to a container
 * the caller supplies. The overload taking an id looks up the fixture and its model, then hands
 * over to the one that does the layout. The archive is read but not changed.
 */
#include "appengine/usage_tracker/patch_helpers.h"

#include "appengine/usage_tracker/patch_record_container.h"
#include "archive/typed_access.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"

namespace PatchHelpers {

void addFixtureChannels(PatchRecordContainer& container, std::int32_t fixtureId, std::uint64_t patchPoint,
                        std::int32_t universeId, std::uint16_t baseAddress)
{
    // An unknown fixture or model leaves the container as it was; the caller gets no error.
    if (fixtureId < 0)
        return;
    const auto fixture = Archive::findCommittedObject<Fixture>(Archive::ObjectId(fixtureId));
    if (!fixture)
        return;
    const auto model = Archive::findCommittedObject<FixtureModel>(fixture->getModelId());
    if (!model)
        return;
    addFixtureChannels(container, *fixture, *model, patchPoint, universeId, baseAddress);
}

void addFixtureChannels(PatchRecordContainer& container, const Fixture& fixture, const FixtureModel& model,
                        std::uint64_t patchPoint, std::int32_t universeId, std::uint16_t baseAddress)
{
    const auto fixtureId = std::int32_t(fixture.getObjectId());
    const std::vector<std::uint32_t>& elements = fixture.getElementIds();
    const std::vector<FixtureModelElement>& modelElements = model.getElements();
    // Elements and model elements are paired by position, so the shorter list sets the end.
    for (std::size_t index = 0; index < elements.size() && index < modelElements.size(); ++index) {
        const std::uint32_t width = modelElements[index].getChannelCount(patchPoint, true);
        // Zero width means the element does not use this patch point.
        if (width == 0)
            continue;
        const std::uint32_t offset = fixture.getChannelOffset(elements[index], patchPoint);
        PatchRecordContainer::Entry entry;
        entry.objectId = fixtureId;
        entry.elementId = std::int32_t(elements[index]);
        entry.containerId = -1;
        entry.universeId = universeId;
        entry.patchPoint = patchPoint;
        entry.elementOffset = std::uint16_t(offset);
        // With base address 100, elements at offsets 0 and 3 get addresses 100 and 103.
        entry.address = std::uint16_t(baseAddress + offset);
        entry.width = std::uint16_t(width);
        entry.channelCount = std::uint16_t(modelElements[index].getChannelCount(patchPoint, false));
        container.append(entry);
    }
}

} // namespace PatchHelpers
