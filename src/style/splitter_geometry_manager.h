#pragma once

// Remembers the size of one pane of each registered splitter across runs, in
// the versioned settings (a size an older version saved is taken over). The
// size follows the user's drags as they happen, so saving while the window is
// being torn down never reads a half-destroyed layout: a window hidden
// without a drag writes back the size it was restored with.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSplitter>
#include <QString>

class VersionedSettings;

class SplitterGeometryManager : public QObject
{
    Q_OBJECT

public:
    explicit SplitterGeometryManager(VersionedSettings& settings, QObject* parent = nullptr);

    // The pane (0 the first, any other the second) whose size is kept under
    // key; default until a drag or a restore. A splitter registered before
    // keeps its first registration.
    void registerSplitter(QSplitter* splitter, int pane, const QString& key, int defaultSize = 0);
    // Gives each splitter its stored size ([size, 1] or [1, size]: the
    // stretching pane takes the rest); a stored value that is no number is 0.
    void restore();
    // Writes the sizes last dragged or restored; reads no splitter.
    void save();

    // The size kept for a registered splitter; -1 for any other.
    int size(const QSplitter* splitter) const;

private:
    struct Entry
    {
        QPointer<QSplitter> splitter;
        int pane = 0;
        QString key;
        int size = 0;
    };

    void onSplitterMoved();
    Entry* find(const QSplitter* splitter);

    VersionedSettings& m_settings;
    QList<Entry> m_entries;
};
