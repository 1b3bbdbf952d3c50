/*
 * Carries out single build records on the project database. perform reads the target from the key
 * and passes the record on. For a timeline, a build writes the cue of one time into its cue list
 * and asks for a filter, which copies that cue into the list of each controller. For a frame
 * array, a build renders one element's frames and its filter makes the columns for each
 * controller; enabling may ask for a new build. Database changes are made in edit transactions,
 * and one that throws is given up without stopping the worker.
 */
#include "programming/build_task.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "archive/access.h"
#include "archive/archive_error.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "model/core/pixel_matrix.h"
#include "model/output/controller.h"
#include "model/programming/cue.h"
#include "model/programming/cuelist.h"
#include "model/programming/frame_array.h"
#include "model/programming/timeline.h"
#include "pellin_core/log_message.h"
#include "playback/frame_array_registry.h"
#include "programming/cue_filter.h"
#include "programming/element_dispatch.h"
#include "programming/frame_array_render_states.h"
#include "programming/frame_array_writer.h"
#include "programming/look_builder.h"

#include <QFileInfo>

#include <memory>

namespace {

constexpr int NewUuidAttempts = 3;
// Flag bits 2 and 5 of a timeline: it loops, and its end is a cue of its own.
constexpr std::uint32_t LoopEndFlags = 0x24;
constexpr std::int32_t CueMacroFlag = 2;
constexpr std::int32_t CueMacroMarker = 6;
constexpr std::int32_t CueMacroLoop = 7;

bool hasContent(const Look& look)
{
    // DALI values are not looked at here; addBaseLook handles them separately.
    return !look.elements.empty() || !look.releases.empty() || !look.fragments.empty();
}

// The cue of exactly that time, inserted in time order when missing.
Cue& cueAt(Cuelist& list, std::int32_t time)
{
    // Inserting at the lower bound keeps the cues in time order, which later searches depend on.
    // The reference returned points into the list, so use it before the list changes again.
    const std::size_t position = list.lowerBound(time);
    if (position < list.cues.size() && list.cues[position].time == time)
        return list.cues[position];
    return list.cues[list.insertCueAt(position, time)];
}

void removeCueAt(Cuelist& list, std::int32_t time)
{
    // Without a cue of exactly that time the list is left as it is.
    const std::size_t position = list.lowerBound(time);
    if (position < list.cues.size() && list.cues[position].time == time)
        list.removeCueAt(position);
}

void addBaseLook(const Timeline& timeline, std::int32_t time, LookBuilder& builder)
{
    const Look& base = timeline.baseLook;
    // The base look starts at time 0 and is released at the end of the content; at other times
    // nothing is added. When the content ends at 0, only the start applies.
    if (time == 0) {
        if (hasContent(base))
            builder.addLook(base);
        for (const auto& [elementId, value] : base.daliElements) {
            // The timeline is read-only here and addValue takes the value by move, so it is given
            // a copy.
            DaliEl copy = value;
            builder.addValue(elementId, 4095, std::move(copy));
        }
    } else if (time == timeline.getContentEnd()) {
        // The release must cover all that was started at 0: the elements of the look and those
        // with DALI values.
        Pellin::Bitvector elements = hasContent(base) ? base.elementMask() : Pellin::Bitvector();
        for (const auto& [elementId, value] : base.daliElements) {
            // Keeps the mask to at most 65536 bits.
            if (elementId > 0xFFFF)
                continue;
            // Grows the mask just far enough: id 40 in a mask of 32 bits makes it 41 long.
            if (elementId >= elements.size())
                elements.resize(std::size_t(elementId) + 1);
            elements.set(elementId);
        }
        builder.addRelease(4095, 0, elements);
    }
}

// Whether the timeline goes round from this time, the end of its content:
// it loops with its end as a cue of its own, and its Length does not carry
// it on, dark, past the content (on engine time the playback ends or loops
// at the Length, in hundredths as it plays them; other time sources map
// their time onto the cues alone).
bool loopsAtItsContentEnd(const Timeline& timeline, std::int32_t time)
{
    // Both flag bits must be set; one alone does not count.
    if ((timeline.options.optionFlags & LoopEndFlags) != LoopEndFlags || time == 0 || time != timeline.getContentEnd())
        return false;
    // Both times are compared in hundredths: content ending at 12345 with a Length of 12349 still
    // loops here (1234 and 1234), while a Length of 12350 does not. With a source bus other than 0
    // the Length plays no part.
    return timeline.options.sourceBus != 0 || timeline.getLength() / 10 <= time / 10;
}

// At the end of a looping timeline an element need not be released when an
// element starting at 0 plays on exactly the same rows: it takes them over
// at once, and a release in between would flash them dark on every loop.
bool startsAgainOnItsRows(const Timeline& timeline, const Timeline::TimePoint& restart, const TimelineEl& ending)
{
    // The rows must match as a whole; an element that covers only some of them does not count.
    for (std::uint32_t id : restart.starts) {
        const TimelineFragment* fragment = timeline.findFragment(id);
        if (fragment && fragment->getTimelineEl().linkedRows == ending.linkedRows)
            return true;
    }
    return false;
}

// A timeline that is gone keeps no cue list and no filtered list: nothing
// of it may play or be packed for a controller.
void dropCueLists(std::uint32_t timelineId)
{
    try {
        // All the lists go in one transaction, so a failure part-way leaves every one of them in
        // place. When there was nothing to drop, it ends without a commit.
        Archive::EditContext transaction;
        int dropped = 0;
        const auto drop = [&](Archive::ArrayId arrayId) {
            const Archive::PointerBase stored = Archive::getFromContext(arrayId, timelineId);
            if (!stored.holdsObject())
                return;
            Archive::removeObject(arrayId, stored);
            ++dropped;
        };
        drop(Cuelist::_getArrayId());
        for (std::uint32_t c = 0; c < Tarnel::controllerCueListCount; ++c)
            if (Archive::getArray(Tarnel::controllerCueListArrays + c))
                drop(Tarnel::controllerCueListArrays + c);
        if (dropped == 0)
            return;
        transaction.commit();
        logMessage(LogCategory::Project, LogLevel::Normal,
                   "[builder] timeline %u no longer exists: its %d cue lists are dropped\n", timelineId, dropped);
    } catch (const Archive::archive_exception& e) {
        logMessage(LogCategory::Project, LogLevel::Terse,
                   "[builder] the cue lists of deleted timeline %u stay for now: %s\n", timelineId, e.what());
    }
}

// The timeline's lists filtered for controllers the project no longer has.
void dropOrphanedFilteredLists(std::uint32_t timelineId)
{
    // Works inside the caller's transaction, and nothing is removed unless the caller commits.
    for (std::uint32_t c = 0; c < Tarnel::controllerCueListCount; ++c) {
        const Archive::ArrayId arrayId = Tarnel::controllerCueListArrays + c;
        // The lists of a controller that still exists are left alone.
        if (!Archive::getArray(arrayId) || Archive::findObject<Controller>(c))
            continue;
        const Archive::PointerBase stored = Archive::getFromContext(arrayId, timelineId);
        if (stored.holdsObject())
            Archive::removeObject(arrayId, stored);
    }
}

void addMacro(Cue& cue, std::int32_t kind, std::uint32_t value)
{
    CueMacro macro;
    macro.setKind(kind);
    macro.setValue(value);
    cue.macros.push_back(std::move(macro));
}

} // namespace

