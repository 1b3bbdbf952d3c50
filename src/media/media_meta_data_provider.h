#pragma once

// The metadata cache of the open project's media clips: codec, frame rate,
// length, bit rate, frame size, content and a 100 x 100 thumbnail per
// resource file, worked out once by jobs on the provider's own thread pool
// and kept as two files per resource key in the working folder's
// "media_images" folder, so later activations read them instead of decoding.
//
// Readers ask with or without waiting. On the GUI thread a question never
// waits: it answers with what is known and metaDataChanged says when a job
// has stored more; other threads wait up to 2 s for the first answer.

#include "archive/object_base.h"
#include "media/media_meta_data.h"

#include <QIcon>
#include <QMetaType>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <QUuid>

#include <map>
#include <mutex>
#include <optional>
#include <set>

namespace Archive {
class ArrayChangeSignal;
}

class MediaMetaDataProvider : public QObject
{
    Q_OBJECT

public:
    struct Entry
    {
        MediaMetaData metaData;
        QIcon icon;
        // Jobs for the clip queued or running: later readers wait for them too.
        int pendingJobs = 0;
    };
    struct MetaDataRequest
    {
        Archive::ObjectId clipId = Archive::INVALID_OBJECT;
        QUuid key;
        QString path;
    };
    enum PathKind : int {
        ThumbnailPath = 0,
        ClipInfoPath = 1,
    };

    // A question waits at most this often for this long.
    static constexpr int WaitSteps = 200;
    static constexpr int WaitStepMs = 10;
    static constexpr QSize ThumbnailSize{100, 100};

    explicit MediaMetaDataProvider(QObject* parent = nullptr);
    ~MediaMetaDataProvider() override;

    // The working folder of the project just activated, and its database.
    void activateProject(const QString& folder, Archive::DatabaseId databaseId = 0);
    // Waits for every job, then forgets every entry and the folder.
    void deactivateProject();

    std::optional<QIcon> getIcon(Archive::ObjectId clipId, bool wait);
    std::optional<MediaMetaData> getMetaData(Archive::ObjectId clipId, bool wait);
    // Change handler of the media-clip array (array 7).
    void onMediaClipArrayChanged(const Archive::ArrayChangeSignal& signal);

    // Whether the project's resource index counts a media-clip use of the key.
    bool isMediaClipUsed(const QUuid& key) const;
    QString getAbsoluteResourcePath(const QUuid& key) const;
    // "media_images/{key}_thumbnail.png" or "..._clipinfo.json" in the
    // working folder; empty for another kind or without a folder.
    QString getPath(const QUuid& key, int kind) const;

    // Blocks until the queued and running jobs have finished.
    void waitForJobs();
    bool hasEntry(Archive::ObjectId clipId) const;

    // Run by the pool's jobs.
    void executeMetaDataRequest(const MetaDataRequest& request);

signals:
    void metaDataChanged(Archive::ObjectId mediaClipId);

private:
    std::optional<Entry> getEntry(Archive::ObjectId clipId, bool wait);
    // Holding the mutex: reads the cache files of the clip's key or queues a job.
    void refreshEntry(Entry& entry, Archive::ObjectId clipId);
    void requestMetaData(const MetaDataRequest& request);
    // The committed clip's resource key; null when there is no such clip.
    QUuid clipKey(Archive::ObjectId clipId) const;
    // Holding the lock: waits while the clip's record is empty and `keepWaiting`
    // says so, at most WaitSteps times; false when the entry went away.
    template <class Lock, class Predicate>
    void waitForRecord(Lock& lock, Archive::ObjectId clipId, Predicate keepWaiting);

    QString m_folder;
    Archive::DatabaseId m_databaseId = 0;
    QThreadPool* m_pool;
    mutable std::mutex m_mutex;
    std::map<Archive::ObjectId, Entry> m_entries;
    // Keys whose cache files were deleted while a job may still be working on
    // them: such a job stores its result in memory but writes no file.
    std::set<QUuid> m_retiredKeys;
};
