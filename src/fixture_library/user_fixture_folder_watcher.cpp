#include "fixture_library/user_fixture_folder_watcher.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

UserFixtureFolderWatcher::UserFixtureFolderWatcher(FixtureLibrary& library, AnnotatedMessageHandler* handler,
                                                   QObject* parent)
    : QObject(parent)
    , m_library(library)
    , m_handler(handler)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(QuietMs);
    connect(&m_quiet, &QTimer::timeout, this, &UserFixtureFolderWatcher::readNow);
    connect(&m_watcher, &PathWatch::changed, this, &UserFixtureFolderWatcher::changeSeen);
    watchFolder();
}

void UserFixtureFolderWatcher::changeSeen()
{
    // Each change restarts the wait: a file written in pieces is read once.
    m_quiet.start();
}

void UserFixtureFolderWatcher::readNow()
{
    m_quiet.stop();
    watchFolder();
    const UserFolderChanges changes = m_library.rereadUserFolder(m_handler);
    if (changes.any())
        emit definitionsChanged(changes);
}

void UserFixtureFolderWatcher::watchFolder()
{
    // The folder, its sub-folders and its files (a file changed in place
    // tells only a watch on itself), as many as the bound allows.
    const QString root = m_library.userFolder();
    if (!QFileInfo(root).isDir())
        return;
    QStringList wanted{root};
    QDirIterator walk(root, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (walk.hasNext() && wanted.size() < MaxWatchedPaths)
        wanted << walk.next();
    // Those watched already are left as they are.
    m_watcher.addPaths(wanted);
}
