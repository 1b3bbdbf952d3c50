#pragma once

// Alt+letter on a menu, as a KDE application's menus have: while the menu
// is shown, each entry whose text names no letter of its own gets one (the
// first letter of one of its words that no other entry of the menu uses,
// else any such letter), underlined, so that the letter chooses the entry.
// The entries' texts are put back as the menu hides: the actions are shared
// with buttons and cards, whose texts and tool tips stay as they were. The
// menu's submenus get theirs as they are shown. Lives as the menu's child.

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;

class MenuMnemonics : public QObject
{
    Q_OBJECT

public:
    explicit MenuMnemonics(QMenu& menu);

private:
    void assign();
    void restore();

    QMenu& m_menu;
    // The actions given a letter, with the text each had before.
    QList<QPair<QPointer<QAction>, QString>> m_original;
};
