/*
 * Rebuilds the link between timeline elements and their frame arrays in up to two passes, each
 * chosen by the project's version. The source pass records the pixel matrix of an element in the
 * frame array that the element names. The ownership pass then surveys which frame arrays are named
 * and which exist, and walks the elements again to hand out ids, so that no two rendering elements
 * keep the same one. Its bookkeeping is a group of bit sets indexed by frame-array id.
 */
#include "upgrade/frame_array_upgrade.h"

#include "upgrade/stored_timeline_elements.h"
#include "upgrade/upgrade_log.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/programming/database_group_context.h"
#include "model/programming/frame_array.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_fragment.h"
#include "pellin_core/id_set.h"

#include <memory>

namespace LegacyUpgrade {

namespace {

// Two separate ranges need the source pass: versions 111 and 122 get it, 115 and 125 do not.
bool needsSourcePass(ArchiveVersion version)
{
    return version < FirstFrameArraySourceVersion
           || (version >= FirstFrameArraySourceGapVersion && version <= LastFrameArraySourceGapVersion);
}

// The element's frame-array id as an index into sets of `size` bits; npos
// for none or an id beyond the array.
std::size_t frameArrayIndex(std::int32_t id, std::size_t size)
{
    // With a size of 10, id 3 gives 3, while -1 and 10 give npos. The sign is tested first because
    // a negative id would turn into a huge index when cast.
    return id >= 0 && static_cast<std::size_t>(id) < size ? static_cast<std::size_t>(id) : Pellin::Bitvector::npos;
}

void fillSources(Archive::DatabaseId databaseId)
{
    const DatabaseGroupContext groups(databaseId);
    for (auto it = Archive::ObjectIterator<Timeline>::begin(databaseId); it.next();) {
        forEachStoredElement(*it.get(), [&](std::uint32_t, const TimelineFragment& fragment) {
            const std::int32_t frameArrayId = fragment.getFrameArrayId();
            if (frameArrayId < 0)
                return;
            const auto frameArray = Archive::editObject<FrameArray>(frameArrayId, databaseId);
            // The element is left as it is here; if it renders into a frame array, the ownership
            // pass finds the id missing and assigns another.
            if (!frameArray) {
                qCWarning(upgradeLog) << "frame array" << frameArrayId << "of timeline" << it.getObjectId()
                                      << "skipped: no such frame array";
                return;
            }
            const std::int32_t matrixId = fragment.getTimelineEl().rowPixelMatrixId(groups);
            frameArray->setSource(FrameArray::PixelMatrixArray, static_cast<std::uint32_t>(matrixId));
        });
    }
}

// Example: elements A and B both name array 4, and arrays 2 and 7 exist but are named by nobody. A
// claims 4, B receives 2, and 7 is removed at the end.
void giveEveryElementItsFrameArray(Archive::DatabaseId databaseId)
{
    const std::size_t size = Archive::getArrayCapacity(FrameArray::_getArrayId(), databaseId);
    Pellin::Bitvector used(size);
    for (auto it = Archive::ObjectIterator<Timeline>::begin(databaseId); it.next();) {
        forEachStoredElement(*it.get(), [&](std::uint32_t, const TimelineFragment& fragment) {
            if (!Timeline::rendersIntoFrameArray(fragment.getTimelineEl()))
                return;
            const std::size_t index = frameArrayIndex(fragment.getFrameArrayId(), size);
            if (index != Pellin::Bitvector::npos)
                used.set(index);
        });
    }
    // An array counts as spare only if no rendering element of any timeline names it. The survey
    // must therefore be complete before ids are handed out, or an array could be given away that a
    // later element still names.
    Pellin::Bitvector existing(size);
    Pellin::Bitvector spare(size);
    for (auto it = Archive::ObjectIterator<FrameArray>::begin(databaseId); it.next();) {
        const std::size_t index = frameArrayIndex(it.getObjectId(), size);
        if (index == Pellin::Bitvector::npos)
            continue;
        existing.set(index);
        if (!used.test(index))
            spare.set(index);
    }

    const DatabaseGroupContext groups(databaseId);
    // One set serves all timelines, so an array named in two timelines stays with the element
    // visited first.
    Pellin::Bitvector claimed(size);
    for (auto it = Archive::ObjectIterator<Timeline>::beginEdit(databaseId); it.next();) {
        Archive::ObjectPtr<Timeline> edited;
        forEachStoredElement(*it.get(), [&](std::uint32_t elementId, const TimelineFragment& fragment) {
            const TimelineEl& element = fragment.getTimelineEl();
            if (!Timeline::rendersIntoFrameArray(element))
                return;
            const std::size_t index = frameArrayIndex(fragment.getFrameArrayId(), size);
            // `existing` is not updated when arrays are added below. An element naming a missing
            // id 5 therefore gets its own array even if an earlier element has just been given a
            // new one under id 5.
            if (index != Pellin::Bitvector::npos && existing.test(index) && !claimed.test(index)) {
                claimed.set(index);
                return;
            }
            Archive::ObjectId newId = Archive::INVALID_OBJECT;
            const std::size_t spareIndex = spare.find_first();
            if (spareIndex != Pellin::Bitvector::npos) {
                spare.reset(spareIndex);
                newId = static_cast<Archive::ObjectId>(spareIndex);
            } else {
                const auto matrixId = static_cast<std::uint32_t>(element.rowPixelMatrixId(groups));
                // The array kind fills the lower 32 bits and the matrix id the upper 32. The id is
                // made unsigned before widening, so its sign cannot spread into other bits.
                const std::uint64_t source = FrameArray::PixelMatrixArray | (std::uint64_t(matrixId) << 32);
                Archive::addObject(FrameArray::_getArrayId(), newId,
                                   Archive::PointerBase(std::make_shared<FrameArray>(source)), databaseId);
            }
            // The timeline is opened for editing at its first changed element and reused for the
            // rest; a timeline without changes is left alone.
            if (!edited)
                edited = it.current();
            if (auto* target = edited->findFragment(elementId))
                target->setFrameArrayId(static_cast<std::int32_t>(newId));
        });
    }

    // What is still spare now was neither named nor handed out.
    for (std::size_t index = spare.find_first(); index != Pellin::Bitvector::npos; index = spare.find_next(index)) {
        const Archive::PointerBase frameArray =
            Archive::getFromContext(FrameArray::_getArrayId(), static_cast<Archive::ObjectId>(index), databaseId);
        if (frameArray.holdsObject())
            Archive::removeObject(FrameArray::_getArrayId(), frameArray, databaseId);
    }
}

} // namespace

void fixupFrameArrays(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    if (needsSourcePass(version))
        fillSources(databaseId);
    if (version <= LastSharedFrameArrayVersion)
        giveEveryElementItsFrameArray(databaseId);
}

} // namespace LegacyUpgrade
