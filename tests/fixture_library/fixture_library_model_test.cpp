/*
 * Tests the fixture library's tree model, the sort and filter proxy that choosers put over it, its
 * favourites and the search terms. SetUp writes a small library and a settings store into
 * temporary folders, and load() reads them into a fresh FixtureLibrary. Files or settings that a
 * test wants seen at loading have to be written before it calls load(). After a change to the
 * definitions the model's refresh() is called before its rows are looked at. Expected trees are
 * compared as one line of text made by visibleTree().
 */
#include "fixture_library/annotated_message_handler.h"
#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_model.h"
#include "fixture_library/fixture_library_roles.h"
#include "fixture_library/fixture_library_sort_filter_model.h"
#include "fixture_library/fixture_search_terms.h"
#include "fixture_library/fixture_tree_model_item.h"
#include "fixture_library/sort_item.h"
#include "library_folder_builder.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/function.h"
#include "pellin_core/settings/versioned_settings.h"
#include "support/built_path.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QFile>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>

#include <memory>

namespace FixtureLibraryModelTestFile {

using namespace FixtureLibraryTestSupport;
namespace R = FixtureLibraryRoles;

// Both names together select the settings store. The migration test opens the same store a second
// time under an older version, so it has to use the same pair.
const QString Organisation = QStringLiteral("Kivorra Tests");
const QString Application = QStringLiteral("FixtureLibraryModel");

// Gives each test its own settings folder, library folders and message handler. The library from
// load() keeps working with the settings, so a test's library has to go before the fixture does,
// which a local variable in the test body ensures.
class FixtureLibraryModelTest : public ::testing::Test
{
protected:
    // Test mode holds for the whole process, so it is switched off again for the tests that
    // follow.
    void TearDown() override { QStandardPaths::setTestModeEnabled(false); }
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        // QSettings uses a changed path only for objects created afterwards, so both paths are set
        // before the store is opened below.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
        settings = std::make_unique<VersionedSettings>(Organisation, Application, SoftwareVersion(2, 1, 1));
        folders.writeTables();
        // The numbers after the name are manufacturer, model and mode: this one is looked up later
        // as FixtureModelKey(5, 1, 0). The expected trees further down depend on these names,
        // numbers and classes, so a change here changes them too.
        folders.write("system/fixtures/acme/wash.txt", definitionText("Wash One", 5, 1, 0));
        // With the added parameters this type answers four channels, which makes it the one row
        // that a footprint of 4 finds.
        folders.write("system/fixtures/acme/spot.txt", definitionText("Spot Four", 5, 2, 0, "spot", cmyParameters()));
        // "zed" and "Zed" differ in letter case alone, so their order shows how the proxy compares
        // names.
        folders.write("system/fixtures/zeta/zed.txt", definitionText("zed", 6, 1, 0));
        folders.write("system/fixtures/zeta/zed2.txt", definitionText("Zed", 6, 2, 0));
        folders.write("system/fixtures/alpha/box.txt", definitionText("Corvane Box", 7, 1, 0, "corvane"));
        folders.write("system/fixtures/beta/dali.txt", definitionText("Dali Light", 1024, 1, 0, "dali"));
        folders.write("system/fixtures/std/std.txt", definitionText("Standard Par", 0, 5, 0, "conventional"));
        folders.write("system/fixtures/one/key.txt", definitionText("Key Check", 1, 2, 3));
        folders.write("user/Fixtures/Custom/mine.txt", definitionText("Mine", 100, 0, 0));
    }

    // Returns a library read from the folders, with the type "Plain" added by hand. Without
    // settings the library gets a null pointer in their place.
    std::unique_ptr<FixtureLibrary> load(bool withSettings = true)
    {
        auto library = std::make_unique<FixtureLibrary>(folders.root("system"), folders.root("user"),
                                                        folders.root("downloads"),
                                                        withSettings ? settings.get() : nullptr);
        library->loadLibrary(&errors);
        // The message text is evaluated only if the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(errors.getMessages().empty()) << errors.getMessages().front().first.toStdString();
        // A definition without a class, as older library data holds them.
        FixtureModel plain = *library->findDefinition(FixtureModelKey(7, 1, 0));
        // The copy needs a key of its own, or it would stand for the same type as Corvane Box.
        // Plain is also what the expected trees list under Alpha, because Corvane Box is filed
        // under the standard manufacturer.
        plain.getSpec().key = FixtureModelKey(7, 2, 0);
        plain.getSpec().name = QStringLiteral("Plain");
        plain.getSpec().modelClass = FixtureModelSpec::ClassUnknown;
        library->addDefinition(plain, FixtureLibraryTypes::SourceSystem, QString());
        // Definitions added after the loading get their rows with this refresh.
        library->getModel().refresh();
        return library;
    }

