/*
 * Fills each space's entry in steps that build on one another: updateColour stores the raw colour,
 * updateOrder the depth, sort position and subspace count, and refreshAncestorColours the colour
 * lists, whose length comes from the depth. rebuild runs them all, handleSpaceChanges those an
 * edit calls for. Readers look values up by space id and get a neutral answer where there is no
 * entry.
 */
#include "plan/geometry/space_meta_data.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "io/space_depth.h"
#include "model/core/space.h"
#include "model/core/space_sort_order.h"
#include "style/shared_painting.h"

SpaceMetaData::SpaceMetaData(QObject* parent)
    : QObject(parent)
{
}

SpaceMetaData::~SpaceMetaData() = default;

void SpaceMetaData::updateIcons()
{
    // Only the ancestor lists hold colours already resolved against the theme; a space's own
    // colour is resolved on each read in colour(), so it needs no refresh.
    refreshAncestorColours();
}

QColor SpaceMetaData::colour(std::uint32_t spaceId) const
{
    const auto found = m_entries.find(spaceId);
    return found == m_entries.end() ? QColor() : resolveTransparentColour(found->second.colour);
}

int SpaceMetaData::depth(std::uint32_t spaceId) const
{
    const auto found = m_entries.find(spaceId);
    return found == m_entries.end() ? 0 : found->second.depth;
}

int SpaceMetaData::sortOrder(std::uint32_t spaceId) const
{
    const auto found = m_entries.find(spaceId);
    return found == m_entries.end() ? UnknownSortOrder : found->second.sortOrder;
}

bool SpaceMetaData::hasSubSpaces(std::uint32_t spaceId) const
{
    const auto found = m_entries.find(spaceId);
    return found != m_entries.end() && found->second.subSpaceCount != 0;
}

// The reference points into the entry, or to a shared empty list for an unknown id. It must not be
// kept past remove or clear, and its content changes with refreshAncestorColours.
const QList<QColor>& SpaceMetaData::cachedAncestorColours(std::uint32_t spaceId) const
{
    static const QList<QColor> none;
    const auto found = m_entries.find(spaceId);
    return found == m_entries.end() ? none : found->second.ancestorColours;
}

QList<QColor> SpaceMetaData::ancestorColours(std::uint32_t spaceId) const
{
    const auto found = m_entries.find(spaceId);
    if (found == m_entries.end() || found->second.depth <= 1)
        return {};
    // At depth 3 there are two slots: the parent fills slot 1, its parent slot 0. An ancestor
    // without entry still uses up its slot, which keeps an invalid colour, so positions match the
    // levels.
    QList<QColor> colours(found->second.depth - 1);
    // The parent goes last, the top space first; the walk is bounded by the
    // depth, so a stored cycle of parents ends.
    qsizetype slot = colours.size() - 1;
    const auto space = Archive::findObject<Space>(Archive::ObjectId(spaceId), 0);
    std::uint32_t ancestor = space ? space->getLocation().spaceId : 0xFFFFFFFFu;
    while (slot >= 0 && ancestor != 0xFFFFFFFFu) {
        const auto entry = m_entries.find(ancestor);
        if (entry != m_entries.end())
            colours[slot] = resolveTransparentColour(entry->second.colour);
        --slot;
        const auto next = Archive::findObject<Space>(Archive::ObjectId(ancestor), 0);
        ancestor = next ? next->getLocation().spaceId : 0xFFFFFFFFu;
    }
    return colours;
}

void SpaceMetaData::updateColour(const Space& space)
{
    // A new entry has sort order -1 and depth 0 until updateOrder reaches it.
    Entry& entry = m_entries[std::uint32_t(space.getObjectId())];
    entry.colour = QColor::fromRgba(space.getColour());
}

void SpaceMetaData::updateOrder()
{
    const auto spaces = UsageTracker::getSubSpaces(Space::TopLevelSpaceId, UsageTracker::SubSpaceMode::Descendants, true);
    for (const auto& [spaceId, order] : LxEngine::getSpaceSortOrder(spaces)) {
        // Adds an entry, with an invalid colour, for an id not yet held; entries missing from the
        // returned order keep their old values.
        Entry& entry = m_entries[spaceId];
        entry.sortOrder = int(order);
        entry.depth = int(LxEngine::getSpaceDepth(spaceId));
        entry.subSpaceCount =
            int(UsageTracker::getSubSpaces(spaceId, UsageTracker::SubSpaceMode::DependentDescendants, false).count());
    }
}

void SpaceMetaData::refreshAncestorColours()
{
    for (auto& [spaceId, entry] : m_entries)
        entry.ancestorColours = ancestorColours(spaceId);
}

void SpaceMetaData::rebuild()
{
    auto spaces = Archive::ObjectIterator<Space>::begin(0);
    while (spaces.next())
        updateColour(*spaces.operator->());
    // Must come before refreshAncestorColours, which would find depth 0 in new entries and leave
    // their lists empty.
    updateOrder();
    refreshAncestorColours();
    emit coloursChanged();
    emit orderChanged();
}

void SpaceMetaData::handleSpaceChanges(const Archive::ArrayChange<Space>& changes)
{
    // These flags hide the signals of the same names, hence the this-> at the emits below.
    bool coloursChanged = !changes.added.empty() || !changes.removed.empty();
    bool orderChanged = coloursChanged;
    for (const auto& space : changes.added)
        updateColour(*space);
    for (const auto& [before, after] : changes.modified) {
        if (before->getColour() != after->getColour()) {
            updateColour(*after);
            coloursChanged = true;
        }
        if (before->getLocation().spaceId != after->getLocation().spaceId
            || before->getUserNumber() != after->getUserNumber() || before->getType() != after->getType())
            orderChanged = true;
    }
    for (const auto& space : changes.removed)
        remove(std::uint32_t(space->getObjectId()));
    if (orderChanged) {
        updateOrder();
        emit this->orderChanged();
    } else if (!coloursChanged) {
        // Edits that touch neither colour nor order, parent, number or type end here, without
        // signals.
        return;
    }
    // Needed after either kind of change: a space moved under another parent keeps its own colour
    // but gets other ancestors, and only orderChanged is emitted for it.
    refreshAncestorColours();
    if (coloursChanged)
        emit this->coloursChanged();
}
