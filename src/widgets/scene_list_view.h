#pragma once

// The scenes tile's list: hovering a row highlights its scene on the plan.

#include "widgets/browser_item_view.h"

#include <QListView>

class SceneListView : public BrowserItemView<QListView>
{
    Q_OBJECT

public:
    explicit SceneListView(ItemUnderMouse& itemUnderMouse, QWidget* parent = nullptr);
    ~SceneListView() override;

    void setItemUnderMouse(const QModelIndex& index) override;
};
