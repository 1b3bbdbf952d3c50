/*
 * Presents the plan to screen readers as one flat list in which an item's number is its place in
 * two cached id vectors, spaces first and fixture instances after them. Lookups call refresh()
 * first, which rebuilds the vectors when the canvas or its contents generation has changed. The
 * current item is kept as kind and id, so it survives a renumbering. Selection changes come in
 * from the selection manager and go out to the readers; a press goes to the manager and comes back
 * the same way.
 */
#include "widgets/vesko_plan_view_accessible.h"

#include "appengine/services/vesko_selection_manager.h"
#include "archive/typed_access.h"
#include "model/core/space.h"
#include "model/programming/fixture_instance.h"
#include "pellin_core/id_change_set.h"
#include "pellin_core/length_strategy.h"
#include "pellin_widgets/accessibility/reader_focus.h"
#include "plan/plan_canvas.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_item_provider.h"
#include "plan/vesko_plan_space_item.h"
#include "text_utils/text_utils.h"
#include "widgets/vesko_plan_view.h"

#include <QCoreApplication>
#include <QGraphicsItem>
#include <QLocale>

#include <algorithm>
#include <optional>

VeskoPlanViewAccessible::VeskoPlanViewAccessible(VeskoPlanView* view)
    : VirtualItemsAccessible(view, QAccessible::List)
{
    // This is the one call, so the selection manager that the canvas has at this moment is the one
    // followed.
    followSelection();
}

VeskoPlanViewAccessible::~VeskoPlanViewAccessible() = default;

QAccessibleInterface* VeskoPlanViewAccessible::create(const QString& className, QObject* object)
{
    // Qt asks factories with the class names along an object's inheritance, so classes derived
    // from the view match as well. A null result leaves the object to other factories.
    if (className != QLatin1String("VeskoPlanView"))
        return nullptr;
    auto* view = qobject_cast<VeskoPlanView*>(object);
    return view ? new VeskoPlanViewAccessible(view) : nullptr;
}

VeskoPlanView* VeskoPlanViewAccessible::view() const
{
    // The cast holds because the constructor accepts nothing but a VeskoPlanView.
    return static_cast<VeskoPlanView*>(widget());
}

PlanCanvas* VeskoPlanViewAccessible::canvas() const
{
    return PlanCanvas::of(view()->scene());
}

void VeskoPlanViewAccessible::followSelection()
{
    const PlanCanvas* plan = canvas();
    VeskoSelectionManager* selection = plan ? plan->selectionManager() : nullptr;
    if (!selection)
        return;
    follow(selection, &SelectionManager::selectionChanged,
           [this](const IdChangeSet& deselected, const IdChangeSet& selected) {
               onSelectionChanged(deselected, selected);
           });
}

void VeskoPlanViewAccessible::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    // The order decides the focus when one change selects both kinds: with spaces 4 and 7 and
    // fixture instance 2 newly selected, space 4 becomes current.
    const std::uint32_t arrays[] = {VeskoSelectionManager::Spaces, VeskoSelectionManager::FixtureInstances};
    // The item selected last takes the focus: the first of this change's.
    bool moved = false;
    for (const std::uint32_t array : arrays)
        selected.forArray(array, [&](const Pellin::Bitvector& ids) {
            // Without the none() test, find_first would return npos and its truncated value would
            // be stored as an id.
            if (moved || ids.none())
                return;
            m_current = Entry{array == VeskoSelectionManager::Spaces, std::uint32_t(ids.find_first())};
            m_hasCurrent = moved = true;
        });
    // The current item is already updated at this point, so a reader that asks later still finds
    // the right focus.
    if (!m_built)
        return; // no reader has asked yet: nothing to tell
    // Names which state changed, not its new value, so the same object serves the deselected and
    // the selected items.
    QAccessible::State changed;
    changed.selected = true;
    for (const IdChangeSet* set : {&deselected, &selected})
        for (const std::uint32_t array : arrays)
            set->forArray(array, [&](const Pellin::Bitvector& ids) {
                const bool space = array == VeskoSelectionManager::Spaces;
                for (auto id = ids.find_first(); id != Pellin::Bitvector::npos; id = ids.find_next(id)) {
                    const int item = space ? itemOfSpace(std::uint32_t(id)) : itemOfFixtureInstance(std::uint32_t(id));
                    // A selected object that is not in the plan's list has the number -1 and is
                    // passed over.
                    if (item >= 0)
                        itemStateChanged(item, changed);
                }
            });
    // A change that only deselects leaves the current item where it was, so no focus move is told.
    if (moved)
        focusMovedTo(focusItem());
}

