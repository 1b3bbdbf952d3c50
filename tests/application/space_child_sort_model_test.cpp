// The space-ordered sort proxy of the browser's lists over a plain list
// model: the order it keeps as rows change, that one change of many rows
// reads each row's sort roles once, however many neighbours the proxy checks
// them against, that a change announcing roles reads only those, and that a
// change keeping every row's place is passed on without moving rows.

#include "models/space_child_sort_model.h"

#include <QAbstractItemModelTester>
#include <QAbstractListModel>
#include <QList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace SpaceChildSortModelTestFile {

constexpr int SpaceRole = Qt::UserRole + 1;
constexpr int NumberRole = Qt::UserRole + 2;
constexpr int CodeRole = Qt::UserRole + 3;

struct Row
{
    int space = -1; // -1: no enclosing space, the role has no value
    std::uint32_t number = 0;
    QString name;
    QString code;
};

// A list that counts how often each role is read.
class CountingList : public QAbstractListModel
{
public:
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(rows.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        ++reads[role];
        const Row& row = rows.at(std::size_t(index.row()));
        switch (role) {
        case Qt::DisplayRole:
            return row.name;
        case SpaceRole:
            return row.space < 0 ? QVariant() : QVariant(row.space);
        case NumberRole:
            return QVariant::fromValue(row.number);
        case CodeRole:
            return row.code;
        default:
            return QVariant();
        }
    }
    // The rows given new values, announced as one change over first..last
    // (with the roles given; none: every role).
    void change(int first, int last, const std::vector<Row>& values, const QList<int>& roles = {})
    {
        for (int row = first; row <= last; ++row)
            rows[std::size_t(row)] = values[std::size_t(row - first)];
        emit dataChanged(index(first), index(last), roles);
    }
    void append(const Row& row)
    {
        beginInsertRows(QModelIndex(), rowCount(), rowCount());
        rows.push_back(row);
        endInsertRows();
    }

    std::vector<Row> rows;
    mutable std::map<int, int> reads;
};

