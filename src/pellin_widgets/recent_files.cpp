/*
 * Keeps an ordered list of paths and the failure reason of each entry that has one. Lookups honour
 * the chosen case sensitivity, but the hash matches keys exactly, so methods first find the stored
 * entry and use its spelling as the key. An entry that leaves the list takes its reason along,
 * before changed is emitted.
 */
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
        // Empty if the file vanished after the check; the path is then cleaned as text, as in
        // "/work/a/../b.txt" to "/work/b.txt".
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
        m_failures.remove(stored);
        // Ignoring case, the latest spelling wins: adding "/A.txt" over "/a.txt" lists "/A.txt".
        m_files.prepend(m_caseSensitivity == Qt::CaseInsensitive ? normalised : stored);
    } else {
        m_files.prepend(normalised);
        // Loops because insertPath can overfill the list; with a maximum of 0 the new entry itself
        // is dropped again.
        while (m_files.size() > m_maximumCount)
            m_failures.remove(m_files.takeLast());
    }
    emit changed();
    return true;
}

qsizetype RecentFiles::findListed(const QString& path) const
{
    const qsizetype at = find(normalisedPath(path));
    // Loaded entries are kept as stored, which may differ from their normalised form.
    return at >= 0 ? at : find(path);
}

bool RecentFiles::remove(const QString& path)
{
    const qsizetype at = findListed(path);
    if (at < 0)
        return false;
    m_failures.remove(m_files.takeAt(at));
    emit changed();
    return true;
}

void RecentFiles::clear()
{
    m_failures.clear();
    if (m_files.isEmpty())
        return;
    m_files.clear();
    emit changed();
}

void RecentFiles::setFailure(const QString& path, const QString& reason)
{
    const qsizetype at = findListed(path);
    if (at < 0)
        return;
    const QString& stored = m_files.at(at);
    // A missing reason reads as a null string, which equals an empty one, so clearing a reason
    // that is not there emits nothing.
    if (m_failures.value(stored) == reason)
        return;
    if (reason.isEmpty())
        m_failures.remove(stored);
    else
        m_failures.insert(stored, reason);
    emit changed();
}

QString RecentFiles::failure(const QString& path) const
{
    const qsizetype at = findListed(path);
    return at < 0 ? QString() : m_failures.value(m_files.at(at));
}

void RecentFiles::insertPath(const QString& path, bool atFront)
{
    if (atFront)
        m_files.prepend(path);
    else
        m_files.append(path);
}
