/*
 * Names, makes and thins out dated copies of a project file in that file's own folder. The file
 * names are the only record: pruning reads each copy's time back from the name that backupPath
 * built, so that format and the patterns in pruneBackups must change together. Creating and
 * pruning are separate calls, and neither triggers the other.
 */
#include "pellin_widgets/app/project_backups.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <map>

namespace ProjectBackups {

QString backupPath(const QString& projectPath, const QDateTime& when)
{
    const QFileInfo info(projectPath);
    // Only the last suffix is split off: plan.v2.abc has the base plan.v2 and the suffix abc.
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("_bak_") +
           when.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('_') +
           when.toString(QStringLiteral("hh-mm-ss")) + QLatin1Char('.') + info.suffix();
}

bool createBackup(const QString& projectPath, const QDateTime& when)
{
    if (!QFileInfo(projectPath).isFile())
        return false;
    const QString target = backupPath(projectPath, when);
    // Two saves within one second: the later copy stands for both.
    QFile::remove(target);
    // QFile::copy never overwrites, so a target that could not be removed makes this return false.
    return QFile::copy(projectPath, target);
}

void pruneBackups(const QString& projectPath, int keep)
{
    const QFileInfo info(projectPath);
    const QString suffix = info.suffix();
    // The project's own name and suffix are matched literally: a name with
    // pattern characters must never select another project's files.
    const QRegularExpression pattern(QStringLiteral("^(.*)_bak(.*)\\.") + QRegularExpression::escape(suffix) +
                                     QLatin1Char('$'));
    const QRegularExpression stamp(
        QStringLiteral("_([0-9]{4})-([0-9]{2})-([0-9]{2})_([0-9]{2})-([0-9]{2})-([0-9]{2})"));
    const QDir folder = info.absoluteDir();
    std::multimap<QDateTime, QString> backups;
    const QStringList names = folder.entryList({QStringLiteral("*.") + suffix}, QDir::Files);
    for (const QString& name : names) {
        // The first group is greedy and splits at the last "_bak", so a project whose own name
        // contains "_bak" still finds its backups.
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch() || match.captured(1) != info.completeBaseName())
            continue;
        const QRegularExpressionMatch time = stamp.match(match.captured(2));
        if (!time.hasMatch())
            continue;
        const QDateTime when(QDate(time.captured(1).toInt(), time.captured(2).toInt(), time.captured(3).toInt()),
                             QTime(time.captured(4).toInt(), time.captured(5).toInt(), time.captured(6).toInt()));
        backups.emplace(when, folder.filePath(name));
    }
    auto count = static_cast<int>(backups.size());
    // The map runs oldest first. With five backups and keep 3, files go at counts 5, 4 and 3,
    // leaving two.
    for (auto it = backups.begin(); it != backups.end() && count >= keep && count > 0; ++it, --count)
        QFile::remove(it->second);
}

} // namespace ProjectBackups