    // A legacy copy of "Wash One" (simple LED), as a legacy conversion leaves it.
    static void addLegacyWash(FixtureLibrary& library)
    {
        // Everything but key, uuid, name and the legacy mark stays as in Wash One, so the copy is
        // still a simple LED. Filters that tell legacy types apart therefore differ on this pair
        // by the mark alone.
        FixtureModel legacy = *library.findDefinition(FixtureModelKey(5, 1, 0));
        legacy.getSpec().key = FixtureModelKey(5, 3, 0);
        legacy.getSpec().uuid = QUuid();
        legacy.getSpec().name = QStringLiteral("Old Wash");
        legacy.getSpec().legacy = true;
        library.addDefinition(legacy, FixtureLibraryTypes::SourceSystem, QString());
        library.getModel().refresh();
    }

    // Members are destroyed in reverse order, so the settings store closes while its folder still
    // exists. Keep this one declared before settings.
    TestSupport::TempDir config;
    std::unique_ptr<VersionedSettings> settings;
    LibraryFolders folders;
    MultipleAnnotatedMessageHandler errors;
};

// Searches depth first and returns the first row with exactly this text, or an invalid index. A
// row is compared before its children, and letter case counts, so "zed" does not find "Zed". The
// index belongs to the model passed in and should be fetched again after a refresh.
QModelIndex findRow(const QAbstractItemModel& model, const QString& name, const QModelIndex& parent = {})
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (index.data().toString() == name)
            return index;
        const QModelIndex inner = findRow(model, name, index);
        if (inner.isValid())
            return inner;
    }
    return {};
}

// "Manufacturer: fixture, fixture | ..." in the proxy's order.
QString visibleTree(const QAbstractItemModel& model)
{
    // Reads exactly two levels. A manufacturer left without visible fixtures would still appear,
    // as "Acme: ", so a proxy that fails to hide it is noticed. An empty tree gives an empty text.
    QStringList manufacturers;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex manufacturer = model.index(row, 0);
        QStringList fixtures;
        for (int child = 0; child < model.rowCount(manufacturer); ++child)
            fixtures << model.index(child, 0, manufacturer).data().toString();
        manufacturers << manufacturer.data().toString() + QStringLiteral(": ") + fixtures.join(QStringLiteral(", "));
    }
    return manufacturers.join(QStringLiteral(" | "));
}

TEST_F(FixtureLibraryModelTest, TreeRowsAnswerTheirRoles)
{
    const auto library = load();
    FixtureLibraryModel& model = library->getModel();
    // The tester watches the model as long as it lives and aborts the run if the model breaks the
    // rules for item models.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    const QModelIndex spot = model.getIndex(FixtureModelKey(5, 2, 0));
    ASSERT_TRUE(spot.isValid());
    EXPECT_EQ(spot.data().toString(), QStringLiteral("Spot Four"));
    EXPECT_EQ(spot.data(R::Key).value<FixtureModelKey>(), FixtureModelKey(5, 2, 0));
    EXPECT_EQ(spot.data(R::ModelId).toUInt(), 2u);
    EXPECT_EQ(spot.data(R::ModeId).toUInt(), 0u);
    EXPECT_TRUE(spot.data(R::Uuid).toUuid().isNull());
    // The file of Mine gives 100/0/0, but its definition is found under NoModel and NoMode. Its
    // uuid has to reach the row, while the row of Spot Four above answers a null one.
    EXPECT_EQ(findRow(model, QStringLiteral("Mine")).data(R::Uuid).toUuid(),
              library->findDefinition(FixtureModelKey(100, FixtureModelKey::NoModel, FixtureModelKey::NoMode))
                  ->getSpec().uuid);
    EXPECT_EQ(spot.data(R::ModelClass).value<FixtureModelSpec::ModelClass>(), FixtureModelSpec::ClassSpot);
    EXPECT_FALSE(spot.data(R::SimpleLed).toBool());
    EXPECT_TRUE(spot.data(R::SinglePatch).toBool());
    EXPECT_EQ(spot.data(R::PatchPointCount).toUInt(), 1u);
    EXPECT_EQ(spot.data(R::ChannelCount).toUInt(), 4u);
    EXPECT_FALSE(spot.data(R::Legacy).toBool());
    EXPECT_EQ(spot.data(R::RowKind).toInt(), 1);
    EXPECT_EQ(spot.data(R::LibrarySource).toUInt(), unsigned(FixtureLibraryTypes::SourceSystem));
    EXPECT_EQ(spot.data(R::Sort).value<SortItem>().group, 0);
    // Fixture rows can be selected and dragged. The manufacturer row below is only enabled, so it
    // can be neither picked nor dragged.
    EXPECT_EQ(spot.flags(), Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);

    const QModelIndex acme = model.getIndexForManuId(5);
    EXPECT_EQ(acme, spot.parent());
    EXPECT_EQ(acme.data().toString(), QStringLiteral("Acme"));
    EXPECT_EQ(acme.data(R::ManufacturerId).toInt(), 5);
    EXPECT_EQ(acme.data(R::RowKind).toInt(), 0);
    EXPECT_FALSE(acme.data(R::Key).isValid());
    EXPECT_EQ(acme.flags(), Qt::ItemIsEnabled);

    // The Corvane class lists under the standard manufacturer, whatever its key says.
    EXPECT_EQ(findRow(model, QStringLiteral("Corvane Box")).parent(), model.getIndexForManuId(0));
    // The row exists, as the line above shows, yet the key from its file does not lead to it. Look
    // it up by name.
    EXPECT_FALSE(model.getIndex(FixtureModelKey(7, 1, 0)).isValid());
    const QModelIndex dali = model.getIndexForManuId(1024);
    EXPECT_EQ(dali.data().toString(), QStringLiteral("Generic DALI"));
    EXPECT_TRUE(dali.data(R::DaliManufacturer).toBool());
    // A manufacturer id without fixtures in the library has no row.
    EXPECT_FALSE(model.getIndexForManuId(99).isValid());
}

