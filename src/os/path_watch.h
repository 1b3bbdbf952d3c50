#pragma once

// Tells when a watched folder's entries or a watched file change on disk
// (written, its attributes changed, created, deleted or moved in or out of a
// watched folder), on the thread that made the watch, by the path watched.
//
// Linux's inotify, used directly rather than through QFileSystemWatcher,
// whose destruction takes each watch off and then closes the descriptor on
// the calling thread: that close waits for the kernel's grace period over
// the watches (about 16 ms, more on a busy machine), which held the
// program's quit. Here the watches stay on and the descriptor is closed on
// a thread of its own, which takes that wait beside the rest of the quit.

#include <QHash>
#include <QObject>
#include <QStringList>

class QSocketNotifier;

class PathWatch : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PathWatch)

public:
    explicit PathWatch(QObject* parent = nullptr);
    ~PathWatch() override;

    // False when the system gave no inotify descriptor (its limit of
    // instances reached): nothing is then told.
    bool isWatching() const { return m_notifier != nullptr; }
    // Watches each path not watched yet: a folder for its entries, a file
    // for its content; a path that cannot be watched (gone, the system's
    // limit of watches reached) is left out. The paths now watched.
    QStringList addPaths(const QStringList& paths);
    QStringList paths() const { return m_paths.keys(); }

signals:
    // Once per batch of changes the system reported for the path.
    void changed(const QString& path);

private:
    void onReadable();
    void forget(int descriptor);

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    // One descriptor may serve two paths naming the same file (a link).
    QHash<QString, int> m_paths;
    QHash<int, QStringList> m_byDescriptor;
};
