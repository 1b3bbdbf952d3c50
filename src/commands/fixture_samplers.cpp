/*
 * Works out which grid cell each element of a sampler's owner falls into and writes the
 * differences into the pixel matrix that shares the sampler's id. A refresh drops the cached
 * default geometry, finds the owner, settles rectangle and grid, samples the placements through
 * one plan-to-grid transform and compares the result with the matrix by a sorted merge. Only a
 * real difference leads to an edit and to row key operations for the sampler and its owner.
 * Refreshes share one Pass through currentPass, so fixtures, models, layouts and space items are
 * reused between samplers, while the defaults live in the cache across refreshes.
 */
#include "commands/fixture_samplers.h"

#include "appengine/usage_tracker/fixture_sampler_items.h"
#include "appengine/usage_tracker/record_lookup.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "commands/fixture_sampler_geometry_cache.h"
#include "io/fixture_sampler_layout.h"
#include "model/core/database_pixel_matrix_context.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/group.h"
#include "model/core/pixel_matrix.h"
#include "model/core/project_arrays.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "operations/row_keys.h"
#include "operations/space_operations.h"
#include "text_utils/object_sets.h"

#include <QRectF>
#include <QSize>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace FixtureSamplers {

namespace {

// FixtureKind and ElementKind are compared with the kind of a group's member keys; GroupKind,
// SamplerKind and SpaceKind go into row keys. They are kind numbers, not the ProjectArrays ids
// used in an ObjectRef, so the two must not be mixed.
constexpr std::uint8_t FixtureKind = 1;
constexpr std::uint8_t GroupKind = 3;
constexpr std::uint8_t SamplerKind = 4;
constexpr std::uint8_t ElementKind = 7;
constexpr std::uint8_t SpaceKind = 22;

// Borrowed, not owned: nothing here deletes it. While it is null, cache() hands out its own static
// table.
FixtureSamplerGeometryCache* installedCache = nullptr;

// A fixture's layout as a pixel matrix reads it; `known` false when the
// fixture is gone.
struct Layout
{
    bool known = false;
    PixelMatrixContext::FixtureLayout layout;
};

// While one refresh runs (an entry point refreshing a space, its ancestors
// and their groups) nothing but pixel matrices changes, so each fixture's
// placement, layout and model and each space's own fixtures as the default
// layout sees them are read once, however many samplers see them.
class Pass
{
public:
    // The two halves are filled separately: fixtureOf fills `fixture`, placementsOfFixtures fills
    // the rest. `read` with `placed` false records that the fixture was looked up and has no
    // placement, so that answer is not worked out again.
    struct Known
    {
        bool read = false;
        bool placed = false;
        FixturePlacement placement;
        Archive::ConstObjectPtr<Fixture> fixture;
    };