// The group in the sort item decides before the name does. Ids 0, 100 and 800 have groups 1, 3 and
// 4, and the ordinary ones share group 5, where the name decides.
TEST_F(FixtureLibraryModelTest, SortKeysPutTheReservedManufacturersFirst)
{
    struct Case
    {
        std::uint16_t manufacturer;
        std::int32_t group;
    };
    const auto library = load();
    // The folders hold nothing for manufacturer 800, so a copy of Wash One is added to give it a
    // row. It gets a new key and a new uuid to be a type of its own.
    FixtureModel templ = *library->findDefinition(FixtureModelKey(5, 1, 0));
    templ.getSpec().key = FixtureModelKey(800, 1, 0);
    templ.getSpec().uuid = QUuid::createUuid();
    library->addDefinition(templ, FixtureLibraryTypes::SourceTemplates, QString());
    library->getModel().refresh();
    // Id 1024 shares group 5 with id 5, so Generic DALI is sorted by name between Alpha and One.
    for (const Case& c : {Case{0, 1}, Case{100, 3}, Case{800, 4}, Case{5, 5}, Case{1024, 5}}) {
        const QModelIndex row = library->getModel().getIndexForManuId(c.manufacturer);
        ASSERT_TRUE(row.isValid()) << c.manufacturer;
        EXPECT_EQ(row.data(R::Sort).value<SortItem>().group, c.group) << c.manufacturer;
    }
    FixtureLibrarySortFilterModel proxy(&library->getModel());
    QStringList order;
    for (int row = 0; row < proxy.rowCount(); ++row)
        order << proxy.index(row, 0).data().toString();
    EXPECT_EQ(order.join(',').toStdString(), (QStringList{"Standard", "Unknown manufacturer (Id 100)", "Unknown manufacturer (Id 800)", "Acme", "Alpha",
                                  "Generic DALI", "One", "Zeta"}).join(',').toStdString());
    // Letter case decides by the exact code units: upper case first.
    EXPECT_EQ(visibleTree(proxy).section(" | ", 7).toStdString(), "Zeta: Zed, zed");
}

TEST_F(FixtureLibraryModelTest, DraggingOneFixtureGivesItsTaggedKey)
{
    const auto library = load();
    FixtureLibraryModel& model = library->getModel();
    EXPECT_EQ(model.mimeTypes(), QStringList{"application/x-com-lumericontrols-fixturetypekey"});
    const QModelIndex row = model.getIndex(FixtureModelKey(1, 2, 3));
    // The caller owns the object that mimeData() returns.
    std::unique_ptr<QMimeData> mime(model.mimeData({row}));
    ASSERT_TRUE(mime);
    // After the two leading bytes 01a5 come manufacturer, model and mode, each as 16 bits with the
    // high byte first: 1/2/3 becomes 0001 0002 0003.
    EXPECT_EQ(mime->data("application/x-com-lumericontrols-fixturetypekey"),
              QByteArray::fromHex("01a5000100020003"));
    // The format carries one key, so a selection of two rows gives no data at all rather than the
    // first row's key. An empty selection gives none either.
    EXPECT_EQ(model.mimeData({row, model.getIndex(FixtureModelKey(5, 1, 0))}), nullptr);
    EXPECT_EQ(model.mimeData({}), nullptr);
}

