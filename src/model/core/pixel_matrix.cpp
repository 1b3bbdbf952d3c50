/*
 * Places fixture elements on a grid of cells, turns and moves whole fixtures, and indexes which
 * elements sit on which cell. The contents, sorted by key, are what is stored; the two cell maps,
 * the cache size and the pixel element count are derived from them and have to change together. An
 * edit collects the cells a content covers before and after the change, and changeCells merges
 * both lists into the maps. Cells are filed as inside or outside by the size the cache was built
 * for. Loading empties the maps, and a cache build fills them again from the contents.
 */
#include "model/core/pixel_matrix.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/database_pixel_matrix_context.h"
#include "model/core/fixture_elements.h"
#include "model/core/pixel_matrix_content_key.h"
#include "model/core/pixel_matrix_context.h"
#include "model/core/pixmat_fixture_info.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace {

// A stored content: its begin tag, fixture, element, position and rotation.
constexpr quint64 MinStoredContentSize = 2 + 4 + 4 + 8 + 2;

// Adds 0.49999997 with the sign of the value and truncates toward zero.
double nearest(double value)
{
    // The constant is just under one half, so exact halves go toward zero: 2.5 gives 2 and -0.5
    // gives 0, while 2.51 gives 3.
    return std::trunc(value + std::copysign(0.49999997, value));
}

int clampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Cells from a file may sit anywhere; sums saturate rather than overflow.
QPoint offsetCell(const QPoint& cell, long long dx, long long dy)
{
    // The offsets are long long, so both sums are formed in 64 bits and clamped only afterwards;
    // adding in int would overflow before the clamp could act.
    return QPoint(clampToInt(cell.x() + dx), clampToInt(cell.y() + dy));
}

} // namespace

// Reads the layout from the fixture stored in the database. A missing fixture and an archive
// exception both give false, so callers need only one test.
bool DatabasePixelMatrixContext::getFixtureLayout(Archive::ObjectId fixtureId, FixtureLayout& layout) const
{
    try {
        const Archive::ConstObjectPtr<FixtureElements> fixture(
            Archive::getFromContext(FixtureElements::FixtureArrayId, fixtureId, m_databaseId));
        if (!fixture)
            return false;
        layout = FixtureLayout();
        layout.elementIds = fixture->getElementIds();
        std::vector<std::uint32_t> orderedIds;
        std::vector<std::uint8_t> flags;
        // The pixel layout brings its own id order, in which id i belongs to pixel position i, so
        // it replaces the fixture's plain list. When there is no pixel layout the plain ids stay
        // and the flags stay empty, which makes forEachCell treat those elements as not flagged.
        if (fixture->getPixelLayout(m_databaseId, orderedIds, flags, layout.area, layout.pixelPositions)) {
            layout.elementIds = std::move(orderedIds);
            layout.elementFlags = std::move(flags);
        }
        return true;
    } catch (const Archive::archive_exception&) {
        return false; // no such database or array
    }
}

void PixmatFixtureInfo::load(Archive::InStream& in)
{
    in >> fixture >> element >> position >> rotation;
    // The cells are not stored. Those of an earlier state are dropped here and laid out again from
    // the fields just read when a context is next at hand.
    fixelPositions.clear();
    positionsStale = true;
}

void PixmatFixtureInfo::save(Archive::OutStream& out) const
{
    out << static_cast<quint32>(fixture) << static_cast<quint32>(element) << position
        << static_cast<quint16>(rotation);
}

// Lays the cells out on first use and returns a reference to the cached list, so a later move or
// new layout changes what the caller sees through it.
const PixmatFixtureInfo::Cells& PixmatFixtureInfo::getFixelPositions(const PixelMatrixContext& context) const
{
    if (positionsStale)
        cacheFixelPositions(context);
    return fixelPositions;
}

const PixmatFixtureInfo::Cells& PixmatFixtureInfo::getFixelPositions(Archive::DatabaseId databaseId) const
{
    // The temporary context is needed only during the call; the reference returned is to this
    // object's own list and outlives it.
    return getFixelPositions(DatabasePixelMatrixContext(databaseId));
}

