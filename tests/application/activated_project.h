#pragma once

// A new project activated by the real application engine, for the model
// operations of the commands: its usage records in force, its timeline
// builder running. Edits run in committed transactions of the project's
// database; their rebuild work goes to the real builder queue, and a test
// waits for it to be taken up. The messages the operations tell the user are
// kept in order instead of being shown. A test may put content into the
// project before the engine takes it up, and may lay the main window out and
// show it to click its tool bars.

#include "appengine/app/vesko_project_initialiser.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "application/change_handler_hookup.h"
#include "application/engine_fixture.h"
#include "application/open_project.h"
#include "archive/access.h"
#include "archive/database.h"
#include "model/programming/timeline_build_keys.h"
#include "operations/operation_messages.h"
#include "pellin_core/progress_handler.h"
#include "programming/timeline_builder.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QCoreApplication>
#include <QThread>
#include <QToolBar>
#include <QToolButton>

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
        if (showsWindow()) {
            // Wide enough that no tool button goes into the tool bar's overflow.
            engine->gui().resize(1600, 900);
            engine->gui().show();
        }
        open = std::make_unique<OpenProject>(engine->services().flavour());
        ASSERT_TRUE(open->created);
        addContent();
        activateOpen();
    }
    // The engine takes up the open project.
    void activateOpen()
    {
        open->beforeClose = [this] { deactivate(); };
        ProgressHandler progress(nullptr, nullptr, nullptr);
        engine->activateProject(&open->project, open->project.folderPath(), progress);
        ASSERT_TRUE(engine->isProjectActive());
        if (followsCommits()) {
            // As the shell hooks the engine's change handlers up after
            // activation, and removes them before it deactivates.
            open->beforeClose = [this, db = open->db()] {
                handlers.clear();
                followCommits(db, false);
                deactivate();
            };
            handlers.attach(engine, open->db());
            followCommits(open->db(), true);
        }
    }
    void TearDown() override
    {
        // What the test posted reaches its receivers while the project is
        // open: a close runs no nested event loop that delivered it, and
        // left queued it reached the next test.
        QCoreApplication::sendPostedEvents();
        // Commands on the project's stack must not outlive its database.
        if (followsCommits() && engine)
            engine->services().undoFramework().baseStack()->clear();
        open.reset();
    }

    // The project saved to a file, closed and that file opened and taken up
    // again, as a user's Save, Close and Open do; `whileClosed` runs between
    // the close and the open (files moved away, another home).
    void saveCloseAndReopen(const std::function<void()>& whileClosed = {})
    {
        TimelineBuilder::waitUntilIdle(nullptr);
        // Commands on the project's stack must not outlive its database.
        engine->services().undoFramework().baseStack()->clear();
        const QString file = m_savedFolder.file(QStringLiteral("Reopened.kvproj"));
        QString error;
        ASSERT_TRUE(saveProject(open->project, file, error)) << error.toStdString();
        open.reset();
        if (whileClosed)
            whileClosed();
        open = std::make_unique<OpenProject>(engine->services().flavour(), file);
        ASSERT_TRUE(open->created);
        activateOpen();
    }

    // What the project holds when the engine takes it up, as a saved project would.
    virtual void addContent() {}
    // What the New Project helper starts a project with: its first space
    // ("Lobby"), layout and scene; for an addContent of that project.
    void addNewProjectContent()
    {
        Archive::EditContext edit(open->db());
        VeskoProjectInitialiser initialiser;
        initialiser.spaceName = QStringLiteral("Lobby");
        VeskoNewProject::initialiseNewProject(open->db(), initialiser, open->project.folderPath(),
                                              engine->services().fixtureLibrary(), 150);
        edit.commit();
    }
    virtual bool showsWindow() const { return false; }
    // Whether the engine's change handlers follow every commit, as in the
    // running program; onArchiveEdit is then the program's after-commit step.
    virtual bool followsCommits() const { return false; }

    // The program's step at the end of every edit (the shell's), handed to
    // the application's thread when another thread committed, as the
    // timeline builder's workers do.
    void followCommits(Archive::DatabaseId db, bool on)
    {
        Archive::Notifier notifier = Archive::getDb(db).getNotifier();
        notifier.afterCommit = nullptr;
        if (on)
            notifier.afterCommit = [e = engine](int) {
                if (QThread::currentThread() == e->thread())
                    e->onArchiveEdit();
                else
                    QMetaObject::invokeMethod(
                        e, [e] { e->onArchiveEdit(); }, Qt::QueuedConnection);
            };
        Archive::getDb(db).setNotifier(notifier);
    }

    // The workspace tool bar's button of an action.
    QToolButton* workspaceButton(QAction* action) const
    {
        return qobject_cast<QToolButton*>(engine->gui().workspaceToolBar()->widgetForAction(action));
    }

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
    ChangeHandlerHookup handlers;
    TestSupport::TempDir m_savedFolder;
    std::unique_ptr<OpenProject> open;
    RecordedMessages messages;
};

} // namespace AppTest