    // The table keeps its room from pass to pass: a refresh runs on every
    // edit, and allocating a table for every fixture each time costs more
    // than the refresh of a small edit.
    void begin()
    {
        // The table is indexed by fixture id and only ever grows; a smaller fixture array leaves
        // the spare entries in place.
        const std::size_t capacity = UsageTracker::Lookup::arrayBits(ProjectArrays::Fixture).size();
        if (m_fixtures.size() < capacity)
            m_fixtures.resize(capacity);
    }
    // Forgets what the pass read (and lets go of the objects it held).
    void end()
    {
        // Every entry is reset, because the next pass may run after edits and must not see old
        // placements. The vector keeps its size; the maps are emptied.
        std::fill(m_fixtures.begin(), m_fixtures.end(), Known());
        m_models.clear();
        m_spaceItems.clear();
        m_layouts.clear();
    }
    // The pointer holds until a call with a larger id makes the vector grow, which can move the
    // entries. Keep it only across calls that ask for the same fixture.
    Known* fixture(std::uint32_t fixtureId)
    {
        if (fixtureId >= m_fixtures.size())
            m_fixtures.resize(std::size_t(fixtureId) + 1);
        return &m_fixtures[fixtureId];
    }
    Archive::ConstObjectPtr<FixtureModel> model(std::uint32_t modelId)
    {
        // A model that is not found is stored as a null pointer, so a missing one is also looked
        // up just once in a pass.
        auto found = m_models.find(modelId);
        if (found == m_models.end())
            found = m_models.emplace(modelId, Archive::findCommittedObject<FixtureModel>(modelId)).first;
        return found->second;
    }
    const Layout& layout(Archive::ObjectId fixtureId, const PixelMatrixContext& database)
    {
        auto found = m_layouts.find(fixtureId);
        if (found == m_layouts.end()) {
            // The entry goes into the map first and is then filled in place, which avoids copying
            // a whole layout. The returned reference stays good until end(), since inserting into
            // a std::map moves no entries.
            found = m_layouts.emplace(fixtureId, Layout()).first;
            found->second.known = database.getFixtureLayout(fixtureId, found->second.layout);
        }
        return found->second;
    }
    // The site's default layout walks every room below it, and each room's
    // own layout walks the same fixtures again.
    const std::vector<FixtureSamplerItem>& spaceItems(std::uint32_t spaceId)
    {
        // The reference returned stays valid while further spaces are added, so a layout can hold
        // one space's items while asking for those of another.
        auto found = m_spaceItems.find(spaceId);
        if (found == m_spaceItems.end())
            found = m_spaceItems.emplace(spaceId, samplerItemsOfSpace(spaceId)).first;
        return found->second;
    }

private:
    std::vector<Known> m_fixtures;
    std::map<std::uint32_t, Archive::ConstObjectPtr<FixtureModel>> m_models;
    std::map<std::uint32_t, std::vector<FixtureSamplerItem>> m_spaceItems;
    std::map<Archive::ObjectId, Layout> m_layouts;
};

// Null outside a pass; the helpers below then read the archive directly, so they work with or
// without one.
Pass* currentPass = nullptr;

// The outermost entry point opens the pass; the ones it calls join it.
class PassScope
{
public:
    PassScope()
    {
        // The static Pass is what lets the fixture table outlive a single refresh. A nested scope
        // finds currentPass set and leaves m_own false, so its destructor does not clear data the
        // outer scope still uses.
        if (!currentPass) {
            static Pass kept;
            kept.begin();
            currentPass = &kept;
            m_own = true;
        }
    }
    ~PassScope()
    {
        if (m_own) {
            currentPass->end();
            currentPass = nullptr;
        }
    }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

private:
    bool m_own = false;
};

Archive::ConstObjectPtr<Fixture> fixtureOf(std::uint32_t fixtureId)
{
    if (!currentPass)
        return Archive::findCommittedObject<Fixture>(fixtureId);
    Pass::Known* known = currentPass->fixture(fixtureId);
    // Only a fixture that was found is remembered here; a null result is looked up again at the
    // next call.
    if (!known->fixture)
        known->fixture = Archive::findCommittedObject<Fixture>(fixtureId);
    return known->fixture;
}

Archive::ConstObjectPtr<FixtureModel> modelOf(std::uint32_t modelId)
{
    return currentPass ? currentPass->model(modelId) : Archive::findCommittedObject<FixtureModel>(modelId);
}

// Where the sampler sees the fixture: none without instances, none for a
// fixture of several elements drawn more than once.
std::optional<FixturePlacement> placementOf(std::uint32_t fixtureId);

template <class Visit>
void forEachBit(const Pellin::Bitvector& bits, Visit&& visit)
{
    // The bit positions are the object ids themselves, visited in the order find_next gives them.
    for (auto bit = bits.find_first(); bit != Pellin::Bitvector::npos; bit = bits.find_next(bit))
        visit(static_cast<std::uint32_t>(bit));
}

bool ownerExists(const UsageRecords::ObjectRef& ref)
{
    if (ref.arrayId == ProjectArrays::Group)
        return bool(Archive::findCommittedObject<Group>(ref.objectId));
    if (ref.arrayId == ProjectArrays::Space)
        return bool(Archive::findCommittedObject<Space>(ref.objectId));
    return false;
}

// The sampler's own group, for the samplers of space groups, which the
// usage tracker does not record.
UsageRecords::ObjectRef spaceGroupOwning(std::uint32_t samplerId)
{
    // This walks the groups until one matches, so owner() comes here only after the usage tracker
    // has named neither a group nor a space.
    auto groups = Archive::ObjectIterator<Group>::begin(0, true);
    while (groups.next()) {
        if (groups->isSpaceGroup() && std::uint32_t(groups->getPixelMatrixId()) == samplerId)
            return {ProjectArrays::Group, std::uint32_t(groups.getObjectId())};
    }
    return {};
}

SamplerDefaultGeometry buildDefault(std::uint32_t samplerId)
{
    SamplerDefaultGeometry result;
    result.owner = owner(samplerId);
    FixtureSamplerLayout layout;
    // Without an owner no branch applies and the layout is computed from no items. Inside a pass,
    // a space takes its items from the pass, so nested spaces are not gathered again for each
    // sampler above them.
    if (result.owner.arrayId == ProjectArrays::Group)
        layout.addGroupItems(result.owner.objectId);
    else if (result.owner.arrayId == ProjectArrays::Space && currentPass)
        layout.addSpaceItems(result.owner.objectId, QPointF(0, 0),
                             [](std::uint32_t spaceId) -> const std::vector<FixtureSamplerItem>& {
                                 // The explicit reference return type matters: without it the
                                 // lambda would return a copy of the vector for each space.
                                 return currentPass->spaceItems(spaceId);
                             });
    else if (result.owner.arrayId == ProjectArrays::Space)
        layout.addSpaceItems(result.owner.objectId, QPointF(0, 0));
    layout.computeLayout();
    result.rect.position = layout.centre();
    result.rect.size = layout.size();
    result.rect.angle = layout.rotation();
    result.grid.rows = layout.rows();
    result.grid.columns = layout.columns();
    return result;
}

// The matrix's contents that the cells no longer hold as they are, and the
// cells it lacks or holds elsewhere; both in key order.
struct MatrixDiff
{
    // A key whose cell changed stands in both lists, since a move is written as a removal followed
    // by an addition.
    std::vector<PixelMatrixContentKey> removed;
    std::vector<PixmatFixtureInfo> added;
    bool empty() const { return removed.empty() && added.empty(); }
};

// Content that stands for a whole fixture or carries a rotation counts as different even at the
// right position, so it is replaced by a plain element entry.
bool holds(const PixmatFixtureInfo& content, const QPoint& cell)
{
    return !content.isWholeFixture() && content.position == cell && content.rotation == 0;
}

// Walks both sequences side by side, which needs the matrix's contents in the same key order as
// the map. With contents A, B and cells B, C: A is smaller and is removed, B is compared in place,
// and C is added once the contents run out.
MatrixDiff diff(const PixelMatrix& matrix, const CellMap& cells)
{
    MatrixDiff result;
    const auto& contents = matrix.getContents();
    auto content = contents.begin();
    auto cell = cells.begin();
    while (content != contents.end() || cell != cells.end()) {
        // The end checks come first in each condition, so neither iterator is dereferenced past
        // its end. When the cells run out, all remaining contents are removed.
        if (cell == cells.end() || (content != contents.end() && content->first < cell->first)) {
            result.removed.push_back(content->first);
            ++content;
        } else if (content == contents.end() || cell->first < content->first) {
            result.added.emplace_back(cell->first, cell->second);
            ++cell;
        } else {
            if (!holds(content->second, cell->second)) {
                result.removed.push_back(content->first);
                result.added.emplace_back(cell->first, cell->second);
            }
            ++content;
            ++cell;
        }
    }
    return result;
}

// The database's fixture layouts, each read once in a refresh pass (a
// fixture sits in the matrices of its room, of the spaces above it and of
// its groups), else the last one asked for kept: the cells are written
// fixture by fixture, one element at a time, and each element would
// otherwise read its fixture's whole layout again.
class KeptLayoutContext : public PixelMatrixContext
{
public:
    bool getFixtureLayout(Archive::ObjectId fixtureId, FixtureLayout& layout) const override
    {
        // Copies the layout even when the fixture is unknown; the return value tells whether it
        // means anything.
        const Layout& kept = read(fixtureId);
        layout = kept.layout;
        return kept.known;
    }
    // Read in place: no copy of the layout for each element.
    const FixtureLayout* findFixtureLayout(Archive::ObjectId fixtureId, FixtureLayout& scratch) const override
    {
        // Outside a pass the pointer returned below refers to m_last, which is overwritten as soon
        // as another fixture is asked for.
        const Layout& kept = read(fixtureId);
        if (kept.known)
            return &kept.layout;
        scratch = kept.layout;
        return nullptr;
    }

private:
    const Layout& read(Archive::ObjectId fixtureId) const
    {
        // Elements come fixture by fixture: the last one found is the one
        // asked for again.
        if (currentPass && (fixtureId != m_fixtureId || !m_inPass)) {
            m_fixtureId = fixtureId;
            // This points into the pass's map and is void once the pass ends, so a context must
            // not outlive the pass it was used in. writeMatrix keeps to this by making a new one
            // for each write.
            m_inPass = &currentPass->layout(fixtureId, m_database);
        }
        if (currentPass)
            return *m_inPass;
        if (fixtureId != m_fixtureId) {
            m_fixtureId = fixtureId;
            // Starting from an empty layout keeps anything of the previous fixture from showing
            // through when the read fills only part of it.
            m_last = Layout();
            m_last.known = m_database.getFixtureLayout(fixtureId, m_last.layout);
        }
        return m_last;
    }

