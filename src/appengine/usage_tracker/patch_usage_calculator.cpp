/*
 * Adds up a controller's output channels in one running total, using a bit set of object ids that
 * have already contributed. The constructor gathers the universes, counts their cached patch
 * entries, then adds the matrix pixels or pixture entries the patch did not reach. Callers can
 * then add pending fixtures, candidate entries or model copies on top. Order matters: what reaches
 * an element first decides its channels.
 */
#include "appengine/usage_tracker/patch_usage_calculator.h"

#include "appengine/usage_tracker/record_lookup.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "model/core/database_pixel_matrix_context.h"
#include "model/core/pixel_matrix.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/patch_point_data.h"
#include "model/programming/fixture_model.h"
#include "model/programming/pixture_container.h"

namespace {

constexpr std::uint32_t CountedObjectBits = 2000;
constexpr std::uint32_t ChannelsPerMatrixObject = 3;

// Universes of these protocols stay out of m_universes, so addPatchRecords skips candidate entries
// on them too.
bool addsNoPatch(OutputProtocol protocol)
{
    return protocol == OutputProtocol::Dvi || protocol == OutputProtocol::Dali
        || protocol == OutputProtocol::CorvaneBrevlox;
}

} // namespace

// The filter and cache are kept by pointer and reference and read again by addUniverse, so both
// must outlive the calculator.
PatchUsageCalculator::PatchUsageCalculator(std::uint32_t controller, const Filter* filter, const PatchCache& cache)
    : m_controllerId(controller), m_filter(filter), m_cache(cache)
{
    const Archive::ConstObjectPtr<Controller> object(Archive::getFromContext(Controller::_getArrayId(), controller));
    const std::uint8_t type = object ? object->getModelType() : 0;
    // False when there is no controller, because type is then 0; this guards the dereference of
    // object below.
    const bool pixtureModel = type == 4 || type == 5;
    Archive::ConstObjectPtr<PixtureContainer> container;
    if (pixtureModel)
        container = Archive::ConstObjectPtr<PixtureContainer>(
            Archive::getFromContext(PixtureContainer::_getArrayId(), object->getPictureContainerId()));
    m_countedObjects = UsageRecords::IdBits(pixtureModel ? (container ? container->endIndex() : 0) : CountedObjectBits);

    for (std::uint32_t universe : UsageTracker::getControllerUniverses(controller)) {
        const Archive::ConstObjectPtr<Universe> stored(Archive::getFromContext(Universe::_getArrayId(), universe));
        if (stored && !addsNoPatch(stored->getProtocol()))
            m_universes.insert(universe);
    }
    // Universes the filter refuses still stay in m_universes, so addPatchRecords counts candidate
    // entries there.
    for (std::uint32_t universe : m_universes) {
        if (m_filter && m_filter->universe && !m_filter->universe(universe))
            continue;
        addUniverse(universe);
    }
    if (!object)
        return;
    if (type == 2 && object->getVideoMatrixId() != Controller::NoId) {
        const Archive::ConstObjectPtr<PixelMatrix> matrix(
            Archive::getFromContext(PixelMatrix::_getArrayId(), object->getVideoMatrixId()));
        if (matrix) {
            // The cell cache is built on a copy: the stored matrix stays as it is.
            PixelMatrix copy(*matrix);
            UsageRecords::IdBits objects(CountedObjectBits);
            copy.getFixelContents(objects, DatabasePixelMatrixContext());
            // The universe pass has already marked patched objects, so only the rest add 3
            // channels: 100 objects with 40 marked add 180.
            for (std::size_t id = objects.find_first(); id != UsageRecords::IdBits::npos; id = objects.find_next(id)) {
                if (!isCounted(static_cast<std::uint32_t>(id)))
                    addChannels(static_cast<std::uint32_t>(id), ChannelsPerMatrixObject);
            }
        }
    } else if (pixtureModel && object->getVideoSwitch() && container) {
        Archive::ConstObjectPtr<FixtureModel> model;
        std::uint32_t modelId = UsageRecords::NoId;
        for (std::int64_t index = container->firstIndex(); index >= 0; index = container->nextIndex(index)) {
            const auto entry = static_cast<std::uint32_t>(index);
            if (isCounted(entry))
                continue;
            const std::uint32_t entryModel = container->at(index).modelId;
            // Consecutive entries of one model reuse the model read.
            if (entryModel != modelId) {
                modelId = entryModel;
                model = Archive::ConstObjectPtr<FixtureModel>(
                    Archive::getFromContext(FixtureModel::_getArrayId(), entryModel));
            }
            // An entry whose model is absent adds 0 channels but is still marked.
            addChannels(entry, model ? model->getChannelCount(AllPatchPoints, false) : 0);
        }
    }
}

