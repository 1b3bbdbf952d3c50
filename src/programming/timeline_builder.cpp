/*
 * Keeps one process-wide build queue and passes it the operations of edited timelines. Worker
 * threads run each entry through BuildTask, which gets the patch cache, the frame-array registry,
 * a way to read the current folder and the shared render states. The queue reports busy and idle
 * changes as events posted to the application object. A project change withdraws the work with
 * discardProjectWork, sets the new folder with start, and lets purgeFrameArrayFiles delete
 * leftover files and resume the workers. Without a queue, waiting returns at once and queued
 * operations are dropped.
 */
#include "programming/timeline_builder.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/programming/frame_array.h"
#include "pellin_core/progress_handler.h"
#include "pellin_core/thread_sanitizer.h"
#include "programming/build_queue.h"
#include "programming/build_task.h"
#include "programming/frame_array_element_render.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>

#include <memory>
#include <mutex>
#include <set>
#include <utility>

namespace TimelineBuilder {

namespace {

const QLatin1String FrameArrayFolderName("framearrays");

struct State
{
    // Null before the first start and again after stop, so users of the queue test it first.
    std::unique_ptr<BuildQueue> queue;
    // Workers read the folder while a new start may replace it.
    std::mutex folderMutex;
    QString folder;
    FrameArrayRenderStates renderStates;
};

State& state()
{
    static State s;
    return s;
}

// Returns a copy taken under the lock, so a worker keeps a consistent path even if start replaces
// the folder right afterwards.
QString currentFolder()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.folderMutex);
    return s.folder;
}

void postQueueEvent(bool busy)
{
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // Posted from a build worker: the application acquires it (see
        // thread_sanitizer.h).
        auto* event = new QueueEvent(busy);
        // Must come before postEvent: once posted, the event belongs to Qt and may already be
        // deleted on the application's thread.
        Pellin::threadSanitizerRelease(event);
        QCoreApplication::postEvent(app, event);
    }
}

bool onGuiThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Collects the file names the current project still needs: one ".fa" per frame array, named by its
// uuid in braces, and one ".ffa" for each sub-array whose frame uuid is set. A null uuid adds no
// name.
std::set<QString> validFileNames()
{
    std::set<QString> names;
    for (auto it = Archive::getIterator(FrameArray::_getArrayId()); it.next();) {
        const auto frameArray = it.getAs<FrameArray>();
        if (!frameArray)
            continue;
        names.insert(frameArray->getUuid().toString(QUuid::WithBraces) + QStringLiteral(".fa"));
        for (std::uint32_t sub = 0; sub < FrameArray::SubArrayCount; ++sub) {
            const QUuid& uuid = frameArray->getFrameUuid(sub);
            if (!uuid.isNull())
                names.insert(uuid.toString(QUuid::WithBraces) + QStringLiteral(".ffa"));
        }
    }
    return names;
}

} // namespace

QueueEvent::QueueEvent(bool busy)
    : QEvent(type())
    , busy(busy)
{
}

QueueEvent::~QueueEvent()
{
    Pellin::threadSanitizerAcquire(this);
}

QEvent::Type QueueEvent::type()
{
    static const QEvent::Type registered = static_cast<QEvent::Type>(QEvent::registerEventType());
    return registered;
}

void start(const QString& workingFolder, PatchCache& patch, FrameArrayRegistry& frameArrays)
{
    State& s = state();
    if (!s.queue) {
        // The folder is passed as a function, not as a string, so work done after a later start
        // uses the new folder. The patch cache and registry are held by reference and must outlive
        // the queue.
        BuildTask::Context context{patch, frameArrays, currentFolder,
                                   [&frameArrays](const TimelineFragment& fragment, const std::atomic<bool>& cancel) {
                                       return renderFrameArrayElement(fragment, currentFolder(), frameArrays, cancel);
                                   },
                                   &s.renderStates};
        s.queue = std::make_unique<BuildQueue>(
            BuildQueue::workerCountFor(QThread::idealThreadCount()),
            [context](std::uint32_t key, BuildRecord& record, const std::atomic<bool>& cancel) {
                return BuildTask::perform(context, key, record, cancel);
            },
            postQueueEvent);
    }
    {
        std::lock_guard<std::mutex> lock(s.folderMutex);
        // The trailing slash lets file names be appended directly: "/tmp/p" becomes
        // "/tmp/p/framearrays/". purgeFrameArrayFiles relies on it when it chops one character.
        s.folder = workingFolder + QLatin1Char('/') + FrameArrayFolderName + QLatin1Char('/');
    }
    QDir(workingFolder).mkdir(FrameArrayFolderName);
}

// Only the queue goes; the folder and the render states remain. A later start then makes a new
// queue with the references of that call.
void stop()
{
    state().queue.reset();
}