std::optional<BuildRecord> BuildTask::perform(const Context& context, std::uint32_t key, BuildRecord& record,
                                              const std::atomic<bool>& cancel)
{
    // The object is a timeline id or a frame array id, depending on the target in the key's low
    // four bits.
    const std::uint32_t object = buildQueueObject(key);
    switch (buildQueueTarget(key)) {
    case BuildTarget::Timeline:
        if (record.type == BuildRecordBuild)
            return buildCue(object, static_cast<std::int32_t>(record.a), cancel);
        if (record.type == BuildRecordFilter)
            filterCue(context.patch, object, static_cast<std::int32_t>(record.a));
        return std::nullopt;
    case BuildTarget::FrameArray: {
        // Asked for at each record, so a folder that changes between records is picked up. Without
        // a callback it is empty.
        const QString folder = context.folder ? context.folder() : QString();
        switch (record.type) {
        case BuildRecordBuild:
            return buildFrameArray(context, record, cancel);
        case BuildRecordFilter:
            // The new-file mark travels in the top bit of the timeline id: 0x80000003 means
            // timeline 3 with new files.
            filterFrameArray(context, folder, record.a & ~NewFileBit, record.b, (record.a & NewFileBit) != 0);
            return std::nullopt;
        case BuildRecordDisable:
            // Disabling and enabling take the frame array from the key, while build and filter
            // find it through the timeline and element in the record.
            context.frameArrays.disableFrameArrayFiles(object, folder);
            return std::nullopt;
        case BuildRecordEnable:
            return enableFrameArray(context.frameArrays, folder, object);
        }
        return std::nullopt;
    }
    default:
        // Text entries are taken and dropped: texts are played, not built.
        return std::nullopt;
    }
}

