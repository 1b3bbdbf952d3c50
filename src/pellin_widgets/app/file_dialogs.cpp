/*
 * Wraps the path dialogs with a memory of where the user last was. Each choose function works out
 * a start path, shows the dialog through StandardDialogs, and stores the choice only when there
 * was one, so a cancel leaves the memory as it was. Saving goes further: the name is cleaned and
 * given its extension before the path is remembered and checked against existing files. The
 * settings object belongs to the caller and has to outlive the locations that point to it.
 */
#include "pellin_widgets/app/file_dialogs.h"

#include "os/file_system.h"
#include "pellin_core/framework/working_folder.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_widgets/app/standard_dialogs.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace FileDialogs {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

void remember(const RememberedLocation& location, const QString& path)
{
    if (location.settings && !location.settingsKey.isEmpty())
        location.settings->setValue(location.settingsKey, path);
}

QString startOf(const RememberedLocation& location, const QString& startPath, bool forFolder)
{
    // A start path given by the caller wins over the remembered one.
    return startPath.isEmpty() ? initialFolder(location, forFolder) : startPath;
}

// Success is reported apart from the digest: two unreadable files would both give an empty result
// and look equal.
QByteArray digestOf(const QString& path, bool& ok)
{
    QFile file(path);
    ok = file.open(QIODevice::ReadOnly);
    if (!ok)
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    ok = hash.addData(&file);
    return hash.result();
}

} // namespace

RememberedLocation projectLocation(VersionedSettings& settings)
{
    return {&settings, QStringLiteral("File/LastProject"), QStandardPaths::DocumentsLocation, QString()};
}

QString initialFolder(const RememberedLocation& location, bool forFolder)
{
    if (location.settings && !location.settingsKey.isEmpty()) {
        const QString stored = location.settings->value(location.settingsKey, QString()).toString();
        if (!stored.isEmpty()) {
            const QFileInfo info(stored);
            // With "/a/b/plan.txt" stored, a folder request gives "/a/b". A file request gives the
            // file itself while it exists, and "/a/b" once it is gone.
            if (forFolder)
                return info.isDir() ? stored : info.absolutePath();
            return info.exists() ? stored : info.absolutePath();
        }
    }
    QString path = QStandardPaths::writableLocation(location.fallbackLocation);
    if (!location.subfolder.isEmpty()) {
        path += QLatin1Char('/') + location.subfolder;
        // Created now so that the dialog has a folder to open in.
        QDir().mkpath(path);
    }
    return path;
}

QString chooseFileToOpen(StandardDialogs& dialogs, QWidget* parent, const RememberedLocation& location,
                         const QString& startPath, const QString& caption, const QString& filter,
                         QString* selectedFilter)
{
    const QString path =
        dialogs.getOpenFileName(parent, caption, startOf(location, startPath, false), filter, selectedFilter);
    if (!path.isEmpty())
        remember(location, path);
    return path;
}

QStringList chooseFilesToOpen(StandardDialogs& dialogs, QWidget* parent, const RememberedLocation& location,
                              const QString& startPath, const QString& caption, const QString& filter,
                              QString* selectedFilter)
{
    const QStringList paths =
        dialogs.getOpenFileNames(parent, caption, startOf(location, startPath, false), filter, selectedFilter);
    // One path is enough to lead the next dialog back to the place of this choice.
    if (!paths.isEmpty())
        remember(location, paths.first());
    return paths;
}

QString chooseFolder(StandardDialogs& dialogs, QWidget* parent, const RememberedLocation& location,
                     const QString& startPath, const QString& caption)
{
    const QString folder = dialogs.getExistingDirectory(parent, caption, startOf(location, startPath, true));
    // The parent is remembered: after choosing "/a/b" the next dialog starts in "/a", where "b"
    // can be seen among its neighbours.
    if (!folder.isEmpty())
        remember(location, QFileInfo(folder).absolutePath());
    return folder;
}

