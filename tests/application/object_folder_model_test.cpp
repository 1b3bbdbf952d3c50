// The folder item models over a real project database: rows depth first from
// the root, renames as undo steps, removals announced before any row goes,
// and the filter's grouping, natural order and drop rules.

#include "models/object_folder_filter_model.h"
#include "models/object_folder_model.h"

#include "archive/typed_access.h"
#include "model/core/media_clip.h"
#include "model/core/object_folder.h"
#include "pellin_widgets/undo_controller.h"
#include "usage_tracker/project_fixture.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ObjectFolderModelTestFile {

// The array id that folder() stores under. The filter reports the same 28 as the first half of
// objectAt() for a folder row, while clips carry 7.
constexpr std::uint32_t Folders = 28;

// Builds the tag a clip is filed under. Database 0 and array 7 must agree with what clip() adds,
// or lookups such as indexOfObject(clipTag(3)) would find no row.
Archive::ObjectTag clipTag(std::uint32_t id)
{
    Archive::ObjectTag tag;
    tag.databaseId = 0;
    tag.arrayId = 7;
    tag.objectId = id;
    return tag;
}

// Filed objects show as their clip's name.
class ClipFolderModel : public ObjectFolderModel
{
public:
    using ObjectFolderModel::ObjectFolderModel;

    // Records the target folder and accepts a drop just when no row is given. A filter that passed
    // on the view's row, such as the 0 used in the drop test, would get false back and fail there.
    // The mime data is not looked at, so an empty QMimeData will do.
    bool dropIntoFolder(const QMimeData*, std::uint32_t folderId, int row, Qt::DropAction) override
    {
        droppedInto.push_back(folderId);
        return row == -1;
    }

    std::vector<std::uint32_t> droppedInto;

protected:
    // Looks the clip up by object id at each call, so the text comes from the database and not
    // from a copy. Where no clip has the id, the entry keeps its ids and its default name.
    Entry entryForObject(const Archive::ObjectTag& object) const override
    {
        Entry entry;
        entry.arrayId = object.arrayId;
        entry.objectId = static_cast<std::int32_t>(object.objectId);
        if (const auto clip = Archive::findObject<MediaClip>(object.objectId))
            entry.name = clip->getUserName();
        return entry;
    }
};

// Gives each test the same small tree in a project database. The undo stack is shared by the whole
// process, so it is emptied on both sides of a test: the rename test counts steps from zero and
// reads them by position.
class ObjectFolderModels : public UsageTrackerTest::ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        UndoController::instance().undoStack()->clear();
        // Folder 0 holds folder B (4, holding folder 6) and folder A (5), and clips A (1) and "Clip 10" (2).
        edit([&] {
            // Each link is written twice, as a child id in the parent's list and as the parent id
            // in the child, and nothing here checks that the two agree. Folder 6 is therefore
            // listed in 4 and also names 4 as its parent.
            folder(0, ObjectFolder::TopLevel, "", {4, 5}, {1, 2});
            folder(4, 0, "B", {6}, {3});
            folder(5, 0, "A", {}, {});
            folder(6, 4, "Deep", {}, {});
            clip(1, "A");
            clip(2, "Clip 10");
            clip(3, "Clip 9");
        });
    }

    void TearDown() override
    {
        // Goes before the base class takes the project down, since the steps left on the stack
        // rename folders of that project.
        UndoController::instance().undoStack()->clear();
        ProjectTest::TearDown();
    }

    // Must run inside edit(), as it adds to the database. Inserting at -1 appends, so the lists
    // keep the order they are given in: {4, 5} gives B before A.
    static void folder(std::uint32_t id, std::uint32_t parent, const char* name,
                       std::vector<std::uint32_t> children, std::vector<std::uint32_t> clips)
    {
        auto object = std::make_shared<ObjectFolder>();
        object->setParent(parent);
        object->setUserName(QString::fromUtf8(name));
        for (const std::uint32_t child : children)
            object->insertFolder(child, -1);
        for (const std::uint32_t clipId : clips)
            object->insertObject(clipTag(clipId), -1);
        // A local variable of the id type is needed because addObject() can write an id back
        // through this argument.
        Archive::ObjectId objectId = id;
        Archive::addObject(Folders, objectId, Archive::PointerBase(object));
    }

    static void clip(std::uint32_t id, const char* name)
    {
        auto object = std::make_shared<MediaClip>();
        object->setUserName(QString::fromUtf8(name));
        Archive::ObjectId objectId = id;
        Archive::addObject(7, objectId, Archive::PointerBase(object));
    }

    static std::vector<std::string> names(const QAbstractItemModel& model)
    {
        std::vector<std::string> result;
        for (int row = 0; row < model.rowCount(); ++row)
            result.push_back(model.index(row, 0).data().toString().toStdString());
        return result;
    }
};

