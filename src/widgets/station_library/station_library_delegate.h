#pragma once

// The station library's card painter: medium cards, never a focus frame,
// and the model the station painter holds drawn selected (the list itself
// selects nothing).

#include "style/vesko_item_delegate.h"

class StationPainter;

class StationLibraryDelegate : public VeskoItemDelegate
{
    Q_OBJECT

public:
    StationLibraryDelegate(const StationPainter& painter, QObject* parent = nullptr);
    ~StationLibraryDelegate() override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const StationPainter& m_painter;
};