QString chooseFileToSave(StandardDialogs& dialogs, QWidget* parent, const QString& caption,
                         const QString& filterDescription, const QString& extension, const QString& proposedName,
                         const RememberedLocation& location, int flags, int* status)
{
    // Every exit goes through here, so a caller that passed a status receives one on each path,
    // and only Accepted comes with a path.
    auto finish = [&](int result, const QString& path) {
        if (status)
            *status = result;
        return path;
    };
    QString start = initialFolder(location, true);
    if (!start.isEmpty() && !proposedName.isEmpty()) {
        const QFileInfo info(start);
        const QString folder = info.isDir() ? start : info.absolutePath();
        // An absolute proposal replaces the remembered folder; a bare name is placed inside it.
        start = QFileInfo(proposedName).isAbsolute() ? proposedName : QDir(folder).filePath(proposedName);
    }
    // "Plans" with the extension "txt" gives "Plans (*.txt)"; without a description the dialog
    // gets no filter.
    const QString filter =
        filterDescription.isEmpty() ? QString() : filterDescription + QStringLiteral(" (*.") + extension + ')';
    QString path = dialogs.getSaveFileName(parent, caption, start, filter);
    if (path.isEmpty())
        return finish(Cancelled, QString());

    const QFileInfo chosen(path);
    QString name = chosen.fileName();
    const QString original = name;
    sanitiseFileName(name, QLatin1Char('_'));
    // Only the last part of the path is cleaned, and the path is rebuilt only when that changed
    // the name.
    if (name != original)
        path = QDir(chosen.absolutePath()).filePath(name);
    // With "txt", "plan" becomes "plan.txt" and "plan.txt" stays. An extension with a dot inside
    // is compared as a whole.
    if (!path.endsWith(QLatin1Char('.') + extension))
        path += QLatin1Char('.') + extension;
    // Stored before the overwrite question: a declined overwrite still starts
    // the next dialog here.
    remember(location, QFileInfo(path).absoluteFilePath());

    // Checked on the final path, so the question names the file that would be written. Without
    // ConfirmOverwrite the whole block is skipped, and RemoveExisting then has no effect.
    if ((flags & ConfirmOverwrite) && QFileInfo::exists(path)) {
        const QString held = WorkingFolder::heldByAnotherCopyText(path);
        if (!held.isEmpty()) {
            dialogs.showMessage(parent, QMessageBox::Warning, tr("Not saved"), held, QString(), {});
            return finish(HeldElsewhere, QString());
        }
        if (askOverwrite(dialogs, path, false, parent) != Overwrite)
            return finish(OverwriteDeclined, QString());
        // Reached only after the user agreed. If the removal fails, no path is returned, so the
        // caller does not go on to write.
        if ((flags & RemoveExisting) && !QFile::remove(path)) {
            dialogs.showMessage(parent, QMessageBox::Critical, tr("Error"), tr("Failed to remove %1").arg(path),
                                QString(), {});
            return finish(RemoveFailed, QString());
        }
    }
    return finish(Accepted, path);
}

int askOverwrite(StandardDialogs& dialogs, const QString& path, bool offerSkip, QWidget* parent)
{
    QList<StandardDialogs::Button> buttons{{tr("Overwrite"), QMessageBox::YesRole}};
    if (offerSkip)
        buttons.append({tr("Skip"), QMessageBox::NoRole});
    // The order of the buttons matters, since the answer below is an index into this list. The
    // empty text asks for the standard Cancel button.
    buttons.append({QString(), QMessageBox::RejectRole});
    const int clicked = dialogs.showMessage(parent, QMessageBox::Question, tr("Overwrite"),
                                            tr("%1 already exists.").arg(path), tr("Do you want to overwrite it?"),
                                            buttons);
    if (clicked == 0)
        return Overwrite;
    // Without the skip button, index 1 is Cancel, so the index alone does not decide.
    if (offerSkip && clicked == 1)
        return Skip;
    return CancelOverwrite;
}

bool sameFileContent(const QString& pathA, const QString& pathB)
{
    if (pathA == pathB)
        return true;
    if (pathA.isEmpty() || pathB.isEmpty())
        return false;
    bool okA = false;
    bool okB = false;
    const QByteArray a = digestOf(pathA, okA);
    const QByteArray b = digestOf(pathB, okB);
    return okA && okB && a == b;
}

} // namespace FileDialogs
