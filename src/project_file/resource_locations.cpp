/*
 * Resolves resource names to places on disk, trying the installed data folder first and the source
 * tree second. The second place takes part only when the program runs from its build folder: the
 * lookups ask sourceFolder(), which gives an empty string otherwise. No result is kept between
 * calls, and a name found nowhere comes back as an empty string that the caller has to test. The
 * paths start from the executable's folder, so the application object must exist before they are
 * asked for. A separate check tells in words what an installed program lacks.
 */
#include "project_file/resource_locations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef KIVORRA_SOURCE_DIR
#define KIVORRA_SOURCE_DIR ""
#endif
#ifndef KIVORRA_BUILD_DIR
#define KIVORRA_BUILD_DIR ""
#endif

namespace {

QString installedFolder()
{
    return installedResourcesFolder();
}

// Only a program inside its build folder knows the source tree: an installed
// one whose data is missing says so rather than reading a tree it may not
// have been built from.
QString sourceFolder()
{
    return runsFromBuildFolder() ? QStringLiteral(KIVORRA_SOURCE_DIR) : QString();
}

QString tr(const char* text)
{
    return QCoreApplication::translate("ResourceLocations", text);
}

// One row of the check: a path relative to the data folder and the words for it. The words stay
// untranslated here, since the table is a compile-time constant; tr() turns them into the user's
// language when the message is built.
struct NeededResource
{
    const char* path;
    const char* what;
};

// What every start of an installed program reads from its data folder.
constexpr NeededResource neededResources[] = {
    {"system_library/fixtures/manufacturers.txt", QT_TRANSLATE_NOOP("ResourceLocations", "the fixture library")},
    {"system_library/fixtures/functions.txt", QT_TRANSLATE_NOOP("ResourceLocations", "the fixture library")},
    {"themes/standard/theme.json", QT_TRANSLATE_NOOP("ResourceLocations", "the program's touch theme")},
    {"themes/standard/theme.rcc", QT_TRANSLATE_NOOP("ResourceLocations", "the program's touch theme")},
    {"help/Default.htm", QT_TRANSLATE_NOOP("ResourceLocations", "the help")},
};

bool readableFile(const QString& path)
{
    const QFileInfo info(path);
    // The size is part of the test, so a file that exists with zero bytes counts as lacking.
    return info.isFile() && info.isReadable() && info.size() > 0;
}

} // namespace

QString installedResourcesFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/kivorra");
}

bool runsFromBuildFolder()
{
    // The canonical path resolves links and is empty for a folder that does not exist, so a
    // program whose build folder is gone counts as installed.
    const QString build = QFileInfo(QStringLiteral(KIVORRA_BUILD_DIR)).canonicalFilePath();
    if (build.isEmpty())
        return false;
    const QString program = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    // The added slash keeps neighbours apart: with the build folder "/w/build", "/w/build/bin"
    // matches and "/w/build2/bin" does not.
    return program == build || program.startsWith(build + QLatin1Char('/'));
}

QString installedResourcesProblem()
{
    if (runsFromBuildFolder())
        return QString();
    const QString folder = QDir::cleanPath(installedResourcesFolder());
    if (!QFileInfo(folder).isDir())
        return tr("The program's data folder %1 is missing: the fixture library, the touch themes and the help "
                  "are not there. Reinstall the program.")
            .arg(QDir::toNativeSeparators(folder));
    QStringList lacking;
    QStringList files;
    for (const NeededResource& needed : neededResources) {
        if (readableFile(folder + QLatin1Char('/') + QLatin1String(needed.path)))
            continue;
        const QString what = tr(needed.what);
        // Rows may share their words. With both library files lacking, the message names "the
        // fixture library" once and lists the two paths.
        if (!lacking.contains(what))
            lacking << what;
        files << QLatin1String(needed.path);
    }
    if (lacking.isEmpty())
        return QString();
    // One arg() call with three strings fills the places in a single pass, so a "%2" inside the
    // folder's name is not taken for a place to fill.
    return tr("The program's data folder %1 is damaged: %2 cannot be read (%3 missing, empty or unreadable). "
              "Reinstall the program.")
        .arg(QDir::toNativeSeparators(folder), lacking.join(QStringLiteral(", ")), files.join(QStringLiteral(", ")));
}

void setFirmwareSearchPath()
{
    QDir::setSearchPaths(QStringLiteral("firmware"), {installedFolder() + QStringLiteral("/firmware")});
}

QString resourceFilePath(const QString& name)
{
    const QString installed = installedFolder() + QLatin1Char('/') + name;
    if (QFileInfo::exists(installed))
        return installed;
    const QString source = sourceFolder();
    // The name is joined to the root of the source tree, not to its "resources" folder as in
    // resourceFolderPath().
    if (!source.isEmpty() && QFileInfo::exists(source + QLatin1Char('/') + name))
        return source + QLatin1Char('/') + name;
    return QString();
}

QString resourcesFolder()
{
    const QString installed = installedFolder();
    if (QFileInfo(installed).isDir())
        return installed;
    const QString source = sourceFolder();
    if (!source.isEmpty() && QFileInfo(source + QStringLiteral("/resources")).isDir())
        return source + QStringLiteral("/resources");
    return QString();
}

QString resourceFolderPath(const QString& name)
{
    const QFileInfo installed(installedFolder() + QLatin1Char('/') + name);
    if (installed.exists())
        return installed.canonicalFilePath();
    const QString source = sourceFolder();
    if (source.isEmpty())
        return QString();
    const QFileInfo development(source + QStringLiteral("/resources/") + name);
    return development.exists() ? development.canonicalFilePath() : QString();
}

QString themesFolder()
{
    return installedFolder() + QStringLiteral("/themes");
}

QStringList bundleResourceRoots()
{
    // The order is the search order, and roots are listed without asking whether they exist;
    // bundleResourcePath() tests each candidate.
    QStringList roots{installedFolder()};
    if (const QString source = sourceFolder(); !source.isEmpty())
        roots << source + QStringLiteral("/resources/data");
    if (const QString data = qEnvironmentVariable("KIVORRA_DATA_DIR"); !data.isEmpty())
        roots << data;
    return roots;
}

QString bundleResourcePath(const QString& name)
{
    return bundleResourcePath(name, bundleResourceRoots());
}

QString bundleResourcePath(const QString& name, const QStringList& roots)
{
    // Cleaning comes before the test, because it resolves inner steps and leaves remaining ".." at
    // the front: "help/../../x" becomes "../x" and is refused, while "help/../x" becomes "x" and
    // is looked up.
    const QString clean = QDir::cleanPath(name);
    if (name.isEmpty() || QDir::isAbsolutePath(name) || clean == QStringLiteral("..")
        || clean.startsWith(QStringLiteral("../")))
        return QString();
    for (const QString& root : roots) {
        // QDir takes an empty path for the current folder, so an empty root would search wherever
        // the program was started.
        if (root.isEmpty())
            continue;
        const QString candidate = QDir(root).filePath(clean);
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
    }
    return QString();
}
