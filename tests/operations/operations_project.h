#pragma once

// A real project for the model operations: created by the project-file code
// in a temporary working folder, made current and activated, with helpers to
// run work in committed edit transactions, to read the messages the
// operations tell the user, and to compare the saved objects and the usage
// records before and after an undo.

#include "appengine/usage_tracker/group_records.h"
#include "appengine/usage_tracker/interface_records.h"
#include "appengine/usage_tracker/layout_records.h"
#include "appengine/usage_tracker/output_records.h"
#include "appengine/usage_tracker/record_access.h"
#include "appengine/usage_tracker/trigger_records.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "project_file/default_objects.h"
#include "project_file/test_project.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace OperationsTest {

using Message = TarnelOperations::OperationMessages::Message;

// The usage records the operations keep in step, as values.
struct TrackerState
{
    UsageRecords::GroupUsage groups;
    UsageRecords::StaticSceneUsage staticScenes;
    UsageRecords::TimelineUsage timelines;
    UsageRecords::GuiFeatureUsage features;
    UsageRecords::ObjectFolderUsage folders;
    UsageRecords::TriggerUsage triggers;

    bool operator==(const TrackerState& other) const { return differences(other).empty(); }

    // The names of the records that differ.
    std::vector<std::string> differences(const TrackerState& other) const
    {
        std::vector<std::string> names;
        if (!(groups == other.groups))
            names.push_back("groups");
        if (!(staticScenes == other.staticScenes))
            names.push_back("static scenes");
        if (!(timelines == other.timelines))
            names.push_back("timelines");
        if (!(features == other.features))
            names.push_back("features");
        if (!(folders == other.folders))
            names.push_back("folders");
        if (!(triggers == other.triggers))
            names.push_back("triggers");
        return names;
    }
};

class ProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(createProject(project, TarnelProjectInitialiser(), error)) << error.toStdString();
        db = project.getDatabaseId();
        Archive::setCurrentDatabase(db);
        edit([] { UsageTracker::activateProject(); });
    }

    // Runs the work in one committed edit transaction.
    static void edit(const std::function<void()>& work)
    {
        Archive::EditContext context;
        work();
        context.commit();
    }

    // Adds the object (id -1: the next free one); its id.
    template <class T>
    static Archive::ObjectId add(std::shared_ptr<T> object, Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::move(object)));
        return id;
    }

    template <class T>
    static Archive::ConstObjectPtr<T> committed(Archive::ObjectId id)
    {
        return Archive::findObject<T>(id);
    }

    // What the work tells the user through `messages`, in order.
    std::vector<Message> shownBy(const std::function<void()>& work)
    {
        messages.shown.clear();
        work();
        return messages.shown;
    }

    static TrackerState trackerState()
    {
        TrackerState state;
        state.groups = *UsageTracker::committedRecord<UsageRecords::GroupUsage>();
        state.staticScenes = *UsageTracker::committedRecord<UsageRecords::StaticSceneUsage>();
        state.timelines = *UsageTracker::committedRecord<UsageRecords::TimelineUsage>();
        state.features = *UsageTracker::committedRecord<UsageRecords::GuiFeatureUsage>();
        state.folders = *UsageTracker::committedRecord<UsageRecords::ObjectFolderUsage>();
        state.triggers = *UsageTracker::committedRecord<UsageRecords::TriggerUsage>();
        return state;
    }

    using SavedObjects = std::map<std::pair<Archive::ArrayId, Archive::ObjectId>, QByteArray>;

    SavedObjects savedObjects() const { return ProjectFileTest::snapshot(db); }

    // The (array, id) of every object that differs, is missing or is new
    // against an earlier snapshot; empty when the project is byte-identical.
    std::vector<std::string> changesSince(const SavedObjects& before) const
    {
        const SavedObjects now = savedObjects();
        std::vector<std::string> changed;
        auto name = [](const auto& key) { return std::to_string(key.first) + ":" + std::to_string(key.second); };
        for (const auto& [key, bytes] : before) {
            const auto it = now.find(key);
            if (it == now.end())
                changed.push_back("missing " + name(key));
            else if (it->second != bytes)
                changed.push_back("changed " + name(key));
        }
        for (const auto& entry : now) {
            if (!before.count(entry.first))
                changed.push_back("new " + name(entry.first));
        }
        return changed;
    }

    ProjectFileTest::TestProject project;
    Archive::DatabaseId db = 0;
    // What the operations under test tell the user.
    RecordingMessages messages;
};

} // namespace OperationsTest
