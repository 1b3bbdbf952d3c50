#pragma once

// The process-wide timeline builder: edits hand it the build operations of
// their timelines, and its background workers compile cue lists and render
// frame arrays. Started at the first project activation, kept across later
// projects, stopped when the application engine goes. It tells the
// application object when its queue becomes busy or idle (`QueueEvent`).
// Every operation is called on the GUI thread.

#include "model/programming/timeline_build_keys.h"
#include "programming/frame_array_render_states.h"

#include <QEvent>
#include <QString>

#include <cstdint>
#include <functional>

class FrameArrayRegistry;
class PatchCache;
class ProgressHandler;

namespace TimelineBuilder {

class QueueEvent : public QEvent
{
public:
    explicit QueueEvent(bool busy);
    // Posted from a build worker and freed on the application's thread,
    // delivered or not: the free is ordered after the worker's writes.
    ~QueueEvent() override;
    // Registered on first use.
    static QEvent::Type type();

    bool busy;
};

// The first call makes the build queue, whose workers (started with its first
// work) filter against that call's patch cache and write that call's
// frame-array files until `stop` (both outlive them); every call sets the frame-array folder (working folder +
// "/framearrays/") and creates it.
void start(const QString& workingFolder, PatchCache& patch, FrameArrayRegistry& frameArrays);
// Stops and waits for the workers; nothing when never started.
void stop();
// Deletes the files of the folder no frame array of the current project
// names, then gives the entries kept by `suspend` their workers again.
void purgeFrameArrayFiles();
// Withdraws waiting work from the workers and waits until running work ends;
// keepQueued false drops the waiting work and cancels the running work.
void suspend(bool keepQueued, ProgressHandler* progress);
// At project deactivation: work queued for the project goes, work in progress
// ends, so nothing of it runs against the next project.
void discardProjectWork();
// Returns when the queue is empty or *cancel became true; without a flag
// the wait cursor shows meanwhile.
void waitUntilIdle(const bool* cancel);
// Returns when the queue is empty or the handler is cancelled.
void waitWithProgress(ProgressHandler* progress);
int pendingCount();
// Empty before the first start.
QString frameArrayFolder();
// Whether the frame array's frames are being rendered, or failed to render
// the last time; rendered when nothing is known of it.
FrameArrayRenderStates::State frameArrayRenderState(std::uint32_t frameArrayId);

// Every set is emptied.
void queueOperations(Operations& operations);
// Shown every map handed to queueOperations (or its copying form) before it
// is queued, so that a test can see what an edit asked to rebuild; an empty
// function removes it. GUI thread.
using QueueObserver = std::function<void(const Operations&)>;
void setQueueObserver(QueueObserver observer);
void queueOperationsFromCopy(const Operations& operations);
void queueTimelineOperations(std::uint32_t timelineId, TimelineOperations& operations);

} // namespace TimelineBuilder
