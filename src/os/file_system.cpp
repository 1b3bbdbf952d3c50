/*
 * Removes and copies folder trees, finds free names, checks and cleans file names, and turns error
 * codes into translated text. Removal and copying call themselves for the entries of a folder, and
 * look at symbolic links before asking whether the path exists, since that question is answered
 * for the link's target. Both searches for a free name count a dangling link as taken. The one
 * state that callers can change is the atomic starter pointer, which setDetachedStarter swaps and
 * revealInFinder reads.
 */
#include "os/file_system.h"

#include "pellin_core/diagnostics.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

// The ten characters no file name may hold.
// Control characters (NUL among them) count as forbidden too: no file system
// shows them, and some end the name at a NUL.
const QRegularExpression ForbiddenFileNameChars(QStringLiteral("[\\\\/?|*^<>:\"\\x{00}-\\x{1F}\\x{7F}]"));

// Runs of characters outside the portable set.
const QRegularExpression InvalidFileNameChars(QStringLiteral("[^A-Za-z0-9._-]+"));

// Hidden and System bring in dot files, sockets, pipes and dangling links. Without them a removal
// would leave such entries behind and the final rmdir would fail. NoDotAndDotDot keeps the walks
// from going round in the folder itself or up into its parent.
constexpr QDir::Filters AllEntries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

bool startDetachedProcess(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

std::atomic<Pellin::DetachedStarter> g_starter{nullptr};

// A dangling symbolic link does not "exist" for QFileInfo, but its name is taken.
bool entryExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Builds a quoted AppleScript literal. A backslash goes before each quote and backslash, so that a
// quote in a file name does not end the literal early: a"b becomes "a\"b".
QString appleScriptString(const QString& text)
{
    QString literal;
    literal.reserve(text.size() + 2);
    literal += u'"';
    for (const QChar c : text) {
        if (c == u'\\' || c == u'"')
            literal += u'\\';
        literal += c;
    }
    literal += u'"';
    return literal;
}

} // namespace

bool removePath(const QString& path, bool keepTopFolder)
{
    if (QDir::isRelativePath(path)) {
        PELLIN_REPORT_ERROR(QStringLiteral("Tried to delete non-absolute path %1").arg(path).toStdString());
        return false;
    }

    const QFileInfo info(path);
    // Asked before exists(), which follows the link and is false for a dangling one; in the other
    // order such a link could not be removed.
    if (info.isSymLink())
        return QFile::remove(path); // the link itself, never its target
    if (!info.exists())
        return false;

    if (!info.isDir()) {
        // Windows refuses to delete a read-only file, so the owner's write permission is added
        // first. Whether that worked is not looked at: the removal's own result decides.
        if (!(info.permissions() & QFileDevice::WriteOwner))
            QFile::setPermissions(path, info.permissions() | QFileDevice::WriteOwner);
        return QFile::remove(path);
    }

    const QStringList entries = QDir(path).entryList(AllEntries, QDir::NoSort);
    for (const QString& entry : entries) {
        // Subfolders always go with their contents: keepTopFolder counts for the outermost call
        // alone. The entries go first because rmdir takes only an empty folder.
        if (!removePath(path + u'/' + entry, false))
            return false;
    }
    if (keepTopFolder)
        return true;
    return QDir().rmdir(path);
}

bool copyPath(const QString& source, const QString& destination, bool stopAtFirstFailure)
{
    const QFileInfo info(source);
    // isDir() looks at the target, so only links to folders are taken here. A link to a file goes
    // on to QFile::copy, which copies the contents, and a dangling link ends at the exists()
    // check.
    if (info.isSymLink() && info.isDir()) {
        // Following it could walk out of the tree or round a cycle for ever.
        std::error_code error;
        std::filesystem::copy_symlink(QFile::encodeName(source).toStdString(),
                                      QFile::encodeName(destination).toStdString(), error);
        return !error;
    }
    if (!info.exists())
        return false;
    if (!info.isDir())
        return QFile::copy(source, destination);

    // Listed before the destination is made, so a destination inside the source
    // is never copied into itself.
    const QStringList entries = QDir(source).entryList(AllEntries, QDir::NoSort);
    if (!QDir().mkpath(destination))
        return false;
    for (const QString& entry : entries) {
        if (!copyPath(source + u'/' + entry, destination + u'/' + entry, true) && stopAtFirstFailure)
            return false;
    }
    return true;
}