std::optional<BuildRecord> BuildTask::buildCue(std::uint32_t timelineId, std::int32_t time,
                                               const std::atomic<bool>& cancel)
{
    const auto timeline = Archive::findObject<Timeline>(timelineId);
    if (!timeline) {
        // Deleted, perhaps while its work waited in the queue.
        dropCueLists(timelineId);
        return std::nullopt;
    }
    try {
        // Opened before the first edit, since the cue list and its cues are changed inside it.
        Archive::EditContext transaction;
        LookBuilder builder;
        addBaseLook(*timeline, time, builder);
        auto list = Archive::editObject<Cuelist>(timelineId);
        if (!list) {
            // A timeline made while the project is open: its cue list starts here.
            Archive::ObjectId id = timelineId;
            Archive::addObject(Cuelist::_getArrayId(), id, Archive::PointerBase(std::make_shared<Cuelist>()));
            // Fetched again after adding, to get the editable object of this transaction.
            list = Archive::editObject<Cuelist>(timelineId);
        }
        if (list) {
            // Timeline times are in milliseconds and cue times in hundredths, so 12340 becomes
            // 1234.
            const std::int32_t cueTime = time / 10;
            if (const Timeline::TimePoint* point = timeline->findTimePoint(time)) {
                Cue& cue = cueAt(*list, cueTime);
                // The cue may be left from an earlier build and is made afresh; macros kept from
                // then would pile up at each rebuild.
                cue.macros.clear();
                // Set only at the end of a looping timeline, where it holds the elements starting
                // at 0, which are the next to play.
                const Timeline::TimePoint* restart =
                    loopsAtItsContentEnd(*timeline, time) ? timeline->findTimePoint(0) : nullptr;
                // The releases of ending elements go to the builder before the looks of those
                // starting at the same time.
                for (std::uint32_t id : point->ends) {
                    const TimelineFragment* fragment = timeline->findFragment(id);
                    // Elements of category 6 and above add nothing to the cue, neither here nor in
                    // the loop over the starts. An id without a fragment is skipped.
                    if (!fragment || timelineElCategory(fragment->getTimelineEl().getType()) >= 6)
                        continue;
                    if (restart && startsAgainOnItsRows(*timeline, *restart, fragment->getTimelineEl()))
                        continue;
                    releaseTimelineElement(*fragment, builder);
                }
                for (std::uint32_t id : point->starts) {
                    const TimelineFragment* fragment = timeline->findFragment(id);
                    if (fragment && timelineElCategory(fragment->getTimelineEl().getType()) < 6)
                        renderTimelineElement(*fragment, builder);
                }
                // NoId and NoTime mean that the point has no such mark. A loop target equal to the
                // point's own time is left out, since it would jump to itself.
                if (point->flagId != Timeline::NoId)
                    addMacro(cue, CueMacroFlag, point->flagId);
                if (point->markerCode != Timeline::NoId)
                    addMacro(cue, CueMacroMarker, point->markerCode);
                if (point->loopTarget != Timeline::NoTime && point->loopTarget != time)
                    addMacro(cue, CueMacroLoop, static_cast<std::uint32_t>(point->loopTarget));
                builder.build(cue.look, 0);
            } else {
                // Nothing happens at this time any more, so a cue from an earlier build must go.
                removeCueAt(*list, cueTime);
            }
            transaction.commit();
        }
    } catch (const Archive::archive_exception&) {
        // The transaction is abandoned; the filter still runs on what is committed.
    }
    // No filter after a cancel: when the same build was queued again, that later record brings its
    // own.
    if (cancel.load())
        return std::nullopt;
    // The filter goes under the same timeline, so it reads the cue list after this build has
    // committed it.
    return BuildRecord{BuildRecordFilter, static_cast<std::uint32_t>(time), 0};
}