// Fills the list with one cell per pixel, in pixel order, or with the single position of a
// one-element content. A fixture the context does not know gives an empty list that counts as up
// to date, so it is not asked for again until the positions are marked stale.
void PixmatFixtureInfo::cacheFixelPositions(const PixelMatrixContext& context) const
{
    Cells cells;
    if (!isWholeFixture()) {
        cells.push_back(position);
    } else {
        PixelMatrixContext::FixtureLayout layout;
        if (context.getFixtureLayout(fixture, layout)) {
            const double width = layout.area.width();
            const double height = layout.area.height();
            const double radians = rotation * std::numbers::pi / 180.0;
            double s = std::sin(radians);
            double c = std::cos(radians);
            // Dividing by the larger of the two makes one factor exactly 1 or -1, so a step of one
            // pixel along a row or column moves at least one whole cell. At 45 degrees both 0.7071
            // become 1 and the fixture spreads out; with the plain sine and cosine, neighbouring
            // pixels would fall into the same cell.
            const double larger = std::max(std::fabs(s), std::fabs(c));
            s /= larger;
            c /= larger;
            // At multiples of 45 degrees the factors are exactly -1, 0 or 1, but the library
            // functions leave tiny remainders, such as a cosine near 6e-17 at 90 degrees. Rounding
            // removes them, so they cannot tip a cell over an edge.
            if (rotation % 45 == 0) {
                s = nearest(s);
                c = nearest(c);
            }
            cells.reserve(layout.pixelPositions.size());
            for (const QPoint& pixel : layout.pixelPositions) {
                // Converts 16.16 fixed point to cells, takes the middle of the pixel and measures
                // it from the middle of the area, so that the turn is about the centre. In an area
                // 4 wide, a pixel at x 1 has u = 1 + 0.5 - 2 = -0.5.
                const double u = pixel.x() / 65536.0 + 0.5 - width / 2;
                const double v = pixel.y() / 65536.0 + 0.5 - height / 2;
                // Subtracting 0.49 instead of 0.5 sends ties upward. An area of 4 by 3 turned by
                // 90 degrees has u from -1.5 to 1.5 and rows at -0.49, 0.51, 1.51 and 2.51, which
                // round to 0, 1, 2 and 3. With 0.5 the first two would be -0.5 and 0.5, both
                // rounding to row 0.
                const double column = nearest(u * c - v * s + width / 2 - 0.49);
                const double row = nearest(u * s + v * c + height / 2 - 0.49);
                cells.push_back(offsetCell(position, static_cast<long long>(column), static_cast<long long>(row)));
            }
        }
    }
    fixelPositions = std::move(cells);
    positionsStale = false;
}

// Shifts the cached cells along with the position, so a list that was up to date remains usable
// without a new layout.
void PixmatFixtureInfo::moveBy(const QPoint& offset)
{
    position = offsetCell(position, offset.x(), offset.y());
    for (QPoint& cell : fixelPositions)
        cell = offsetCell(cell, offset.x(), offset.y());
}

