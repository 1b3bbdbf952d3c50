/*
 * Draws the effect order as markers, step nodes and lines that live in the scene while the mode is
 * on. setActive() builds the markers and the path, then follows the editor's orderChanged signal,
 * which replaces the path and leaves the markers. The drawn objects are owned by the lists here
 * although the scene holds them too. A QGraphicsScene deletes the items still in it, so the lists
 * must be cleared before the scene goes.
 */
#include "plan/fixture_order_items.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "editors/fixture_order_editor.h"
#include "plan/fixture_order_line_item.h"
#include "plan/fixture_order_node_item.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_item_provider.h"

#include <QGraphicsScene>

namespace {

constexpr std::size_t InstanceCapacity = 4000;

} // namespace

FixtureOrderItems::FixtureOrderItems(QGraphicsScene& scene, const VeskoPlanItemProvider& items,
                                     FixtureOrderEditor& editor, QObject* parent)
    : QObject(parent), m_scene(scene), m_items(items), m_editor(editor)
{
}

FixtureOrderItems::~FixtureOrderItems()
{
    clear();
}

void FixtureOrderItems::setActive(bool active)
{
    // Dropping the old connection first keeps a repeated activation from rebuilding the path twice
    // per change.
    disconnect(m_following);
    clear();
    if (!active)
        return;
    createFixtureMarkers();
    createOrderPath();
    m_following = connect(&m_editor, &FixtureOrderEditor::orderChanged, this, [this] {
        clearPath();
        createOrderPath();
    });
}

void FixtureOrderItems::rebuild()
{
    createFixtureMarkers();
    createOrderPath();
}

void FixtureOrderItems::clear()
{
    m_markers.clear();
    clearPath();
}

void FixtureOrderItems::clearPath()
{
    // Destroying a graphics item also takes it out of its scene, so emptying the lists is enough
    // to remove the drawing.
    m_stepNodes.clear();
    m_lines.clear();
}

void FixtureOrderItems::createFixtureMarkers()
{
    const Pellin::Bitvector instances = m_editor.instancesInScope();
    for (VeskoPlanFixtureItem* item : m_items.fixtureItems(instances)) {
        auto marker = std::make_unique<FixtureOrderNodeItem>();
        // The item's own origin in scene coordinates, which holds even when the item sits inside a
        // moved or rotated parent.
        marker->setPos(item->mapToScene(QPointF(0, 0)));
        marker->setStyle(FixtureOrderNodeItem::FixtureMarker);
        m_scene.addItem(marker.get());
        m_markers.push_back(std::move(marker));
    }
}

Pellin::Bitvector FixtureOrderItems::stepMembers(std::uint32_t step) const
{
    // Goes from the step to its fixtures, and from those to their instances, since the order is
    // kept per fixture while the plan shows instances.
    UsageTracker::IdBits members(InstanceCapacity);
    UsageTracker::addInstancesOfFixtures(m_editor.fixturesWithOrder(std::int32_t(step)), members);
    return members;
}

std::optional<QPointF> FixtureOrderItems::centreOf(const Pellin::Bitvector& members) const
{
    QPointF sum;
    int count = 0;
    // fixtureItems skips instances without an item.
    for (VeskoPlanFixtureItem* item : m_items.fixtureItems(members)) {
        sum += item->mapToScene(QPointF(0, 0));
        ++count;
    }
    if (count == 0)
        return std::nullopt;
    // Divides by the items found, not by the ids given: three ids of which two have items, at (0,
    // 0) and (10, 20), give (5, 10).
    return sum / count;
}

void FixtureOrderItems::addLine(const QPointF& from, const QPointF& to, int style)
{
    auto line = std::make_unique<FixtureOrderLineItem>();
    line->setLine(QLineF(from, to));
    line->setStyle(style);
    m_scene.addItem(line.get());
    m_lines.push_back(std::move(line));
}

// Walks the sequence once, where a negative entry marks a skip in the numbering. The sequence 1,
// -1, 3 draws two nodes joined by a GapLink.
void FixtureOrderItems::createOrderPath()
{
    bool gapBefore = false;
    std::optional<QPointF> previous;
    for (const std::int32_t entry : m_editor.orderSequence()) {
        if (entry < 0) {
            gapBefore = true;
            continue;
        }
        const Pellin::Bitvector members = stepMembers(std::uint32_t(entry));
        const std::optional<QPointF> centre = centreOf(members);
        // Neither previous nor gapBefore changes here, so in 1, 2, 3 with no items for step 2 the
        // nodes of 1 and 3 are joined directly.
        if (!centre) {
            // Nothing to draw for this step; the numbering still continues.
            continue;
        }
        for (VeskoPlanFixtureItem* item : m_items.fixtureItems(members))
            addLine(item->mapToScene(QPointF(0, 0)), *centre, FixtureOrderLineItem::Spoke);
        auto node = std::make_unique<FixtureOrderNodeItem>();
        node->setPos(*centre);
        node->setStyle(FixtureOrderNodeItem::StepNode);
        m_scene.addItem(node.get());
        m_stepNodes.push_back(std::move(node));
        // A gap ahead of the first drawn step has no node to link from, and the flag is cleared
        // below so that it does not dot the following link.
        if (previous)
            addLine(*previous, *centre, gapBefore ? FixtureOrderLineItem::GapLink : FixtureOrderLineItem::Link);
        previous = centre;
        gapBefore = false;
    }
}
