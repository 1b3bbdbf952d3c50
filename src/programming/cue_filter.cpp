/*
 * Reduces a compiled look to what one controller needs. The controller type picks the route: a
 * full filter by the controller's fixture elements, a copy of fade time and fragments, or nothing.
 * The full filter trims release masks and look elements to the given set and copies the other
 * parts whole. Source and destination may be the same look, so filtered lists are built aside and
 * moved in at the end.
 */
#include "programming/cue_filter.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "model/output/controller.h"
#include "model/programming/look.h"

namespace {

// Kept bits further apart than this start a new release record.
constexpr std::size_t RunGap = 128;

bool outputs(const Pellin::Bitvector& set, std::size_t id)
{
    // Ids past the end of the set count as not output, which also keeps test within its range.
    return id < set.size() && set.test(id);
}

} // namespace

bool isFullController(std::uint32_t controllerType)
{
    switch (controllerType) {
    case Controller::ModelKdr:
    case Controller::ModelKdrX:
    case Controller::ModelWjx:
    case Controller::ModelKvq:
    case Controller::ModelKwtz9:
        return true;
    default:
        return false;
    }
}

void filterCueForController(PatchCache& patch, std::uint32_t controllerId, std::uint32_t controllerType,
                            const Look& source, Look& destination)
{
    if (isFullController(controllerType)) {
        filterLookForController(patch, controllerId, source, destination);
    } else if (controllerType == Controller::ModelHmz || controllerType == Controller::ModelHmzPlus) {
        // The other parts of the destination stay as they were.
        destination.fadeTime = source.fadeTime;
        if (&source != &destination)
            destination.fragments = source.fragments;
    }
}

void filterLookForController(PatchCache& patch, std::uint32_t controllerId, const Look& source, Look& destination)
{
    // This object must live until the filter returns, since its element set is read under the
    // lock.
    const PatchCache::ControllerElements fixtures =
        patch.lockControllerElements(static_cast<std::int32_t>(controllerId));
    filterLookForElements(fixtures.elements, source, destination);
}

void filterLookForElements(const Pellin::Bitvector& set, const Look& source, Look& destination)
{
    // Filtering in place skips the whole-copy parts, which are already there.
    const bool distinct = &source != &destination;
    destination.fadeTime = source.fadeTime;
    destination.skewType = source.skewType;
    destination.skewDirection = source.skewDirection;
    if (distinct)
        destination.sequences = source.sequences;

    std::map<std::uint32_t, Look::ReleaseEntry> releases;
    for (const auto& [target, entry] : source.releases) {
        for (const auto& [time, runs] : entry.runsByFade) {
            for (const Look::MaskRun& run : runs) {
                if (run.first < 0)
                    continue;
                const std::size_t first = static_cast<std::size_t>(run.first);
                std::size_t start = Pellin::Bitvector::npos;
                std::size_t last = 0;
                // The bindings by init-capture: clang 14 cannot capture a structured binding.
                auto close = [&, &target = target, &time = time] {
                    // A run with no kept bit adds nothing, so a target that loses all its bits
                    // gets no release entry.
                    if (start == Pellin::Bitvector::npos)
                        return;
                    Pellin::Bitvector bits(last - start + 1);
                    for (std::size_t k = start; k <= last; ++k)
                        bits[k - start] = run.bits.test(k) && outputs(set, first + k);
                    releases[target].runsByFade[time].push_back(
                        Look::MaskRun{static_cast<std::int32_t>(first + start), bits});
                };
                for (std::size_t k = run.bits.find_first(); k != Pellin::Bitvector::npos; k = run.bits.find_next(k)) {
                    if (!outputs(set, first + k))
                        continue;
                    // With first = 100 and kept bits 0, 5 and 200, the gap of 195 closes the
                    // record: one run starts at 100 with 6 bits, another at 300 with 1. Smaller
                    // gaps stay inside a run as cleared bits.
                    if (start != Pellin::Bitvector::npos && k - last > RunGap) {
                        close();
                        start = Pellin::Bitvector::npos;
                    }
                    if (start == Pellin::Bitvector::npos)
                        start = k;
                    last = k;
                }
                close();
            }
        }
    }
    // Moved only now, because the loop above may have been reading this same map.
    destination.releases = std::move(releases);

    if (distinct)
        destination.fragments = source.fragments;

    std::vector<Lkel> elements;
    elements.reserve(source.elements.size());
    for (const Lkel& element : source.elements) {
        // The element id of a pixel-media element holds a frame value and not a fixture element,
        // so it cannot be tested against the set.
        if (element.getType() == LKEL_PIXEL_MEDIA || element.getElementId() == WholeSceneElement
            || outputs(set, element.getElementId()))
            elements.push_back(element);
    }
    destination.elements = std::move(elements);

    if (distinct)
        destination.daliElements = source.daliElements;
}