QString makeUniqueFolder(const QString& baseName, const QString& parentFolder)
{
    const QDir parent(parentFolder.isNull() ? QDir::tempPath() : parentFolder);
    QString name = baseName;
    // With job and job0 taken, the first pass gives job0 and the second job1, which is free and
    // ends the loop.
    for (quint64 n = 0; entryExists(parent.absoluteFilePath(name)); ++n)
        name = baseName + QString::number(n);
    // mkdir fails if the name was taken since the look, so a path returned here is a folder this
    // call made. It makes one level only: the parent must exist.
    if (!parent.mkdir(name))
        return QString();
    return parent.absoluteFilePath(name);
}

bool isValidFileName(const QString& name)
{
    return !name.contains(ForbiddenFileNameChars);
}

QString& sanitiseFileName(QString& name, QChar replacement)
{
    name.replace(ForbiddenFileNameChars, QString(replacement));
    // Done after the replacing, so a dot that came in as the replacement is dropped too. A name of
    // one dot ends up empty.
    if (name.startsWith(u'.'))
        name.remove(0, 1);
    return name;
}

namespace FileSystem {

QString makeSafeFileName(QString text, QChar replacement)
{
    return sanitiseFileName(text, replacement);
}

} // namespace FileSystem

void revealInFinder(const QString& path)
{
    // Loaded once, so that a swap between the test and the call cannot leave a null pointer to
    // call.
    const Pellin::DetachedStarter custom = g_starter.load();
    const Pellin::DetachedStarter start = custom ? custom : startDetachedProcess;
#if defined(Q_OS_MACOS)
    start(QStringLiteral("osascript"), Pellin::getFinderRevealArguments(path));
#else
    // No portable way to select a file: open the folder that holds it. The
    // folder is absolute, so it can never be read as an option.
    start(QStringLiteral("xdg-open"), {QFileInfo(path).absolutePath()});
#endif
}

namespace Pellin {

bool hasFileNameInvalidChars(const QString& name)
{
    return name.contains(InvalidFileNameChars);
}

void replaceInvalidFileNameChars(QString& name, const QString& replacement)
{
    name.replace(InvalidFileNameChars, replacement);
}

bool isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || QDir::isAbsolutePath(name))
        return false;
    // Both separators and the colon are refused on every platform, so a name accepted on one
    // system does not become a path on another. Other_Control also covers U+0080 to U+009F.
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control;
    });
}

QString storedFileName(const QString& path)
{
    const auto separator = [](QChar c) { return c == u'/' || c == u'\\'; };
    qsizetype end = path.size();
    while (end > 0 && separator(path[end - 1]))
        --end;
    qsizetype start = end;
    while (start > 0 && !separator(path[start - 1]))
        --start;
    return path.mid(start, end - start);
}

QString createUniqueFileName(const QString& baseName, const QString& extension, const QString& folder)
{
    QString suffix;
    if (!extension.isEmpty())
        suffix = extension.startsWith(u'.') ? extension : u'.' + extension;

    QString name = baseName + suffix;
    const QDir dir(folder);
    if (!dir.exists())
        return name;
    const QString folderPath = dir.absolutePath() + u'/';
    // With plan.pdf and plan(1).pdf there, the result is plan(2).pdf. No file is created, so the
    // name is free only at the time of the look.
    for (quint64 n = 1; entryExists(folderPath + name); ++n)
        name = baseName + u'(' + QString::number(n) + u')' + suffix;
    return name;
}

QString getFileErrorString(int code)
{
    // Translated once, when first asked for.
    static const QHash<int, QString> texts = [] {
        // The position is the QFileDevice::FileError value, from NoError at 0 to CopyError at 14.
        // The order must stay, since the loop below uses it as the key. The macro only marks the
        // texts for translators; translate() does the work.
        const char* const sources[] = {
            QT_TRANSLATE_NOOP("FileUtils", "No error occurred"),
            QT_TRANSLATE_NOOP("FileUtils", "An error occurred when reading from the file"),
            QT_TRANSLATE_NOOP("FileUtils", "An error occurred when writing to the file"),
            QT_TRANSLATE_NOOP("FileUtils", "A fatal error occurred"),
            QT_TRANSLATE_NOOP("FileUtils", "Out of resources"),
            QT_TRANSLATE_NOOP("FileUtils", "The file could not be opened"),
            QT_TRANSLATE_NOOP("FileUtils", "The operation was aborted"),
            QT_TRANSLATE_NOOP("FileUtils", "A timeout occurred"),
            QT_TRANSLATE_NOOP("FileUtils", "An unspecified error occurred"),
            QT_TRANSLATE_NOOP("FileUtils", "The file could not be removed"),
            QT_TRANSLATE_NOOP("FileUtils", "The file could not be renamed"),
            QT_TRANSLATE_NOOP("FileUtils", "The position in the file could not be changed"),
            QT_TRANSLATE_NOOP("FileUtils", "The file could not be resized"),
            QT_TRANSLATE_NOOP("FileUtils", "The file could not be accessed"),
            QT_TRANSLATE_NOOP("FileUtils", "The file could not be copied"),
        };
        QHash<int, QString> table;
        for (int code = 0; code < int(std::size(sources)); ++code)
            table.insert(code, QCoreApplication::translate("FileUtils", sources[code]));
        return table;
    }();
    const auto found = texts.constFind(code);
    if (found != texts.constEnd())
        return found.value();
    return QCoreApplication::translate("FileUtils", "Unknown error");
}

