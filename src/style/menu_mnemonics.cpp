/*
 * Gives a menu's entries temporary mnemonic letters between aboutToShow and aboutToHide. assign
 * records each text it changes in m_original, and restore puts those texts back and empties the
 * list.
 */
#include "style/menu_mnemonics.h"

#include "style/mnemonic_letters.h"

#include <QAction>
#include <QMenu>

MenuMnemonics::MenuMnemonics(QMenu& menu)
    : QObject(&menu)
    , m_menu(menu)
{
    connect(&menu, &QMenu::aboutToShow, this, &MenuMnemonics::assign);
    connect(&menu, &QMenu::aboutToHide, this, &MenuMnemonics::restore);
}

void MenuMnemonics::assign()
{
    // Undoes an earlier assign that no hide has undone, so marked texts aren't taken for
    // originals.
    restore();
    const QList<QAction*> actions = m_menu.actions();
    // Letters the entries name themselves are all collected first, so an earlier entry can't take
    // a later one's.
    QSet<QChar> used;
    for (const QAction* action : actions)
        if (const QChar letter = mnemonicOf(action->text()); !letter.isNull())
            used.insert(letter);
    for (QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible() || action->text().isEmpty())
            continue;
        // The direct-child lookup keeps a submenu from getting a second helper each time this menu
        // is shown.
        if (QMenu* submenu = action->menu();
            submenu && !submenu->findChild<MenuMnemonics*>(QString(), Qt::FindDirectChildrenOnly))
            new MenuMnemonics(*submenu);
        const QString before = action->text();
        const QString marked = withMnemonic(before, used);
        if (marked == before)
            continue;
        m_original.append({action, before});
        action->setText(marked);
    }
}

void MenuMnemonics::restore()
{
    for (const auto& [action, before] : std::as_const(m_original)) {
        // An entry renamed meanwhile (a new language) keeps its new text.
        if (action && mnemonicOf(action->text()) != QChar()
            && QString(action->text()).remove(QLatin1Char('&')) == QString(before).remove(QLatin1Char('&')))
            action->setText(before);
    }
    m_original.clear();
}
