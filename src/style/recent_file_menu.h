#pragma once

// A menu of the recently used files that follows the list: one entry per
// file, shown by its file name with the full path as tool tip; disabled while
// the list is empty. Choosing an entry emits the full path.

#include <QMenu>

class RecentFiles;

class RecentFileMenu : public QMenu
{
    Q_OBJECT

public:
    // The list is not owned and must outlive the menu.
    explicit RecentFileMenu(RecentFiles* recentFiles, QWidget* parent = nullptr);

    void rebuild();

signals:
    void triggered(const QString& path);

private:
    RecentFiles* m_recentFiles;
};