    DatabasePixelMatrixContext m_database;
    // The cached state is mutable because the lookups it serves are const. INVALID_OBJECT marks
    // that no fixture has been read yet.
    mutable Archive::ObjectId m_fixtureId = Archive::INVALID_OBJECT;
    mutable Layout m_last;
    // The pass's entry of m_fixtureId (entries of a map stay put).
    mutable const Layout* m_inPass = nullptr;
};

// Only what differs is taken out and put in: the same content as clearing
// the matrix and adding every cell, without rebuilding what a small move
// leaves alone.
void writeMatrix(std::uint32_t samplerId, const QSize& size, const MatrixDiff& changes)
{
    const auto matrix = Archive::editObject<PixelMatrix>(samplerId);
    if (!matrix)
        return;
    const KeptLayoutContext context;
    // The size is set before the cells go in, so they are added to a matrix that already has the
    // grid they were computed for.
    if (matrix->getSize() != size)
        matrix->setSize(size);
    matrix->changeFixtures(changes.removed, changes.added, context);
}

void refreshSamplersOfSpaces(const Pellin::Bitvector& spaces, TimelineBuilder::Operations& operations)
{
    forEachBit(spaces, [&](std::uint32_t spaceId) { refreshSpaceSampler(spaceId, operations); });
}

// Adds to the placement instead of setting it; placementOf divides by the number of instances
// afterwards where a mean is wanted. With a single instance the sum is already that instance's own
// value.
void addInstancePlacement(const FixtureInstance& instance, FixturePlacement& placement)
{
    placement.position += instance.getLocation().position;
    placement.width += instance.getWidth();
    placement.height += instance.getHeight();
}

} // namespace

