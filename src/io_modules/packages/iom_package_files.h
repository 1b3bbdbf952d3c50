#pragma once

// The fixed names of an IO-module package folder and the file operations the
// package layer shares: scrambled names, suffix tests, the "libs/" mapping,
// bounded reads, paths kept inside their folder, and copies that scramble or
// descramble on the way. A copy never leaves a half-written target: it is
// written under a temporary name and renamed.

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>

namespace IoM {

inline constexpr QLatin1StringView manifestFileName{"package.json"};
inline constexpr QLatin1StringView readmeFileName{"readme.md"};
inline constexpr QLatin1StringView configurationSuffix{"json"};
inline constexpr QLatin1StringView luaSuffix{"lua"};
inline constexpr QLatin1StringView scrambledSuffix{"dat"};
inline constexpr QLatin1StringView libraryPrefix{"libs/"};
// Of the application's import and export commands.
inline constexpr QLatin1StringView packageFileExtension{"iom"};
inline constexpr QLatin1StringView lastImportExportSettingsKey{"File/LastIoModuleImportExport"};

// The largest manifest or configuration file read; larger ones are refused unread.
constexpr qint64 maxJsonFileBytes = 4 * 1024 * 1024;
// The largest icon descrambled in memory.
constexpr qint64 maxIconBytes = 16 * 1024 * 1024;

QString scrambledFileName(const QString& name);
QString storedFileName(const QString& name, bool scrambled);
// The last suffix is exactly "dat".
bool isScrambledFile(const QString& path);
// The last suffix is one of the image suffixes, compared case-sensitively.
bool isImageFile(const QString& path);
// Everything after the first "." of the file name.
QString completeSuffix(const QString& path);
// "libs/json.lua" -> "json/json.lua"; other paths unchanged.
QString libraryScriptPath(const QString& path);

enum class PathState {
    Missing, // no such file (or not a regular file)
    Inside, // a file within the folder, links resolved
    Outside, // the path, or a link on it, leads out of the folder
};
// Where a relative path of a package leads within root. absolute receives
// root's absolute path of it when the file is inside.
PathState locateInside(const QString& root, const QString& relative, QString* absolute = nullptr);

enum class ReadResult {
    Ok,
    TooLarge,
    Unreadable,
};
// Reads the whole file when it is a regular file holding at most maxBytes.
// The buffer is what the file holds, taken from its size, never the bound; a
// file that grows while it is read is read on only until it passes maxBytes
// (TooLarge). Anything but a regular file (a FIFO, a device) is Unreadable,
// and opening one never waits.
ReadResult readBounded(const QString& path, qint64 maxBytes, QByteArray& bytes);

// Descrambled, respectively scrambled, bytes of a whole file's content.
QByteArray descrambled(const QByteArray& stored);
QByteArray scrambled(const QByteArray& plain);

// The text, then ": " and the system's reason of the call that just failed,
// in words; the text alone when errno is 0 (callers clear it before the
// calls, so a refusal of their own adds no stale reason).
QString withSystemReason(const QString& text);
// Writes the bytes to path under a temporary name, then renames it into
// place (replacing what was there). False, with path untouched, on failure
// and when path is a symbolic link.
bool writeAtomically(const QString& path, const QByteArray& bytes);

// Each returns false and sets error when the copy failed; the target is then
// as before.
// A scrambled source is written descrambled to target (replacing it); any
// other file is copied unchanged, and not over an existing target.
bool copyDescrambled(const QString& source, const QString& target, QString* error);
// A scrambled source is copied unchanged to target; any other is written
// scrambled to target with ".dat" appended.
bool copyScrambled(const QString& source, const QString& target, QString* error);
// Unchanged when scramble is off or the source is already scrambled.
bool copyFile(const QString& source, const QString& target, bool scramble, QString* error);

} // namespace IoM
