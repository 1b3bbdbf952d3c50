#include "pellin_core/io/save_file_commit.h"

#include "os/file_system.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace SaveFileCommit {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("SaveFileCommit", text);
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QString reason(int code)
{
    return code != 0 ? Pellin::getSystemErrorString(code) : tr("the system gave no reason");
}

} // namespace

void discard(QSaveFile& file)
{
    file.cancelWriting();
    // A cancelled commit renames nothing and removes the temporary file.
    file.commit();
}

bool commit(QSaveFile& file, QString* error)
{
    const QString shown = QDir::toNativeSeparators(file.fileName());
    if (!file.isOpen()) {
        setError(error, tr("\"%1\" could not be saved: it was not open for writing.").arg(shown));
        discard(file);
        return false;
    }
    // An earlier write that failed (a full disk) is kept by the device.
    if (file.error() != QFileDevice::NoError) {
        setError(error, tr("\"%1\" could not be written: %2").arg(shown, file.errorString()));
        discard(file);
        return false;
    }
    errno = 0;
    if (!file.flush()) {
        const int code = errno;
        setError(error, tr("\"%1\" could not be written: %2").arg(shown, reason(code)));
        discard(file);
        return false;
    }
    // The data must be on the disk before the new file replaces the old one:
    // after a power cut right behind the rename there would be neither.
    if (::fdatasync(file.handle()) != 0) {
        const int code = errno;
        setError(error, tr("\"%1\" could not be stored on the disk: %2").arg(shown, reason(code)));
        discard(file);
        return false;
    }
    // The folder's sync is taken before commit names the file, so that a
    // folder that cannot be opened fails the save with the old file intact.
    const QString folder = QFileInfo(file.fileName()).absolutePath();
    const int folderHandle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderHandle < 0) {
        const int code = errno;
        setError(error, tr("\"%1\" could not be stored on the disk: %2").arg(shown, reason(code)));
        discard(file);
        return false;
    }
    if (file.commit()) {
        // Only the folder's entry makes the new name last: without its sync
        // a power cut soon after a save told as done could bring back the
        // old file.
        const bool stored = ::fsync(folderHandle) == 0;
        const int code = errno;
        ::close(folderHandle);
        if (stored)
            return true;
        setError(error, tr("\"%1\" was written, but the disk did not confirm storing it: %2").arg(shown, reason(code)));
        return false;
    }
    ::close(folderHandle);
    if (file.error() == QFileDevice::RenameError)
        setError(error, tr("Failed to save file. If it already exists, it might not be writable."));
    else
        setError(error, Pellin::getFileErrorString(file.error()));
    return false;
}

} // namespace SaveFileCommit