void installCache(FixtureSamplerGeometryCache* cache)
{
    installedCache = cache;
}

FixtureSamplerGeometryCache& cache()
{
    static FixtureSamplerGeometryCache own;
    return installedCache ? *installedCache : own;
}

// ---- effective geometry ----

UsageRecords::ObjectRef owner(std::uint32_t samplerId)
{
    if (samplerId == NoSampler)
        return {};
    // The tracker's answer is tried first because it needs no scan. Both answers then pass through
    // ownerExists, so a record that points at a deleted object yields no owner.
    UsageRecords::ObjectRef found = UsageTracker::getFixtureSamplerOwner(samplerId);
    if (found.arrayId != ProjectArrays::Group && found.arrayId != ProjectArrays::Space)
        found = spaceGroupOwning(samplerId);
    return ownerExists(found) ? found : UsageRecords::ObjectRef{};
}

const SamplerDefaultGeometry& defaultGeometry(std::uint32_t samplerId)
{
    // Looks in the table, builds and stores on a miss, then looks again, because the table may not
    // have taken the entry. The result is a reference into the cache: copy what is needed before
    // anything forgets or replaces that default.
    if (const SamplerDefaultGeometry* kept = cache().findDefault(samplerId))
        return *kept;
    cache().storeDefault(samplerId, buildDefault(samplerId));
    if (const SamplerDefaultGeometry* kept = cache().findDefault(samplerId))
        return *kept;
    // An id beyond the table is built on every call.
    static SamplerDefaultGeometry unkept;
    // The next call for another such id overwrites this object. defaultRect and defaultGridSize
    // return their part by value, so their callers are not affected.
    unkept = buildDefault(samplerId);
    return unkept;
}

FixtureSamplerGeometry defaultRect(std::uint32_t samplerId)
{
    return defaultGeometry(samplerId).rect;
}

FixtureSampler::Grid defaultGridSize(std::uint32_t samplerId)
{
    return defaultGeometry(samplerId).grid;
}

FixtureSamplerGeometry rect(std::uint32_t samplerId)
{
    // Rectangle and grid are overridden independently: a sampler can have its own rectangle and
    // still take the default grid, or the other way round.
    const auto sampler = Archive::findCommittedObject<FixtureSampler>(samplerId);
    if (sampler && sampler->getGeometry())
        return *sampler->getGeometry();
    return defaultRect(samplerId);
}

FixtureSampler::Grid gridSize(std::uint32_t samplerId)
{
    const auto sampler = Archive::findCommittedObject<FixtureSampler>(samplerId);
    if (sampler && sampler->getGrid())
        return *sampler->getGrid();
    return defaultGridSize(samplerId);
}

