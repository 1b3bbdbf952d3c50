#pragma once

// A new project activated by the real application engine, for the model
// operations of the commands: its usage records in force, its timeline
// builder running. Edits run in committed transactions of the project's
// database; their rebuild work goes to the real builder queue, and a test
// waits for it to be taken up. The messages the operations tell the user are
// kept in order instead of being shown.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "application/engine_fixture.h"
#include "application/open_project.h"
#include "archive/access.h"
#include "model/programming/timeline_build_keys.h"
#include "operations/operation_messages.h"
#include "pellin_core/progress_handler.h"
#include "programming/timeline_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace AppTest {

class RecordedMessages : public TarnelOperations::OperationMessages
{
public:
    void show(const Message& message) override { shown.push_back(message); }
    std::vector<Message> shown;
};

class ActivatedProject : public ::testing::Test
{
protected:
    using Message = TarnelOperations::OperationMessages::Message;

    void SetUp() override
    {
        engine = &fixture.make();
        engine->gui().createLayout();
        open = std::make_unique<OpenProject>(engine->flavour());
        ASSERT_TRUE(open->created);
        open->beforeClose = [this] { deactivate(); };
        ProgressHandler progress(nullptr, nullptr, nullptr);
        engine->activateProject(&open->project, open->project.folderPath(), progress);
        ASSERT_TRUE(engine->isProjectActive());
    }
    void TearDown() override { open.reset(); }

    void deactivate()
    {
        if (!engine || !engine->isProjectActive())
            return;
        TimelineBuilder::waitUntilIdle(nullptr);
        ProgressHandler progress(nullptr, nullptr, nullptr);
        engine->deactivateProject(progress);
    }

    // One committed transaction; its rebuild work queued to the builder,
    // which the test then waits for.
    void edit(const std::function<void(TimelineBuilder::Operations&)>& work)
    {
        TimelineBuilder::Operations operations;
        {
            Archive::EditContext transaction(open->db());
            work(operations);
            transaction.commit();
        }
        TimelineBuilder::queueOperations(operations);
        TimelineBuilder::waitUntilIdle(nullptr);
    }
    void edit(const std::function<void()>& work)
    {
        edit([&](TimelineBuilder::Operations&) { work(); });
    }

    // What the check tells the user, in order.
    std::vector<Message> shownBy(const std::function<void()>& check)
    {
        messages.shown.clear();
        check();
        return messages.shown;
    }

    EngineFixture fixture;
    VeskoAppEngine* engine = nullptr;
    std::unique_ptr<OpenProject> open;
    RecordedMessages messages;
};

} // namespace AppTest