QString getSystemErrorString(int error)
{
    // Numbers that mean the same to the user share one text.
    static const char* const permissionDenied = QT_TRANSLATE_NOOP(
        "FileUtils", "Permission denied: your account may not use this file or folder. Choose another place, or ask "
                     "for access.");
    static const char* const tooManyFiles =
        QT_TRANSLATE_NOOP("FileUtils", "Too many files are open. Close some programs and try again.");
    struct Text
    {
        int error;
        const char* text;
    };
    static const Text texts[] = {
        {ENOSPC, QT_TRANSLATE_NOOP("FileUtils", "The disk is full. Free some space on it, or choose another disk.")},
        {EDQUOT,
         QT_TRANSLATE_NOOP("FileUtils", "Your disk quota is used up. Free some space, or choose another disk.")},
        {EACCES, permissionDenied},
        {EPERM, permissionDenied},
        {EROFS, QT_TRANSLATE_NOOP("FileUtils", "The disk is read-only. Choose another disk.")},
        {ENOENT, QT_TRANSLATE_NOOP("FileUtils", "The file or folder does not exist.")},
        {ENOTDIR, QT_TRANSLATE_NOOP("FileUtils", "A part of the path is not a folder.")},
        {EISDIR, QT_TRANSLATE_NOOP("FileUtils", "This is a folder, not a file.")},
        {ENODEV, QT_TRANSLATE_NOOP("FileUtils", "This is neither a file nor a folder.")},
        {EIO, QT_TRANSLATE_NOOP("FileUtils", "The disk could not be read or written. Check the disk, "
                                             "or choose another one.")},
        {ENAMETOOLONG, QT_TRANSLATE_NOOP("FileUtils", "The name or the path of the file is too long.")},
        {EFBIG, QT_TRANSLATE_NOOP("FileUtils", "The file is too large for this disk.")},
        {EMFILE, tooManyFiles},
        {ENFILE, tooManyFiles},
        {ENOMEM, QT_TRANSLATE_NOOP("FileUtils", "There is not enough memory. Close some programs and try again.")},
        {EBUSY, QT_TRANSLATE_NOOP("FileUtils", "The file or folder is in use by another program.")},
        {EEXIST, QT_TRANSLATE_NOOP("FileUtils", "A file or folder of that name exists already.")},
    };
    for (const Text& text : texts) {
        if (text.error == error)
            return QCoreApplication::translate("FileUtils", text.text);
    }
    // strerror gives text in the locale's encoding, in a buffer that a later call may overwrite,
    // so it is converted and copied at once.
    const QString described = QString::fromLocal8Bit(std::strerror(error));
    return QCoreApplication::translate("FileUtils", "The system reported: %1.").arg(described);
}

QStringList getFinderRevealArguments(const QString& path)
{
    // Each -e adds one line to the script, so the four pairs form a single tell block.
    return {
        QStringLiteral("-e"), QStringLiteral("tell application \"Finder\""),
        QStringLiteral("-e"), QStringLiteral("activate"),
        QStringLiteral("-e"), QStringLiteral("select POSIX file ") + appleScriptString(path),
        QStringLiteral("-e"), QStringLiteral("end tell"),
    };
}

DetachedStarter setDetachedStarter(DetachedStarter starter)
{
    return g_starter.exchange(starter);
}

} // namespace Pellin

bool isLockFileHeld(const QString& path)
{
#if defined(Q_OS_UNIX)
    const QByteArray name = QFile::encodeName(path);
    // No O_CREAT, so looking never makes the file, and reading is enough for flock. O_CLOEXEC
    // keeps the descriptor from a program started meanwhile, which would keep the lock with it.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The owner's exclusive lock refuses ours at once; taken, it is let go.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    // Closing dropped the lock if it was taken. held was worked out before the close because that
    // may change errno; a refusal for another reason counts as not held.
    return held;
#else
    Q_UNUSED(path);
    return false;
#endif
}
