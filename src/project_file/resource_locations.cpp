#include "project_file/resource_locations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef KIVORRA_SOURCE_DIR
#define KIVORRA_SOURCE_DIR ""
#endif

namespace {

QString installedFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/kivorra");
}

QString sourceFolder()
{
    return QStringLiteral(KIVORRA_SOURCE_DIR);
}

} // namespace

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
    const QString clean = QDir::cleanPath(name);
    if (name.isEmpty() || QDir::isAbsolutePath(name) || clean == QStringLiteral("..")
        || clean.startsWith(QStringLiteral("../")))
        return QString();
    for (const QString& root : roots) {
        if (root.isEmpty())
            continue;
        const QString candidate = QDir(root).filePath(clean);
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
    }
    return QString();
}
