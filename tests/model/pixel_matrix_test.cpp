/*
 * Exercises the pixel matrix: which grid cells its contents cover, how rotation, moves and
 * resizing change them, and how the cell cache follows. A content is keyed by a fixture and one of
 * its elements, or by the whole fixture, and its cells come from a layout that a context supplies.
 * FakeContext answers from a map, so most tests need no database; the test of names and caches
 * opens one. The cache files covered cells as inside or outside the grid, each with its fixture
 * and element pairs. The last two tests compare that running cache with one built afresh from the
 * contents.
 */
#include "model/core/pixel_matrix_context.h"
#include "model/core/database_pixel_matrix_context.h"
#include "model/core/pixel_matrix_content_key.h"
#include "model/core/pixmat_fixture_info.h"
#include "model/core/pixel_matrix.h"

#include "archive/access.h"
#include "stream_bytes.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace PixelMatrixTestFile {

// In the element part of a key this value means the complete fixture, not one of its elements.
constexpr std::uint32_t Whole = PixelMatrixContentKey::WholeFixture;

// Fixtures of a test: per fixture its elements, model area, pixel cells and element flags.
class FakeContext : public PixelMatrixContext
{
public:
    // Cells are given in whole units and stored as 16.16 fixed-point numbers, so a column of 2
    // becomes 131072. The cell and the element at the same index belong together.
    void addFixture(std::uint32_t id, QSize area, std::vector<QPoint> cells, std::vector<std::uint32_t> elements,
                    std::vector<std::uint8_t> flags = {})
    {
        FixtureLayout layout;
        layout.area = area;
        for (const QPoint& cell : cells)
            layout.pixelPositions.push_back(QPoint(cell.x() * 65536, cell.y() * 65536));
        layout.elementIds = std::move(elements);
        // Without explicit flags, all elements count as pixel elements. If flags are given, there
        // must be one for each element, in the same order.
        layout.elementFlags = flags.empty() ? std::vector<std::uint8_t>(layout.elementIds.size(), PixelElementFlag)
                                            : std::move(flags);
        m_fixtures[id] = layout;
    }
    // An unknown fixture returns false and leaves the layout as the caller passed it.
    bool getFixtureLayout(Archive::ObjectId id, FixtureLayout& layout) const override
    {
        const auto found = m_fixtures.find(id);
        if (found == m_fixtures.end())
            return false;
        layout = found->second;
        return true;
    }

private:
    std::map<std::uint32_t, FixtureLayout> m_fixtures;
};

