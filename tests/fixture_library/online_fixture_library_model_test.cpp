/*
 * Checks the tree of downloadable fixtures that is built by joining a local library with the index
 * of an online one. Set-up writes name tables, two installed definitions and a five-row index into
 * temporary folders, loads the library, and puts the model on top of both sources. The tests then
 * read rows by their text, change check states, and compare the resulting download list. A model
 * tester stays attached throughout and aborts on any broken model rule.
 */
#include "fixture_index_builder.h"
#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_roles.h"
#include "fixture_library/online_fixture_library.h"
#include "fixture_library/online_fixture_library_model.h"
#include "library_folder_builder.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <memory>

namespace OnlineFixtureLibraryModelTestFile {

using namespace FixtureLibraryTestSupport;
namespace R = FixtureLibraryRoles;

// Writes a definition for manufacturer 5, which the tables call Acme, with the two numbers that
// decide whether an update exists. The generator goes behind a fixed "0.", so passing 2 gives
// "generator = 0.2".
QByteArray installed(const QByteArray& name, int model, int mode, int personality, int generator)
{
    return "fixture = " + name + "\nmanuid = 5\nmodelid = " + QByteArray::number(model) + "\nmodeid = "
        + QByteArray::number(mode) + "\npersonality = " + QByteArray::number(personality) + "\ngenerator = 0."
        + QByteArray::number(generator)
        + "\nclass = led\npatchgroup = fixture\nparameter = Intensity\ntype = htp8bit\nrange = 0, 255, %\n";
}

class OnlineFixtureLibraryModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folders.writeTables();
        folders.write(QStringLiteral("system/fixtures/acme/spot.txt"), installed("Spot", 2, 0, 3, 2));
        folders.write(QStringLiteral("system/fixtures/acme/wash_b.txt"), installed("Wash B", 1, 1, 4, 2));
        // Against the two installed files, Spot is 4/2 here and 3/2 on disk, so it has an update,
        // while Wash B is 4/2 in both places. The other three rows have no installed counterpart.
        // Wash C comes after the Zeta row, so the three Wash modes are not neighbours in the
        // index.
        indexFile(folders.file(QStringLiteral("downloads/fixtures/fixture_index.sqlite")),
                  {{5, 1, 0, "Wash A", "wash_a.dat", 1, 1, "A", ""},
                   {5, 2, 0, "Spot", "spot.dat", 4, 2, "", ""},
                   {5, 1, 1, "Wash B", "wash_b.dat", 4, 2, "B", ""},
                   {6, 1, 0, "Bar", "bar.dat", 1, 1, "", ""},
                   {5, 1, 2, "Wash C", "wash_c.dat", 1, 1, "C", ""}});
        library = std::make_unique<FixtureLibrary>(folders.root("system"), folders.root("user"),
                                                   folders.root("downloads"));
        // The tables and definitions have to be on disk by now, since this is where the library
        // reads its folders.
        library->loadLibrary(nullptr);
        // Never asked: nothing here refreshes the mirror.
        online = std::make_unique<OnlineFixtureLibrary>(QStringLiteral("http://127.0.0.1:9"), folders.root("system"),
                                                        folders.root("user"), folders.root("downloads"), nullptr);
        model = std::make_unique<OnlineFixtureLibraryModel>(*library, *online);
        tester = std::make_unique<QAbstractItemModelTester>(model.get(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    // Searches depth first and gives the first row whose text matches exactly, testing a parent
    // before its children. "Wash" therefore finds the group row and not a mode; an invalid index
    // means no match.
    QModelIndex find(const QString& text, const QModelIndex& parent = QModelIndex()) const
    {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            if (index.data().toString() == text)
                return index;
            const QModelIndex inside = find(text, index);
            if (inside.isValid())
                return inside;
        }
        return QModelIndex();
    }
    QString cell(const QModelIndex& index, int column) const { return index.siblingAtColumn(column).data().toString(); }
    // A row without a check state also reads as 0, which equals Qt::Unchecked.
    int state(const QModelIndex& index) const { return index.data(Qt::CheckStateRole).toInt(); }

    // Destruction runs from the bottom up: the tester goes before the model it watches, and the
    // model before the library and online library it was given by reference.
    LibraryFolders folders;
    std::unique_ptr<FixtureLibrary> library;
    std::unique_ptr<OnlineFixtureLibrary> online;
    std::unique_ptr<OnlineFixtureLibraryModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(OnlineFixtureLibraryModelTest, ModesOfOneModelShareAGroupRow)
{
    // The tables name six manufacturers, but rows appear just for the two that the index uses, 5
    // and 6.
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->columnCount(), 3);
    const QModelIndex acme = find(QStringLiteral("Acme"));
    ASSERT_TRUE(acme.isValid());
    // Four index rows become two here: the three Wash modes share one group, and Spot, with a
    // single mode, stands as a row of its own.
    ASSERT_EQ(model->rowCount(acme), 2);
    const QModelIndex wash = model->index(0, 0, acme);
    EXPECT_EQ(wash.data().toString(), QStringLiteral("Wash"));
    // A group stands for several files, so its file column is empty.
    EXPECT_EQ(cell(wash, 1), QString());
    ASSERT_EQ(model->rowCount(wash), 3);
    const QStringList modes{cell(model->index(0, 0, wash), 0), cell(model->index(1, 0, wash), 0),
                            cell(model->index(2, 0, wash), 0)};
    EXPECT_EQ(modes, (QStringList{"A", "B", "C"}));
    EXPECT_EQ(cell(model->index(0, 0, wash), 1), QStringLiteral("wash_a.dat"));
    EXPECT_EQ(model->index(0, 0, wash).data(R::Key).value<FixtureModelKey>(), FixtureModelKey(5, 1, 0));
    EXPECT_EQ(model->index(1, 0, wash).data(R::Key).value<FixtureModelKey>(), FixtureModelKey(5, 1, 1));
    EXPECT_EQ(model->index(0, 0, wash).data(R::Favourite).toString(), QStringLiteral("A"));

    // Installed and older: an update; installed and the same: none; not installed: no status.
    const QModelIndex spot = find(QStringLiteral("Spot"));
    EXPECT_EQ(cell(spot, 2), QStringLiteral("Local*"));
    // In the status column this role tells an available update from a plain installed copy.
    EXPECT_TRUE(spot.siblingAtColumn(2).data(R::RowKind).toBool());
    EXPECT_EQ(cell(model->index(1, 0, wash), 2), QStringLiteral("Local"));
    EXPECT_FALSE(model->index(1, 0, wash).data(R::RowKind).toBool());
    EXPECT_EQ(cell(model->index(0, 0, wash), 2), QString());
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Update Available"));
}

// Either number may be higher as long as the other is not lower: 4/2 beats 3/2, but 4/1 does not
// because its generator fell. A local 0xFFFF in either place overrides the comparison, so 1/1 is
// an update over 3/0xFFFF although 1 is below 3.
TEST_F(OnlineFixtureLibraryModelTest, UpdateNeedsANewerAndNoOlderNumber)
{
    struct Case
    {
        std::uint16_t online, onlineGenerator, local, localGenerator;
        bool update;
    };
    const Case cases[] = {{4, 2, 3, 2, true},  {4, 1, 3, 2, false}, {3, 3, 3, 2, true},
                          {3, 2, 3, 2, false}, {1, 1, 3, 0xFFFF, true}, {1, 1, 0xFFFF, 1, true},
                          {2, 2, 3, 2, false}};
    for (const Case& c : cases)
        EXPECT_EQ(OnlineFixtureLibraryModel::updateAvailable(c.online, c.onlineGenerator, c.local, c.localGenerator),
                  c.update)
            << c.online << "/" << c.onlineGenerator << " against " << c.local << "/" << c.localGenerator;
}

TEST_F(OnlineFixtureLibraryModelTest, CheckStatesFollowTheTree)
{
    QSignalSpy all(model.get(), &OnlineFixtureLibraryModel::allItemsCheckedStateChanged);
    const QModelIndex acme = find(QStringLiteral("Acme"));
    const QModelIndex wash = find(QStringLiteral("Wash"));
    // Check states can be set in column 0 and through the check role alone; other attempts return
    // false and change nothing.
    EXPECT_FALSE(model->setData(wash.siblingAtColumn(1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(model->setData(wash, Qt::Checked, Qt::DisplayRole));
    EXPECT_EQ(state(wash), Qt::Unchecked);

    ASSERT_TRUE(model->setData(wash, Qt::Checked, Qt::CheckStateRole));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(state(model->index(row, 0, wash)), Qt::Checked);
    // Checking the group reaches its three modes, but Spot is still unchecked, which leaves Acme
    // in between.
    EXPECT_EQ(state(acme), Qt::PartiallyChecked);
    ASSERT_TRUE(model->setData(model->index(1, 0, wash), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(state(wash), Qt::PartiallyChecked);
    // The pair counts direct children, fully checked first and partly checked second. Wash has
    // modes A and C checked, giving (2, 0); Acme has no full child and the partial Wash group,
    // giving (0, 1).
    EXPECT_EQ(model->checkedItemCount(wash), std::make_pair(2, 0));
    EXPECT_EQ(model->checkedItemCount(acme), std::make_pair(0, 1));

    // From none checked: the first manufacturer makes "some", the second "all".
    all.clear();
    // Unchecking everything emits nothing on this signal: the spy was emptied just before, and the
    // two changes below account for both of its entries.
    model->checkAllFixtures(0);
    model->setData(acme, Qt::Checked, Qt::CheckStateRole);
    model->setData(find(QStringLiteral("Zeta")), Qt::Checked, Qt::CheckStateRole);
    ASSERT_EQ(all.count(), 2);
    EXPECT_EQ(all.at(0).at(0).toUInt(), 1u);
    EXPECT_EQ(all.at(1).at(0).toUInt(), 2u);
    // The overall state uses the values of Qt::CheckState, 1 for partial and 2 for checked.
    EXPECT_EQ(model->getAllCheckedState(), 2u);
}

TEST_F(OnlineFixtureLibraryModelTest, DownloadListNamesTheCheckedFiles)
{
    const QString prefix = QStringLiteral("/fixture_library/v4/fixtures/");
    EXPECT_TRUE(model->getFixtureDownloadList().isEmpty());
    // Checks installed fixtures that have an update. Spot qualifies; Wash B is installed at the
    // same numbers and stays out.
    model->updateAllLocalFixtures(Qt::Checked);
    EXPECT_EQ(model->getFixtureDownloadList(), QStringList{prefix + "acme/spot.dat"});
    const QModelIndex wash = find(QStringLiteral("Wash"));
    model->setData(model->index(2, 0, wash), Qt::Checked, Qt::CheckStateRole);
    model->setData(find(QStringLiteral("Bar")), Qt::Checked, Qt::CheckStateRole);
    // The list follows the order of the tree and not the order of checking: Spot was checked
    // first, yet Wash C precedes it. Each path takes its folder from the manufacturer's name in
    // lower case.
    EXPECT_EQ(model->getFixtureDownloadList(),
              (QStringList{prefix + "acme/wash_c.dat", prefix + "acme/spot.dat", prefix + "zeta/bar.dat"}));
    model->checkAllFixtures(0);
    EXPECT_TRUE(model->getFixtureDownloadList().isEmpty());
}

} // namespace OnlineFixtureLibraryModelTestFile