// Traces the tree from folder 0: B, then its subfolder Deep, then B's own Clip 9, then folder A,
// and last the root's clips. The first "A" is folder 5 and the second is clip 1.
TEST_F(ObjectFolderModels, RowsListSubFoldersDepthFirstThenFiledObjects)
{
    ClipFolderModel model(0, *UndoController::instance().undoStack());
    // Checks the item model contract at every change the model signals, and Fatal ends the run at
    // the first breach. It has to be attached before resetModel() to see the rows arrive.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 0);
    model.resetModel();
    EXPECT_EQ(names(model), (std::vector<std::string>{"B", "Deep", "Clip 9", "A", "A", "Clip 10"}));
    EXPECT_EQ(model.index(1, 0).data(ObjectFolderModel::ParentRole).toUInt(), 4u);
    EXPECT_EQ(model.objectAt(model.index(2, 0)), (std::pair<std::int32_t, std::int32_t>{7, 3}));
    // 47 is 1 + 2 + 4 + 8 + 32: selectable, editable, drag enabled, drop enabled and enabled. The
    // invalid index stands for the empty area, which accepts drops and nothing else.
    EXPECT_EQ(model.flags(model.index(0, 0)), Qt::ItemFlags(47));
    EXPECT_EQ(model.flags(QModelIndex()), Qt::ItemIsDropEnabled);
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(ObjectFolderModels, RenamesAreUndoStepsAndTheCurrentNamePushesNothing)
{
    ClipFolderModel model(0, *UndoController::instance().undoStack());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.resetModel();
    QUndoStack& stack = *UndoController::instance().undoStack();
    const QModelIndex folderB = model.indexOfFolder(4);

    // Setting the name a folder already has counts as success, yet leaves no step to undo. Another
    // role than EditRole, or a row that shows a clip, is refused.
    EXPECT_TRUE(model.setData(folderB, QStringLiteral("B"), Qt::EditRole));
    EXPECT_EQ(stack.count(), 0);
    EXPECT_FALSE(model.setData(folderB, QStringLiteral("X"), Qt::DisplayRole));
    EXPECT_FALSE(model.setData(model.indexOfObject(clipTag(1)), QStringLiteral("X"), Qt::EditRole));
    EXPECT_EQ(stack.count(), 0);

    // Two renames of one folder in a row stay two steps and are not merged, so undo passes through
    // "Lobby" on its way back to "B". The names are read from the database, which shows that the
    // steps change the stored folder and not just the row.
    EXPECT_TRUE(model.setData(folderB, QStringLiteral("Lobby"), Qt::EditRole));
    EXPECT_TRUE(model.setData(folderB, QStringLiteral("Foyer"), Qt::EditRole));
    ASSERT_EQ(stack.count(), 2);
    EXPECT_EQ(stack.text(0), QStringLiteral("Set Folder Name"));
    EXPECT_EQ(stack.text(1), QStringLiteral("Set Folder Name"));
    EXPECT_EQ(Archive::findObject<ObjectFolder>(4)->getUserName(), QStringLiteral("Foyer"));
    stack.undo();
    EXPECT_EQ(Archive::findObject<ObjectFolder>(4)->getUserName(), QStringLiteral("Lobby"));
    stack.undo();
    EXPECT_EQ(Archive::findObject<ObjectFolder>(4)->getUserName(), QStringLiteral("B"));
    stack.redo();
    EXPECT_EQ(Archive::findObject<ObjectFolder>(4)->getUserName(), QStringLiteral("Lobby"));
}

TEST_F(ObjectFolderModels, RemovalsAreAnnouncedOnceBeforeAnyRowGoes)
{
    ClipFolderModel model(0, *UndoController::instance().undoStack());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.resetModel();
    std::vector<std::string> events;
    // The suffix is added when both ids are set, so the expected text proves which folders were
    // announced as well as how many.
    QObject::connect(&model, &ObjectFolderModel::aboutToRemoveFolders, [&](const Pellin::Bitvector& ids) {
        events.push_back("announce " + std::to_string(ids.count()) + (ids.test(5) && ids.test(6) ? " 5+6" : ""));
    });
    QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved,
                     [&](const QModelIndex&, int first, int) { events.push_back("row " + std::to_string(first)); });

    // The change is made by hand and both folders stay in the database, so the rows go because of
    // the change alone. Deep leaves row 1 first, which moves folder A from row 3 to row 2; hence
    // "row 1", "row 2".
    Archive::ArrayChange<ObjectFolder> change{Archive::ArrayChangeSignal{}};
    change.removed.push_back(Archive::findObject<ObjectFolder>(6));
    change.removed.push_back(Archive::findObject<ObjectFolder>(5));
    model.onFoldersChanged(change);
    EXPECT_EQ(events, (std::vector<std::string>{"announce 2 5+6", "row 1", "row 2"}));
    EXPECT_EQ(names(model), (std::vector<std::string>{"B", "Clip 9", "A", "Clip 10"}));
}