// A bar of three pixels in a row (fixture 1, elements 100-102), a single pixel
// (fixture 2, element 200) and a 2 x 2 square (fixture 3, elements 300-303).
FakeContext makeContext()
{
    FakeContext context;
    context.addFixture(1, QSize(3, 1), {{0, 0}, {1, 0}, {2, 0}}, {100, 101, 102});
    context.addFixture(2, QSize(1, 1), {{0, 0}}, {200});
    // Only 300 and 302, the left column of the square, have the flag, which lets the tests tell
    // the pixel element count from the number of covered cells.
    context.addFixture(3, QSize(2, 2), {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {300, 301, 302, 303}, {0x10, 0, 0x10, 0});
    return context;
}

// Returns the cells in element order, so the result also shows which end of a turned bar is which.
// They are copied out here because the reference belongs to the local info.
std::vector<QPoint> cellsOf(const PixelMatrix& matrix, std::uint32_t fixture, std::uint32_t element,
                            const PixelMatrixContext& context)
{
    const PixmatFixtureInfo info = matrix.getFixtureInfo({fixture, element});
    const auto& cells = info.getFixelPositions(context);
    return std::vector<QPoint>(cells.begin(), cells.end());
}

// The cache as cells with their pairs in order.
using CellSnapshot = std::vector<std::pair<QPoint, std::vector<PixelMatrix::ElementPair>>>;
// Keeps the order of pairs within a cell, for tests in which that order matters.
CellSnapshot snapshot(const PixelMatrix::CellMap& cells)
{
    CellSnapshot result;
    for (const auto& [cell, pairs] : cells)
        result.emplace_back(cell, std::vector<PixelMatrix::ElementPair>(pairs.begin(), pairs.end()));
    return result;
}

// For comparisons in which only the membership of a cell counts. It works on its own copy, so the
// caller's snapshot keeps its order.
CellSnapshot sortedPairs(CellSnapshot cells)
{
    for (auto& [cell, pairs] : cells)
        std::sort(pairs.begin(), pairs.end());
    return cells;
}


TEST(PixelMatrix, ThreePixelBarTurnedAQuarter)
{
    const FakeContext context = makeContext();
    PixelMatrix matrix;
    matrix.addFixture(PixmatFixtureInfo({1, Whole}, QPoint(10, 10)), context);
    EXPECT_EQ(cellsOf(matrix, 1, Whole, context), (std::vector<QPoint>{{10, 10}, {11, 10}, {12, 10}}));
    matrix.setFixtureRotation({1, Whole}, 90, context);
    // The bar turns about its middle pixel, which stays at (11, 10). The first pixel moves from
    // one column left of it to one row above it.
    EXPECT_EQ(cellsOf(matrix, 1, Whole, context), (std::vector<QPoint>{{11, 9}, {11, 10}, {11, 11}}));
    EXPECT_EQ(matrix.getFixtureInfo({1, Whole}).rotation, 90);

    // The cache follows: three cells, each with its element.
    EXPECT_EQ(matrix.getUsedPixelCount(), 3);
    const auto& inside = matrix.getInsideCells();
    ASSERT_EQ(inside.count(QPoint(11, 9)), 1u);
    // Element 100 is the first pixel of the bar, so it must be filed under the top cell after the
    // turn.
    EXPECT_EQ(inside.at(QPoint(11, 9)), (PixelMatrix::CellPairs{{1, 100}}));
    EXPECT_EQ(inside.at(QPoint(11, 11)), (PixelMatrix::CellPairs{{1, 102}}));

    // 180 degrees reverses the bar; 45 degrees uses the rounded direction (1, 1).
    matrix.setFixtureRotation({1, Whole}, 180, context);
    EXPECT_EQ(cellsOf(matrix, 1, Whole, context), (std::vector<QPoint>{{12, 10}, {11, 10}, {10, 10}}));
    matrix.setFixtureRotation({1, Whole}, 45, context);
    // With direction (1, 1) the pixels lie one column and one row apart. The steps are whole
    // cells, so the bar still covers three.
    EXPECT_EQ(cellsOf(matrix, 1, Whole, context), (std::vector<QPoint>{{10, 9}, {11, 10}, {12, 11}}));
    EXPECT_EQ(matrix.getUsedPixelCount(), 3);
}

TEST(PixelMatrix, RotationIsIgnoredForSingleCells)
{
    const FakeContext context = makeContext();
    PixelMatrix matrix;
    // One content is a single element of the bar, the other a whole fixture that has just one
    // pixel. A turn would change nothing for either, so the angle stays 0.
    matrix.addFixture(PixmatFixtureInfo({1, 101}, QPoint(4, 4)), context);
    matrix.addFixture(PixmatFixtureInfo({2, Whole}, QPoint(6, 6)), context);
    matrix.setFixtureRotation({1, 101}, 90, context);
    matrix.setFixtureRotation({2, Whole}, 90, context);
    EXPECT_EQ(matrix.getFixtureInfo({1, 101}).rotation, 0);
    EXPECT_EQ(matrix.getFixtureInfo({2, Whole}).rotation, 0);
    EXPECT_EQ(cellsOf(matrix, 1, 101, context), (std::vector<QPoint>{{4, 4}}));
}

TEST(PixelMatrix, ContentsAndTheirCache)
{
    const FakeContext context = makeContext();
    PixelMatrix matrix;
    matrix.addFixture(PixmatFixtureInfo({3, Whole}, QPoint(0, 0)), context);
    matrix.addFixture(PixmatFixtureInfo({1, 101}, QPoint(1, 1)), context); // shares a cell with element 303
    matrix.addFixture(PixmatFixtureInfo({1, 101}, QPoint(30, 30)), context); // existing key: ignored
    EXPECT_TRUE(matrix.containsFixture({1, 101}));
    EXPECT_FALSE(matrix.containsFixture({1, Whole}));
    EXPECT_EQ(matrix.getFixtureInfo({1, 101}).position, QPoint(1, 1));
    // A key that the matrix lacks yields a default info, recognisable by the fixture id
    // 0xFFFFFFFF.
    EXPECT_EQ(matrix.getFixtureInfo({9, 9}).fixture, 0xFFFFFFFFu);

    // Counts cells, not elements: five elements are placed, but 303 and 101 share (1, 1).
    EXPECT_EQ(matrix.getUsedPixelCount(), 4);
    // The pairs of a shared cell stand in the order in which the contents were added.
    EXPECT_EQ(matrix.getInsideCells().at(QPoint(1, 1)),
              (PixelMatrix::CellPairs{{3, 303}, {1, 101}}));
    // Elements 300, 302 and 101 carry the pixel flag.
    EXPECT_EQ(matrix.getPixelElementCount(), 3);

    // The bits are indexed by element id, so the size has to exceed 303, the highest id in use.
    Pellin::Bitvector elements = Pellin::makeBitvector(400);
    matrix.getFixelContents(elements, context);
    // Four elements of the square and one of the bar; sharing a cell hides neither of them.
    EXPECT_EQ(elements.count(), 5u);
    EXPECT_TRUE(elements.test(101));
    EXPECT_TRUE(elements.test(303));

    matrix.removeFixture({3, Whole}, context);
    // The shared cell stays because element 101 still covers it; the other three cells go with the
    // square.
    EXPECT_EQ(matrix.getUsedPixelCount(), 1);
    EXPECT_EQ(matrix.getInsideCells().at(QPoint(1, 1)), (PixelMatrix::CellPairs{{1, 101}}));
    EXPECT_EQ(matrix.getPixelElementCount(), 1);
    matrix.removeFixture({3, Whole}, context); // absent: nothing
    EXPECT_EQ(matrix.getContents().size(), 1u);
}

TEST(PixelMatrix, GetFixtureListsTheFixturesContents)
{
    const FakeContext context = makeContext();
    PixelMatrix matrix;
    matrix.addFixture(PixmatFixtureInfo({1, Whole}, QPoint(0, 0)), context);
    matrix.addFixture(PixmatFixtureInfo({1, 102}, QPoint(5, 5)), context);
    matrix.addFixture(PixmatFixtureInfo({2, Whole}, QPoint(8, 8)), context);
    // Asking for the whole fixture returns all contents that belong to fixture 1, including the
    // one placed as a single element. A key with an element returns just that one.
    EXPECT_EQ(matrix.getFixture({1, Whole}).size(), 2u);
    const auto single = matrix.getFixture({1, 102});
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].element, 102u);
    EXPECT_TRUE(matrix.getFixture({4, Whole}).empty());
}

