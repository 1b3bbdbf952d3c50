#pragma once

// The base of the tag-chip delegates: tag-set rows (kind 46) are headings
// beside or above their chips, tag rows (kind 47) chips as wide as their
// text, anything else an ordinary card. The subclass says which kind a row
// is and adjusts the card.

#include "style/card_style.h"

#include <QStyledItemDelegate>

class TaggingItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum RowKind
    {
        TagSetHeading = 46,
        TagChip = 47
    };
    // 0 headings beside the chips, 1 headings above them.
    enum LayoutMode
    {
        HeadingBeside = 0,
        HeadingAbove = 1
    };

    explicit TaggingItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    virtual int rowKind(const QModelIndex& index) const = 0;
    virtual void decorateCard(CardStyle& card, const QModelIndex& index) const = 0;

    int layoutMode = HeadingBeside;
    CardStyle cardTemplate;

private:
    CardStyle cardFor(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintHeading(QPainter& painter, const CardStyle& card) const;
};