void forgetDefault(std::uint32_t samplerId)
{
    cache().forgetDefault(samplerId);
}

void forgetAllDefaults()
{
    cache().forgetAllDefaults();
}

// ---- refresh ----

void refresh(std::uint32_t samplerId, TimelineBuilder::Operations& operations)
{
    const PassScope pass;
    if (samplerId == NoSampler)
        return;
    // This must come before computeCells, which reads the rectangle and grid and so rebuilds the
    // default. Otherwise the cells would be computed from the owner's layout before the edit.
    forgetDefault(samplerId);
    const CellMap cells = computeCells(samplerId);
    const FixtureSampler::Grid grid = gridSize(samplerId);
    const auto matrix = Archive::findCommittedObject<PixelMatrix>(samplerId);
    if (!matrix)
        return;
    // QSize takes the width first, hence columns before rows.
    const QSize size(grid.columns, grid.rows);
    const MatrixDiff changes = diff(*matrix, cells);
    // The size is compared as well as the cells, because a grid can change its size while every
    // element keeps its cell number.
    if (matrix->getSize() == size && changes.empty())
        return;
    writeMatrix(samplerId, size, changes);
    TarnelOperations::addRowKeyOperations(TarnelOperations::objectRowKey(SamplerKind, samplerId), operations);
    // Timelines can play the owner instead of the sampler, so the owner's row key is added beside
    // the sampler's own.
    const UsageRecords::ObjectRef by = owner(samplerId);
    if (by.arrayId == ProjectArrays::Group)
        TarnelOperations::addRowKeyOperations(TarnelOperations::objectRowKey(GroupKind, by.objectId), operations);
    else if (by.arrayId == ProjectArrays::Space)
        TarnelOperations::addRowKeyOperations(TarnelOperations::objectRowKey(SpaceKind, by.objectId), operations);
}

void refreshSpaceSampler(std::uint32_t spaceId, TimelineBuilder::Operations& operations)
{
    // A space without a sampler needs no check here, since refresh returns at once for NoSampler.
    if (const auto space = Archive::findCommittedObject<Space>(spaceId))
        refresh(space->getFixtureSampler(), operations);
}

void refreshSpaceAndItsGroups(std::uint32_t spaceId, TimelineBuilder::Operations& operations)
{
    // Opening the pass here lets the space's sampler and those of its groups share their reads;
    // each refresh below would otherwise open and clear a pass of its own.
    const PassScope pass;
    refreshSpaceSampler(spaceId, operations);
    refreshGroups(spaceGroupsOfSpace(spaceId), operations);
}

void refreshSpacesAndTheirGroups(const Pellin::Bitvector& spaces, TimelineBuilder::Operations& operations)
{
    const PassScope pass;
    // Takes the set exactly as given, without adding ancestors; use refreshForSpaces when fixtures
    // inside the spaces have changed.
    refreshSamplersOfSpaces(spaces, operations);
    refreshGroups(spaceGroupsOfSpaces(spaces), operations);
}

void refreshForSpace(std::uint32_t spaceId, TimelineBuilder::Operations& operations)
{
    const PassScope pass;
    // Ancestors are included because a fixture in a dependent room is also sampled by the spaces
    // above it.
    refreshSamplersOfSpaces(TarnelOperations::withAncestorSpaces(spaceId), operations);
    refreshGroups(spaceGroupsOfSpace(spaceId), operations);
}

void refreshForSpaces(const Pellin::Bitvector& spaces, TimelineBuilder::Operations& operations)
{
    const PassScope pass;
    refreshSamplersOfSpaces(TarnelOperations::withAncestorSpaces(spaces), operations);
    refreshGroups(spaceGroupsOfSpaces(spaces), operations);
}

void refreshForFixtureInstance(std::uint32_t instanceId, TimelineBuilder::Operations& operations)
{
    // Uses the space the instance is in at the time of the call. An instance that no longer exists
    // refreshes nothing, and a space it has left is not covered here.
    if (const auto instance = Archive::findCommittedObject<FixtureInstance>(instanceId))
        refreshForSpace(instance->getLocation().spaceId, operations);
}

void refreshForFixtureInstances(const Pellin::Bitvector& instances, TimelineBuilder::Operations& operations)
{
    refreshForSpaces(ObjectSets::spacesOfFixtureInstances(instances), operations);
}