TEST(PixelMatrix, ResizingRefilesCellsInsideAndOutside)
{
    const FakeContext context = makeContext();
    PixelMatrix matrix;
    matrix.addFixture(PixmatFixtureInfo({1, Whole}, QPoint(8, 2)), context);  // columns 8-10
    matrix.addFixture(PixmatFixtureInfo({2, Whole}, QPoint(3, 12)), context); // row 12
    // With no size set yet, all cells count as inside.
    EXPECT_EQ(matrix.getInsideCells().size(), 4u);

    // A width of 10 allows columns 0 to 9, so the bar's last pixel in column 10 falls outside
    // although the other two stay. Row 12 is too low for the single pixel.
    matrix.setSize(QSize(10, 10));
    EXPECT_EQ(matrix.getInsideCells().size(), 2u); // (8, 2) and (9, 2)
    EXPECT_EQ(matrix.getOutsideCells().size(), 2u);
    EXPECT_EQ(matrix.getOutsideCells().count(QPoint(10, 2)), 1u);
    EXPECT_EQ(matrix.getOutsideCells().count(QPoint(3, 12)), 1u);
    Pellin::Bitvector elements = Pellin::makeBitvector(400);
    matrix.getFixelContents(elements, context);
    // Only elements in inside cells are reported, here 100 and 101.
    EXPECT_EQ(elements.count(), 2u);

    // The outside cells were kept, not dropped, so growing the grid brings them back without a
    // context.
    matrix.setSize(QSize(50, 50));
    EXPECT_EQ(matrix.getInsideCells().size(), 4u);
    EXPECT_TRUE(matrix.getOutsideCells().empty());
    EXPECT_EQ(matrix.getUsedPixelCount(), 4);
}

