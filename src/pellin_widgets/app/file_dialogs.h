#pragma once

// The framework's file dialogs: each purpose remembers the last location the
// user chose under a settings key, so that the next dialog of that purpose
// starts there; the save dialog also cleans the chosen name, forces the
// extension and asks before overwriting. Every dialog and box is shown
// through StandardDialogs (the application's DialogService), so a test
// answers without a nested event loop.

#include <QStandardPaths>
#include <QString>
#include <QStringList>

class QWidget;
class StandardDialogs;
class VersionedSettings;

struct RememberedLocation
{
    // The store the choice is remembered in, under settingsKey; null or an
    // empty key: nothing is remembered.
    VersionedSettings* settings = nullptr;
    QString settingsKey;
    QStandardPaths::StandardLocation fallbackLocation = QStandardPaths::DocumentsLocation;
    // Appended to the fallback location; empty for none.
    QString subfolder;
};

namespace FileDialogs {

// Flags of chooseFileToSave.
enum SaveFlag : int { ConfirmOverwrite = 1, RemoveExisting = 2 };
// Status of chooseFileToSave.
enum SaveStatus : int { Accepted = 0, RemoveFailed = 1, Cancelled = 2, OverwriteDeclined = 3, HeldElsewhere = 4 };
// Answers of askOverwrite.
enum OverwriteAnswer : int { Overwrite = 0, Skip = 1, CancelOverwrite = 2 };

// The projects' location: "File/LastProject" of the store, in the documents folder.
RememberedLocation projectLocation(VersionedSettings& settings);

// Where a dialog of the purpose starts: the remembered choice (or, when it no
// longer exists, the folder it was in), else the fallback location.
QString initialFolder(const RememberedLocation& location, bool forFolder);

QString chooseFileToOpen(StandardDialogs& dialogs, QWidget* parent, const RememberedLocation& location,
                         const QString& startPath, const QString& caption, const QString& filter,
                         QString* selectedFilter = nullptr);
QStringList chooseFilesToOpen(StandardDialogs& dialogs, QWidget* parent, const RememberedLocation& location,
                              const QString& startPath, const QString& caption, const QString& filter,
                              QString* selectedFilter = nullptr);
QString chooseFolder(StandardDialogs& dialogs, QWidget* parent, const RememberedLocation& location,
                     const QString& startPath, const QString& caption);
// The chosen path ending in "." + extension, or empty; status (may be null)
// receives a SaveStatus. With ConfirmOverwrite, a file another running copy
// of the program holds is refused in words before any overwrite question:
// its save would be refused after the user had agreed to replace it.
QString chooseFileToSave(StandardDialogs& dialogs, QWidget* parent, const QString& caption,
                         const QString& filterDescription, const QString& extension, const QString& proposedName,
                         const RememberedLocation& location, int flags, int* status = nullptr);
// An OverwriteAnswer.
int askOverwrite(StandardDialogs& dialogs, const QString& path, bool offerSkip, QWidget* parent);

// True for the same path (even of a missing file); else compares the two
// files' SHA-1 digests, read in chunks. False when either cannot be read.
bool sameFileContent(const QString& pathA, const QString& pathB);

} // namespace FileDialogs
