/*
 * Checks a preset library together with the Qt models laid over it. Entries go into the library by
 * uuid, the library announces them by signals, the list model shows them as rows, and a proxy
 * model orders those rows and narrows them by the tags checked in a tag model. The tests change
 * one end of that chain and read the result at the other, with signal spies counting what was
 * announced on the way. Ids are a separate layer: they arrive as a map from uuid to number and can
 * be dropped again while the entries stay.
 */
#include "preset_template_support.h"

#include "programming/presets/chase_preset_template.h"
#include "programming/presets/drawn_icons.h"
#include "programming/presets/preset_catalogue.h"
#include "programming/presets/preset_library_model.h"
#include "programming/presets/preset_library_sort_filter_model.h"
#include "programming/presets/preset_tag_model.h"
#include "programming/presets/single_colour_preset_template.h"
#include "programming/presets/white_preset_template.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace PresetLibraryTestFile {

using namespace PresetTemplates;
using namespace PresetTest;

// A factory that counts the templates it makes and names itself as told.
class CountingFactory final : public FactoryInterface
{
public:
    // The counter is borrowed, not owned, so it must still exist whenever create runs. The tests
    // keep it as a local variable, while the fixture's library lives on until after the test body.
    CountingFactory(QString name, QStringList tags, int* made)
        : m_name(std::move(name))
        , m_tags(std::move(tags))
        , m_made(made)
    {
    }
    QString getName() const override { return m_name; }
    QStringList getCategories() const override { return m_tags; }
    std::int32_t getElementType() const override { return TimelineElColour; }
    std::unique_ptr<AbstractPresetTemplate> create(const Library& library) const override
    {
        // The method is const, but the count lies behind a pointer and can still be raised.
        ++*m_made;
        // This is a real template, so an icon can be drawn from it; the name and tags shown in the
        // models still come from the factory.
        return std::make_unique<SingleColourPresetTemplate>(library);
    }

private:
    QString m_name;
    QStringList m_tags;
    int* m_made;
};

// The fresh uuid on each call keeps the entry from being taken for one the library already holds.
Library::Entry countedEntry(const QString& name, int* made, QStringList tags = {})
{
    Library::Entry entry;
    entry.uuid = QUuid::createUuid();
    entry.factory = std::make_unique<CountingFactory>(name, std::move(tags), made);
    return entry;
}

// Reads column 0 from top to bottom through the model's own indexes, so the list reflects both the
// order and the filtering of the model passed in.
QStringList shownNames(const QAbstractItemModel& model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, 0).data().toString();
    return names;
}