TEST_F(FixtureLibraryModelTest, FavouritesKeepFiftyAndAreSavedOnEveryChange)
{
    const auto library = load();
    FixtureLibraryModel& model = library->getModel();
    // Adds 12/0/0 to 12/50/0, one more than the list holds. The oldest, 12/0/0, drops out, so the
    // list runs from 12/1/0 to 12/50/0.
    for (std::uint32_t n = 0; n < 51; ++n)
        model.addToFavourites(FixtureModelKey(12, n, 0));
    ASSERT_EQ(model.getFavourites().size(), 50u);
    EXPECT_EQ(model.getFavourites().front(), FixtureModelKey(12, 1, 0));
    EXPECT_EQ(model.getFavourites().back(), FixtureModelKey(12, 50, 0));

    // Written at once: a second model over the store sees the list.
    FixtureLibraryModel reread(*library, settings.get());
    EXPECT_EQ(reread.getFavourites(), model.getFavourites());
    const QVariantList stored = settings->value("fixtures/favourites").toList();
    ASSERT_EQ(stored.size(), 50);
    EXPECT_EQ(stored.front().toString(), QStringLiteral("fmk:12/1/0"));

    // The list is full, so this addition pushes out 12/1/0. Removing the new key leaves 49, and
    // removing 12/7/0 leaves 48.
    model.addToFavourites(FixtureModelKey(13, 4, 2));
    model.removeFromFavourites(FixtureModelKey(13, 4, 2));
    EXPECT_FALSE(model.isFavourite(FixtureModelKey(13, 4, 2)));
    model.removeFromFavourites(FixtureModelKey(12, 7, 0));
    EXPECT_EQ(model.getFavourites().size(), 48u); // the oldest went when 13/4/2 came
    EXPECT_FALSE(model.isFavourite(FixtureModelKey(12, 7, 0)));
    // NoModel stands for every model of the manufacturer here, so one call removes all 48
    // remaining keys.
    model.removeFromFavourites(FixtureModelKey(12, FixtureModelKey::NoModel, 0));
    EXPECT_TRUE(model.getFavourites().empty());
    EXPECT_TRUE(FixtureLibraryModel(*library, settings.get()).getFavourites().empty());
}

// Every close and quit of a project saves the favourites. A list the store
// holds already leaves the settings file alone: its write would sync to the
// disk whatever else waits to be written (the quit writes that once, after
// the close), and a busy disk holds each sync for up to a tenth of a second.
TEST_F(FixtureLibraryModelTest, AClosedProjectLeavesTheSettingsFileAloneWhenTheFavouritesStand)
{
    const auto library = load();
    library->getModel().addToFavourites(FixtureModelKey(5, 1, 0));
    const QString file = settings->fileName();
    // Returns the raw bytes, so that any rewriting with other content shows. A file that cannot be
    // opened gives an empty array.
    const auto onDisk = [&] {
        QFile read(file);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    };
    // A key as the file on the disk holds it, read by a store of its own.
    const auto stored = [&](const QString& key) {
        // Values lie under the group of the settings' version, so a store opened directly on the
        // file has to put that group before the key.
        return QSettings(file, QSettings::IniFormat).value(settings->getVersionGroup() + QLatin1Char('/') + key);
    };
    const QByteArray written = onDisk();
    ASSERT_EQ(stored(QStringLiteral("fixtures/favourites")).toStringList(), QStringList{QStringLiteral("fmk:5/1/0")});
    // A setting changed in the session: written at the event loop's next turn.
    settings->setValue(QStringLiteral("Window/Geometry"), QStringLiteral("changed"));

    library->deactivateProject();
    EXPECT_EQ(onDisk(), written);
    // The explicit sync shows that the pending value was kept and not lost by the close.
    settings->sync();
    EXPECT_EQ(stored(QStringLiteral("Window/Geometry")).toString(), QStringLiteral("changed"));
    EXPECT_EQ(stored(QStringLiteral("fixtures/favourites")).toStringList(), QStringList{QStringLiteral("fmk:5/1/0")});

    // A change of the favourites is written at once, as ever.
    library->getModel().addToFavourites(FixtureModelKey(6, 1, 0));
    EXPECT_EQ(stored(QStringLiteral("fixtures/favourites")).toStringList(),
              (QStringList{QStringLiteral("fmk:5/1/0"), QStringLiteral("fmk:6/1/0")}));
    // Closing again after a real change has to keep both keys in the order they were added, as a
    // newly built model reads them.
    library->deactivateProject();
    EXPECT_EQ(FixtureLibraryModel(*library, settings.get()).getFavourites(),
              (std::vector<FixtureModelKey>{FixtureModelKey(5, 1, 0), FixtureModelKey(6, 1, 0)}));
}