// Looks only at the cached cells and lays nothing out. With no cells the corners stay at their
// inverted starting values, so callers have to test for an empty list first.
QRect PixmatFixtureInfo::getBoundingRect() const
{
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    for (const QPoint& cell : fixelPositions) {
        left = std::min(left, cell.x());
        top = std::min(top, cell.y());
        right = std::max(right, cell.x());
        bottom = std::max(bottom, cell.y());
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

bool PixmatFixtureInfo::equals(const PixmatFixtureInfo& other, const PixelMatrixContext& context) const
{
    // The stored fields are compared first, so cells are laid out only when those match. The cells
    // can still differ then, because either side may have cached them from a different state of
    // the fixture.
    return fixture == other.fixture && element == other.element && position == other.position
           && rotation == other.rotation && getFixelPositions(context) == other.getFixelPositions(context);
}

void PixelMatrix::load(Archive::InStream& in)
{
    // From version 300 on the user id is a record of its own; earlier data hold its two fields
    // directly in the matrix. The branch has to match the data, or everything after it is read
    // from the wrong place.
    if (in.version >= 300)
        Archive::readRecord(in, userId);
    else
        in >> userId.userName >> userId.userNumber;
    in >> m_size;

    in.beginTag(Archive::TagSet);
    const quint32 count = in.readCount(MinStoredContentSize);
    Contents::sequence_type contents;
    contents.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        PixmatFixtureInfo content;
        Archive::readRecord(in, content);
        contents.emplace_back(content.getKey(), std::move(content));
    }
    in.endTag(Archive::TagSet);
    // The first of two equal keys wins.
    std::stable_sort(contents.begin(), contents.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Keeps the first of each run of equal keys, which is the first one read because the sort
    // before it is stable.
    contents.erase(std::unique(contents.begin(), contents.end(),
                               [](const auto& a, const auto& b) { return !(a.first < b.first) && !(b.first < a.first); }),
                   contents.end());
    // The map takes the array over as it stands, without sorting or checking it, so the sort and
    // the removal of duplicates above are its precondition.
    m_contents.adopt_sequence(boost::container::ordered_unique_range, std::move(contents));

    // Data older than version 26 have no such word, and the member keeps the value it had, which
    // is 4 in a new matrix.
    if (in.version >= 26)
        in >> m_storedWord;

    m_insideCells.clear();
    m_outsideCells.clear();
    // An invalid size differs from that of a real grid, and this difference is what
    // getFixelContents tests to decide on a rebuild.
    m_cacheSize = QSize();
    m_pixelElementCount = 0;
}

// Always writes the newest form, with the user id as a record and the stored word at the end. The
// order of the writes has to stay that of the reads in load. The cell maps are not written.
void PixelMatrix::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userId);
    out << m_size;
    out.beginTag(Archive::TagSet, true);
    out << static_cast<quint32>(m_contents.size());
    for (const auto& [key, content] : m_contents)
        Archive::writeRecord(out, content);
    out.endTag(Archive::TagSet);
    out << static_cast<quint32>(m_storedWord);
}

std::unique_ptr<Archive::ObjectBase> PixelMatrix::clone() const
{
    return std::make_unique<PixelMatrix>(*this);
}

// Pairs each covered cell with its element and pixel flag for collectCells. Both the removal and
// the addition of a content go through here, so an unchanged content gives the same entries each
// time and what was added can be found again.
template <class F>
void PixelMatrix::forEachCell(const PixmatFixtureInfo& content, const PixelMatrixContext& context, F&& f) const
{
    PixelMatrixContext::FixtureLayout scratch;
    const PixelMatrixContext::FixtureLayout* found = context.findFixtureLayout(content.fixture, scratch);
    const bool known = found != nullptr;
    const PixelMatrixContext::FixtureLayout& layout = known ? *found : scratch;
    auto flagged = [&](std::size_t index) {
        return index < layout.elementFlags.size()
               && (layout.elementFlags[index] & PixelMatrixContext::PixelElementFlag) != 0;
    };
    // A single element is reported at its position even when the fixture or the element is
    // unknown. A search that finds nothing gives an index past the end of the ids, for which there
    // is no flag.
    if (!content.isWholeFixture()) {
        std::size_t index = layout.elementIds.size();
        if (known) {
            const auto found = std::find(layout.elementIds.begin(), layout.elementIds.end(), content.element);
            index = static_cast<std::size_t>(found - layout.elementIds.begin());
        }
        f(content.position, content.element, flagged(index));
        return;
    }
    const PixmatFixtureInfo::Cells& cells = content.getFixelPositions(context);
    // Ids beyond the pixel positions belong to elements without a pixel and get no cell here: with
    // 12 ids and 10 positions, the first 10 are reported.
    const std::size_t count = std::min(cells.size(), layout.elementIds.size());
    for (std::size_t i = 0; i < count; ++i)
        f(cells[i], layout.elementIds[i], flagged(i));
}

// Tests against the size the cache was built for, not m_size, because that is the size by which
// the entries now in the maps were divided.
bool PixelMatrix::isInside(const QPoint& cell) const
{
    return cell.x() >= 0 && cell.x() < m_cacheSize.width() && cell.y() >= 0 && cell.y() < m_cacheSize.height();
}

// Appends the content's present cells to the list and leaves the maps alone. For a removal it has
// to run before the content is changed, or the old cells can no longer be found. An empty filter
// lets every element through.
void PixelMatrix::collectCells(const PixmatFixtureInfo& content, const PixelMatrixContext& context,
                               CellEntries& into, const ElementFilter& filter) const
{
    forEachCell(content, context, [&](const QPoint& cell, std::uint32_t element, bool pixel) {
        if (!filter || filter(element))
            into.push_back(CellEntry{cell, ElementPair(content.fixture, element), pixel});
    });
}