void PatchUsageCalculator::addUniverse(std::uint32_t universe)
{
    for (const PatchRecordContainer::Entry& entry : m_cache.entries().entriesOfUniverse(std::int32_t(universe))) {
        if (m_filter && m_filter->entry && !m_filter->entry(entry))
            continue;
        countEntry(entry);
    }
}

void PatchUsageCalculator::addPatchEntry(const PatchRecordContainer::Entry& entry)
{
    // A fixture element is counted once, however many footprints name it.
    if (entry.elementId < 0 || isCounted(std::uint32_t(entry.elementId)))
        return;
    // Only the first footprint's channelCount is added: an element with two entries of 4 adds 4,
    // not 8.
    m_channelCount += entry.channelCount;
    mark(std::uint32_t(entry.elementId));
}

void PatchUsageCalculator::countEntry(const PatchRecordContainer::Entry& entry)
{
    if (entry.containerId == -1) {
        addPatchEntry(entry);
    } else {
        // A video controller's record: its object in the pixture container.
        if (entry.objectId >= 0)
            mark(std::uint32_t(entry.objectId));
        // Added without an isCounted test: records of widths 3 and 6 for one object add 9. The
        // mark above keeps the constructor's pixture loop from adding that object again.
        m_channelCount += entry.width;
    }
}

// Does not consult the bit set; callers test isCounted first, or a repeated object would add its
// channels twice.
void PatchUsageCalculator::addChannels(std::uint32_t objectIndex, std::uint32_t channels)
{
    m_channelCount += channels;
    mark(objectIndex);
}

void PatchUsageCalculator::addFixture(std::uint32_t fixture, std::uint64_t patchPoint)
{
    const Archive::ConstObjectPtr<Fixture> object(Archive::getFromContext(Fixture::_getArrayId(), fixture));
    if (!object)
        return;
    const Archive::ConstObjectPtr<FixtureModel> model(
        Archive::getFromContext(FixtureModel::_getArrayId(), object->getModelId()));
    const std::vector<std::uint32_t>& elements = object->getElementIds();
    for (std::size_t position = 0; position < elements.size(); ++position) {
        if (isCounted(elements[position]))
            continue;
        std::uint32_t channels = 0;
        // Elements pair with the model's elements by position; one past the end of the model's
        // list is marked with 0 channels.
        if (model && position < model->getElements().size())
            channels = model->getElements()[position].getChannelCount(patchPoint, false);
        addChannels(elements[position], channels);
    }
}

void PatchUsageCalculator::addPatchRecords(const PatchRecordContainer& records)
{
    for (const PatchRecordContainer::Entry& record : records) {
        // The sign is tested before the cast, which would turn the default -1 into 4294967295.
        if (record.universeId < 0 || m_universes.count(std::uint32_t(record.universeId)) == 0)
            continue;
        countEntry(record);
    }
}

// Marks nothing, so every call adds again: 3 copies of a model with patch points of 4 and 2
// channels add 12 + 6 = 18.
void PatchUsageCalculator::addFixtureModelCopies(const FixtureModel& model, std::uint32_t copies)
{
    for (const auto& [patchPoint, channels] : model.getPatchMap())
        m_channelCount += copies * model.getChannelCount(patchPoint, false);
}

void PatchUsageCalculator::mark(std::uint32_t objectIndex)
{
    // The set of a pixture controller is sized to its container; a fixture
    // element patched to it grows the set up to the element array's size, so
    // it is counted once like on any other controller.
    if (objectIndex >= m_countedObjects.size() && objectIndex < CountedObjectBits)
        m_countedObjects.resize(CountedObjectBits);
    UsageTracker::Lookup::setBit(m_countedObjects, objectIndex, true);
}

bool PatchUsageCalculator::isCounted(std::uint32_t objectIndex) const
{
    return UsageTracker::Lookup::testBit(m_countedObjects, objectIndex);
}
