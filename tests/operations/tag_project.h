#pragma once

// A real project for the tag, schedule and DALI operations: the project of
// the operations tests with helpers to run an edit keeping its undo data, to
// undo and redo it, and the usage records these operations keep in step.

#include "operations_project.h"

#include "appengine/usage_tracker/device_records.h"
#include "appengine/usage_tracker/space_records.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"

#include <memory>
#include <string>
#include <vector>

namespace OperationsTest {

struct TagRecords
{
    UsageRecords::TagUsage tags;
    UsageRecords::GuiFeatureUsage features;
    UsageRecords::UniverseUsage universes;
    UsageRecords::DaliInterfaceUsage dali;
    UsageRecords::StationUsage stations;

    std::vector<std::string> differences(const TagRecords& other) const
    {
        std::vector<std::string> names;
        if (!(tags == other.tags))
            names.push_back("tags");
        if (!(features == other.features))
            names.push_back("features");
        if (!(universes == other.universes))
            names.push_back("universes");
        if (!(dali == other.dali))
            names.push_back("dali interfaces");
        if (!(stations == other.stations))
            names.push_back("stations");
        return names;
    }
};

class TagProjectTest : public ProjectTest
{
protected:
    static TagRecords tagRecords()
    {
        return {*UsageTracker::committedRecord<UsageRecords::TagUsage>(),
                *UsageTracker::committedRecord<UsageRecords::GuiFeatureUsage>(),
                *UsageTracker::committedRecord<UsageRecords::UniverseUsage>(),
                *UsageTracker::committedRecord<UsageRecords::DaliInterfaceUsage>(),
                *UsageTracker::committedRecord<UsageRecords::StationUsage>()};
    }

    // Runs the work as an undo command's first redo does: in one edit
    // transaction, committed, keeping the data that undoes it.
    static Archive::EditUndoData editKeepingUndo(const std::function<void()>& work)
    {
        Archive::EditUndoData undo;
        Archive::EditContext context;
        work();
        undo = Archive::getEditUndoData();
        context.commit();
        return undo;
    }

    // Brings back what the undo data holds in an edit of its own; the result
    // undoes that in turn (a redo).
    static Archive::EditUndoData revert(const Archive::EditUndoData& undo)
    {
        return editKeepingUndo([&] { Archive::undoEdit(undo); });
    }

    // The project and the records before and after `work`, checked through
    // undo and redo.
    void expectUndoAndRedoExact(const std::function<void()>& work)
    {
        const SavedObjects before = savedObjects();
        const TagRecords recordsBefore = tagRecords();
        const Archive::EditUndoData undo = editKeepingUndo(work);
        const SavedObjects after = savedObjects();
        const TagRecords recordsAfter = tagRecords();
        const Archive::EditUndoData redo = revert(undo);
        EXPECT_EQ(changesSince(before), std::vector<std::string>()) << "after undo";
        EXPECT_EQ(tagRecords().differences(recordsBefore), std::vector<std::string>()) << "after undo";
        revert(redo);
        EXPECT_EQ(changesSince(after), std::vector<std::string>()) << "after redo";
        EXPECT_EQ(tagRecords().differences(recordsAfter), std::vector<std::string>()) << "after redo";
    }

    // Adds the tag set with the tags, without the usage tracker (as a file
    // that names them would hold them); the tag ids in list order.
    static std::vector<std::uint32_t> addRawTagSet(std::shared_ptr<TagSet> tagSet,
                                                   std::vector<std::shared_ptr<Tag>> tags, Archive::ObjectId& setId)
    {
        std::vector<std::uint32_t> ids;
        for (auto& tag : tags) {
            const auto id = static_cast<std::uint32_t>(add(tag));
            tagSet->insertTag(id);
            ids.push_back(id);
        }
        setId = add(tagSet);
        return ids;
    }
};

} // namespace OperationsTest