void VeskoPlanViewAccessible::refresh() const
{
    const PlanCanvas* plan = canvas();
    // The canvas is compared as well as the generation, since two canvases could stand at the same
    // number. Without a canvas, the empty list stays valid until one appears.
    if (m_built && plan == m_builtFor && (!plan || plan->contentsGeneration() == m_generation))
        return;
    PlanCanvas::Contents held = plan ? plan->contents() : PlanCanvas::Contents{};
    // Both vectors must be in ascending order, because the id lookups search them by halves.
    m_spaces = std::move(held.spaces);
    m_fixtures = std::move(held.fixtureInstances);
    m_generation = plan ? plan->contentsGeneration() : 0;
    m_builtFor = plan;
    const bool rebuilt = m_built;
    m_built = true;
    // Told last, when vectors, generation and m_built are all set, so a question asked in reply
    // finds the new list and does not rebuild again. The first build replaces no earlier list and
    // is not told.
    if (rebuilt)
        const_cast<VeskoPlanViewAccessible*>(this)->itemsChanged();
}

int VeskoPlanViewAccessible::itemCount() const
{
    refresh();
    return int(m_spaces.size() + m_fixtures.size());
}

// Turns an item number back into kind and id. With 3 spaces and 2 fixtures, items 0 to 2 are
// spaces, 3 and 4 are fixtures, and 5 or a negative number gives nothing.
std::optional<VeskoPlanViewAccessible::Entry> VeskoPlanViewAccessible::entry(int item) const
{
    refresh();
    if (item < 0)
        return std::nullopt;
    if (std::size_t(item) < m_spaces.size())
        return Entry{true, std::uint32_t(m_spaces[std::size_t(item)])};
    const std::size_t fixture = std::size_t(item) - m_spaces.size();
    if (fixture >= m_fixtures.size())
        return std::nullopt;
    return Entry{false, std::uint32_t(m_fixtures[fixture])};
}

int VeskoPlanViewAccessible::itemOfSpace(std::uint32_t spaceId) const
{
    refresh();
    // lower_bound finds the first id not below the one sought, so an equal id still has to be
    // checked for.
    const auto at = std::lower_bound(m_spaces.begin(), m_spaces.end(), int(spaceId));
    return at != m_spaces.end() && *at == int(spaceId) ? int(at - m_spaces.begin()) : -1;
}

// The inverse of entry() for fixtures, shifted by the number of spaces. With 3 spaces and fixtures
// 4 and 9, id 9 is item 4, while id 5 lands on 9, differs and gives -1.
int VeskoPlanViewAccessible::itemOfFixtureInstance(std::uint32_t instanceId) const
{
    refresh();
    const auto at = std::lower_bound(m_fixtures.begin(), m_fixtures.end(), int(instanceId));
    return at != m_fixtures.end() && *at == int(instanceId) ? int(m_spaces.size()) + int(at - m_fixtures.begin()) : -1;
}

// Null when there is no canvas or the provider has no item for the id; callers treat that as
// nothing shown.
QGraphicsItem* VeskoPlanViewAccessible::graphicsItem(const Entry& entry) const
{
    PlanCanvas* plan = canvas();
    if (!plan)
        return nullptr;
    VeskoPlanItemProvider& items = plan->itemProvider();
    if (entry.space)
        return items.spaceItem(int(entry.id));
    VeskoPlanFixtureItem* fixture = items.fixtureItem(int(entry.id));
    return fixture ? fixture->planFixture() : nullptr;
}

QString VeskoPlanViewAccessible::text(QAccessible::Text kind) const
{
    const QString own = VirtualItemsAccessible::text(kind);
    // A name already given to the view wins; the fallback applies to the name alone, not to other
    // kinds of text.
    if (kind == QAccessible::Name && own.isEmpty())
        return QCoreApplication::translate("VeskoPlanViewAccessible", "Plan");
    return own;
}

QString VeskoPlanViewAccessible::positionText(std::uint32_t spaceId, double x, double y) const
{
    const PlanCanvas* plan = canvas();
    const Pellin::LengthStrategy* lengths = plan ? plan->lengthStrategy() : nullptr;
    Pellin::LengthUnit unit = lengths ? lengths->getUnit() : Pellin::LengthUnit::None;
    // Without a project unit lengths show in centimetres, as the fields do.
    if (unit == Pellin::LengthUnit::None)
        unit = Pellin::LengthUnit::Centimeters;
    const QLocale locale;
    const int decimals = Pellin::decimalPlacesForUnit(unit);
    const QString suffix = Pellin::getLengthUnitSuffix(unit);
    // Positions are held in millimetres: 1250 becomes 125 in centimetres, written with the unit's
    // decimals and the locale's separators.
    const auto length = [&](double millimetres) {
        return locale.toString(Pellin::fromMillimeters(millimetres, unit), 'f', decimals) + suffix;
    };
    // The three values go into a single arg() call, so a space name that itself contains "%2" is
    // not taken for a placeholder.
    return QCoreApplication::translate("VeskoPlanViewAccessible", "in %1, X %2, Y %3")
        .arg(TextUtils::spaceName(spaceId), length(x), length(y));
}

