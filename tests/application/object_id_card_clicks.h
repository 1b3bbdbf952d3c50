#pragma once

// Clicks on the cards of an ordered-subset list as a user does: the pointer
// moves onto a card's hover action and presses it, through the view's
// viewport, so the view, its delegate and the model all take part.

#include "style/card_style.h"
#include "style/object_id_card_delegate.h"
#include "style/object_id_card_list_view.h"
#include "style/object_id_subset_model.h"

#include <QStyleOptionViewItem>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace AppTest {

// The viewport point of the row's action, empty when the row has none.
inline std::optional<QPoint> cardActionPoint(const ObjectIdCardListView& view, int row)
{
    const QModelIndex index = view.model()->index(row, 0);
    auto* delegate = qobject_cast<ObjectIdCardDelegate*>(view.itemDelegate());
    if (!index.isValid() || !delegate)
        return std::nullopt;
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    option.widget = &view;
    option.rect = view.visualRect(index);
    const CardStyle card = delegate->hoveredCard(option, index);
    const int y = option.rect.center().y();
    for (int x = option.rect.right(); x > option.rect.left(); --x)
        if (cardActionAt(card, QPointF(x, y)).id == 0)
            return QPoint(x - 2, y);
    return std::nullopt;
}

// Clicks the action of the row showing the id; false when no row shows it.
inline bool clickCardAction(ObjectIdCardListView& view, std::uint32_t id)
{
    const auto* model = qobject_cast<const ObjectIdSubsetModel*>(view.model());
    if (!model)
        return false;
    const std::vector<std::uint32_t>& ids = model->ids();
    const auto at = std::find(ids.begin(), ids.end(), id);
    if (at == ids.end())
        return false;
    const std::optional<QPoint> point = cardActionPoint(view, int(at - ids.begin()));
    if (!point)
        return false;
    QTest::mouseMove(view.viewport(), *point);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, *point);
    return true;
}

} // namespace AppTest