void purgeFrameArrayFiles()
{
    State& s = state();
    QString folder = currentFolder();
    if (!folder.isEmpty()) {
        // The names come from the open project, so its frame arrays must be loaded by now;
        // otherwise their files would count as leftovers and be deleted.
        const std::set<QString> valid = validFileNames();
        // Without the trailing slash the path names the folder entry itself; with it, a link would
        // be resolved to its target and the link test below could miss it.
        folder.chop(1);
        // Only a real folder is searched, and only its regular files go: a
        // link planted there (to a folder or a file) is neither followed nor removed.
        const QFileInfo folderInfo(folder);
        if (folderInfo.isDir() && !folderInfo.isSymLink()) {
            QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            while (it.hasNext()) {
                it.next();
                const QFileInfo info = it.fileInfo();
                if (info.isSymLink() || !info.isFile())
                    continue;
                if (valid.count(info.fileName()) == 0)
                    QFile::remove(info.filePath());
            }
        }
    }
    // Runs even when no folder was set or searched, since workers halted by suspend would
    // otherwise stay without work.
    if (s.queue)
        s.queue->resume();
}

void suspend(bool keepQueued, ProgressHandler* progress)
{
    if (BuildQueue* queue = state().queue.get())
        queue->suspend(keepQueued, progress);
}

void discardProjectWork()
{
    // Suspending comes first: it waits for running work, which could still record render states
    // after an earlier clear.
    suspend(false, nullptr);
    // What was known of the project's renders goes with it.
    state().renderStates.clear();
}

void waitUntilIdle(const bool* cancel)
{
    BuildQueue* queue = state().queue.get();
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // A caller with a cancel flag keeps the normal cursor and can react to input; without the
    // flag, user input is held back while events are processed.
    const bool showCursor = !cancel && gui;
    if (showCursor)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    if (queue) {
        // The flag is read again during the wait, so it must stay alive until this returns. A null
        // pointer counts as not cancelled.
        queue->waitUntilEmpty([cancel] { return cancel && *cancel; },
                              [cancel] {
                                  // Only the GUI thread processes events here, which keeps
                                  // repaints and queue events moving while it waits.
                                  if (onGuiThread())
                                      QCoreApplication::processEvents(cancel ? QEventLoop::AllEvents
                                                                             : QEventLoop::ExcludeUserInputEvents);
                              });
    }
    if (showCursor)
        QGuiApplication::restoreOverrideCursor();
}

void waitWithProgress(ProgressHandler* progress)
{
    BuildQueue* queue = state().queue.get();
    if (!queue)
        return;
    // Taken once as the length of the progress stage; an empty queue returns before a stage
    // begins, so beginStage and endStage stay paired.
    const int total = queue->pendingCount();
    if (total == 0)
        return;
    if (progress)
        progress->beginStage(static_cast<unsigned long long>(total));
    queue->waitUntilEmpty([progress] { return progress && progress->isCancelled(); },
                          [progress, queue, total] {
                              // Work finished is the start count less what is pending: 10 at the
                              // start and 4 left gives 6. If new work raises the pending count to
                              // 12, the result is held at 0 rather than wrapping to a huge
                              // unsigned number.
                              if (progress)
                                  progress->setProgress(
                                      static_cast<unsigned long long>(std::max(0, total - queue->pendingCount())));
                              if (onGuiThread())
                                  QCoreApplication::processEvents();
                          });
    if (progress)
        progress->endStage();
}

int pendingCount()
{
    BuildQueue* queue = state().queue.get();
    return queue ? queue->pendingCount() : 0;
}

QString frameArrayFolder()
{
    return currentFolder();
}

FrameArrayRenderStates::State frameArrayRenderState(std::uint32_t frameArrayId)
{
    return state().renderStates.state(frameArrayId);
}

void queueTimelineOperations(std::uint32_t timelineId, TimelineOperations& operations)
{
    if (BuildQueue* queue = state().queue.get())
        queue->queueTimelineOperations(timelineId, operations);
    // Emptied even when there is no queue, so the caller's set never carries old operations into
    // the next edit.
    operations.clear();
}

QueueObserver& queueObserver()
{
    static QueueObserver observer;
    return observer;
}

void setQueueObserver(QueueObserver observer)
{
    queueObserver() = std::move(observer);
}

void queueOperations(Operations& operations)
{
    // The observer must run before the loop, because queueing empties each set. The map itself
    // keeps its timeline ids.
    if (queueObserver())
        queueObserver()(operations);
    for (auto& [timelineId, set] : operations)
        queueTimelineOperations(timelineId, set);
}

void queueOperationsFromCopy(const Operations& operations)
{
    // Queueing empties the sets it is given, so the copy is used up and the caller's map stays
    // whole.
    Operations copy = operations;
    queueOperations(copy);
}

} // namespace TimelineBuilder