TEST_F(FixtureLibraryModelTest, FavouriteRoleIsSettableOnFixtureRowsOnly)
{
    const auto library = load();
    FixtureLibraryModel& model = library->getModel();
    const QModelIndex wash = model.getIndex(FixtureModelKey(5, 1, 0));
    EXPECT_FALSE(wash.data(R::Favourite).toBool());
    EXPECT_TRUE(model.setData(wash, true, R::Favourite));
    EXPECT_TRUE(wash.data(R::Favourite).toBool());
    // A manufacturer row refuses the role: setData() returns false and the row goes on answering
    // false.
    EXPECT_FALSE(model.setData(model.getIndexForManuId(5), true, R::Favourite));
    EXPECT_FALSE(model.getIndexForManuId(5).data(R::Favourite).toBool());
    EXPECT_TRUE(model.setData(wash, false, R::Favourite));
    EXPECT_FALSE(model.isFavourite(FixtureModelKey(5, 1, 0)));
}

TEST_F(FixtureLibraryModelTest, OldFavouriteKeysMigrateInKeyOrderAndGo)
{
    // Written by an older version: inherited, migrated, and the old keys removed.
    {
        // The older version stores one numbered key per favourite instead of a single list. The
        // sync puts the entries into the store before the current version opens it.
        VersionedSettings old(Organisation, Application, SoftwareVersion(2, 0, 0));
        for (int n = 1; n <= 50; ++n)
            old.setValue(QStringLiteral("fixtures/FavouriteFixtures/%1").arg(n), QStringLiteral("fmk:9/%1/0").arg(n));
        old.setValue(QStringLiteral("fixtures/FavouriteFixtures/51"), QStringLiteral("fmk:9/99/0"));
        old.sync();
    }
    // Replaces the store that SetUp opened before the old entries were written. load() passes the
    // new one to the library, which migrates them.
    settings = std::make_unique<VersionedSettings>(Organisation, Application, SoftwareVersion(2, 1, 1));
    const auto library = load();
    const auto& favourites = library->getModel().getFavourites();
    ASSERT_EQ(favourites.size(), 50u);
    // The numbered keys have to be read by number. In text order "10" comes before "2", and the
    // second favourite would be 9/10/0. Entry 51, 9/99/0, is beyond the limit of 50 and is left
    // out, so migration keeps the first entries, where adding by hand keeps the latest.
    for (std::uint32_t n = 0; n < 50; ++n)
        EXPECT_EQ(favourites[n], FixtureModelKey(9, n + 1, 0));
    EXPECT_TRUE(settings->childKeys(QStringLiteral("fixtures/FavouriteFixtures"), false).isEmpty());
    EXPECT_EQ(settings->value("fixtures/favourites", {}, false).toList().size(), 50);
}

TEST_F(FixtureLibraryModelTest, FavouriteTextsThatDoNotParseAreDropped)
{
    // Three of the five entries are unusable: a text without the key form, a model that is no
    // number, and an empty variant. The two good ones keep their order.
    settings->setValue("fixtures/favourites",
                       QVariantList{"fmk:5/1/0", "nonsense", "fmk:5/x/0", QVariant(), "fmk:6/2/0"});
    const auto library = load();
    EXPECT_EQ(library->getModel().getFavourites(),
              (std::vector<FixtureModelKey>{FixtureModelKey(5, 1, 0), FixtureModelKey(6, 2, 0)}));
}

TEST_F(FixtureLibraryModelTest, ProxyFiltersAsTheChoosersAsk)
{
    // One row per chooser setup. Mode 0 shows everything, 1 the types used in the project and 2
    // the favourites. An empty include list and a footprint of 0 set no restriction, and the name
    // appears in the failure message.
    struct Case
    {
        const char* name;
        int mode;
        std::uint32_t options;
        const char* search;
        QList<int> include;
        int footprint;
        const char* expected;
    };
    const QList<int> none;
    // Old Wash is in the library in every case, so its absence from the first tree shows that
    // legacy types are hidden unless option 16 is set. Option 1 empties the tree as long as there
    // is no search text, and option 2 drops the legacy suffix. The search "acme" matches the
    // manufacturer alone and so keeps all its fixtures.
    const Case cases[] = {
        {"everything", 0, 0, "", none, 0,
         "Standard: Standard Par | Unknown manufacturer (Id 100): Mine | Acme: Spot Four, Wash One | Alpha: Plain | "
         "Generic DALI: Dali Light | One: Key Check | Zeta: Zed, zed"},
        {"empty search shows nothing", 0, 1, "", none, 0, ""},
        {"a search text as without the option", 0, 1, "wash", none, 0, "Acme: Wash One"},
        {"manufacturer name lists all", 0, 0, "acme", none, 0, "Acme: Spot Four, Wash One"},
        {"inclusion of class 4 keeps classless", 0, 0, "", {4}, 0,
         "Unknown manufacturer (Id 100): Mine | Acme: Wash One | Alpha: Plain | One: Key Check | Zeta: Zed, zed"},
        {"legacy shown with suffix", 0, 16, "wash", none, 0, "Acme: Old Wash (Legacy), Wash One"},
        {"legacy without suffix for simple LED", 0, 16 | 2, "wash", none, 0, "Acme: Old Wash, Wash One"},
        {"channel count", 0, 0, "", none, 4, "Acme: Spot Four"},
        {"favourites under their manufacturers", 2, 0, "", none, 0, "Acme: Spot Four | Zeta: zed"},
        {"favourites still search names", 2, 0, "zed", none, 0, "Zeta: zed"},
        {"used in the project", 1, 0, "", none, 0, "One: Key Check"},
    };
    const auto library = load();
    addLegacyWash(*library);
    // The two favourites are Spot Four and the lower-case "zed", so the favourites cases list
    // these and not "Zed".
    library->getModel().addToFavourites(FixtureModelKey(5, 2, 0));
    library->getModel().addToFavourites(FixtureModelKey(6, 1, 0));
    for (const Case& c : cases) {
        // A new proxy for each case, so that no setting carries over from the one before.
        FixtureLibrarySortFilterModel proxy(&library->getModel());
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Set in every case, but it only counts in the used view, where it lets Key Check through.
        proxy.setUsedModelTest([](const FixtureModelKey& key) { return key == FixtureModelKey(1, 2, 3); });
        if (c.mode == 1)
            proxy.setUsedView();
        else if (c.mode == 2)
            proxy.setFavouritesView();
        proxy.setFlags(c.options);
        proxy.setModelClassWhiteList(c.include);
        proxy.setFootprint(c.footprint);
        proxy.setFilterFixedString(QString::fromUtf8(c.search));
        EXPECT_EQ(visibleTree(proxy).toStdString(), c.expected) << c.name;
    }
}

