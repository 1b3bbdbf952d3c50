#pragma once

// Small file-system operations on Qt paths (forward slashes), shared by the
// application shell, the working-folder and the resource code. None of them
// throws; failures come back as false, a null text or an unchanged name, and a
// partial removal or copy is not rolled back.

#include <QString>
#include <QStringList>

// Removes a file, a symbolic link (never followed) or a folder tree. Only
// absolute paths are accepted: a relative one is reported and refused, so the
// working directory never decides what gets deleted. With keepTopFolder the
// folder itself stays, emptied. The first entry that cannot be removed stops the
// walk; false for a missing path.
bool removePath(const QString& path, bool keepTopFolder);

// Copies a file (an existing destination file makes it fail) or a folder tree,
// creating missing destination folders. A symbolic link to a folder is copied as
// a link, not descended into. With stopAtFirstFailure the first failing entry
// ends the copy with false; without it every entry is tried and the result is
// true.
bool copyPath(const QString& source, const QString& destination, bool stopAtFirstFailure);

// Creates the first free folder of base, base0, base1 ... in the parent (the
// system's temporary folder for a null parent) and returns its absolute path;
// a null text when it cannot be created.
QString makeUniqueFolder(const QString& baseName, const QString& parentFolder);

// Whether a running process holds the lock file at the path: the native lock
// that QLockFile takes on its file, which no one can break while its owner
// runs (removing such a file fails). Only looked at, never taken for longer
// than the look. False for a missing file, and where the platform cannot tell.
bool isLockFileHeld(const QString& path);

// File names must not hold any of \ / ? | * ^ < > : " nor a control
// character (U+0000 to U+001F, U+007F).
bool isValidFileName(const QString& name);
// Replaces each of those characters with the replacement, then drops one
// leading dot. Returns the same text.
QString& sanitiseFileName(QString& name, QChar replacement);

namespace FileSystem {
// The same on a copy: the text made safe as a file name.
QString makeSafeFileName(QString text, QChar replacement);
} // namespace FileSystem

// Shows the file in the platform's file manager (selected in a Finder window on
// macOS, its folder opened with xdg-open elsewhere). The file manager is started
// detached with an argument list, never through a shell; nothing is reported back.
void revealInFinder(const QString& path);

namespace Pellin {

// Anything but ASCII letters, digits, dot, underscore and hyphen is invalid
// here; each run of invalid characters becomes one copy of the replacement.
bool hasFileNameInvalidChars(const QString& name);
void replaceInvalidFileNameChars(QString& name, const QString& replacement);

// A name from outside (typed, or read from a file) that may become one file or
// archive entry name: not empty, not "." or "..", no separator, drive colon,
// control character or absolute form.
bool isPlainFileName(const QString& name);

// The file name of a path stored in a project, which may have been written on
// another computer and another system (either separator): what the user is
// shown of an imported file instead of the place it had there. Separators at
// the end are passed over; a text of separators alone has no name (empty).
QString storedFileName(const QString& path);

// base + "." + extension, or base(1), base(2) ... with the extension when files
// of those names exist in the folder. Returns the file name, not a path.
QString createUniqueFileName(const QString& baseName, const QString& extension, const QString& folder);

// The user-visible text of a QFileDevice::FileError code.
QString getFileErrorString(int code);

// What a failed file operation's system error number means, in words a site
// technician acts on (the disk is full, permission denied), never the bare
// number; a number without a text of its own gives the system's description.
QString getSystemErrorString(int error);

// The osascript arguments that select the file in a Finder window.
QStringList getFinderRevealArguments(const QString& path);

// Starts a program detached with the given arguments; returns whether it started.
// revealInFinder goes through it. A null starter restores the default
// (QProcess::startDetached); returns the previous one.
using DetachedStarter = bool (*)(const QString& program, const QStringList& arguments);
DetachedStarter setDetachedStarter(DetachedStarter starter);

} // namespace Pellin