TEST(PixelMatrix, FitToRectAndBoundingRectangles)
{
    const FakeContext context = makeContext();
    PixelMatrix matrix;
    EXPECT_EQ(matrix.getContentsBoundingRect(), QRect(0, 0, 0, 0)); // the null rectangle (0, 0, -1, -1)
    EXPECT_EQ(matrix.getContentsBoundingRect().right(), -1);

    // An info without cells gives an inverted rectangle, with the largest integer at left and top
    // and the smallest at right and bottom. Taking minimum and maximum with a real cell then
    // yields that cell.
    const QRect none = PixmatFixtureInfo().getBoundingRect();
    EXPECT_EQ(none.left(), 2147483647);
    EXPECT_EQ(none.top(), 2147483647);
    // Written as a subtraction because 2147483648 does not fit in an int, so its negative cannot
    // be written directly.
    EXPECT_EQ(none.right(), -2147483647 - 1);
    EXPECT_EQ(none.bottom(), -2147483647 - 1);

    matrix.addFixture(PixmatFixtureInfo({1, Whole}, QPoint(5, 5)), context);
    matrix.addFixture(PixmatFixtureInfo({3, Whole}, QPoint(13, 8)), context);
    // The bar covers columns 5 to 7 in row 5, the square columns 13 and 14 in rows 8 and 9. QRect
    // corners made from two points are inclusive.
    EXPECT_EQ(matrix.getContentsBoundingRect(), QRect(QPoint(5, 5), QPoint(14, 9)));

    // The grid takes the size of the rectangle, 14 - 5 + 1 = 10 by 9 - 5 + 1 = 5, and the contents
    // shift by its corner, so (13, 8) becomes (8, 3).
    matrix.fitToRect(QRect(QPoint(5, 5), QPoint(14, 9)), context);
    EXPECT_EQ(matrix.getSize(), QSize(10, 5));
    EXPECT_EQ(matrix.getFixtureInfo({1, Whole}).position, QPoint(0, 0));
    EXPECT_EQ(matrix.getFixtureInfo({3, Whole}).position, QPoint(8, 3));
    EXPECT_EQ(cellsOf(matrix, 3, Whole, context), (std::vector<QPoint>{{8, 3}, {9, 3}, {8, 4}, {9, 4}}));
    EXPECT_EQ(matrix.getInsideCells().size(), 7u);
    EXPECT_TRUE(matrix.getOutsideCells().empty());

    matrix.clear();
    // Clearing also resets the size to the invalid QSize, not to zero by zero.
    EXPECT_EQ(matrix.getSize(), QSize(-1, -1));
    EXPECT_TRUE(matrix.getContents().empty());
    EXPECT_EQ(matrix.getUsedPixelCount(), 0);
}

TEST(PixelMatrix, MoveFixturesMovesCellsAndCache)
{
    const FakeContext context = makeContext();
    PixelMatrix matrix;
    matrix.addFixture(PixmatFixtureInfo({1, Whole}, QPoint(0, 0)), context);
    // The matrix has no content with the second key, and it is passed over without stopping the
    // move of the first.
    matrix.moveFixtures({{1, Whole}, {7, Whole}}, QPoint(2, 3), context);
    EXPECT_EQ(matrix.getFixtureInfo({1, Whole}).position, QPoint(2, 3));
    // The bar's last pixel was at (2, 0), and the offset (2, 3) takes it to (4, 3). The old cell
    // must be gone from the cache as well.
    EXPECT_EQ(matrix.getInsideCells().count(QPoint(4, 3)), 1u);
    EXPECT_EQ(matrix.getInsideCells().count(QPoint(0, 0)), 0u);
    EXPECT_EQ(matrix.getUsedPixelCount(), 3);
}