void refreshGroup(std::uint32_t groupId, TimelineBuilder::Operations& operations)
{
    const auto group = Archive::findCommittedObject<Group>(groupId);
    // A pixel matrix id of -1 becomes NoSampler through the cast, and refresh then does nothing.
    if (group && group->isSpaceGroup())
        refresh(std::uint32_t(group->getPixelMatrixId()), operations);
}

void refreshGroups(const Pellin::Bitvector& groups, TimelineBuilder::Operations& operations)
{
    const PassScope pass;
    forEachBit(groups, [&](std::uint32_t groupId) { refreshGroup(groupId, operations); });
}

void refreshAll()
{
    const PassScope pass;
    forgetAllDefaults();
    TimelineBuilder::Operations dropped;
    auto samplers = Archive::ObjectIterator<FixtureSampler>::begin(0, true);
    // The ids are collected first so that no iterator is open over the archive while refresh edits
    // matrices.
    std::vector<std::uint32_t> ids;
    while (samplers.next())
        ids.push_back(std::uint32_t(samplers.getObjectId()));
    for (std::uint32_t id : ids)
        refresh(id, dropped);
}

Pellin::Bitvector spaceGroupsOfSpaces(const Pellin::Bitvector& spaces)
{
    Pellin::Bitvector result = UsageTracker::Lookup::arrayBits(ProjectArrays::Group);
    auto groups = Archive::ObjectIterator<Group>::begin(0, true);
    while (groups.next()) {
        const auto spaceId = std::uint32_t(groups->getSpaceId());
        const auto groupId = std::uint32_t(groups.getObjectId());
        // The range checks come before test and set: an id of -1 turns into a huge number in the
        // cast and is rejected here instead of being used as a bit position.
        if (groups->isSpaceGroup() && spaceId < spaces.size() && spaces.test(spaceId) && groupId < result.size())
            result.set(groupId);
    }
    return result;
}

Pellin::Bitvector spaceGroupsOfSpace(std::uint32_t spaceId)
{
    Pellin::Bitvector spaces = UsageTracker::Lookup::arrayBits(ProjectArrays::Space);
    // An id outside the array leaves the set without that space, so no group is selected on its
    // account.
    if (spaceId < spaces.size())
        spaces.set(spaceId);
    return spaceGroupsOfSpaces(spaces);
}

// ---- sampling ----

CellMap computeCells(std::uint32_t samplerId)
{
    CellMap cells;
    const UsageRecords::ObjectRef by = owner(samplerId);
    if (by.arrayId != ProjectArrays::Group && by.arrayId != ProjectArrays::Space)
        return cells;
    const FixtureSamplerGeometry area = rect(samplerId);
    const FixtureSampler::Grid grid = gridSize(samplerId);
    // Written as a negated comparison so that a NaN size is rejected along with zero and negative
    // ones. planToGrid divides by width and height and relies on this check.
    if (!(area.size.width() > 0) || !(area.size.height() > 0) || grid.rows == 0 || grid.columns == 0)
        return cells;
    const QTransform toGrid = planToGrid(area, grid);
    CellList found;
    if (by.arrayId == ProjectArrays::Group)
        sampleGroup(by.objectId, toGrid, grid, found);
    else
        sampleSpace(by.objectId, toGrid, QPointF(0, 0), grid, found);
    return cellMap(std::move(found));
}

CellMap cellMap(CellList cells)
{
    // The sort must be stable: entries with equal keys keep the order they were sampled in, which
    // is what makes the last of a run the last sampled. If (5, 1) is sampled to cell (0, 0) and
    // later to (2, 0), both end up adjacent and only (2, 0) is kept.
    std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Of equal keys the last sampled wins: keep the last of each run.
    CellList kept;
    kept.reserve(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // After sorting, an entry that is not less than its successor has the same key, so a later
        // one replaces it.
        if (i + 1 < cells.size() && !(cells[i].first < cells[i + 1].first))
            continue;
        kept.push_back(cells[i]);
    }
    // ordered_unique_range makes flat_map take the range without sorting or checking it, so the
    // range must be sorted and free of duplicates, as the loop above ensures.
    return CellMap(boost::container::ordered_unique_range, kept.begin(), kept.end());
}

// QTransform products apply from left to right: move the centre to the origin, undo the turn,
// shift the corner to the origin, scale to cells. For centre (10, 5), size 4 x 2, angle 0 and a
// grid of 8 columns by 4 rows, the plan point (10, 5) goes to (0, 0), then (2, 1), then (4, 2),
// the middle of the grid.
QTransform planToGrid(const FixtureSamplerGeometry& rect, const FixtureSampler::Grid& grid)
{
    const double width = rect.size.width();
    const double height = rect.size.height();
    QTransform turn;
    turn.rotate(-rect.angle);
    return QTransform::fromTranslate(-rect.position.x(), -rect.position.y()) * turn
           * QTransform::fromTranslate(width / 2, height / 2)
           * QTransform::fromScale(grid.columns / width, grid.rows / height);
}