void BuildTask::filterCue(PatchCache& patch, std::uint32_t timelineId, std::int32_t time)
{
    const auto timeline = Archive::findObject<Timeline>(timelineId);
    if (!timeline) {
        dropCueLists(timelineId);
        return;
    }
    const auto source = Archive::findObject<Cuelist>(timelineId);
    try {
        Archive::EditContext transaction;
        dropOrphanedFilteredLists(timelineId);
        if (!source) {
            // Committed even without a source list, or the removal of the orphaned lists would be
            // lost.
            transaction.commit();
            return;
        }
        const std::int32_t cueTime = time / 10;
        const std::size_t position = source->lowerBound(cueTime);
        // Null means that the source has no cue at this time, and the loop below then takes the
        // cue out of each filtered list too.
        const Cue* cue = position < source->cues.size() && source->cues[position].time == cueTime
                             ? &source->cues[position]
                             : nullptr;
        for (auto it = Archive::getIterator(Controller::_getArrayId()); it.next();) {
            const auto controller = it.getAs<Controller>();
            const std::uint32_t controllerId = it.getObjectId();
            const Archive::ArrayId arrayId = Tarnel::controllerCueListArrays + controllerId;
            // Only the controllers whose filtered cue lists the project holds.
            if (!controller || controllerId >= Tarnel::controllerCueListCount || !Archive::getArray(arrayId))
                continue;
            Archive::ObjectPtr<Cuelist> filtered;
            // The stored list is looked up for reading first and opened for change only if it
            // exists; otherwise an empty one is added and then opened the same way.
            if (Archive::ConstObjectPtr<Cuelist>(Archive::getFromContext(arrayId, timelineId)))
                filtered = Archive::ObjectPtr<Cuelist>(Archive::getMod(arrayId, timelineId));
            if (!filtered) {
                auto made = std::make_shared<Cuelist>();
                Archive::ObjectId id = timelineId;
                Archive::addObject(arrayId, id, Archive::PointerBase(made));
                filtered = Archive::ObjectPtr<Cuelist>(Archive::getMod(arrayId, timelineId));
                if (!filtered)
                    continue;
            }
            if (cue) {
                Cue& destination = cueAt(*filtered, cueTime);
                // Macros go to every controller unchanged; only the look is cut down to what the
                // controller needs.
                destination.macros = cue->macros;
                filterCueForController(patch, controllerId, controller->getModelType(), cue->look, destination.look);
            } else {
                removeCueAt(*filtered, cueTime);
            }
        }
        // One commit for all controllers, so their lists change together. If it throws, they stay
        // as they were last committed.
        transaction.commit();
    } catch (const Archive::archive_exception&) {
    }
}

std::optional<BuildRecord> BuildTask::buildFrameArray(const Context& context, BuildRecord& record,
                                                      const std::atomic<bool>& cancel)
{
    // The new-file bit is masked off, as the id would otherwise match no timeline.
    const auto timeline = Archive::findObject<Timeline>(record.a & ~NewFileBit);
    if (!timeline)
        return std::nullopt;
    const TimelineFragment* fragment = timeline->findFragment(record.b);
    if (!fragment)
        return std::nullopt;
    const std::int32_t frameArrayId = fragment->getFrameArrayId();
    // An element without a frame array has a negative id and no state to report.
    FrameArrayRenderStates* states = frameArrayId >= 0 ? context.renderStates : nullptr;
    // setRendering and setFinished must stay paired, so do not return between them; otherwise the
    // array would go on showing as being rendered.
    if (states)
        states->setRendering(static_cast<std::uint32_t>(frameArrayId));
    // A negative result means no usable frames, and a missing renderer counts as that. 1 means a
    // new file was made; other results keep the existing names.
    const int result = context.renderer ? context.renderer(*fragment, cancel) : -1;
    // A cancelled render is not a failure and is not logged as one.
    const bool failed = result < 0 && !cancel.load();
    if (states)
        states->setFinished(static_cast<std::uint32_t>(frameArrayId), failed);
    if (failed)
        logMessage(LogCategory::Project, LogLevel::Terse,
                   "[builder] the frames of element %u (%s, %.1f s to %.1f s) of timeline %u could not be rendered; "
                   "it plays dark\n",
                   record.b, timelineElTypeName(fragment->getTimelineEl().getType()).toUtf8().constData(),
                   fragment->getStart() / 1000.0, fragment->getEnd() / 1000.0, record.a & ~NewFileBit);
    if (result < 0 || cancel.load())
        return std::nullopt;
    if (result == 1)
        record.a |= NewFileBit;
    return BuildRecord{BuildRecordFilter, record.a, record.b};
}