TEST_F(ObjectFolderModels, OnlyFoldersInsideTheRootGetRowsAndRenamesShow)
{
    ClipFolderModel model(4, *UndoController::instance().undoStack());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.resetModel();
    EXPECT_EQ(names(model), (std::vector<std::string>{"Deep", "Clip 9"}));
    // Folder 7 hangs under 5, outside root 4, and folder 8 under 6, inside it. Neither parent's
    // child list gains the new id, so the parent ids alone tell the two apart.
    edit([&] {
        folder(7, 5, "Outside", {}, {});
        folder(8, 6, "Inside", {}, {});
        Archive::editObject<ObjectFolder>(6)->setUserName(QString());
    });
    Archive::ArrayChange<ObjectFolder> change{Archive::ArrayChangeSignal{}};
    change.added.push_back(Archive::findObject<ObjectFolder>(7));
    change.added.push_back(Archive::findObject<ObjectFolder>(8));
    // A modified pair holds the former state and then the present one. The stored folder has
    // already lost its name, so the former state is rebuilt from a copy.
    auto renamed = std::make_shared<ObjectFolder>(*Archive::findObject<ObjectFolder>(6));
    renamed->setUserName(QStringLiteral("Deep"));
    change.modified.emplace_back(Archive::ConstObjectPtr<ObjectFolder>(Archive::PointerBase(renamed)),
                                 Archive::findObject<ObjectFolder>(6));
    model.onFoldersChanged(change);
    // The added folder comes last, not at its depth-first place after its parent in row 0.
    EXPECT_EQ(names(model), (std::vector<std::string>{"Unnamed Folder", "Clip 9", "Inside"}));
}

TEST_F(ObjectFolderModels, TheFilterGroupsFoldersSortsNaturallyAndRefusesDropsWhileFlattened)
{
    ClipFolderModel model(0, *UndoController::instance().undoStack());
    model.resetModel();
    ObjectFolderFilterModel filter;
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::Fatal);
    filter.setSourceModel(&model);
    EXPECT_EQ(filter.rowCount(), 0);

    // The filter stays empty until it is told which folder to show. It then lists that folder's
    // direct contents, folders first, so Deep and Clip 9 are absent.
    filter.setRootFolder(0);
    EXPECT_EQ(names(filter), (std::vector<std::string>{"A", "B", "A", "Clip 10"}));
    EXPECT_EQ(filter.objectAt(filter.index(1, 0)), (std::pair<std::int32_t, std::int32_t>{28, 4}));
    // Row 2 is the clip "A": object rows take drops too, which the drop test sends to the shown
    // folder.
    EXPECT_TRUE(filter.flags(filter.index(2, 0)) & Qt::ItemIsDropEnabled);

    filter.setFlattened(true);
    // Flattening brings in the whole subtree and puts objects before folders. Natural order
    // compares 9 with 10 as numbers; by characters "Clip 10" would come before "Clip 9".
    EXPECT_EQ(names(filter), (std::vector<std::string>{"A", "Clip 9", "Clip 10", "A", "B", "Deep"}));
    EXPECT_EQ(filter.objectAt(filter.index(0, 0)), (std::pair<std::int32_t, std::int32_t>{7, 1}));
    for (int row = 0; row < filter.rowCount(); ++row)
        EXPECT_FALSE(filter.flags(filter.index(row, 0)) & Qt::ItemIsDropEnabled) << row;
    EXPECT_EQ(filter.indexOfObject(clipTag(3)).row(), 1);
}

TEST_F(ObjectFolderModels, DropsGoToTheFolderRowOrElseToTheShownFolder)
{
    ClipFolderModel model(0, *UndoController::instance().undoStack());
    model.resetModel();
    ObjectFolderFilterModel filter;
    filter.setSourceModel(&model);
    filter.setRootFolder(4);
    QMimeData data;
    // Rows of folder 4: folder "Deep" (6), then "Clip 9".
    EXPECT_TRUE(filter.dropMimeData(&data, Qt::MoveAction, 0, 0, filter.index(0, 0)));
    // A clip is no place to file into, so a drop on Clip 9 lands in the shown folder 4. The
    // ignored action and column 1 are refused before the source model is asked, which is why three
    // folders are recorded for five drops.
    EXPECT_TRUE(filter.dropMimeData(&data, Qt::MoveAction, 0, 0, filter.index(1, 0)));
    EXPECT_TRUE(filter.dropMimeData(&data, Qt::CopyAction, -1, 0, QModelIndex()));
    EXPECT_FALSE(filter.dropMimeData(&data, Qt::IgnoreAction, -1, 0, QModelIndex()));
    EXPECT_FALSE(filter.dropMimeData(&data, Qt::MoveAction, -1, 1, QModelIndex()));
    EXPECT_EQ(model.droppedInto, (std::vector<std::uint32_t>{6, 4, 4}));
}

} // namespace ObjectFolderModelTestFile
