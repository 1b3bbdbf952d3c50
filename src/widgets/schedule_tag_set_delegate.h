#pragma once

// The tag-set rows of the calendar's filter list: check-mark cards with a
// band at the left in the colour the calendar paints the set's events with,
// so that the list explains the calendar's colours. Other rows (tags) are
// plain check-mark cards.

#include "style/checked_item_delegate.h"

class EventColourCache;

class ScheduleTagSetDelegate : public CheckedItemDelegate
{
    Q_OBJECT

public:
    // The rows' kind in this role: the archive array of the row's object.
    static constexpr int ArrayRole = Qt::UserRole + 1;
    // The object id of the row.
    static constexpr int IdRole = Qt::UserRole;

    // The cache is the calendar's and must outlive the delegate; none paints no bands.
    explicit ScheduleTagSetDelegate(EventColourCache* colours, QObject* parent = nullptr);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;

private:
    EventColourCache* m_colours;
};
