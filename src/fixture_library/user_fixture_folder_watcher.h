#pragma once

// Follows the user's fixture folder on disk: a definition file written,
// changed or deleted there (by the user, an editor or another program) is
// read into the library's catalogue without a restart, once the folder has
// been quiet for a moment (a file being written is read when it is whole),
// and what changed is told. The folder's sub-folders are followed too, up
// to a bound of folders and files watched.

#include "fixture_library/fixture_library.h"
#include "os/path_watch.h"

#include <QObject>
#include <QTimer>

class AnnotatedMessageHandler;

class UserFixtureFolderWatcher : public QObject
{
    Q_OBJECT

public:
    // The most folders and files watched: a folder past it is read when
    // another change comes.
    static constexpr int MaxWatchedPaths = 2048;
    static constexpr int QuietMs = 300;

    // Problems of the files read go to the handler when one is given.
    explicit UserFixtureFolderWatcher(FixtureLibrary& library, AnnotatedMessageHandler* handler = nullptr,
                                      QObject* parent = nullptr);

    // Reads the folder now (as the quiet moment's end does).
    void readNow();

signals:
    // Definitions were taken in, changed or taken out; the library's model
    // has been rebuilt.
    void definitionsChanged(const UserFolderChanges& changes);

private:
    void changeSeen();
    void watchFolder();

    FixtureLibrary& m_library;
    AnnotatedMessageHandler* m_handler;
    PathWatch m_watcher;
    QTimer m_quiet;
};
