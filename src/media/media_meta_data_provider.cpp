/*
 * Answers requests for a clip's icon and metadata from a map of entries, filling a new entry from
 * two cache files named after the clip's resource key or, failing that, from a job on a thread
 * pool. The job decodes without the lock, then takes the mutex to write the files, update the
 * entry and signal the change. The same mutex guards the entries, the folder and the set of
 * retired keys. Changes in the clip array delete the files of keys no longer used and refresh
 * entries whose key changed. A project must be activated before files can be kept, and
 * deactivating it first lets running jobs finish.
 */
#include "media/media_meta_data_provider.h"

#include "archive/access.h"
#include "archive/change_signals.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/media_clip.h"
#include "pellin_core/io/save_file_commit.h"
#include "pellin_core/media/ffmpeg_audio.h"
#include "pellin_core/media/ffmpeg_video.h"
#include "pellin_core/thread_sanitizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLoggingCategory>
#include <QRunnable>
#include <QSaveFile>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <thread>

Q_LOGGING_CATEGORY(mediaCacheLog, "kivorra.media.cache")

namespace {

// A clip-info file larger than this was not written by this program.
constexpr qint64 MaxClipInfoBytes = 64 * 1024;

// Carries one request to a pool thread. The request is the job's own copy, but the provider is a
// bare pointer, so the provider must outlive the job; its destructor waits for the pool for that
// reason.
class MediaClipRunnable : public QRunnable
{
public:
    MediaClipRunnable(MediaMetaDataProvider* provider, MediaMetaDataProvider::MetaDataRequest request)
        : m_provider(provider)
        , m_request(std::move(request))
    {
        setAutoDelete(true);
        // The pool hands the job to its thread through Qt's own locks.
        Pellin::threadSanitizerRelease(this);
    }
    void run() override
    {
        Pellin::threadSanitizerAcquire(this);
        m_provider->executeMetaDataRequest(m_request);
    }

private:
    MediaMetaDataProvider* m_provider;
    MediaMetaDataProvider::MetaDataRequest m_request;
};

// Both files of a key share the stem folder/media_images/key and differ in their ending. Without a
// folder, or for another kind, the path is empty, which callers take as having no place to keep
// files.
QString cachePath(const QString& folder, const QUuid& key, int kind)
{
    if (folder.isEmpty())
        return QString();
    const QString stem = folder + QStringLiteral("/media_images/") + key.toString();
    switch (kind) {
    case MediaMetaDataProvider::ThumbnailPath:
        return stem + QStringLiteral("_thumbnail.png");
    case MediaMetaDataProvider::ClipInfoPath:
        return stem + QStringLiteral("_clipinfo.json");
    default:
        return QString();
    }
}

// Written whole under a temporary name, flushed, synced and renamed into
// place, so a reader never sees half a file. A failure leaves the old file (or
// none) and gives the reason: the caller says so in the log, since these
// files are a cache worked out again from the clip when missing.
bool writeJsonFile(const QJsonDocument& document, const QString& path, QString& reason)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reason = file.errorString();
        return false;
    }
    file.write(document.toJson(QJsonDocument::Indented));
    return SaveFileCommit::commit(file, &reason);
}

bool writeThumbnail(const QImage& image, const QString& path, QString& reason)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reason = file.errorString();
        return false;
    }
    if (!image.save(&file, "PNG")) {
        // Saving can fail in the device or in the encoder; only the first leaves an error text on
        // the file, so the second gets its own wording.
        reason = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("the picture could not be encoded");
        SaveFileCommit::discard(file);
        return false;
    }
    return SaveFileCommit::commit(file, &reason);
}

void logNotKept(const char* what, const QString& path, const QString& reason)
{
    qCWarning(mediaCacheLog).noquote() << QStringLiteral("The %1 of a media clip could not be kept on this computer (%2): %3. "
                                                         "It is worked out again from the clip when next needed.")
                                              .arg(QLatin1String(what), path, reason);
}

// The clip-info of a file, null when it is missing, too large or not the
// JSON object this program writes.
std::optional<MediaMetaData> readClipInfo(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxClipInfoBytes)
        return std::nullopt;
    // Text that is not JSON parses to a null document, which reads as an empty record, so the null
    // check below rejects it as well.
    const MediaMetaData data = MediaMetaData::fromJson(QJsonDocument::fromJson(file.read(MaxClipInfoBytes)));
    if (data.isNull())
        return std::nullopt;
    return data;
}

// The size must match exactly, so a picture made for another thumbnail size also counts as
// unusable and is made again.
bool validThumbnail(const QString& path)
{
    QImageReader reader(path);
    return reader.canRead() && reader.size() == MediaMetaDataProvider::ThumbnailSize;
}