namespace {

void sampleSpaceOnce(std::uint32_t spaceId, const QTransform& toGrid, const QPointF& offset,
                     const FixtureSampler::Grid& grid, CellList& cells, std::set<std::uint32_t>& visited)
{
    // A damaged tree may hold a cycle: each space is sampled once.
    if (!visited.insert(spaceId).second)
        return;
    samplePlacements(placementsInSpace(spaceId), toGrid, offset, grid, cells);
    const auto children = UsageTracker::getSubSpaces(spaceId, UsageTracker::SubSpaceMode::Children);
    forEachBit(children, [&](std::uint32_t child) {
        if (child == spaceId)
            return;
        const auto space = Archive::findCommittedObject<Space>(child);
        // Offsets add up on the way down: a child at (3, 0) inside a space sampled at offset (10,
        // 2) has its fixtures sampled at offset (13, 2). A child that is not dependent ends the
        // descent, so nothing below it is reached through it.
        if (space && space->getType() == SpaceTypeDependent)
            sampleSpaceOnce(child, toGrid, offset + space->getLocation().position, grid, cells, visited);
    });
}

} // namespace

void sampleSpace(std::uint32_t spaceId, const QTransform& toGrid, const QPointF& offset,
                 const FixtureSampler::Grid& grid, CellList& cells)
{
    // The set is new for each call and shared by the whole descent, so a space reached by two
    // paths is sampled only at the first.
    std::set<std::uint32_t> visited;
    sampleSpaceOnce(spaceId, toGrid, offset, grid, cells, visited);
}

void sampleGroup(std::uint32_t groupId, const QTransform& toGrid, const FixtureSampler::Grid& grid, CellList& cells)
{
    samplePlacements(placementsOfGroup(groupId), toGrid, QPointF(0, 0), grid, cells);
}

void samplePlacements(const std::vector<FixturePlacement>& placements, const QTransform& toGrid,
                      const QPointF& offset, const FixtureSampler::Grid& grid, CellList& cells)
{
    for (const FixturePlacement& placement : placements) {
        const auto fixture = fixtureOf(placement.fixtureId);
        if (!fixture)
            continue;
        const auto model = modelOf(fixture->getModelId());
        if (!model)
            continue;
        const FixtureModelSpec& spec = model->getSpec();
        const auto [extentX, extentY] = spec.geometryExtent();
        QTransform turn;
        turn.rotate(placement.angle);
        const QPointF at = placement.position + offset;
        // Also applied left to right: centre the element coordinates, scale by the placement's
        // size, turn, move to the plan position, map to the grid. The turn comes after the scaling
        // so that unequal width and height do not skew it. With an extent of 4 and a width of 2,
        // coordinate 0 goes to -1.5 and then to -3.
        const QTransform toPlan = QTransform::fromTranslate(0.5 - extentX / 2, 0.5 - extentY / 2)
                                  * QTransform::fromScale(placement.width, placement.height) * turn
                                  * QTransform::fromTranslate(at.x(), at.y()) * toGrid;
        const std::vector<std::uint32_t>& elements = fixture->getElementIds();
        // Ids and geometry are paired by index, so only elements that have both are sampled when
        // the two lists differ in length.
        const std::size_t count = std::min(elements.size(), spec.geometry.size());
        for (std::size_t i = 0; i < count; ++i) {
            // Stored coordinates are fixed-point in steps of 1/65536: 98304 becomes 1.5.
            const QPointF e(spec.geometry[i].x / 65536.0, spec.geometry[i].y / 65536.0);
            const QPointF p = toPlan.map(e);
            // floor is needed because a plain cast rounds towards zero: -0.3 would land in column
            // 0 instead of -1, which the range test rejects.
            const double column = std::floor(p.x());
            const double row = std::floor(p.y());
            // The test is made on doubles, before the conversion to int, so far-off values never
            // reach a cast that could overflow. Elements outside the grid get no entry at all.
            if (column >= 0 && column < grid.columns && row >= 0 && row < grid.rows)
                cells.emplace_back(PixelMatrixContentKey{placement.fixtureId, elements[i]}, QPoint(int(column), int(row)));
        }
    }
}

