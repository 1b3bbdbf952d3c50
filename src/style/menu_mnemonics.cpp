#include "style/menu_mnemonics.h"

#include <QAction>
#include <QMenu>

MenuMnemonics::MenuMnemonics(QMenu& menu)
    : QObject(&menu)
    , m_menu(menu)
{
    connect(&menu, &QMenu::aboutToShow, this, &MenuMnemonics::assign);
    connect(&menu, &QMenu::aboutToHide, this, &MenuMnemonics::restore);
}

QChar MenuMnemonics::mnemonicOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        ++i; // "&&" is a plain ampersand.
    }
    return {};
}

QString MenuMnemonics::withMnemonic(const QString& text, QSet<QChar>& used)
{
    if (!mnemonicOf(text).isNull())
        return text;
    // The text after a tab is the entry's key, no place for its letter.
    const qsizetype end = text.contains(QLatin1Char('\t')) ? text.indexOf(QLatin1Char('\t')) : text.size();
    const auto freeAt = [&](qsizetype i) {
        const QChar c = text[i];
        return c.isLetterOrNumber() && !used.contains(c.toLower());
    };
    qsizetype chosen = -1;
    for (qsizetype i = 0; i < end && chosen < 0; ++i)
        if ((i == 0 || text[i - 1].isSpace()) && freeAt(i))
            chosen = i;
    for (qsizetype i = 0; i < end && chosen < 0; ++i)
        if (freeAt(i))
            chosen = i;
    if (chosen < 0)
        return text;
    used.insert(text[chosen].toLower());
    QString marked = text;
    marked.insert(chosen, QLatin1Char('&'));
    return marked;
}

void MenuMnemonics::assign()
{
    restore();
    const QList<QAction*> actions = m_menu.actions();
    QSet<QChar> used;
    for (const QAction* action : actions)
        if (const QChar letter = mnemonicOf(action->text()); !letter.isNull())
            used.insert(letter);
    for (QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible() || action->text().isEmpty())
            continue;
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