TEST(PixelMatrix, StreamForm)
{
    Bytes current;
    // Tagged user number, name, then width and height. The list that follows holds fixture,
    // element, column, row and rotation for each content, and one more word closes the record.
    current.tag(441).u32(3).str("Facade").i32(40).i32(20);
    current.tag(9).u32(3);
    current.tag(178).u32(1).u32(Whole).i32(2).i32(3).u16(90);
    current.tag(178).u32(1).u32(Whole).i32(9).i32(9).u16(0); // a repeated key: the first wins
    current.tag(178).u32(2).u32(200).i32(0).i32(1).u16(0);
    current.u32(7);

    PixelMatrix matrix;
    TestBytes::loadFrom(matrix, current.data, 791);
    EXPECT_EQ(matrix.getUserName(), "Facade");
    EXPECT_EQ(matrix.getSize(), QSize(40, 20));
    ASSERT_EQ(matrix.getContents().size(), 2u);
    const PixmatFixtureInfo bar = matrix.getFixtureInfo({1, Whole});
    EXPECT_EQ(bar.position, QPoint(2, 3));
    EXPECT_EQ(bar.rotation, 90);
    // A load has no context to ask for layouts, so the cells are marked stale until something asks
    // for them with one.
    EXPECT_TRUE(bar.arePositionsStale());
    EXPECT_EQ(matrix.getStoredWord(), 7u);
    EXPECT_EQ(matrix.getUsedPixelCount(), 0); // loading builds no cache

    // What is saved again has a count of 2: the repeated key was dropped while loading, and its
    // record is not written back.
    Bytes expected;
    expected.tag(441).u32(3).str("Facade").i32(40).i32(20).tag(9).u32(2);
    expected.tag(178).u32(1).u32(Whole).i32(2).i32(3).u16(90);
    expected.tag(178).u32(2).u32(200).i32(0).i32(1).u16(0).u32(7);
    EXPECT_EQ(TestBytes::saveToBytes(matrix).toHex(), expected.data.toHex());

    // Before 300 the name comes first, untagged; before 26 the word is absent.
    Bytes old;
    old.str("Old").u32(5).i32(10).i32(10).tag(9).u32(0);
    PixelMatrix oldMatrix;
    TestBytes::loadFrom(oldMatrix, old.data, 25);
    EXPECT_EQ(oldMatrix.getUserNumber(), 5u);
    // A stream of version 25 has no such word, and the matrix then reports 4.
    EXPECT_EQ(oldMatrix.getStoredWord(), 4u);
    // The same bytes with the word appended form a valid stream for version 26, where it is read
    // instead of the 4.
    old.u32(9);
    TestBytes::loadFrom(oldMatrix, old.data, 26);
    EXPECT_EQ(oldMatrix.getStoredWord(), 9u);

    const auto copy = matrix.clone();
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(TestBytes::saveToBytes(static_cast<const PixelMatrix&>(*copy)), expected.data);

    PixelMatrix bad;
    // The list claims 0x7FFFFFFF contents but the stream ends there, so the load must throw.
    EXPECT_THROW(TestBytes::loadFrom(bad, Bytes().tag(441).u32(0).str("").i32(1).i32(1).tag(9).u32(0x7FFFFFFF).data,
                                     791),
                 std::runtime_error);
}

TEST(PixelMatrix, BuildCacheWithAFilter)
{
    const FakeContext context = makeContext();
    PixelMatrix matrix;
    matrix.addFixture(PixmatFixtureInfo({3, Whole}, QPoint(0, 0)), context);
    // The filter decides by element id which elements enter the cache. Of 300 to 303 only the even
    // ones pass.
    matrix.buildCache(context, [](std::uint32_t element) { return element % 2 == 0; });
    EXPECT_EQ(matrix.getUsedPixelCount(), 2); // 300 and 302
    EXPECT_EQ(matrix.getPixelElementCount(), 2);
    // Without a filter the rebuild starts over and takes in all four, so the filter is not
    // remembered.
    matrix.buildCache(context);
    EXPECT_EQ(matrix.getUsedPixelCount(), 4);
}

