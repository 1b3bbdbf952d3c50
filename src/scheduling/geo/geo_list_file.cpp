/*
 * Hands a text file to a callback one line at a time, never holding more than one bounded chunk,
 * and joins the paths of the lists.
 */
#include "scheduling/geo/geo_list_file.h"

#include <QByteArray>
#include <QFile>

namespace Scheduling::Geo {

void forEachListLine(const QString& path, const std::function<void(const QString&)>& line)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    std::int64_t consumed = 0;
    bool skipping = false; // inside an overlong line
    while (!file.atEnd() && consumed < maxListFileBytes) {
        // The extra byte leaves room for the line break, so a line of exactly maxListLineBytes
        // still passes.
        const QByteArray chunk = file.readLine(maxListLineBytes + 1);
        if (chunk.isEmpty())
            break;
        consumed += chunk.size();
        const bool complete = chunk.endsWith('\n') || file.atEnd();
        // A 5000-byte line comes as chunks of 4097 and 904 bytes; both are dropped, and skipping
        // ends at the line break.
        if (skipping || !complete) {
            skipping = !chunk.endsWith('\n');
            continue;
        }
        QByteArray text = chunk;
        while (text.endsWith('\n') || text.endsWith('\r'))
            text.chop(1);
        line(QString::fromUtf8(text));
    }
}

QString listFilePath(const QString& folder, const QString& fileName)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + fileName : folder + QLatin1Char('/') + fileName;
}

} // namespace Scheduling::Geo
