#pragma once

// The recently used project files: an in-memory list, most recent first, of at
// most a given number of paths. An entry that failed to open the last time it
// was tried keeps the reason, for as long as this list lives, so that the user
// learns why without trying again; opening it (adding it again) clears it.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class RecentFiles : public QObject
{
    Q_OBJECT

public:
    explicit RecentFiles(int maximumCount, QObject* parent = nullptr);

    void setCaseSensitivity(Qt::CaseSensitivity sensitivity) { m_caseSensitivity = sensitivity; }
    Qt::CaseSensitivity getCaseSensitivity() const { return m_caseSensitivity; }
    int getMaximumCount() const { return m_maximumCount; }
    const QStringList& getFiles() const { return m_files; }

    // Puts the (normalised) path first; a listed path moves there. An empty path
    // names no file and is refused.
    virtual bool add(const QString& path);
    // True when the path was listed.
    virtual bool remove(const QString& path);
    virtual void clear();

    // Why the listed path failed to open when last tried; an empty reason
    // clears it. Ignored for a path that is not listed.
    void setFailure(const QString& path, const QString& reason);
    // Empty when the path opened, or was not tried, since it was listed.
    QString failure(const QString& path) const;

    // As given, with no check, trimming or signal (used when loading).
    void insertPath(const QString& path, bool atFront);

    // An existing file's canonical path, else the cleaned path.
    static QString normalisedPath(const QString& path);

signals:
    void changed();
    // The user chose an entry; the owner opens it.
    void triggered(const QString& path);

protected:
    void clearSilently()
    {
        m_files.clear();
        m_failures.clear();
    }

private:
    qsizetype find(const QString& path) const;
    // The listed entry the path names, as stored; -1 when none.
    qsizetype findListed(const QString& path) const;

    QStringList m_files;
    // Keyed by the entry as stored.
    QHash<QString, QString> m_failures;
    int m_maximumCount = 0;
    Qt::CaseSensitivity m_caseSensitivity = Qt::CaseSensitive;
};
