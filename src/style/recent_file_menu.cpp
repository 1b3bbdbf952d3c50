/*
 * Rebuilds its entries from scratch at construction and on each change of the list, and translates
 * the menu's action signal into one that carries a path.
 */
#include "style/recent_file_menu.h"

#include "pellin_widgets/recent_files.h"

#include <QAction>
#include <QFileInfo>

RecentFileMenu::RecentFileMenu(RecentFiles* recentFiles, QWidget* parent)
    : QMenu(parent)
    , m_recentFiles(recentFiles)
{
    if (m_recentFiles)
        connect(m_recentFiles, &RecentFiles::changed, this, &RecentFileMenu::rebuild);
    connect(this, &QMenu::triggered, this,
            [this](QAction* action) { emit triggered(action->data().toString()); });
    rebuild();
}

void RecentFileMenu::rebuild()
{
    clear();
    if (m_recentFiles) {
        for (const QString& path : m_recentFiles->getFiles()) {
            // The menu is the parent, so the next clear() deletes the action. The path travels in
            // its data because two files may share a name.
            auto* action = new QAction(QFileInfo(path).fileName(), this);
            action->setToolTip(path);
            action->setData(path);
            addAction(action);
        }
    }
    setEnabled(!actions().isEmpty());
}
