#pragma once

// The stations tile's list: hovering a row highlights its station on the plan.

#include "widgets/browser_item_view.h"

#include <QListView>

class StationListView : public BrowserItemView<QListView>
{
    Q_OBJECT

public:
    explicit StationListView(ItemUnderMouse& itemUnderMouse, QWidget* parent = nullptr);
    ~StationListView() override;

    void setItemUnderMouse(const QModelIndex& index) override;
};
