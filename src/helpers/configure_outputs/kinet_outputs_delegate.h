#pragma once

// A KiNET power supply of the project's supply table as a two-line card:
// its IP address over its type. The address is edited in place in four
// fields; one without a host part is said to be refused as it is typed, one
// this computer cannot reach (outside its interfaces' networks) is said to
// be kept but out of reach, beside the field as it is typed and on the card
// (an alert dot, the words in its subtitle and tip) once stored. The model
// turns the edit into a command, which may refuse it, and the card then
// shows the stored address again.

#include "style/abstract_vesko_item_delegate.h"

class KinetPowerSupplyModel;

class KinetOutputsDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    // The supplies say which addresses this computer cannot reach.
    explicit KinetOutputsDelegate(const KinetPowerSupplyModel& supplies, QObject* parent = nullptr);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    const KinetPowerSupplyModel& m_supplies;
};