// The GUI thread is taken to be the one the application object lives in; without an application
// the answer is false.
bool onGuiThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

} // namespace

MediaMetaDataProvider::MediaMetaDataProvider(QObject* parent)
    : QObject(parent)
    , m_pool(new QThreadPool(this))
{
    // The change signal leaves a pool thread with an object id as its argument, and a queued
    // delivery needs that type registered.
    qRegisterMetaType<Archive::ObjectId>("Archive::ObjectId");
}

MediaMetaDataProvider::~MediaMetaDataProvider()
{
    // Running jobs call back into this object, so they must end before its members go.
    m_pool->waitForDone();
}

void MediaMetaDataProvider::activateProject(const QString& folder, Archive::DatabaseId databaseId)
{
    const std::lock_guard lock(m_mutex);
    m_folder = folder;
    m_databaseId = databaseId;
}

void MediaMetaDataProvider::deactivateProject()
{
    // The wait comes before the lock, because a finishing job needs the mutex itself; waiting with
    // it held would never end. Clearing afterwards means no job can put an entry back.
    m_pool->waitForDone();
    const std::lock_guard lock(m_mutex);
    m_entries.clear();
    m_retiredKeys.clear();
    m_folder.clear();
}

void MediaMetaDataProvider::waitForJobs()
{
    m_pool->waitForDone();
}

bool MediaMetaDataProvider::hasEntry(Archive::ObjectId clipId) const
{
    const std::lock_guard lock(m_mutex);
    return m_entries.count(clipId) != 0;
}

QString MediaMetaDataProvider::getPath(const QUuid& key, int kind) const
{
    const std::lock_guard lock(m_mutex);
    return cachePath(m_folder, key, kind);
}

std::optional<QIcon> MediaMetaDataProvider::getIcon(Archive::ObjectId clipId, bool wait)
{
    const std::optional<Entry> entry = getEntry(clipId, wait);
    // An entry without an icon gives nothing as well: its job may still be at work, the clip may
    // have sound only, or the thumbnail could not be written.
    if (!entry || entry->icon.isNull())
        return std::nullopt;
    return entry->icon;
}

std::optional<MediaMetaData> MediaMetaDataProvider::getMetaData(Archive::ObjectId clipId, bool wait)
{
    const std::optional<Entry> entry = getEntry(clipId, wait);
    if (!entry || entry->metaData.isNull())
        return std::nullopt;
    return entry->metaData;
}

std::optional<MediaMetaDataProvider::Entry> MediaMetaDataProvider::getEntry(Archive::ObjectId clipId, bool wait)
{
    if (clipId == Archive::INVALID_OBJECT)
        return std::nullopt;
    // The lock has to be one that can be released and taken again, since the wait below gives it
    // up between looks.
    std::unique_lock lock(m_mutex);
    // The GUI thread answers at once; the job's signal brings the rest.
    wait = wait && !onGuiThread();
    if (const auto found = m_entries.find(clipId); found != m_entries.end()) {
        // A later reader waits only for a job still at work: an entry whose
        // job found nothing answers at once.
        if (wait)
            waitForRecord(lock, clipId, [](const Entry& entry) { return entry.pendingJobs > 0; });
    } else {
        // The entry is created before it is known whether the clip has a file. If it has none, the
        // empty entry stays, and later calls find it instead of looking again.
        Entry& entry = m_entries[clipId];
        refreshEntry(entry, clipId);
        // The first reader waits whatever the job count says, until metadata arrives, the entry
        // disappears or the steps run out.
        if (wait)
            waitForRecord(lock, clipId, [](const Entry&) { return true; });
    }
    // Looked up afresh, since the entry may have been erased while the lock was released. The
    // caller gets a copy, which it can use without the lock.
    const auto current = m_entries.find(clipId);
    if (current == m_entries.end())
        return std::nullopt;
    return current->second;
}

// A clip that is gone, or a database that cannot be read, gives the null key. A finishing job
// compares this with the key it was started for, and so drops its result.
QUuid MediaMetaDataProvider::clipKey(Archive::ObjectId clipId) const
{
    try {
        const Archive::ConstObjectPtr<MediaClip> clip(Archive::get(MediaClip::_getArrayId(), clipId, m_databaseId));
        return clip ? clip->getResource() : QUuid();
    } catch (const Archive::archive_exception&) {
        return QUuid();
    }
}

