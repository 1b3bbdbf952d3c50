#pragma once

// A KiNET power supply of the project's supply table as a two-line card:
// its IP address over its type. The address is edited in place in four
// fields; one without a host part is said to be refused as it is typed. The
// model turns the edit into a command, which may refuse it, and the card then
// shows the stored address again.

#include "style/abstract_vesko_item_delegate.h"

class KinetOutputsDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit KinetOutputsDelegate(QObject* parent = nullptr);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};