// Each test starts with the full catalogue and a list model attached. Members are destroyed in
// reverse order: the tester goes before the model it watches, and the model before the library it
// points to. Keep the declarations in this order.
class PresetLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Model and tester exist before the catalogue is added, so those insertions already run
        // under the tester. In Fatal mode a broken model rule aborts the run.
        model = std::make_unique<LibraryModel>(&library);
        tester = std::make_unique<QAbstractItemModelTester>(model.get(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
        addCatalogueTemplates(library, DrawnIcons::instance());
    }

    TestLibrary library;
    std::unique_ptr<LibraryModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(PresetLibrary, AddingAKnownUuidChangesNothing)
{
    const std::size_t count = library.entries().size();
    // The row numbers below follow from this size: 51 entries fill rows 0 to 50, so the next one
    // lands on 51.
    ASSERT_EQ(count, 51u);
    QSignalSpy aboutToAdd(&library, &Library::aboutToAddPresetTemplate);
    QSignalSpy added(&library, &Library::addedPresetTemplate);
    // This entry is a new object with the same static uuid as the catalogue's own, which shows
    // that the uuid alone decides what counts as known.
    library.addTemplate(catalogueEntry<ChasePresetTemplate>());
    EXPECT_EQ(library.entries().size(), count);
    EXPECT_EQ(aboutToAdd.count(), 0);
    EXPECT_EQ(added.count(), 0);

    int made = 0;
    library.addTemplate(countedEntry("Extra", &made));
    ASSERT_EQ(added.count(), 1);
    // Both signals carry the same position: the row about to be filled, then the row that was
    // filled.
    EXPECT_EQ(added.at(0).at(0).toInt(), 51);
    EXPECT_EQ(aboutToAdd.at(0).at(0).toInt(), 51);
    // The icon is drawn once, when the entry is added; reading it draws nothing.
    EXPECT_EQ(made, 1);
    for (int i = 0; i < 3; ++i)
        model->index(51, 0).data(Qt::DecorationRole);
    EXPECT_EQ(made, 1);
}

TEST_F(PresetLibrary, RemovingTheMiddleEntryMovesTheRestUp)
{
    // The uuids are copied out because the removal shifts the entries: what stood at 5 has to
    // answer at 4 afterwards.
    const QUuid middle = library.entries()[4].uuid;
    const QUuid after = library.entries()[5].uuid;
    QSignalSpy aboutToRemove(&library, &Library::aboutToRemovePresetTemplate);
    QSignalSpy removed(&library, &Library::removedPresetTemplate);
    library.removeTemplate(middle);
    ASSERT_EQ(removed.count(), 1);
    // Both signals name the row the entry held before it went.
    EXPECT_EQ(aboutToRemove.at(0).at(0).toInt(), 4);
    EXPECT_EQ(removed.at(0).at(0).toInt(), 4);
    EXPECT_EQ(library.entries().size(), 50u);
    EXPECT_EQ(library.entries()[4].uuid, after);
    EXPECT_EQ(model->rowCount(), 50);
    // The uuid is unknown by now, so a second removal does nothing and the spy stays at one.
    library.removeTemplate(middle);
    EXPECT_EQ(removed.count(), 1);
}

TEST_F(PresetLibrary, IdsComeFromTheProjectAndGoWithIt)
{
    std::map<QUuid, std::uint16_t> ids;
    // The ids run from 10 to 60. No entry's id equals its row, so a mix-up of the two would show,
    // and 99 stays free as an unknown id.
    for (std::size_t i = 0; i < library.entries().size(); ++i)
        ids[library.entries()[i].uuid] = static_cast<std::uint16_t>(10 + i);
    QSignalSpy changed(&library, &Library::idsChanged);
    QSignalSpy dataChanged(model.get(), &QAbstractItemModel::dataChanged);
    library.setIds(ids);
    // The row is worked out from the iterator, so the test does not depend on where the catalogue
    // places this template.
    const auto chaseRow = int(library.findEntry(ChasePresetTemplate::staticUuid()) - library.entries().begin());
    const auto whiteRow = int(library.findEntry(WhitePresetTemplate::staticUuid()) - library.entries().begin());
    const auto chaseId = std::uint16_t(10 + chaseRow);
    const auto whiteId = std::uint16_t(10 + whiteRow);
    // One call that sets 51 ids gives one signal from the library and one from the model, not one
    // for each entry.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(dataChanged.count(), 1);
    EXPECT_EQ(library.findTypeByUuid(ChasePresetTemplate::staticUuid()), chaseId);
    EXPECT_EQ(library.indexOfType(chaseId), chaseRow);
    EXPECT_EQ(model->indexOfType(chaseId).row(), chaseRow);
    // An unknown id has a different answer in each lookup: an invalid index from the model, -1
    // from the library and a null pointer from createTemplate.
    EXPECT_FALSE(model->indexOfType(99).isValid());
    EXPECT_EQ(library.indexOfType(99), -1);
    EXPECT_EQ(library.createTemplate(chaseId)->getUuid(), ChasePresetTemplate::staticUuid());
    EXPECT_EQ(library.createTemplate(99), nullptr);

    // A partial map leaves the others as they were.
    library.setIds({{ChasePresetTemplate::staticUuid(), 500}});
    EXPECT_EQ(library.findTypeByUuid(ChasePresetTemplate::staticUuid()), 500);
    EXPECT_EQ(library.findTypeByUuid(WhitePresetTemplate::staticUuid()), whiteId);

    // An element made by a registered template carries its id.
    TimelineEl element;
    library.createTemplate(whiteId)->initialiseElement(element);
    EXPECT_EQ(element.getPresetTemplateKey(), whiteId);

    // The spy still holds what setIds emitted, so it is emptied to make the next count speak of
    // clearIds alone.
    changed.clear();
    library.clearIds();
    // Clearing does not emit idsChanged, so code that listens for that signal is not told that the
    // ids are gone.
    EXPECT_EQ(changed.count(), 0);
    for (const Library::Entry& entry : library.entries())
        EXPECT_EQ(library.findTypeByUuid(entry.uuid), 0xffff);
    // An unknown uuid gives the same value as a known entry without an id, so 0xffff cannot tell
    // the two apart.
    EXPECT_EQ(library.findTypeByUuid(QUuid::createUuid()), 0xffff);
    // Every entry now carries 0xffff: the first one answers, which is why
    // callers never ask for it.
    EXPECT_EQ(library.createTemplate(0xffff)->getUuid(), library.entries()[0].uuid);
}

TEST_F(PresetLibrary, RolesAndIcons)
{
    // Qt::UserRole is 256, so the model's own roles start right after it.
    EXPECT_EQ(LibraryModel::IdRole, 257);
    EXPECT_EQ(LibraryModel::CategoriesRole, 258);
    EXPECT_EQ(LibraryModel::ElementTypeRole, 259);
    const auto chaseRow = int(library.findEntry(ChasePresetTemplate::staticUuid()) - library.entries().begin());
    const QModelIndex chase = model->index(chaseRow, 0);
    EXPECT_EQ(chase.data().toString(), "Chase");
    // No ids have been set in this test, so the entry still reports 0xffff.
    EXPECT_EQ(chase.data(LibraryModel::IdRole).toInt(), 0xffff);
    EXPECT_EQ(chase.data(LibraryModel::CategoriesRole).toStringList(), (QStringList{"Basic", "Tunable White", "Wave"}));
    EXPECT_EQ(chase.data(LibraryModel::ElementTypeRole).toUInt(), 7u);
    EXPECT_FALSE(chase.data(Qt::ToolTipRole).isValid());
    // Row 99 lies beyond the 51 rows: index() returns an invalid index, and reading that gives an
    // invalid QVariant.
    EXPECT_FALSE(model->index(99, 0).data().isValid());
    for (int row = 0; row < model->rowCount(); ++row) {
        const QIcon icon = model->index(row, 0).data(Qt::DecorationRole).value<QIcon>();
        ASSERT_FALSE(icon.isNull()) << row;
        // A QIcon does not scale a stored pixmap up, so getting the full size back shows that the
        // icon was drawn at least that large.
        EXPECT_EQ(icon.pixmap(QSize(64, 64)).size(), QSize(64, 64)) << row;
    }
    EXPECT_EQ(library.iconSize(), QSize(64, 64));
    // Tags shared by several entries, such as "Basic", appear once, and the list is in
    // alphabetical order.
    EXPECT_EQ(library.allCategories(),
              (QStringList{"Abstract", "Basic", "Fire", "Geometric", "Halo", "Linear", "Nature", "Noisy", "Organic",
                           "Rotatable", "Rotating", "Space", "Static", "Tunable White", "Uniform", "Vertical", "Water",
                           "Wave", "Wipe"}));
}

// A library takes the catalogue's icons from the store it is given and
// keeps those it makes there: a library given another store makes its own,
// and one given the first store again takes the first one's icons.
TEST(PresetCatalogueIcons, ALibraryTakesAndKeepsItsIconsInTheStoreItIsGiven)
{
    // Local stores are used instead of DrawnIcons::instance(), so icons kept there by other tests
    // cannot affect the result.
    DrawnIcons given;
    DrawnIcons other;
    TestLibrary first;
    addCatalogueTemplates(first, given);
    // This reference points into the first library's entries and stays valid because that library
    // is not changed again.
    const Library::Entry& chase = *first.findEntry(ChasePresetTemplate::staticUuid());
    ASSERT_FALSE(chase.icon.isNull());
    // Copies of a QIcon share a cache key, while icons made separately have different ones. Equal
    // keys therefore mean the same icon, not just the same picture.
    EXPECT_EQ(given.find(chase.uuid).cacheKey(), chase.icon.cacheKey());
    EXPECT_TRUE(other.find(chase.uuid).isNull());

    TestLibrary second;
    addCatalogueTemplates(second, other);
    EXPECT_NE(second.findEntry(chase.uuid)->icon.cacheKey(), chase.icon.cacheKey());
    EXPECT_EQ(other.find(chase.uuid).cacheKey(), second.findEntry(chase.uuid)->icon.cacheKey());

    TestLibrary third;
    addCatalogueTemplates(third, given);
    EXPECT_EQ(third.findEntry(chase.uuid)->icon.cacheKey(), chase.icon.cacheKey());
}

TEST_F(PresetLibrary, TagsFilterAndNamesSortNaturally)
{
    int made = 0;
    // "item 10" goes in before "Item 9", so the source order alone would not give the expected
    // list.
    library.addTemplate(countedEntry("item 10", &made, {"Basic"}));
    library.addTemplate(countedEntry("Item 9", &made, {"Basic", "Uniform"}));

    LibrarySortFilterModel sorted;
    QAbstractItemModelTester sortedTester(&sorted, QAbstractItemModelTester::FailureReportingMode::Fatal);
    sorted.setSourceModel(model.get());
    const QStringList all{"Acid Symmetry",
                          "Amorphous",
                          "Aurora",
                          "Barcode",
                          "Brimstone",
                          "Chase",
                          "Cold Water",
                          "Colour Blur",
                          "Colour Sample",
                          "Colour Sequence",
                          "Colour Sequence Chase",
                          "Colour Sequence Halo",
                          "Colour Sequence Wipe",
                          "Colour Storm",
                          "Curtains In The Breeze",
                          "Dotrelle",
                          "Dreaming City",
                          "Escape Velocity",
                          "Flicker",
                          "Fluctuation",
                          "Follow",
                          "Gradient",
                          "Halo",
                          "Item 9",
                          "item 10",
                          "Magma Flow",
                          "Nebula",
                          "Neo",
                          "Oscillate",
                          "Outbreak",
                          "Plasma Web",
                          "Radar",
                          "Radioactive Decay",
                          "Rainbow",
                          "Rainbow Chase",
                          "Rainbow Halo",
                          "Rainbow Wipe",
                          "Raindrops",
                          "Revolution",
                          "Shimmer",
                          "Show The Way",
                          "Single Chase",
                          "Single Colour",
                          "Single Halo",
                          "Single Wipe",
                          "Steam Cloud",
                          "Stripes",
                          "Strobe",
                          "Sunshot",
                          "Vignette",
                          "White",
                          "Wipe",
                          "Yin Yang"};
    // A case-sensitive sort would put "item 10" after "Yin Yang", and one that ignores case but
    // compares digit by digit would put it before "Item 9". The test never calls sort(); the proxy
    // orders itself.
    EXPECT_EQ(shownNames(sorted), all);

    TagModel tags;
    QAbstractItemModelTester tagTester(&tags, QAbstractItemModelTester::FailureReportingMode::Fatal);
    tags.setTags(library.allCategories());
    sorted.setTagModel(&tags);
    // With a tag model attached but nothing checked, the filter lets every row through.
    EXPECT_EQ(shownNames(sorted), all);
    EXPECT_TRUE(tags.flags(tags.index(0, 0)).testFlag(Qt::ItemIsUserCheckable));

    QSignalSpy checked(&tags, &TagModel::checkedTagsChanged);
    QSignalSpy tagData(&tags, &QAbstractItemModel::dataChanged);
    // The tag model was filled from this same list, so a position in it is also the tag's row:
    // "Basic" is 1 and "Uniform" is 14.
    const int basic = static_cast<int>(library.allCategories().indexOf("Basic"));
    const int uniform = static_cast<int>(library.allCategories().indexOf("Uniform"));
    EXPECT_TRUE(tags.setData(tags.index(basic, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(tags.setData(tags.index(uniform, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(checked.count(), 2);
    // A row needs all the checked tags. "Item 9" has both and stays, "item 10" has only "Basic"
    // and drops out, and so does "Chase", which lacks "Uniform".
    EXPECT_EQ(shownNames(sorted), (QStringList{"Colour Sample", "Colour Sequence", "Item 9", "Oscillate", "Rainbow",
                                               "Single Colour", "Strobe", "White"}));

    // The state a tag already has: false, and nothing said.
    EXPECT_FALSE(tags.setData(tags.index(basic, 0), Qt::Checked, Qt::CheckStateRole));
    // Only the check state can be changed; writing the display text is refused even when the text
    // is the same.
    EXPECT_FALSE(tags.setData(tags.index(basic, 0), "Basic", Qt::DisplayRole));
    EXPECT_EQ(checked.count(), 2);
    EXPECT_EQ(tagData.count(), 2);

    tags.clearChecks();
    EXPECT_FALSE(tags.anyChecked());
    EXPECT_EQ(shownNames(sorted), all);
    // The tag model is declared after the proxy and so is destroyed first; here the proxy lets go
    // of it before that happens.
    sorted.setTagModel(nullptr);
    EXPECT_EQ(shownNames(sorted), all);
}

} // namespace PresetLibraryTestFile