// Polls the entry with the lock held on entry and on return, but released during each sleep so
// that a job can store its result. The map may change meanwhile, so each step searches again
// rather than keeping an iterator. The wait lasts about WaitSteps times WaitStepMs milliseconds at
// most.
template <class Lock, class Predicate>
void MediaMetaDataProvider::waitForRecord(Lock& lock, Archive::ObjectId clipId, Predicate keepWaiting)
{
    for (int step = 0; step < WaitSteps; ++step) {
        const auto current = m_entries.find(clipId);
        if (current == m_entries.end() || !current->second.metaData.isNull() || !keepWaiting(current->second))
            return;
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(WaitStepMs));
        lock.lock();
    }
}

// The caller holds m_mutex, since this reads the folder and changes the entry and the retired
// keys. It finds the clip's key and file in the archive, then either fills the entry from the
// cache files or starts a job.
void MediaMetaDataProvider::refreshEntry(Entry& entry, Archive::ObjectId clipId)
{
    QUuid key;
    QString path;
    try {
        const Archive::ConstObjectPtr<MediaClip> clip(
            Archive::get(MediaClip::_getArrayId(), clipId, m_databaseId));
        if (!clip)
            return;
        key = clip->getResource();
        const Archive::ConstObjectPtr<TarnelProjectResourceManager> resources(Archive::get(
            TarnelProjectResourceManager::_getArrayId(), TarnelProjectResourceManager::SingletonId, m_databaseId));
        if (resources)
            path = resources->resources().getPath(key);
    } catch (const Archive::archive_exception&) {
        return; // no such database or array
    }
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // The key is in use again, so a job may write its files once more.
    m_retiredKeys.erase(key);
    // The path is built directly, because getPath takes the mutex the caller already holds.
    const QString thumbnail = cachePath(m_folder, key, ThumbnailPath);
    const QString clipInfo = cachePath(m_folder, key, ClipInfoPath);
    // Both files, and both sound: a damaged one is worked out again rather
    // than trusted as empty until the project closes.
    if (!thumbnail.isEmpty() && QFileInfo::exists(thumbnail) && QFileInfo::exists(clipInfo)) {
        if (const std::optional<MediaMetaData> data = readClipInfo(clipInfo); data && validThumbnail(thumbnail)) {
            // Starting from an empty icon keeps a previous picture from staying beside the new
            // one.
            entry.icon = QIcon();
            entry.icon.addFile(thumbnail);
            entry.metaData = *data;
            return;
        }
    }
    // Counted before the job starts. The job cannot lower the count early, as it needs the mutex
    // held here.
    ++entry.pendingJobs;
    requestMetaData(MetaDataRequest{clipId, key, path});
}

void MediaMetaDataProvider::requestMetaData(const MetaDataRequest& request)
{
    // The pool deletes the job after its run, as the job asks for in its constructor.
    m_pool->start(new MediaClipRunnable(this, request), 0);
}