void PixelMatrix::changeCells(CellEntries& removals, CellEntries& additions)
{
    if (removals.empty() && additions.empty())
        return;
    auto byCell = [](const CellEntry& a, const CellEntry& b) { return CellOrder()(a.cell, b.cell); };
    // Stable: the additions to one cell keep their order.
    std::stable_sort(removals.begin(), removals.end(), byCell);
    std::stable_sort(additions.begin(), additions.end(), byCell);
    auto inside = [this](const CellEntry& entry) { return isInside(entry.cell); };
    // Partitioning with the stable version keeps each half sorted by cell, as the merge in
    // changeCellMap needs. Removals and additions use the same test, so all entries for one cell
    // reach the same map.
    const auto removedInside = std::stable_partition(removals.begin(), removals.end(), inside);
    const auto addedInside = std::stable_partition(additions.begin(), additions.end(), inside);
    changeCellMap(m_insideCells, CellEntries(removals.begin(), removedInside),
                  CellEntries(additions.begin(), addedInside));
    changeCellMap(m_outsideCells, CellEntries(removedInside, removals.end()),
                  CellEntries(addedInside, additions.end()));
}

// One merge of the map's cells with the sorted removals and additions.
void PixelMatrix::changeCellMap(CellMap& cells, const CellEntries& removals, const CellEntries& additions)
{
    // A map without changes is left as it is, which spares a pass over all its cells.
    if (removals.empty() && additions.empty())
        return;
    const CellOrder less;
    CellMap::sequence_type from = cells.extract_sequence();
    CellMap::sequence_type to;
    to.reserve(from.size() + additions.size());
    auto old = from.begin();
    auto removal = removals.begin();
    auto addition = additions.begin();
    while (old != from.end() || removal != removals.end() || addition != additions.end()) {
        // The smallest cell any of the three is at.
        QPoint cell;
        bool any = false;
        auto consider = [&](const QPoint& candidate) {
            if (!any || less(candidate, cell))
                cell = candidate;
            any = true;
        };
        if (old != from.end())
            consider(old->first);
        if (removal != removals.end())
            consider(removal->cell);
        if (addition != additions.end())
            consider(addition->cell);
        // Worked on in place at the end of the new cells, dropped when emptied.
        if (old != from.end() && old->first == cell)
            to.push_back(std::move(*old++));
        else
            to.emplace_back(std::piecewise_construct, std::forward_as_tuple(cell), std::forward_as_tuple());
        CellPairs& pairs = to.back().second;
        for (; removal != removals.end() && removal->cell == cell; ++removal) {
            const auto found = std::find(pairs.begin(), pairs.end(), removal->pair);
            // A removal whose pair is not in the cell, for instance because a filter kept it out
            // of the cache, is skipped together with its count, so the count follows only pairs
            // really taken out.
            if (found == pairs.end())
                continue;
            pairs.erase(found);
            // The pairs do not hold the flag; it comes from the layout at the time of the change.
            // The count stays right only if an element's flag is the same when it is removed as
            // when it was added.
            if (removal->pixel)
                --m_pixelElementCount;
        }
        for (; addition != additions.end() && addition->cell == cell; ++addition) {
            // Equal pairs are not merged. If a whole fixture and a single-element content put the
            // same element on one cell, the pair is there twice, and removing one content leaves
            // the other's pair.
            pairs.push_back(addition->pair);
            if (addition->pixel)
                ++m_pixelElementCount;
        }
        // No cell without pairs stays in a map. getUsedPixelCount adds up the map sizes and would
        // count such cells as used.
        if (pairs.empty())
            to.pop_back();
    }
    cells.adopt_sequence(boost::container::ordered_unique_range, std::move(to));
}

