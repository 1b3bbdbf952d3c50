#include "widgets/fixture_list_view.h"

#include "plan/fixture_painter.h"

namespace {
constexpr int FixtureListIdRole = 257;
} // namespace

FixtureListView::FixtureListView(ItemUnderMouse& itemUnderMouse, FixturePainter& painter, QWidget* parent)
    : BrowserItemView(itemUnderMouse, parent), m_painter(painter)
{
    setDragEnabled(true);
}

FixtureListView::~FixtureListView() = default;

void FixtureListView::setItemUnderMouse(const QModelIndex& index)
{
    // A view may report an index without a row; that is no fixture at all.
    if (!index.isValid())
        return;
    itemUnderMouse().setFixture(int(index.data(FixtureListIdRole).toUInt()));
}

void FixtureListView::startDrag(Qt::DropActions)
{
    const QModelIndexList rows = selectedIndexes();
    if (rows.size() == 1 && rows.front().isValid())
        m_painter.dragFixture(rows.front().data(FixtureListIdRole).toUInt(), this);
    else if (rows.size() > 1)
        m_painter.dragSelectedFixtures(this);
}
