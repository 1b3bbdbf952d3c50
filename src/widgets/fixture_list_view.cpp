/*
 * Turns pointer, drag and keyboard input on a list of fixtures into calls on the shared hover
 * state, the fixture painter and the find-text search. Hovering and dragging read the fixture's
 * number from the row through one item role, so the view keeps no fixture data of its own. Only
 * typing has state: the text so far and a timer, which together decide whether a key extends the
 * search or starts a new one.
 */
#include "widgets/fixture_list_view.h"

#include "models/fixture_find_text.h"
#include "models/vesko_item_models_fixtures.h"
#include "plan/fixture_painter.h"

#include <QApplication>

#include <algorithm>
#include <vector>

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
    // The rows the list shows selected: a filtered list (a scene's fixtures
    // while its editor is open) hides selected fixtures, which stay behind.
    const QModelIndexList rows = selectedIndexes();
    std::vector<std::uint32_t> fixtures;
    fixtures.reserve(std::size_t(rows.size()));
    for (const QModelIndex& row : rows)
        if (row.isValid())
            fixtures.push_back(row.data(FixtureListIdRole).toUInt());
    // Rows come in selection order and std::unique drops only neighbouring equals, so sorting must
    // come first: 7, 3, 7 becomes 3, 7. The count is tested after that, so two rows of the same
    // fixture still drag as a single one.
    std::sort(fixtures.begin(), fixtures.end());
    fixtures.erase(std::unique(fixtures.begin(), fixtures.end()), fixtures.end());
    if (fixtures.size() == 1)
        m_painter.dragFixture(fixtures.front(), this);
    else if (fixtures.size() > 1)
        m_painter.dragFixtures(std::move(fixtures), this);
}

void FixtureListView::keyboardSearch(const QString& search)
{
    if (!model() || search.isEmpty())
        return;
    const bool goesOn = m_lastTyped.isValid() && m_lastTyped.elapsed() <= QApplication::keyboardInputInterval();
    m_typed = goesOn ? m_typed + search : search;
    m_lastTyped.start();
    const QModelIndex current = currentIndex();
    // A text that grows may still match the current row, so that row is tried again; a new text
    // starts one further down, so that repeating a key moves on. With row 4 current, a new text
    // starts at 5 and a continued one at 4.
    const int start = current.isValid() ? current.row() + (goesOn ? 0 : 1) : 0;
    const QModelIndex found =
        FixtureFindText::findRow(*model(), start, m_typed, VeskoItemModels::Fixtures::FindTextRole);
    // Without a match the current row stays, and the typed text is kept, so further quick keys
    // still extend it.
    if (found.isValid())
        setCurrentIndex(found);
}

void FixtureListView::focusOutEvent(QFocusEvent* event)
{
    // An invalid timer makes the next key replace m_typed, so the old text needs no clearing.
    m_lastTyped.invalidate();
    BrowserItemView::focusOutEvent(event);
}