// Divides the cached cells anew after a change of m_size without asking for any layout. Going from
// 50 by 50 to 40 by 50 moves cell (45, 3) from the inside map to the outside map. The pairs move
// with their cells, so the pixel element count stays the same.
void PixelMatrix::refile()
{
    // Each cell is in one of the two maps: the cells of either side, each
    // side sorted, merge into one sorted side.
    auto in = [this](const QPoint& cell) {
        return cell.x() >= 0 && cell.x() < m_size.width() && cell.y() >= 0 && cell.y() < m_size.height();
    };
    CellMap::sequence_type inside;
    CellMap::sequence_type outside;
    CellMap::sequence_type fromInside = m_insideCells.extract_sequence();
    CellMap::sequence_type fromOutside = m_outsideCells.extract_sequence();
    CellMap::sequence_type insideFromOutside;
    CellMap::sequence_type outsideFromInside;
    for (auto& entry : fromInside)
        (in(entry.first) ? inside : outsideFromInside).push_back(std::move(entry));
    for (auto& entry : fromOutside)
        (in(entry.first) ? insideFromOutside : outside).push_back(std::move(entry));
    auto merged = [](CellMap::sequence_type& a, CellMap::sequence_type& b) {
        CellMap::sequence_type result;
        result.reserve(a.size() + b.size());
        std::merge(std::make_move_iterator(a.begin()), std::make_move_iterator(a.end()),
                   std::make_move_iterator(b.begin()), std::make_move_iterator(b.end()), std::back_inserter(result),
                   [](const auto& x, const auto& y) { return CellOrder()(x.first, y.first); });
        return result;
    };
    m_insideCells.adopt_sequence(boost::container::ordered_unique_range, merged(inside, insideFromOutside));
    m_outsideCells.adopt_sequence(boost::container::ordered_unique_range, merged(outside, outsideFromInside));
    // Set last, once the maps really are divided by the new size; isInside relies on the two
    // agreeing.
    m_cacheSize = m_size;
}

void PixelMatrix::setSize(const QSize& size)
{
    m_size = size;
    refile();
}

// Even a single content costs a pass over the contents and the cells concerned, so many changes
// are better given to changeFixtures in one call.
void PixelMatrix::addFixture(const PixmatFixtureInfo& content, const PixelMatrixContext& context)
{
    changeFixtures({}, {content}, context);
}

void PixelMatrix::removeFixture(const PixelMatrixContentKey& key, const PixelMatrixContext& context)
{
    changeFixtures({key}, {}, context);
}

void PixelMatrix::changeFixtures(const std::vector<PixelMatrixContentKey>& removed,
                                 const std::vector<PixmatFixtureInfo>& added, const PixelMatrixContext& context)
{
    std::vector<PixelMatrixContentKey> gone(removed);
    std::sort(gone.begin(), gone.end());
    CellEntries removals;
    Contents::sequence_type kept = m_contents.extract_sequence();
    auto goneKey = gone.begin();
    auto out = kept.begin();
    for (auto& entry : kept) {
        // Both sequences are sorted, so one walk is enough. Keys the matrix does not hold and
        // repeated keys are passed over here.
        while (goneKey != gone.end() && *goneKey < entry.first)
            ++goneKey;
        if (goneKey != gone.end() && !(entry.first < *goneKey)) {
            collectCells(entry.second, context, removals);
            continue;
        }
        *out++ = std::move(entry);
    }
    kept.erase(out, kept.end());

    // The first content of a key is taken; a key the matrix holds keeps its content.
    std::vector<const PixmatFixtureInfo*> taken;
    taken.reserve(added.size());
    for (const PixmatFixtureInfo& content : added)
        taken.push_back(&content);
    auto byKey = [](const PixmatFixtureInfo* a, const PixmatFixtureInfo* b) { return a->getKey() < b->getKey(); };
    std::stable_sort(taken.begin(), taken.end(), byKey);
    taken.erase(std::unique(taken.begin(), taken.end(),
                            [&](const auto* a, const auto* b) { return !byKey(a, b) && !byKey(b, a); }),
                taken.end());
    Contents::sequence_type merged;
    merged.reserve(kept.size() + taken.size());
    std::vector<const PixmatFixtureInfo*> cached;
    auto next = kept.begin();
    for (const PixmatFixtureInfo* content : taken) {
        const PixelMatrixContentKey key = content->getKey();
        for (; next != kept.end() && next->first < key; ++next)
            merged.push_back(std::move(*next));
        // Only keys still held after the removals block an addition. A key named in both lists
        // therefore has its content replaced, while one named only in the added list keeps the old
        // content.
        if (next != kept.end() && !(key < next->first))
            continue;
        merged.emplace_back(key, *content);
        cached.push_back(content);
    }
    for (; next != kept.end(); ++next)
        merged.push_back(std::move(*next));
    m_contents.adopt_sequence(boost::container::ordered_unique_range, std::move(merged));

    // The cells go in in the order the contents were given.
    std::sort(cached.begin(), cached.end());
    CellEntries additions;
    for (const PixmatFixtureInfo& content : added) {
        if (std::binary_search(cached.begin(), cached.end(), &content))
            collectCells(m_contents.find(content.getKey())->second, context, additions);
    }
    changeCells(removals, additions);
}