TEST(PixelMatrix, NamesAndCachesThroughTheDatabase)
{
    // The array ids here are what the matrices are stored under below. The entry with NO_ID ends
    // the table.
    static const Archive::ArrayInitialiser arrays[] = {
        {2, Archive::StorageBinary, "fixture", 100},
        {PixelMatrix::_getArrayId(), Archive::StorageBinary, "pixel_matrix", 100},
        {Archive::NO_ID, 0, "", 0},
    };
    const Archive::DatabaseId db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), arrays);
    Archive::setCurrentDatabase(db);
    {
        Archive::EditContext edit;
        auto named = std::make_shared<PixelMatrix>();
        named->setUserName("Facade");
        auto unnamed = std::make_shared<PixelMatrix>();
        unnamed->setUserNumber(3);
        // No fixture was added to this database, yet the content must still count as one cell
        // later on: it names a single element and sits at its own position.
        unnamed->addFixture(PixmatFixtureInfo({1, 7}, QPoint(1, 1)), DatabasePixelMatrixContext(db));
        Archive::ObjectId id = 1;
        Archive::addObject(PixelMatrix::_getArrayId(), id, Archive::PointerBase(named));
        id = 2;
        Archive::addObject(PixelMatrix::_getArrayId(), id, Archive::PointerBase(unnamed));
        edit.commit();
    }
    bool madeUp = true;
    EXPECT_EQ(Tarnel::getPixelMatrixName(1, &madeUp), "Facade");
    EXPECT_FALSE(madeUp);
    // The made-up name uses the user number 3, not the object id 2.
    EXPECT_EQ(Tarnel::getPixelMatrixName(2, &madeUp), "Pixel Matrix 3");
    EXPECT_TRUE(madeUp);
    // Reset first, since the lookup before set it to true; the lookups of absent ids must not turn
    // it on again.
    madeUp = false;
    EXPECT_EQ(Tarnel::getPixelMatrixName(0xFFFFFFFF, &madeUp), "");
    EXPECT_EQ(Tarnel::getPixelMatrixName(5, &madeUp), "");
    EXPECT_FALSE(madeUp); // left alone

    // Building the caches as the database is opened is no edit: the
    // matrices keep their sequence numbers, so a save writes their records
    // as they were read.
    const std::uint32_t sequence = Archive::get(PixelMatrix::_getArrayId(), 2, db).getSequenceNumber();
    {
        Archive::EditContext edit;
        Tarnel::buildPixelMatrixCaches(db);
        // Looks at the matrix through the open edit, so the cache is already checked before the
        // commit.
        const Archive::ConstObjectPtr<PixelMatrix> matrix(Archive::getFromContext(PixelMatrix::_getArrayId(), 2, db));
        ASSERT_TRUE(matrix);
        EXPECT_EQ(matrix->getUsedPixelCount(), 1);
        edit.commit();
    }
    EXPECT_EQ(Archive::get(PixelMatrix::_getArrayId(), 2, db).getSequenceNumber(), sequence);
    // The cache has to survive the commit and be visible to ordinary readers, even though the
    // sequence number did not move.
    EXPECT_EQ(
        Archive::ConstObjectPtr<PixelMatrix>(Archive::get(PixelMatrix::_getArrayId(), 2, db))->getUsedPixelCount(), 1);
    Archive::cleanupDatabase(db);
}

