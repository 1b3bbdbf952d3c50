#pragma once

// The base of the application's item delegates: every row of a list or tree
// is drawn as a card built from the row's data (title and subtitle roles, the
// template card's layout and flags), adjusted by the subclass, and edited in
// place by a frameless line edit whose text starts exactly where the card's
// title starts.

#include "style/card_style.h"

#include <QStyledItemDelegate>

class AbstractVeskoItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit AbstractVeskoItemDelegate(QObject* parent = nullptr);

    int titleRole = Qt::DisplayRole;
    int subtitleRole = Qt::DisplayRole;
    // Every row's card starts as a copy of it.
    CardStyle cardTemplate;

    CardStyle cardForIndex(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // Adjusts the card built from the row's data.
    virtual void decorateCard(CardStyle& card, const QModelIndex& index) const = 0;
    virtual int preferredWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};