class SpaceChildSort : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 200; ++i)
            list.rows.push_back(Row{i % 7 == 0 ? -1 : i % 5, std::uint32_t(1000 - i), QStringLiteral("Row %1").arg(i)});
        sorted.setFirstSortRole(SpaceRole);
        sorted.setThirdSortRole(NumberRole);
        sorted.setSourceModel(&list);
        sorted.setDynamicSortFilter(true);
        sorted.sort(0);
    }

    // The names as the proxy shows them, and as the rows' values order them.
    std::vector<QString> shown() const
    {
        std::vector<QString> names;
        for (int row = 0; row < sorted.rowCount(); ++row)
            names.push_back(sorted.index(row, 0).data().toString());
        return names;
    }
    std::vector<QString> expected(bool descending = false) const
    {
        std::vector<Row> rows = list.rows;
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            return std::tie(a.space, a.number, a.name) < std::tie(b.space, b.number, b.name);
        });
        if (descending)
            std::reverse(rows.begin(), rows.end());
        std::vector<QString> names;
        for (const Row& row : rows)
            names.push_back(row.name);
        return names;
    }

    CountingList list;
    SpaceChildSortModel sorted;
    QAbstractItemModelTester tester{&sorted, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

// A change of one row is checked against the rows shown beside it on the
// values held for them: only the changed row's own values are read, whether
// it keeps its place or moves, at either end of the list or in its middle.
TEST_F(SpaceChildSort, AChangeOfOneRowReadsNoValueOfTheRowsItIsComparedWith)
{
    // Every row's values are held from one change of all rows on.
    list.change(0, int(list.rows.size()) - 1, list.rows);
    int layouts = 0;
    QObject::connect(&sorted, &QAbstractItemModel::layoutChanged, &sorted, [&] { ++layouts; });
    struct Case
    {
        const char* what;
        int row;
        Row now;
        int moves;
    };
    const std::vector<Case> cases{
        {"the first source row, kept", 0, list.rows[0], 0},
        {"a middle row, kept", 57, list.rows[57], 0},
        {"the last source row, kept", 199, list.rows[199], 0},
        {"a middle row, into another space", 57, Row{4, 0, QStringLiteral("Row 57")}, 1},
        {"the same row, out of every space", 57, Row{-1, 0, QStringLiteral("Row 57")}, 1},
    };
    for (const Case& change : cases) {
        list.reads.clear();
        layouts = 0;
        list.change(change.row, change.row, {change.now});
        EXPECT_EQ(list.reads[SpaceRole], 1) << change.what;
        EXPECT_EQ(list.reads[NumberRole], 1) << change.what;
        // The reads more are the model tester's own looks at the first row
        // and, after a move, at the rows it keeps an eye on.
        EXPECT_LE(list.reads[Qt::DisplayRole], change.moves == 0 ? 1 + 1 : 1 + 3) << change.what;
        EXPECT_EQ(layouts, change.moves) << change.what;
        EXPECT_EQ(shown(), expected()) << change.what;
    }
}

TEST_F(SpaceChildSort, ARenameOfEveryRowReadsEachRowsSortRolesOnce)
{
    ASSERT_EQ(shown(), expected());
    std::vector<Row> renamed = list.rows;
    for (Row& row : renamed)
        row.name += QStringLiteral(" renamed");
    list.reads.clear();
    list.change(0, int(renamed.size()) - 1, renamed);
    EXPECT_EQ(list.reads[SpaceRole], 200);
    EXPECT_EQ(list.reads[NumberRole], 200);
    EXPECT_EQ(shown(), expected());
}

TEST_F(SpaceChildSort, ASortReadsEachRowsSortRolesOnce)
{
    list.reads.clear();
    sorted.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(shown(), expected(true));
    EXPECT_EQ(list.reads[SpaceRole], 200);
    EXPECT_EQ(list.reads[NumberRole], 200);
}

// What the source changed without a signal reaches the list when its owner
// invalidates it, as the owners do: the values held for the sort before are
// not trusted.
TEST_F(SpaceChildSort, AnInvalidationReadsTheValuesChangedWithoutASignal)
{
    ASSERT_EQ(shown(), expected());
    for (Row& row : list.rows)
        row.number = 5000 - row.number;
    sorted.invalidate();
    EXPECT_EQ(shown(), expected());
}

TEST_F(SpaceChildSort, ARenameOfRowsWhoseNumbersTieReadsEachNameOnce)
{
    std::vector<Row> tied = list.rows;
    for (Row& row : tied)
        row.number = 7;
    list.change(0, int(tied.size()) - 1, tied);
    ASSERT_EQ(shown(), expected());
    for (Row& row : tied)
        row.name += QStringLiteral(" renamed");
    list.reads.clear();
    list.change(0, int(tied.size()) - 1, tied);
    // The one read more is the model tester's own look at the first row.
    EXPECT_LE(list.reads[Qt::DisplayRole], 200 + 1);
    EXPECT_EQ(shown(), expected());
    // Names that now order the rows otherwise.
    for (Row& row : tied)
        row.name = QStringLiteral("%1").arg(1000 - row.name.mid(4, row.name.indexOf(QLatin1Char(' '), 4) - 4).toInt());
    list.change(0, int(tied.size()) - 1, tied);
    EXPECT_EQ(shown(), expected());
}

struct Step
{
    const char* what;
    int row;
    Row now;
};

// Each step changes one row and is checked against the order of all rows'
// current values, so a key kept from an earlier change would show.
TEST_F(SpaceChildSort, EachChangeOfARowTakesItsNewPlace)
{
    const std::vector<Step> steps{
        {"into a later space", 3, Row{4, 990, QStringLiteral("Row 3")}},
        {"out of every space", 3, Row{-1, 990, QStringLiteral("Row 3")}},
        {"a lower number", 10, Row{0, 1, QStringLiteral("Row 10")}},
        {"the same number again", 10, Row{0, 1, QStringLiteral("Row 10")}},
        {"a number and name tied with another row", 11, Row{0, 1, QStringLiteral("Row 0")}},
        {"a name after the tied row", 11, Row{0, 1, QStringLiteral("Row 99")}},
        {"back where it was", 3, Row{3, 997, QStringLiteral("Row 3")}},
    };
    for (const Step& step : steps) {
        list.change(step.row, step.row, {step.now});
        EXPECT_EQ(shown(), expected()) << step.what;
    }
}

TEST_F(SpaceChildSort, ARowAddedAfterAChangeOfManyRowsTakesItsPlace)
{
    std::vector<Row> moved(list.rows.begin(), list.rows.begin() + 50);
    for (Row& row : moved)
        row.space = 4 - std::max(row.space, 0);
    list.change(0, 49, moved);
    ASSERT_EQ(shown(), expected());
    list.append(Row{2, 5, QStringLiteral("Added")});
    EXPECT_EQ(shown(), expected());
}

TEST_F(SpaceChildSort, ARenameAnnouncedAsSuchReadsOnlyTheNamesAndMovesTheRowsItReorders)
{
    std::vector<Row> tied = list.rows;
    for (Row& row : tied)
        row.number = 7;
    list.change(0, int(tied.size()) - 1, tied);
    ASSERT_EQ(shown(), expected());
    // Row 5 renamed to sort first among its space and number, Row 12 to a
    // name that keeps its place.
    std::vector<Row> renamed = tied;
    renamed[5].name = QStringLiteral("A first");
    renamed[12].name = QStringLiteral("Row 12 again");
    list.reads.clear();
    list.change(0, int(renamed.size()) - 1, renamed, {Qt::DisplayRole});
    EXPECT_EQ(list.reads[SpaceRole], 0);
    EXPECT_EQ(list.reads[NumberRole], 0);
    // The few reads more are the model tester's own looks at the rows moved.
    EXPECT_LE(list.reads[Qt::DisplayRole], 200 + 3);
    EXPECT_EQ(shown(), expected());
}

TEST_F(SpaceChildSort, AChangeOfRolesNoSortValueStandsOnIsPassedOnWithoutReadingOrMoving)
{
    constexpr int OtherRole = Qt::UserRole + 9;
    std::vector<QList<int>> announced;
    int layouts = 0;
    QObject::connect(&sorted, &QAbstractItemModel::dataChanged, &sorted,
                     [&](const QModelIndex&, const QModelIndex&, const QList<int>& roles) { announced.push_back(roles); });
    QObject::connect(&sorted, &QAbstractItemModel::layoutChanged, &sorted, [&] { ++layouts; });
    list.reads.clear();
    list.change(0, int(list.rows.size()) - 1, list.rows, {OtherRole});
    EXPECT_EQ(list.reads[SpaceRole], 0);
    EXPECT_EQ(list.reads[NumberRole], 0);
    // The model tester's own look at the first row.
    EXPECT_LE(list.reads[Qt::DisplayRole], 1);
    EXPECT_EQ(layouts, 0);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], QList<int>{OtherRole});
    EXPECT_EQ(shown(), expected());
}

