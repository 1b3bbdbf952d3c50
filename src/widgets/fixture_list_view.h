#pragma once

// The fixtures tile's list: hovering a row highlights the fixture on the
// plan, and dragging rows out hands the drag to the fixture painter, one
// fixture or the selected fixtures the list shows, which decides the drop.

#include "widgets/browser_item_view.h"

#include <QListView>

class FixturePainter;

class FixtureListView : public BrowserItemView<QListView>
{
    Q_OBJECT

public:
    FixtureListView(ItemUnderMouse& itemUnderMouse, FixturePainter& painter, QWidget* parent = nullptr);
    ~FixtureListView() override;

    void setItemUnderMouse(const QModelIndex& index) override;
    // One selected row drags that fixture, more drag the fixtures of the
    // selected rows together (those the list shows, not the selection's
    // hidden ones), none nothing; Qt's offered actions are not used. Public, so that a drag can
    // be started without the platform's mouse.
    void startDrag(Qt::DropActions supportedActions) override;

private:
    FixturePainter& m_painter;
};