void PixelMatrix::moveFixtures(const std::vector<PixelMatrixContentKey>& keys, const QPoint& offset,
                               const PixelMatrixContext& context)
{
    // A key named twice moves once.
    std::vector<PixelMatrixContentKey> moved(keys);
    std::sort(moved.begin(), moved.end());
    moved.erase(std::unique(moved.begin(), moved.end(),
                            [](const auto& a, const auto& b) { return !(a < b) && !(b < a); }),
                moved.end());
    CellEntries removals;
    CellEntries additions;
    for (const PixelMatrixContentKey& key : moved) {
        const auto found = m_contents.find(key);
        if (found == m_contents.end())
            continue;
        // The content can be changed in place because its map key consists of fixture and element,
        // which a move does not touch.
        PixmatFixtureInfo& content = found->second;
        collectCells(content, context, removals);
        // The order matters: the old cells are collected first, then the content moves, then the
        // new cells are collected. Collecting both after the move would leave the old cells in the
        // maps.
        content.moveBy(offset);
        collectCells(content, context, additions);
        content.markPositionsStale();
    }
    changeCells(removals, additions);
}

void PixelMatrix::setFixtureRotation(const PixelMatrixContentKey& key, std::uint16_t degrees,
                                     const PixelMatrixContext& context)
{
    const auto found = m_contents.find(key);
    if (found == m_contents.end())
        return;
    PixmatFixtureInfo& content = found->second;
    // Contents with one cell, and fixtures the context does not know and so have none, keep their
    // rotation.
    if (content.getFixelPositions(context).size() <= 1)
        return;
    CellEntries removals;
    CellEntries additions;
    collectCells(content, context, removals);
    content.rotation = degrees;
    // Has to come between the new rotation and the second collection, which would otherwise return
    // the cells of the old rotation and put the fixture back where it was.
    content.markPositionsStale();
    collectCells(content, context, additions);
    changeCells(removals, additions);
}

std::vector<PixmatFixtureInfo> PixelMatrix::getFixture(const PixelMatrixContentKey& key) const
{
    std::vector<PixmatFixtureInfo> found;
    // Elements compare as unsigned numbers, so element 0 is the lowest possible key of a fixture
    // and the whole-fixture key the highest. With contents 7/1, 7/2 and whole 7, the key 7/1
    // returns the first two and the whole-fixture key returns all three.
    const auto first = m_contents.lower_bound(PixelMatrixContentKey{key.fixture, 0});
    for (auto it = first; it != m_contents.end() && it->first.fixture == key.fixture; ++it) {
        if (it->second.element == key.element || !it->second.isWholeFixture())
            found.push_back(it->second);
    }
    return found;
}

PixmatFixtureInfo PixelMatrix::getFixtureInfo(const PixelMatrixContentKey& key) const
{
    const auto found = m_contents.find(key);
    return found == m_contents.end() ? PixmatFixtureInfo() : found->second;
}