TEST_F(SpaceChildSort, AChangeOfSomeRowsThatKeepsTheirPlacesReadsOnlyTheChangedRows)
{
    // Every row's values are held from one change of all rows on.
    list.change(0, int(list.rows.size()) - 1, list.rows);
    std::vector<Row> same(list.rows.begin() + 20, list.rows.begin() + 70);
    int layouts = 0;
    QObject::connect(&sorted, &QAbstractItemModel::layoutChanged, &sorted, [&] { ++layouts; });
    QModelIndexList announced;
    QObject::connect(&sorted, &QAbstractItemModel::dataChanged, &sorted,
                     [&](const QModelIndex& first, const QModelIndex& last) { announced << first << last; });
    list.reads.clear();
    list.change(20, 69, same);
    EXPECT_EQ(list.reads[SpaceRole], 50);
    EXPECT_EQ(list.reads[NumberRole], 50);
    EXPECT_EQ(layouts, 0);
    EXPECT_EQ(shown(), expected());
    // One announcement over the proxy rows the changed rows are shown in.
    ASSERT_EQ(announced.size(), 2);
    int first = sorted.rowCount();
    int last = -1;
    for (int row = 20; row < 70; ++row) {
        const int at = sorted.mapFromSource(list.index(row)).row();
        first = std::min(first, at);
        last = std::max(last, at);
    }
    EXPECT_EQ(announced[0].row(), first);
    EXPECT_EQ(announced[1].row(), last);
}

