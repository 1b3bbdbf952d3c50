#include "pellin_widgets/recent_files.h"

#include <QDir>
#include <QFileInfo>

RecentFiles::RecentFiles(int maximumCount, QObject* parent)
    : QObject(parent)
    , m_maximumCount(maximumCount < 0 ? 0 : maximumCount)
{
}

QString RecentFiles::normalisedPath(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists()) {
        const QString canonical = info.canonicalFilePath();
        if (!canonical.isEmpty())
            return canonical;
    }
    return QDir::cleanPath(path);
}

qsizetype RecentFiles::find(const QString& path) const
{
    for (qsizetype i = 0; i < m_files.size(); ++i) {
        if (m_files.at(i).compare(path, m_caseSensitivity) == 0)
            return i;
    }
    return -1;
}

bool RecentFiles::add(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString normalised = normalisedPath(path);
    const qsizetype at = find(normalised);
    if (at >= 0) {
        const QString stored = m_files.takeAt(at);
        m_files.prepend(m_caseSensitivity == Qt::CaseInsensitive ? normalised : stored);
    } else {
        m_files.prepend(normalised);
        while (m_files.size() > m_maximumCount)
            m_files.removeLast();
    }
    emit changed();
    return true;
}

bool RecentFiles::remove(const QString& path)
{
    qsizetype at = find(normalisedPath(path));
    // Loaded entries are kept as stored, which may differ from their normalised form.
    if (at < 0)
        at = find(path);
    if (at < 0)
        return false;
    m_files.removeAt(at);
    emit changed();
    return true;
}

void RecentFiles::clear()
{
    if (m_files.isEmpty())
        return;
    m_files.clear();
    emit changed();
}

void RecentFiles::insertPath(const QString& path, bool atFront)
{
    if (atFront)
        m_files.prepend(path);
    else
        m_files.append(path);
}