// A batch of removals and additions leaves the matrix as the single calls
// one by one do, pair order in each cell included, and the cache as a
// rebuild from the contents would make it (up to that order). Contents
// overlap in cells, sit partly outside the grid, repeat a key and remove
// keys the matrix lacks.
TEST(PixelMatrix, ABatchOfChangesEqualsTheSingleCallsOneByOne)
{
    const FakeContext context = makeContext();
    // Element 200 lies on the middle pixel of the bar, and 301 is placed over the turned square.
    // The single pixel at (9, 0) sits in the last column of the 10 by 10 grid.
    const std::vector<PixmatFixtureInfo> start = {
        PixmatFixtureInfo({1, Whole}, QPoint(0, 0)),    PixmatFixtureInfo({2, 200}, QPoint(1, 0)),
        PixmatFixtureInfo({3, Whole}, QPoint(3, 3), 90), PixmatFixtureInfo({3, 301}, QPoint(4, 3)),
        PixmatFixtureInfo({1, 100}, QPoint(5, 5)),      PixmatFixtureInfo({2, Whole}, QPoint(9, 0)),
    };
    struct Case
    {
        const char* name;
        std::vector<PixelMatrixContentKey> removed;
        std::vector<PixmatFixtureInfo> added;
    };
    // Removals come before additions, so a key named in both lists is placed anew at the added
    // position. At (-1, 2) the square lies half outside the grid, with column 0 still inside; (20,
    // 1) is fully outside.
    const std::vector<Case> cases = {
        {"nothing", {}, {}},
        {"remove overlapping", {{1, Whole}, {2, 200}}, {}},
        {"remove absent", {{7, 7}}, {}},
        {"add into taken cells, unsorted",
         {},
         {PixmatFixtureInfo({3, 300}, QPoint(1, 0)), PixmatFixtureInfo({1, 102}, QPoint(0, 0))}},
        {"existing key kept", {}, {PixmatFixtureInfo({2, 200}, QPoint(7, 7))}},
        {"repeated key: first wins",
         {},
         {PixmatFixtureInfo({2, 201}, QPoint(6, 6)), PixmatFixtureInfo({2, 201}, QPoint(2, 2))}},
        {"remove and put back elsewhere",
         {{3, Whole}, {1, 100}},
         {PixmatFixtureInfo({3, Whole}, QPoint(-1, 2)), PixmatFixtureInfo({1, 100}, QPoint(0, 0))}},
        {"outside the grid", {{2, Whole}}, {PixmatFixtureInfo({2, Whole}, QPoint(20, 1))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelMatrix single;
        single.setSize(QSize(10, 10));
        for (const PixmatFixtureInfo& content : start)
            single.addFixture(content, context);
        // The batch matrix is copied before any change, so both start with the same contents and
        // the same pair order.
        PixelMatrix batch = single;
        for (const PixelMatrixContentKey& key : c.removed)
            single.removeFixture(key, context);
        for (const PixmatFixtureInfo& content : c.added)
            single.addFixture(content, context);
        batch.changeFixtures(c.removed, c.added, context);

        // Compared without sorting: the batch has to leave pairs in the very order that the single
        // calls produce.
        EXPECT_EQ(snapshot(batch.getInsideCells()), snapshot(single.getInsideCells()));
        EXPECT_EQ(snapshot(batch.getOutsideCells()), snapshot(single.getOutsideCells()));
        EXPECT_EQ(batch.getPixelElementCount(), single.getPixelElementCount());
        ASSERT_EQ(batch.getContents().size(), single.getContents().size());
        // The positions show which record won where a key was repeated or already present.
        for (const auto& [key, content] : single.getContents())
            EXPECT_EQ(batch.getFixtureInfo(key).position, content.position);

        // Rebuilding works on a copy, and pairs are sorted for the comparison because a rebuild
        // may visit contents in another order than they were added.
        PixelMatrix rebuilt = batch;
        rebuilt.buildCache(context);
        EXPECT_EQ(sortedPairs(snapshot(rebuilt.getInsideCells())), sortedPairs(snapshot(batch.getInsideCells())));
        EXPECT_EQ(sortedPairs(snapshot(rebuilt.getOutsideCells())), sortedPairs(snapshot(batch.getOutsideCells())));
        EXPECT_EQ(rebuilt.getPixelElementCount(), batch.getPixelElementCount());
    }
}

// Moving, turning and resizing keep the cache what a rebuild makes, and a
// key named twice in one move moves once.
TEST(PixelMatrix, MovesTurnsAndResizesKeepTheCacheARebuildMakes)
{
    const FakeContext context = makeContext();
    PixelMatrix matrix;
    matrix.setSize(QSize(6, 6));
    matrix.changeFixtures({},
                          {PixmatFixtureInfo({1, Whole}, QPoint(0, 0)), PixmatFixtureInfo({2, 200}, QPoint(1, 0)),
                           PixmatFixtureInfo({3, Whole}, QPoint(4, 4))},
                          context);
    // Checks the current state after a step without changing it, since the rebuild runs on a copy.
    auto expectRebuilt = [&](const char* step) {
        SCOPED_TRACE(step);
        PixelMatrix rebuilt = matrix;
        rebuilt.buildCache(context);
        EXPECT_EQ(sortedPairs(snapshot(rebuilt.getInsideCells())), sortedPairs(snapshot(matrix.getInsideCells())));
        EXPECT_EQ(sortedPairs(snapshot(rebuilt.getOutsideCells())), sortedPairs(snapshot(matrix.getOutsideCells())));
        EXPECT_EQ(rebuilt.getPixelElementCount(), matrix.getPixelElementCount());
    };
    expectRebuilt("added");
    // The bar moves to (1, 1) once, not twice. The square goes from (4, 4) to (5, 5) and now
    // reaches column and row 6, outside the 6 by 6 grid.
    matrix.moveFixtures({{1, Whole}, {1, Whole}, {3, Whole}}, QPoint(1, 1), context);
    EXPECT_EQ(matrix.getFixtureInfo({1, Whole}).position, QPoint(1, 1));
    expectRebuilt("moved");
    matrix.setFixtureRotation({1, Whole}, 90, context);
    expectRebuilt("turned");
    // The turned bar covers column 2 in rows 0 to 2 and just fits a 3 by 3 grid, while the square
    // moves outside completely.
    matrix.setSize(QSize(3, 3));
    expectRebuilt("shrunk");
    // Columns and rows up to 7 are now inside, which takes in the square's far corner at (6, 6),
    // so no outside cells may remain.
    matrix.setSize(QSize(8, 8));
    expectRebuilt("grown");
    EXPECT_TRUE(matrix.getOutsideCells().empty());
}

} // namespace PixelMatrixTestFile
