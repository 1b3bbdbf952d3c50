#pragma once

// A real project for the model operations: created by the project-file code
// in a temporary working folder, made current and activated, with helpers to
// run work in committed edit transactions, to read the message boxes the
// capacity guards show, and to compare the saved objects and the usage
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

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace OperationsTest {

struct Box
{
    QString text;
    QString informativeText;
};

// The usage records the operations keep in step, as values.
struct TrackerState
{
    UsageRecords::GroupUsage groups;
    UsageRecords::StaticSceneUsage staticScenes;
    UsageRecords::TimelineUsage timelines;
    UsageRecords::GuiFeatureUsage features;
    UsageRecords::ObjectFolderUsage folders;
    UsageRecords::TriggerUsage triggers;

    bool operator==(const TrackerState& other) const
    {
        return groups == other.groups && staticScenes == other.staticScenes && timelines == other.timelines
               && features == other.features && folders == other.folders && triggers == other.triggers;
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

    // Runs the work while a zero-time timer reads and closes every modal
    // message box it opens; the boxes in the order shown.
    static std::vector<Box> boxesShownBy(const std::function<void()>& work)
    {
        std::vector<Box> boxes;
        QTimer timer;
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes.push_back({box->text(), box->informativeText()});
                box->accept();
            }
        });
        timer.start();
        work();
        return boxes;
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

    std::map<std::pair<Archive::ArrayId, Archive::ObjectId>, QByteArray> savedObjects() const
    {
        return ProjectFileTest::snapshot(db);
    }

    ProjectFileTest::TestProject project;
    Archive::DatabaseId db = 0;
};

} // namespace OperationsTest