QRect PixelMatrix::getContentsBoundingRect() const
{
    bool any = false;
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    for (const auto& [key, content] : m_contents) {
        // Contents without cached cells are left out; their inverted rectangle would spoil the
        // union.
        if (content.getCachedFixelPositions().empty())
            continue;
        const QRect r = content.getBoundingRect();
        // The first rectangle is taken as it is. Widening the starting values instead would draw
        // the origin into the union, even for contents that begin at column 10.
        if (!any) {
            left = r.left();
            top = r.top();
            right = r.right();
            bottom = r.bottom();
            any = true;
        } else {
            left = std::min(left, r.left());
            top = std::min(top, r.top());
            right = std::max(right, r.right());
            bottom = std::max(bottom, r.bottom());
        }
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void PixelMatrix::fitToRect(const QRect& rect, const PixelMatrixContext& context)
{
    if (rect.topLeft() != QPoint(0, 0)) {
        std::vector<PixelMatrixContentKey> keys;
        keys.reserve(m_contents.size());
        for (const auto& [key, content] : m_contents)
            keys.push_back(key);
        moveFixtures(keys, -rect.topLeft(), context);
    }
    // Worked out in 64 bits, since the distance between two int corners may not fit an int.
    // Corners (3, 2) and (12, 6) move the contents by (-3, -2) and give a size of 10 by 5; the
    // null rectangle gives 0 by 0.
    const long long width = static_cast<long long>(rect.right()) - rect.left() + 1;
    const long long height = static_cast<long long>(rect.bottom()) - rect.top() + 1;
    setSize(QSize(clampToInt(width), clampToInt(height)));
}

void PixelMatrix::clear()
{
    m_size = QSize(-1, -1);
    m_contents.clear();
    m_insideCells.clear();
    m_outsideCells.clear();
    // Equal to m_size, so getFixelContents sees no need to rebuild an empty matrix. The user id
    // and the stored word are not reset.
    m_cacheSize = m_size;
    m_pixelElementCount = 0;
}

// Only sets bits, indexed by element id alone; bits already set by the caller stay. A rebuild here
// uses no filter, so it replaces a filtered cache with a full one.
void PixelMatrix::getFixelContents(Pellin::Bitvector& elements, const PixelMatrixContext& context)
{
    if (m_cacheSize != m_size)
        buildCache(context);
    for (const auto& [cell, pairs] : m_insideCells) {
        for (const ElementPair& pair : pairs)
            Pellin::safeBitvectorSet(elements, pair.second, false);
    }
}

// Rebuilds the maps and the count from the contents. The filter limits only the cache, not the
// contents, and later edits do not apply it. Cell positions not marked stale are used again rather
// than laid out anew.
void PixelMatrix::buildCache(const PixelMatrixContext& context, const ElementFilter& filter)
{
    m_insideCells.clear();
    m_outsideCells.clear();
    m_pixelElementCount = 0;
    // Has to be set before changeCells, which files each cell by this size.
    m_cacheSize = m_size;
    CellEntries additions;
    for (const auto& [key, content] : m_contents)
        collectCells(content, context, additions, filter);
    CellEntries none;
    changeCells(none, additions);
}

void PixelMatrix::buildLoadedCache(const PixelMatrixContext& context, const ElementFilter& filter) const
{
    // Archive objects are never made const: the committed one is ours to
    // complete while the opening database has no other reader.
    const_cast<PixelMatrix*>(this)->buildCache(context, filter);
}

namespace Tarnel {

QString getPixelMatrixName(std::uint32_t objectId, bool* madeUp, Archive::DatabaseId databaseId)
{
    if (objectId == 0xFFFFFFFFu)
        return QString();
    Archive::ConstObjectPtr<PixelMatrix> matrix;
    try {
        matrix = Archive::get(PixelMatrix::_getArrayId(), objectId, databaseId);
    } catch (const Archive::archive_exception&) {
        return QString();
    }
    if (!matrix)
        return QString();
    const bool unnamed = matrix->getUserName().isEmpty();
    // Written only once the matrix has been found, so a caller that may pass an unknown id should
    // give the flag a value beforehand.
    if (madeUp)
        *madeUp = unnamed;
    if (!unnamed)
        return matrix->getUserName();
    // Only the words are translated; the number is appended to them, so an unnamed matrix with
    // user number 3 reads "Pixel Matrix 3" when there is no translation.
    return QCoreApplication::translate("PixelMatrix", "Pixel Matrix") + QLatin1Char(' ')
           + QString::number(matrix->getUserNumber());
}

void buildPixelMatrixCaches(Archive::DatabaseId databaseId, const PixelMatrix::ElementFilter& filter)
{
    // One context serves all matrices, as it depends only on the database.
    const DatabasePixelMatrixContext context(databaseId);
    Archive::ArrayIterator it = Archive::getIteratorFromContext(PixelMatrix::_getArrayId(), databaseId);
    while (it.next()) {
        const Archive::ConstObjectPtr<PixelMatrix> matrix(
            Archive::getFromContext(PixelMatrix::_getArrayId(), it.getObjectId(), databaseId));
        if (matrix)
            matrix->buildLoadedCache(context, filter);
    }
}

} // namespace Tarnel
