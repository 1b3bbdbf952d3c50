#pragma once

// The cards of a list as its card delegate draws them: each row's title and
// second line (empty where the card shows its title only).

#include "style/abstract_vesko_item_delegate.h"

#include <QListView>
#include <QStringList>
#include <QStyleOptionViewItem>

namespace AppTest {

struct CardLines
{
    QStringList titles;
    QStringList seconds;
    // Rows laid out lower than their card needs.
    int cramped = 0;
};

inline CardLines cardLines(const QListView& list)
{
    CardLines lines;
    const auto* delegate = dynamic_cast<const AbstractVeskoItemDelegate*>(list.itemDelegate());
    if (!delegate || !list.model())
        return lines;
    for (int row = 0; row < list.model()->rowCount(list.rootIndex()); ++row) {
        const QModelIndex index = list.model()->index(row, 0, list.rootIndex());
        QStyleOptionViewItem option;
        option.initFrom(&list);
        option.widget = &list;
        option.rect = list.visualRect(index);
        const CardStyle card = delegate->cardForIndex(option, index);
        const bool second = card.flags & CardStyle::HasSubtitle;
        lines.titles << card.title;
        lines.seconds << (second ? card.subtitle : QString());
        if (second && list.visualRect(index).height() < cardHeightHint(card))
            ++lines.cramped;
    }
    return lines;
}

} // namespace AppTest