// One chooser kept open while the user types and its restrictions change
// shows at every step what a chooser made afresh with the same settings
// shows: what it read of the rows follows each change, the library read
// again with a type added and one renamed too.
TEST_F(FixtureLibraryModelTest, AChooserKeptOpenShowsWhatAFreshOneShowsAtEveryStep)
{
    struct Settings
    {
        int mode = 0;
        std::uint32_t options = 0;
        QList<int> include;
        int footprint = 0;
        QString search;
    };
    const auto library = load();
    addLegacyWash(*library);
    library->getModel().addToFavourites(FixtureModelKey(5, 2, 0));
    // Brings a proxy to the given settings from whatever state it is in. The way back to the full
    // view is taken only if the proxy left it, so a new proxy stays in its initial mode. Mode 1
    // has no branch, since no step here uses it.
    const auto apply = [](FixtureLibrarySortFilterModel& proxy, const Settings& settings) {
        if (settings.mode == 2)
            proxy.setFavouritesView();
        else if (settings.mode == 0 && proxy.getMode() != 0)
            proxy.setAllView();
        proxy.setFlags(settings.options);
        proxy.setModelClassWhiteList(settings.include);
        proxy.setFootprint(settings.footprint);
        proxy.setFilterFixedString(settings.search);
    };
    // The reference: a new proxy that has seen no earlier settings. Its tree is returned as text
    // because the proxy ends with the call.
    const auto fresh = [&](const Settings& settings) {
        FixtureLibrarySortFilterModel proxy(&library->getModel());
        apply(proxy, settings);
        return visibleTree(proxy).toStdString();
    };
    FixtureLibrarySortFilterModel kept(&library->getModel());
    QAbstractItemModelTester tester(&kept, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Settings now;
    int step = 0;
    // Step numbers start at 0 and help to find a failure: the typed texts are steps 0 to 6, the
    // legacy search is 7 and the check after the library is read again is 13.
    const auto check = [&] {
        apply(kept, now);
        EXPECT_EQ(visibleTree(kept).toStdString(), fresh(now)) << "step " << step;
        ++step;
    };
    // Longer texts narrow the result, going back from "was" to "wa" widens it, and "z" shares
    // nothing with the text before. A proxy that only filtered what it already shows would miss
    // rows at the last two kinds of change.
    for (const QString& typed : {QStringLiteral("w"), QStringLiteral("wa"), QStringLiteral("was"), QStringLiteral("wa"),
                                 QStringLiteral("z"), QStringLiteral("ze"), QString()}) {
        now.search = typed;
        check();
    }
    now.options = FixtureLibrarySortFilterModel::ShowLegacy;
    now.search = QStringLiteral("wash");
    check();
    now.options |= FixtureLibrarySortFilterModel::SimpleLedOnly;
    check();
    now.options = 0;
    now.search.clear();
    now.footprint = 4;
    check();
    now.footprint = 0;
    now.include = {4};
    check();
    now.include.clear();
    now.mode = 2;
    check();
    // Going back from the favourites is the one step that runs setAllView() on the kept proxy.
    now.mode = 0;
    now.search = QStringLiteral("a");
    check();
    // Read again: a type more, one renamed; the open search shows both as a new chooser does.
    folders.write("system/fixtures/acme/wash.txt", definitionText("Aqua Wash", 5, 1, 0));
    folders.write("system/fixtures/zeta/bar.txt", definitionText("Bar A", 6, 3, 0));
    library->loadLibrary(&errors);
    library->getModel().refresh();
    // Makes sure the source model has the new name. Otherwise two equally outdated trees would
    // pass the comparison.
    ASSERT_TRUE(findRow(library->getModel(), QStringLiteral("Aqua Wash")).isValid());
    check();
    // The comma asks for another fixture after Aqua Wash. Spot Four is there because the search
    // "a" also matches its manufacturer, Acme.
    EXPECT_NE(visibleTree(kept).indexOf(QStringLiteral("Aqua Wash, ")), -1) << visibleTree(kept).toStdString();
    EXPECT_NE(visibleTree(kept).indexOf(QStringLiteral("Bar A")), -1) << visibleTree(kept).toStdString();
}

// The library that ships is searched by what a fixture is and does as well
// as by name: each search below finds the fixtures the definitions make so,
// and what none of them is ("RGBWA") finds nothing.
TEST_F(FixtureLibraryModelTest, TheShippedLibraryIsSearchedByKindAndFunction)
{
    // User and download folders lie in an empty temporary folder, so only the system library's
    // definitions can be found.
    TestSupport::TempDir user;
    FixtureLibrary library(TestSupport::builtPath(KIVORRA_SOURCE_DIR "/resources/system_library"), user.file("user"),
                           user.file("downloads"));
    library.loadLibrary(nullptr);
    struct Case
    {
        const char* search;
        const char* expected;
    };
    // The expected trees are complete. A definition added to the system library that matches one
    // of these searches has to be added to its line here. "white" finds both the RGBW type and the
    // tunable one, while "tunable" narrows it to the second.
    const Case cases[] = {
        {"moving head", "Velmar Lighting: Orbit Spot"},
        {"Moving Head", "Velmar Lighting: Orbit Spot"},
        {"pixel", "Ostrand: Linea Bar 8 Cell"},
        {"gobo", "Velmar Lighting: Orbit Spot"},
        {"RGBW", "Generic: RGBW"},
        {"white", "Generic: RGBW | Velmar Lighting: Lumo Tune 3ch"},
        {"tunable", "Velmar Lighting: Lumo Tune 3ch"},
        {"tunable white", "Velmar Lighting: Lumo Tune 3ch"},
        {"RGBWA", ""},
        // Names still match as before.
        {"orbit", "Velmar Lighting: Orbit Spot"},
    };
    for (const Case& c : cases) {
        FixtureLibrarySortFilterModel proxy(&library.getModel());
        proxy.setFilterFixedString(QString::fromUtf8(c.search));
        EXPECT_EQ(visibleTree(proxy).toStdString(), c.expected) << c.search;
    }
}

// A library of hundreds of types, their rows worked out by several threads:
// every row answers as one filled on its own from its definition would.
TEST_F(FixtureLibraryModelTest, ALargeLibraryFillsEveryRowAsOneByOne)
{
    // Models start at 10 to stay clear of the keys from SetUp, and every key is different. For i =
    // 699 the type is 6/709/0 of class "wash" with the extra parameters. The mode stays 0 below
    // 1000 types.
    constexpr int Count = 700;
    const QByteArray classes[] = {"led", "spot", "conventional", "wash", "corvane", "mirror"};
    for (int i = 0; i < Count; ++i) {
        const QByteArray extra = i % 3 == 0 ? cmyParameters() : QByteArray();
        folders.write(
            QStringLiteral("system/fixtures/many/m%1.txt").arg(i),
            definitionText("Many " + QByteArray::number(i), 5 + i % 2, 10 + i % 1000, i / 1000, classes[i % 6], extra));
    }
    const auto library = load();
    FixtureLibraryModel& model = library->getModel();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    const int roles[] = {Qt::DisplayRole, R::Key,       R::ModelId,       R::ModeId,          R::Uuid,
                         R::ModelClass,   R::SimpleLed, R::SinglePatch,   R::PatchPointCount, R::ChannelCount,
                         R::Legacy,       R::RowKind,   R::LibrarySource, R::SearchTerms};
    int compared = 0;
    for (int m = 0; m < model.rowCount(); ++m) {
        const QModelIndex maker = model.index(m, 0);
        for (int row = 0; row < model.rowCount(maker); ++row) {
            const QModelIndex index = model.index(row, 0, maker);
            // The row names its own definition through its key, so the comparison does not depend
            // on the order of the rows.
            const FixtureModelKey key = index.data(R::Key).value<FixtureModelKey>();
            const FixtureModel* definition = library->findDefinition(key);
            ASSERT_NE(definition, nullptr) << index.data().toString().toStdString();
            // An item without a parent, filled directly from the definition, gives the reference
            // values for the row.
            FixtureTreeModelItem alone(nullptr);
            alone.fill(*definition, *library);
            for (const int role : roles)
                EXPECT_EQ(index.data(role), alone.data(0, role))
                    << index.data().toString().toStdString() << ", role " << role;
            ++compared;
        }
    }
    // The types from SetUp and load() are counted too, so the total may exceed Count. The check
    // keeps the test from passing when the loops visited too few rows.
    EXPECT_GE(compared, Count);
    EXPECT_TRUE(findRow(model, QStringLiteral("Many 699")).isValid());
}

// The words of kinds and functions a definition is found by.
TEST(FixtureSearchTermsOf, NameTheKindAndWhatTheEmittersAndFunctionsDo)
{
    // Builds a definition with the given number of elements, all with the same functions, and
    // returns its search words. No name is set, so the words come from class, functions and
    // element count.
    const auto model = [](FixtureModelSpec::ModelClass modelClass, std::vector<std::uint32_t> functions, int cells) {
        FixtureModel definition;
        definition.getSpec().modelClass = modelClass;
        for (int i = 0; i < cells; ++i) {
            FixtureModelElement element;
            element.elementIndex = std::uint16_t(i);
            for (const std::uint32_t function : functions)
                element.parameters[function] = Parameter();
            definition.addElement(element);
        }
        return FixtureSearchTerms::of(definition);
    };
    // Cyan, magenta and yellow count as RGB colour. White adds RGBW, amber adds RGBA, and both
    // together add RGBWA, with each shorter name still listed.
    EXPECT_EQ(model(FixtureModelSpec::ClassLed,
                    {FunctionIntensity, FunctionCyan, FunctionMagenta, FunctionYellow, FunctionWhite, FunctionAmber},
                    1),
              QStringLiteral("LED RGB colour RGBW RGBWA RGBA white amber dimmer intensity"));
    // A colour temperature function alone makes a type tunable white. The next case reaches the
    // same words with a warm and a cool white, and without intensity the dimmer words are missing.
    EXPECT_EQ(model(FixtureModelSpec::ClassLed, {FunctionIntensity, FunctionColourTemperature}, 1),
              QStringLiteral("LED white tunable white dimmer intensity"));
    EXPECT_EQ(model(FixtureModelSpec::ClassLed, {FunctionWarmWhite, FunctionCoolWhite}, 1),
              QStringLiteral("LED white tunable white"));
    // Pan and tilt add "moving head" to the class word.
    EXPECT_EQ(model(FixtureModelSpec::ClassWash,
                    {FunctionPan, FunctionTilt, FunctionCyan, FunctionMagenta, FunctionYellow}, 1),
              QStringLiteral("wash moving head RGB colour"));
    // Eight elements add "pixel", which the same colours on a single element would not.
    EXPECT_EQ(model(FixtureModelSpec::ClassLed, {FunctionCyan, FunctionMagenta, FunctionYellow}, 8),
              QStringLiteral("LED pixel RGB colour"));
    EXPECT_EQ(model(FixtureModelSpec::ClassUnknown, {}, 1), QString());
}

TEST_F(FixtureLibraryModelTest, ClassMasksAndTheCorvaneClass)
{
    const auto library = load();
    FixtureLibrarySortFilterModel proxy(&library->getModel());
    EXPECT_TRUE(proxy.isModelClassVisible(11)); // the mask allows it; the filter never shows it
    EXPECT_FALSE(findRow(proxy, QStringLiteral("Corvane Box")).isValid());
    // Even naming class 11 as the only wanted one does not bring the Corvane type into view.
    proxy.setModelClassWhiteList({11});
    EXPECT_FALSE(findRow(proxy, QStringLiteral("Corvane Box")).isValid());
    // An empty list lifts the restriction again, so that the steps below test the black list
    // alone.
    proxy.setModelClassWhiteList({});
    proxy.setModelClassOnBlackList(5, true);
    EXPECT_FALSE(proxy.isModelClassVisible(5));
    EXPECT_FALSE(findRow(proxy, QStringLiteral("Spot Four")).isValid());
    proxy.setModelClassOnBlackList(5, false);
    EXPECT_TRUE(findRow(proxy, QStringLiteral("Spot Four")).isValid());
    // As soon as one class is on the white list, classes missing from it are hidden, so 5 goes
    // although it is no longer on the black list.
    proxy.setModelClassOnWhiteList(4, true);
    EXPECT_FALSE(proxy.isModelClassVisible(5));
    EXPECT_TRUE(proxy.isModelClassVisible(4));
    // Class n sets bit n: 1 gives 2 and 4 gives 16, together 0b10010. The 33 leaves the result as
    // it is.
    EXPECT_EQ(FixtureLibrarySortFilterModel::buildModelClassMask({1, 4, 33}), 0b10010u);
}

} // namespace FixtureLibraryModelTestFile
