#pragma once

// Pixel matrices: fixture pixels (fixels) arranged on a grid of cells, so that
// effects and media can be mapped onto them. A content is either a whole
// fixture, laid out from its model's pixel positions and turned by a rotation,
// or a single element at one cell.

#include "archive/object_base.h"
#include "model/core/pixel_matrix_content_key.h"
#include "model/core/pixel_matrix_context.h"
#include "model/core/pixmat_fixture_info.h"
#include "model/core/project_arrays.h"
#include "model/core/user_identified.h"
#include "model/core/user_object_id.h"
#include "pellin_core/id_set.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <boost/container/flat_map.hpp>
#include <boost/container/small_vector.hpp>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// A pixel matrix, object array 8.
class PixelMatrix : public Archive::ObjectBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(128)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::PixelMatrix; }

    using ElementFilter = std::function<bool(std::uint32_t elementId)>;
    using ElementPair = std::pair<std::uint32_t, std::uint32_t>; // fixture, element

    // Cells ordered by row, then column.
    struct CellOrder
    {
        bool operator()(const QPoint& a, const QPoint& b) const
        {
            return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
        }
    };
    // Sorted arrays rather than trees: an edit copies the whole matrix, and a
    // copy of an array of cells that mostly hold one element is one
    // allocation, where a tree is three per cell. Changes go in as batches
    // (changeFixtures), each one merge over the arrays.
    using CellPairs = boost::container::small_vector<ElementPair, 1>;
    using CellMap = boost::container::flat_map<QPoint, CellPairs, CellOrder>;
    using Contents = boost::container::flat_map<PixelMatrixContentKey, PixmatFixtureInfo>;

    // Loading leaves the cache empty; buildCache fills it.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    QSize getSize() const { return m_size; }
    // Stores the size and refiles the cached cells inside or outside the grid.
    void setSize(const QSize& size);
    std::uint32_t getStoredWord() const { return m_storedWord; }
    void setStoredWord(std::uint32_t word) { m_storedWord = word; }

    const Contents& getContents() const { return m_contents; }

    // An existing key keeps its old content.
    void addFixture(const PixmatFixtureInfo& content, const PixelMatrixContext& context);
    void removeFixture(const PixelMatrixContentKey& key, const PixelMatrixContext& context);
    // Removes the keys, then adds the contents in their order, as the single
    // calls one by one would, in one pass over the matrix.
    void changeFixtures(const std::vector<PixelMatrixContentKey>& removed, const std::vector<PixmatFixtureInfo>& added,
                        const PixelMatrixContext& context);
    bool containsFixture(const PixelMatrixContentKey& key) const { return m_contents.count(key) != 0; }
    void moveFixtures(const std::vector<PixelMatrixContentKey>& keys, const QPoint& offset,
                      const PixelMatrixContext& context);
    // Only for a content covering more than one cell.
    void setFixtureRotation(const PixelMatrixContentKey& key, std::uint16_t degrees, const PixelMatrixContext& context);
    // The key's fixture's whole-fixture content (for a whole-fixture key) and its single-element contents.
    std::vector<PixmatFixtureInfo> getFixture(const PixelMatrixContentKey& key) const;
    // A default content when absent.
    PixmatFixtureInfo getFixtureInfo(const PixelMatrixContentKey& key) const;
    // The union of the contents' rectangles, the null rectangle (0, 0, -1, -1) when none has cells.
    QRect getContentsBoundingRect() const;
    // Moves every content by minus the rectangle's top-left and takes the
    // rectangle's extent as the size.
    void fitToRect(const QRect& rect, const PixelMatrixContext& context);
    // Size (-1, -1), no contents, empty cache.
    void clear();

    int getUsedPixelCount() const { return static_cast<int>(m_insideCells.size() + m_outsideCells.size()); }
    int getPixelElementCount() const { return m_pixelElementCount; }
    const CellMap& getInsideCells() const { return m_insideCells; }
    const CellMap& getOutsideCells() const { return m_outsideCells; }
    // Sets the bit of every element in a cell inside the grid, rebuilding the
    // cache first when it was built for another size.
    void getFixelContents(Pellin::Bitvector& elements, const PixelMatrixContext& context);
    void buildCache(const PixelMatrixContext& context, const ElementFilter& filter = {});
    // The same for a committed matrix just read, in place: only while its
    // database is being opened and nothing else reads it. The cache is no
    // part of what is stored, so building it is no edit: the matrix keeps
    // its sequence number, and a save writes the record it was read from.
    void buildLoadedCache(const PixelMatrixContext& context, const ElementFilter& filter = {}) const;

private:
    // One element of a content at one cell.
    struct CellEntry
    {
        QPoint cell;
        ElementPair pair;
        bool pixel = false;
    };
    using CellEntries = std::vector<CellEntry>;

    void collectCells(const PixmatFixtureInfo& content, const PixelMatrixContext& context, CellEntries& into,
                      const ElementFilter& filter = {}) const;
    // Takes each removal's first equal pair out of its cell, then appends the
    // additions to their cells in their order.
    void changeCells(CellEntries& removals, CellEntries& additions);
    void changeCellMap(CellMap& cells, const CellEntries& removals, const CellEntries& additions);
    // Calls f(cell, element, flagged) for each covered cell.
    template <class F>
    void forEachCell(const PixmatFixtureInfo& content, const PixelMatrixContext& context, F&& f) const;
    bool isInside(const QPoint& cell) const;
    void refile();

    QSize m_size{50, 50};
    Contents m_contents;
    std::uint32_t m_storedWord = 4;

    CellMap m_insideCells;
    CellMap m_outsideCells;
    // The size the cache was built for; a loaded matrix has none until its cache is built.
    QSize m_cacheSize{50, 50};
    int m_pixelElementCount = 0;
};

namespace Tarnel {

// Empty for the id -1 or when the database has no such matrix (the flag is
// then left alone); otherwise the user's name, or "Pixel Matrix" and the user
// number, with the flag telling which.
QString getPixelMatrixName(std::uint32_t objectId, bool* madeUp = nullptr, Archive::DatabaseId databaseId = 0);
// Builds the cache of every pixel matrix of the database in place, as the
// database is opened (inside the validation's edit, before anything else
// reads it), without editing the matrices.
void buildPixelMatrixCaches(Archive::DatabaseId databaseId = 0, const PixelMatrix::ElementFilter& filter = {});

} // namespace Tarnel