void BuildTask::filterFrameArray(const Context& context, const QString& folder, std::uint32_t timelineId,
                                 std::uint32_t elementId, bool newFiles)
{
    const auto timeline = Archive::findObject<Timeline>(timelineId);
    const TimelineFragment* fragment = timeline ? timeline->findFragment(elementId) : nullptr;
    // The element may have been deleted or changed while the record waited, so everything is
    // looked up anew, and the filter ends quietly when a part is gone.
    if (!fragment || fragment->getFrameArrayId() < 0)
        return;
    const std::uint32_t frameArrayId = static_cast<std::uint32_t>(fragment->getFrameArrayId());
    const auto frameArray = Archive::findObject<FrameArray>(frameArrayId);
    // Only frame arrays made for a pixel matrix have columns that can be laid out here.
    if (!frameArray || frameArray->getSourceArray() != FrameArray::PixelMatrixArray)
        return;
    const auto stored = Archive::findObject<PixelMatrix>(frameArray->getSourceId());
    if (!stored)
        return;
    // buildCache changes the matrix, so it works on a private clone, which the unique_ptr owns;
    // the stored object stays untouched.
    auto matrix = std::unique_ptr<PixelMatrix>(static_cast<PixelMatrix*>(stored->clone().release()));
    matrix->buildCache(DatabasePixelMatrixContext());
    // The columns as the renderers laid them out: one per colour-mixing
    // fixture element of each pixel.
    FrameArrayWriter layout(context.frameArrays);
    layout.layout(matrixPixels(*matrix));
    // The layout is the same for all controllers, so it is made once, before the loop.
    const FrameArrayRegistry::Columns columns = layout.columns();

    for (auto it = Archive::getIterator(Controller::_getArrayId()); it.next();) {
        const auto controller = it.getAs<Controller>();
        const std::uint32_t controllerId = it.getObjectId();
        // Controllers that are not full ones get no file, and the id must be below SubArrayCount
        // because it selects one of the array's names.
        if (!controller || !isFullController(controller->getModelType()) || controllerId >= FrameArray::SubArrayCount)
            continue;
        QUuid uuid;
        // Read again for each controller, because the commit for an earlier one has changed the
        // frame array.
        const auto current = Archive::findObject<FrameArray>(frameArrayId);
        if (!current)
            return;
        // A controller that has no filtered file of this array yet (it came,
        // or became one that plays frames, after the array was rendered)
        // gets a name for one, as after a new render.
        if (newFiles || current->getFrameUuid(controllerId).isNull()) {
            // A transaction that throws is tried again, three attempts in all. A frame array that
            // has gone ends the attempts at once.
            for (int attempt = 0; attempt < NewUuidAttempts && uuid.isNull(); ++attempt) {
                try {
                    Archive::EditContext transaction;
                    auto edited = Archive::editObject<FrameArray>(frameArrayId);
                    if (!edited)
                        break;
                    edited->renewFrameUuid(controllerId);
                    const QUuid made = edited->getFrameUuid(controllerId);
                    transaction.commit();
                    // Taken over only after the commit, so that no file is written under a name
                    // the database does not hold.
                    uuid = made;
                } catch (const Archive::archive_exception&) {
                }
            }
            // Without a stored name there is nothing to write to; the other controllers still get
            // their files.
            if (uuid.isNull())
                continue;
        } else {
            // The frames were rendered again under the same name, so the filtered file keeps its
            // name too.
            uuid = current->getFrameUuid(controllerId);
        }
        // Kept in a local variable so that it lives until the filtering that reads its elements is
        // done.
        const PatchCache::ControllerElements fixtures =
            context.patch.lockControllerElements(static_cast<std::int32_t>(controllerId));
        context.frameArrays.filterFrameArrayColumns(frameArrayId, folder, uuid, static_cast<std::int32_t>(controllerId),
                                                    columns, fixtures.elements);
    }
}

std::optional<BuildRecord> BuildTask::enableFrameArray(FrameArrayRegistry& frameArrays, const QString& folder,
                                                       std::uint32_t frameArrayId)
{
    // Enabling comes first, so that the check for the file sees the folder as enabling left it.
    frameArrays.enableFrameArrayFiles(frameArrayId, folder);
    const auto frameArray = Archive::findObject<FrameArray>(frameArrayId);
    if (!frameArray || folder.isEmpty())
        return std::nullopt;
    // The name is appended directly, so the folder must end with a separator. The file is named
    // after the array's id in braces, with the ending ".fa".
    const QString full = folder + frameArray->getUuid().toString(QUuid::WithBraces) + QStringLiteral(".fa");
    if (QFileInfo::exists(full))
        return std::nullopt;
    // The element that renders into this frame array builds it again.
    for (auto it = Archive::getIterator(Timeline::_getArrayId()); it.next();) {
        const auto timeline = it.getAs<Timeline>();
        if (!timeline)
            continue;
        std::optional<BuildRecord> rebuild;
        timeline->forEachElement([&](std::uint32_t id) {
            // This leaves only the lambda, not the walk, so the remaining elements are passed over
            // and the first match stands.
            if (rebuild)
                return;
            const TimelineFragment* fragment = timeline->findFragment(id);
            if (fragment && fragment->getFrameArrayId() == static_cast<std::int32_t>(frameArrayId))
                rebuild = BuildRecord{BuildRecordBuild, it.getObjectId(), id};
        });
        if (rebuild)
            return rebuild;
    }
    // No element renders into this frame array, so there is nothing to build.
    return std::nullopt;
}
