#include "os/path_watch.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSocketNotifier>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <system_error>
#include <thread>

namespace {

constexpr std::uint32_t FolderEvents = IN_ATTRIB | IN_MOVE | IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr std::uint32_t FileEvents = IN_ATTRIB | IN_MODIFY | IN_MOVE_SELF | IN_DELETE_SELF;

} // namespace

PathWatch::PathWatch(QObject* parent)
    : QObject(parent)
    , m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (m_fd < 0) {
        qWarning("Changes on disk are not followed: the system gave no inotify descriptor (%s).", std::strerror(errno));
        return;
    }
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &PathWatch::onReadable);
}

PathWatch::~PathWatch()
{
    // The watches stay on: the descriptor's close frees them all at once,
    // with one wait instead of one for each watch taken off.
    delete m_notifier;
    if (m_fd < 0)
        return;
    // The close waits for the kernel's grace period over the watches (no
    // wait with none left, 16 ms and more on a busy machine): a thread of
    // its own takes the wait, which overlaps the rest of the program's end;
    // the process's end waits for it only if it is still on.
    const int fd = m_fd;
    try {
        std::thread([fd] { ::close(fd); }).detach();
    } catch (const std::system_error&) {
        ::close(fd);
    }
}

QStringList PathWatch::addPaths(const QStringList& paths)
{
    if (m_fd < 0)
        return {};
    for (const QString& path : paths) {
        if (path.isEmpty() || m_paths.contains(path))
            continue;
        const std::uint32_t events = QFileInfo(path).isDir() ? FolderEvents : FileEvents;
        const int descriptor = inotify_add_watch(m_fd, QFile::encodeName(path).constData(), events);
        if (descriptor < 0)
            continue;
        m_paths.insert(path, descriptor);
        m_byDescriptor[descriptor].append(path);
    }
    return m_paths.keys();
}

void PathWatch::forget(int descriptor)
{
    for (const QString& path : m_byDescriptor.take(descriptor))
        m_paths.remove(path);
}

void PathWatch::onReadable()
{
    // A whole number of events each read; the set keeps one signal per path
    // and read however many events it held.
    alignas(inotify_event) char buffer[16384];
    QSet<int> touched;
    QSet<int> gone;
    ssize_t size = 0;
    while ((size = ::read(m_fd, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += ssize_t(sizeof(inotify_event)) + ssize_t(event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                // Events were lost: every path may have changed.
                for (auto found = m_byDescriptor.cbegin(); found != m_byDescriptor.cend(); ++found)
                    touched.insert(found.key());
                continue;
            }
            touched.insert(event->wd);
            // The kernel took the watch off (its path deleted or its file
            // system gone), or the path names something else now (moved
            // away): the path may be watched again once it is back.
            if (event->mask & IN_MOVE_SELF)
                inotify_rm_watch(m_fd, event->wd);
            if (event->mask & (IN_IGNORED | IN_MOVE_SELF))
                gone.insert(event->wd);
        }
    }
    QStringList changedPaths;
    for (const int descriptor : std::as_const(touched))
        changedPaths += m_byDescriptor.value(descriptor);
    for (const int descriptor : std::as_const(gone))
        forget(descriptor);
    for (const QString& path : std::as_const(changedPaths))
        emit changed(path);
}