// Runs on a pool thread in three stages: decode with no lock held, write the cache files under the
// mutex, then publish the result if the clip still has the requested key. Decoding is the slow
// part, and readers can go on using the entries during it.
void MediaMetaDataProvider::executeMetaDataRequest(const MetaDataRequest& request)
{
    MediaMetaData data;
    QImage thumbnail;
    {
        // The enclosing braces end the decoder's life before the mutex is taken.
        FFmpegVideo video;
        if (video.open(request.path)) {
            data.format = video.getFormat();
            data.frameRate = video.frameRate();
            data.duration = video.duration();
            data.bitrate = video.bitrate();
            data.width = video.frameSize().width;
            data.height = video.frameSize().height;
            data.content = video.hasAudioStream() ? (MediaMetaData::HasVideo | MediaMetaData::HasAudio)
                                                  : MediaMetaData::HasVideo;
            // The picture comes from the middle of the clip, at 5000 ms for one of 10000 ms. If no
            // frame is delivered the thumbnail stays null and only the clip information is
            // written.
            video.decodeAt(data.duration / 2, FFmpegVideo::Size{ThumbnailSize.width(), ThumbnailSize.height()},
                           [&thumbnail](std::int64_t, const Image& image) {
                               // A copy: the decoder's buffer goes with it.
                               thumbnail = QImage(image.bits(), image.getWidth(), image.getHeight(),
                                                  image.bytesPerLine(), QImage::Format_RGB32)
                                               .copy();
                           });
        } else {
            // Sound alone is tried only when the file does not open as video; frame rate and size
            // then stay 0.
            FFmpegAudio audio;
            if (audio.open(request.path)) {
                data.format = audio.getFormat();
                data.duration = audio.getDuration();
                data.sampleRate = audio.getSampleRate();
                data.content = MediaMetaData::HasAudio;
            }
        }
    }
    const std::lock_guard lock(m_mutex);
    if (data.isNull()) {
        // An entry erased and made anew while this job ran has a count of its own, yet both jobs
        // lower it: 1 goes to 0 with the first, and the lower bound keeps it at 0 with the second.
        // No signal follows, as nothing was learned.
        if (const auto entry = m_entries.find(request.clipId); entry != m_entries.end())
            entry->second.pendingJobs = std::max(0, entry->second.pendingJobs - 1);
        return;
    }
    // Written under the mutex, so a change of the clip's key that deletes the
    // key's files is never followed by this job writing them again.
    QString thumbnailPath;
    // Without a folder, or for a retired key, no file is written, but the result can still reach
    // the entry below.
    if (!m_folder.isEmpty() && m_retiredKeys.count(request.key) == 0) {
        QString reason;
        const QString infoPath = cachePath(m_folder, request.key, ClipInfoPath);
        if (!writeJsonFile(data.toJson(), infoPath, reason))
            logNotKept("information", infoPath, reason);
        if (!thumbnail.isNull()) {
            const QString path = cachePath(m_folder, request.key, ThumbnailPath);
            if (writeThumbnail(thumbnail, path, reason))
                thumbnailPath = path;
            else
                logNotKept("thumbnail", path, reason);
        }
    }
    // A clip re-keyed while the job ran has another file now: the result
    // stays in the key's files but is not the clip's.
    if (clipKey(request.clipId) != request.key) {
        if (const auto entry = m_entries.find(request.clipId); entry != m_entries.end())
            entry->second.pendingJobs = std::max(0, entry->second.pendingJobs - 1);
        return;
    }
    // Creates the entry again if it was erased in the meantime.
    Entry& entry = m_entries[request.clipId];
    entry.pendingJobs = std::max(0, entry.pendingJobs - 1);
    entry.metaData = data;
    entry.icon = QIcon();
    if (!thumbnailPath.isEmpty())
        entry.icon.addFile(thumbnailPath);
    // Sent from the pool thread with the mutex still held, so a directly connected slot would run
    // inside the lock. An automatic connection to an object of another thread queues the call
    // instead.
    emit metaDataChanged(request.clipId);
}

bool MediaMetaDataProvider::isMediaClipUsed(const QUuid& key) const
{
    try {
        const TarnelProjectResourceManager* resources = TarnelProjectResourceManager::find(m_databaseId);
        return resources && resources->resources().isUsed(key, TarnelProjectResourceManager::MediaClipBit);
    } catch (const Archive::archive_exception&) {
        // An unreadable archive counts as not using the key; what may then be deleted is only
        // cache files, which can be made again.
        return false;
    }
}

QString MediaMetaDataProvider::getAbsoluteResourcePath(const QUuid& key) const
{
    const TarnelProjectResourceManager* resources = TarnelProjectResourceManager::find(m_databaseId);
    return resources ? resources->resources().getPath(key) : QString();
}

// Compares each clip's resource key before and after the change. An added clip has a null old key
// and a removed one a null new key; edits that leave the key alone are skipped.
void MediaMetaDataProvider::onMediaClipArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    if (!signal.getChanges())
        return;
    for (const Archive::ArrayObjectChange& change : *signal.getChanges()) {
        const Archive::ConstObjectPtr<MediaClip> after(change.after);
        const Archive::ConstObjectPtr<MediaClip> before(change.before);
        const QUuid newKey = after ? after->getResource() : QUuid();
        const QUuid oldKey = before ? before->getResource() : QUuid();
        if (newKey == oldKey)
            continue;
        // Clips can share a key and therefore its files, so these go only when no clip uses the
        // key any more.
        if (!oldKey.isNull() && !isMediaClipUsed(oldKey)) {
            // Deleting and retiring happen under one lock: a job that wrote earlier has its files
            // removed here, and one that comes later finds the key retired and writes none.
            const std::lock_guard lock(m_mutex);
            if (!m_folder.isEmpty()) {
                QFile::remove(cachePath(m_folder, oldKey, ThumbnailPath));
                QFile::remove(cachePath(m_folder, oldKey, ClipInfoPath));
                m_retiredKeys.insert(oldKey);
            }
            m_entries.erase(change.objectId);
        }
        if (!newKey.isNull()) {
            const std::lock_guard lock(m_mutex);
            // Only a clip that still has an entry is refreshed. One just erased above, or never
            // asked for, is looked up by the next getEntry.
            if (const auto entry = m_entries.find(change.objectId); entry != m_entries.end())
                refreshEntry(entry->second, change.objectId);
        }
    }
}