QString VeskoPlanViewAccessible::itemText(int item, QAccessible::Text kind) const
{
    const std::optional<Entry> at = entry(item);
    if (!at || (kind != QAccessible::Name && kind != QAccessible::Description))
        return {};
    if (at->space) {
        if (kind == QAccessible::Name)
            return TextUtils::spaceName(at->id, true);
        const Archive::ConstObjectPtr<Space> space(at->id, 0);
        // A space that cannot be read, and the top-level space, are described by their kind alone,
        // without a position.
        if (!space || at->id == Space::TopLevelSpaceId)
            return QCoreApplication::translate("VeskoPlanViewAccessible", "Space");
        const SpaceLocation& location = space->getLocation();
        return QCoreApplication::translate("VeskoPlanViewAccessible", "Space %1")
            .arg(positionText(location.spaceId, location.position.x(), location.position.y()));
    }
    const Archive::ConstObjectPtr<FixtureInstance> instance(at->id, 0);
    if (!instance)
        return {};
    // The name belongs to the fixture, the position below to this instance of it.
    const auto fixtureId = std::uint32_t(instance->getFixtureId());
    if (kind == QAccessible::Name) {
        bool unnamed = false;
        const QString shown = TextUtils::fixtureName(fixtureId, true, &unnamed);
        if (!unnamed)
            return shown;
        // No name of its own: the number the plan shows, then the type.
        const QString type = TextUtils::fixtureTypeName(fixtureId);
        // The inner trim avoids a double blank and the outer one a leading blank: "12 " with type
        // "Spot" gives "12 Spot", and a blank number gives "Spot".
        return type.isEmpty() ? shown : (shown.trimmed() + QLatin1Char(' ') + type).trimmed();
    }
    const SpaceLocation& location = instance->getLocation();
    return QCoreApplication::translate("VeskoPlanViewAccessible", "Fixture %1")
        .arg(positionText(location.spaceId, location.position.x(), location.position.y()));
}

QAccessible::State VeskoPlanViewAccessible::itemState(int item) const
{
    QAccessible::State state;
    const std::optional<Entry> at = entry(item);
    if (!at)
        return state;
    const PlanCanvas* plan = canvas();
    const VeskoSelectionManager* selection = plan ? plan->selectionManager() : nullptr;
    const Entry& here = *at;
    state.selectable = selection != nullptr;
    state.selected = selection
                     && selection->isSelected(
                         here.space ? VeskoSelectionManager::Spaces : VeskoSelectionManager::FixtureInstances, here.id);
    state.focusable = true;
    // Needs both the keyboard focus on the view and a match of kind and id, since a space and a
    // fixture may have the same id.
    state.focused =
        ReaderFocus::hasFocus(*view()) && m_hasCurrent && m_current.space == here.space && m_current.id == here.id;
    const QGraphicsItem* shown = graphicsItem(here);
    state.invisible = !shown || !shown->isVisible();
    // itemRect answers in the view's coordinates, so the viewport's position is taken off again
    // before comparing with the viewport's own rectangle. An invisible item is not also reported
    // as offscreen.
    state.offscreen = !state.invisible
                      && !view()->viewport()->rect().intersects(itemRect(item).translated(-view()->viewport()->pos()));
    return state;
}

QRect VeskoPlanViewAccessible::itemRect(int item) const
{
    const std::optional<Entry> at = entry(item);
    if (!at)
        return {};
    const QGraphicsItem* shown = graphicsItem(*at);
    if (!shown)
        return {};
    // mapFromScene gives a polygon in viewport coordinates; its bounding rectangle is then shifted
    // by the viewport's place inside the view, which differs by the frame.
    const QRect onViewport = view()->mapFromScene(shown->sceneBoundingRect()).boundingRect();
    return onViewport.translated(view()->viewport()->pos());
}

int VeskoPlanViewAccessible::focusItem() const
{
    if (!m_hasCurrent)
        return -1;
    // Looked up afresh each time, so it follows a renumbering and gives -1 once the plan no longer
    // holds the object.
    return m_current.space ? itemOfSpace(m_current.id) : itemOfFixtureInstance(m_current.id);
}

bool VeskoPlanViewAccessible::canPressItem(int item) const
{
    const PlanCanvas* plan = canvas();
    // The same conditions under which pressItem acts.
    return entry(item) && plan && plan->selectionManager();
}

void VeskoPlanViewAccessible::pressItem(int item)
{
    const std::optional<Entry> at = entry(item);
    PlanCanvas* plan = canvas();
    VeskoSelectionManager* selection = plan ? plan->selectionManager() : nullptr;
    if (!at || !selection)
        return;
    // m_current is not touched here: the manager's selectionChanged signal moves it, as for a
    // selection made anywhere else.
    if (at->space)
        selection->selectSpace(at->id, SelectionManager::ClearAndSelect);
    else
        selection->selectFixtureInstance(at->id, SelectionManager::ClearAndSelect);
}