TEST_F(SpaceChildSort, DescendingRowsTakeTheirNewPlacesAsTheyChange)
{
    sorted.sort(0, Qt::DescendingOrder);
    ASSERT_EQ(shown(), expected(true));
    std::vector<Row> changed = list.rows;
    for (Row& row : changed)
        row.number = 7;
    list.change(0, int(changed.size()) - 1, changed);
    EXPECT_EQ(shown(), expected(true));
    changed[40].name = QStringLiteral("Zulu");
    changed[41].name = QStringLiteral("Row 41 kept");
    list.change(40, 41, {changed[40], changed[41]}, {Qt::DisplayRole});
    EXPECT_EQ(shown(), expected(true));
    list.change(3, 3, {Row{-1, 7, QStringLiteral("Row 3")}}, {SpaceRole});
    EXPECT_EQ(shown(), expected(true));
}

TEST_F(SpaceChildSort, AFilteredProxyStillTakesRowsOutAndBackAsTheyChange)
{
    sorted.setFilterFixedString(QStringLiteral("Row 1"));
    const auto count = [this] { return sorted.rowCount(); };
    const int before = count();
    list.change(10, 10, {Row{0, 990, QStringLiteral("Renamed")}}, {Qt::DisplayRole});
    EXPECT_EQ(count(), before - 1);
    list.change(10, 10, {Row{0, 990, QStringLiteral("Row 10")}}, {Qt::DisplayRole});
    EXPECT_EQ(count(), before);
}

TEST_F(SpaceChildSort, ARowTiedAfterTheSortRoleChangedIsOrderedByTheNewRole)
{
    // Every row's values (with its name) held from one change of all rows.
    std::vector<Row> coded = list.rows;
    for (std::size_t i = 0; i < coded.size(); ++i)
        coded[i].code = QStringLiteral("%1").arg(1000 - int(i));
    list.change(0, int(coded.size()) - 1, coded);
    ASSERT_EQ(shown(), expected());
    sorted.setSortRole(CodeRole);
    const auto byCode = [this] {
        std::vector<Row> rows = list.rows;
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            return std::tie(a.space, a.number, a.code) < std::tie(b.space, b.number, b.code);
        });
        std::vector<QString> names;
        for (const Row& row : rows)
            names.push_back(row.name);
        return names;
    };
    ASSERT_EQ(shown(), byCode());
    // Rows 1 and 2 given row 0's space and number: only their codes (not
    // the names held before) now order the three.
    for (const std::size_t row : {std::size_t(1), std::size_t(2)}) {
        coded[row].space = coded[0].space;
        coded[row].number = coded[0].number;
    }
    list.change(1, 2, {coded[1], coded[2]}, {SpaceRole, NumberRole});
    EXPECT_EQ(shown(), byCode());
}

// The rows a change is compared with are those shown now: a row added, a
// re-sort and a filter in between each leave their mark on the order.
TEST_F(SpaceChildSort, AChangeAfterRowsMovedCameOrWentIsComparedWithTheRowsShownNow)
{
    list.change(0, int(list.rows.size()) - 1, list.rows);
    list.append(Row{2, 5, QStringLiteral("Added")});
    list.change(0, 0, {Row{2, 5, QStringLiteral("Added 2")}}, {SpaceRole, NumberRole, Qt::DisplayRole});
    EXPECT_EQ(shown(), expected());
    sorted.sort(0, Qt::DescendingOrder);
    list.change(0, 0, {Row{2, 5, QStringLiteral("Added 0")}}, {Qt::DisplayRole});
    EXPECT_EQ(shown(), expected(true));
    sorted.sort(0, Qt::AscendingOrder);
    sorted.setFilterFixedString(QStringLiteral("Added"));
    sorted.setFilterFixedString(QString());
    list.change(0, 0, {Row{2, 5, QStringLiteral("Added 3")}}, {Qt::DisplayRole});
    EXPECT_EQ(shown(), expected());
}

} // namespace SpaceChildSortModelTestFile
