#include "os/held_file_lock.h"

#include "os/file_system.h"

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

HeldFileLock::Result HeldFileLock::take()
{
    if (isHeld())
        return Taken;
    const QByteArray name = QFile::encodeName(m_path);
    const int descriptor = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        switch (errno) {
        case EEXIST: return Exists;
        case EACCES:
        case EPERM:
        case EROFS: return NotWritable;
        default: return Failed;
        }
    }
    const QByteArray holder = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                              QCoreApplication::applicationName().toUtf8() + '\n' +
                              QSysInfo::machineHostName().toUtf8() + '\n';
    bool written = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    for (qsizetype done = 0; written && done < holder.size();) {
        const ssize_t count = ::write(descriptor, holder.constData() + done, size_t(holder.size() - done));
        if (count < 0 && errno == EINTR)
            continue;
        written = count > 0;
        done += count > 0 ? count : 0;
    }
    if (!written) {
        // A lock that does not name its holder, or that others cannot see
        // held, is no lock: it goes again.
        ::unlink(name.constData());
        ::close(descriptor);
        return Failed;
    }
    m_descriptor = descriptor;
    return Taken;
}

void HeldFileLock::release()
{
    if (!isHeld())
        return;
    // Removed while still held, so that no one takes the file being removed.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_descriptor);
    m_descriptor = -1;
}

bool HeldFileLock::isLeftByEndedProcess(const QString& path)
{
    if (isLockFileHeld(path))
        return false;
    const QLockFile lock(path);
    qint64 pid = 0;
    QString host;
    QString program;
    if (!lock.getLockInfo(&pid, &host, &program) || pid <= 0 || host != QSysInfo::machineHostName())
        return false;
    // Another user's running process answers EPERM: it runs.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}