std::vector<FixturePlacement> placementsInSpace(std::uint32_t spaceId)
{
    return placementsOfFixtures(UsageTracker::getFixturesInSpace(spaceId, UsageTracker::SubSpaceMode::Children));
}

std::vector<FixturePlacement> placementsOfGroup(std::uint32_t groupId)
{
    Pellin::Bitvector fixtures = UsageTracker::Lookup::arrayBits(ProjectArrays::Fixture);
    const auto group = Archive::findCommittedObject<Group>(groupId);
    if (!group)
        return {};
    for (const FixOrGroupKey& key : group->getMembers()) {
        const std::uint8_t kind = key.getKind();
        const std::uint32_t fixtureId = key.getObjectId();
        // Collecting into a bit set places a fixture once, however many of its elements are
        // members. An element key brings in its whole fixture, since samplePlacements walks all of
        // a fixture's elements.
        if ((kind == FixtureKind || kind == ElementKind) && fixtureId < fixtures.size())
            fixtures.set(fixtureId);
    }
    return placementsOfFixtures(fixtures);
}

std::vector<FixturePlacement> placementsOfFixtures(const Pellin::Bitvector& fixtures)
{
    std::vector<FixturePlacement> placements;
    forEachBit(fixtures, [&](std::uint32_t fixtureId) {
        // This pointer stays valid across placementOf, which asks the pass for the same fixture id
        // only and so does not make the table grow.
        Pass::Known* known = currentPass ? currentPass->fixture(fixtureId) : nullptr;
        if (known && known->read) {
            if (known->placed)
                placements.push_back(known->placement);
            return;
        }
        const std::optional<FixturePlacement> placement = placementOf(fixtureId);
        if (known) {
            known->read = true;
            known->placed = placement.has_value();
            if (placement)
                known->placement = *placement;
        }
        if (placement)
            placements.push_back(*placement);
    });
    return placements;
}

namespace {

std::optional<FixturePlacement> placementOf(std::uint32_t fixtureId)
{
    {
        const auto fixture = fixtureOf(fixtureId);
        if (!fixture)
            return std::nullopt;
        const UsageRecords::IdSet instanceIds = UsageTracker::getInstancesOfFixture(fixtureId);
        FixturePlacement placement;
        placement.fixtureId = fixtureId;
        std::size_t count = 0;
        // Instances that cannot be found are skipped and not counted, so the mean is taken over
        // those that exist.
        for (std::uint32_t instanceId : instanceIds) {
            const auto instance = Archive::findCommittedObject<FixtureInstance>(instanceId);
            if (!instance)
                continue;
            if (count == 0)
                placement.angle = instance->getAngle();
            addInstancePlacement(*instance, placement);
            ++count;
        }
        if (count == 0)
            return std::nullopt;
        if (fixture->getElementIds().size() <= 1) {
            // The sums become means: instances at (0, 0) and (4, 2) add up to (4, 2), which halves
            // to (2, 1). The angle was taken from the first instance, which says nothing about the
            // others, so it is reset to 0 here, even for a single instance.
            placement.position /= double(count);
            placement.width /= std::int32_t(count);
            placement.height /= std::int32_t(count);
            placement.angle = 0;
        } else if (count != 1) {
            // With several elements a mean position would match none of the drawn instances, so
            // the fixture is left out.
            return std::nullopt;
        }
        return placement;
    }
}

} // namespace

QRectF elementExtent(const FixturePlacement& placement)
{
    // The model's extent is read through the placement's fixture.
    double extentX = 1;
    // An extent of 1 is the fallback when the fixture or model is missing; it gives an empty
    // rectangle at the origin.
    double extentY = 1;
    if (const auto fixture = Archive::findCommittedObject<Fixture>(placement.fixtureId)) {
        if (const auto model = Archive::findCommittedObject<FixtureModel>(fixture->getModelId()))
            std::tie(extentX, extentY) = model->getSpec().geometryExtent();
    }
    // This is the spread between the outermost element centres, matching the centring in
    // samplePlacements: width 2 and extent 4 give 6, from -3 to 3. The placement's position and
    // angle are not applied.
    const double width = placement.width * (extentX - 1);
    const double height = placement.height * (extentY - 1);
    return QRectF(-width / 2, -height / 2, width, height);
}

bool cellMapsEqual(const CellMap& a, const CellMap& b)
{
    // Both maps are sorted by key, so the order in which cells were sampled does not affect the
    // comparison.
    return a == b;
}

} // namespace FixtureSamplers
