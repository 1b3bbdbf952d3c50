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
    const QFileInfo development(source + QLatin1Char('/') + name + QStringLiteral("/morvath"));
    return development.exists() ? development.canonicalFilePath() : QString();
}

QString themesFolder()
{
    return installedFolder() + QStringLiteral("/themes");
}
