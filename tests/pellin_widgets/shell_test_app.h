#pragma once

// The test program's application: the framework's application object with a
// real project class, and a dialog service answering from a script so that
// no question blocks in a nested event loop.

#include "pellin_core/progress_handler.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_widgets/app/dialog_service.h"
#include "pellin_widgets/app/file_dialogs.h"
#include "pellin_widgets/app/pellin_app.h"
#include "pellin_widgets/popover/popover.h"
#include "project_file/default_objects.h"
#include "project_file/test_project.h"

#include <QStringList>
#include <QThread>

#include <deque>
#include <functional>

namespace ShellTest {

struct ScriptedDialogs : DialogService
{
    struct Shown
    {
        QString title, text, informative;
    };

    QMessageBox::StandardButton ask(const QString& title, const QString& text, const QString& informative,
                                    QMessageBox::StandardButtons) override
    {
        asked.push_back({title, text, informative});
        if (answers.empty())
            return QMessageBox::Cancel;
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void inform(const QString& title, const QString& text, const QString& informative) override
    {
        informed.push_back({title, text, informative});
    }
    // A box with its own buttons: the next scripted index, else closed
    // without a choice (-1), never a real box.
    int showMessage(QWidget*, QMessageBox::Icon, const QString& title, const QString& text,
                    const QString& informative, const QList<Button>&) override
    {
        messages.push_back({title, text, informative});
        if (choices.empty())
            return -1;
        const int choice = choices.front();
        choices.pop_front();
        return choice;
    }
    QString chooseFileToOpen(const QString&, const QString&, const RememberedLocation&) override { return next(); }
    QString chooseFileToSave(const QString& caption, const QString& description, const QString& extension,
                             const QString& proposed, const RememberedLocation& location) override
    {
        proposals.push_back(proposed);
        rememberedUnder.push_back(location.settingsKey);
        if (throughSaveDialog)
            return DialogService::chooseFileToSave(caption, description, extension, proposed, location);
        return next();
    }
    // The file dialog itself, reached only with throughSaveDialog: the
    // program's own checks after the choice then run as a user meets them.
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return next(); }
    QString next()
    {
        if (onChoose)
            onChoose();
        if (paths.empty())
            return {};
        const QString path = paths.front();
        paths.pop_front();
        return path;
    }

    std::deque<QMessageBox::StandardButton> answers;
    std::deque<QString> paths;
    std::vector<Shown> asked;
    std::vector<Shown> informed;
    std::deque<int> choices;
    std::vector<Shown> messages;
    QStringList proposals;
    // The settings key each save dialog remembers its folder under.
    QStringList rememberedUnder;
    std::function<void()> onChoose;
    // Save dialogs answer with the next path as the file dialog's choice,
    // followed by the program's overwrite question and checks.
    bool throughSaveDialog = false;
};

class TestApp : public PellinApp
{
public:
    TestApp(int& argc, char** argv) : PellinApp(argc, argv) {}

    // Made at first use, after the test program named its store.
    VersionedSettings& settings() override { return VersionedSettings::instance(); }

    // As the program's application does: open popovers see every event first.
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (Popover::filterApplicationEvent(receiver, event))
            return true;
        return PellinApp::notify(receiver, event);
    }

    // A fresh script for the next test; the project of the previous test is
    // closed without questions.
    ScriptedDialogs& script()
    {
        auto dialogs = std::make_unique<ScriptedDialogs>();
        ScriptedDialogs& result = *dialogs;
        setDialogService(std::move(dialogs));
        product = {};
        return result;
    }

    // A product's own answers (the application's tests give its project
    // class and engine); none set: the counting defaults below.
    struct Product
    {
        std::function<std::unique_ptr<TarnelEditorProject>(bool)> createProject;
        std::function<std::unique_ptr<TarnelProjectInitialiser>()> createProjectInitialiser;
        std::function<ProjectOpenHooks()> openHooks;
        std::function<bool(ProgressHandler&)> activate;
        std::function<void(ProgressHandler&)> deactivate;
        std::function<bool(int, const QString&, TarnelEditorProject&, MessageHandler&)> prepareSave;
        std::function<void()> aboutToSaveAsNew;
        std::function<void(bool)> savedAsNew;
        std::function<void(Archive::DatabaseId)> databaseClosing;
        // The end of an edit of the open project (the program's engine flushes).
        std::function<void()> archiveEdited;
        // Before the project closes (the program's scene editor ends its edit).
        std::function<bool()> finishOpenEdits;
        // Where long operations report (the program's main window shows them).
        std::function<std::unique_ptr<ProgressHandler>()> progress;
    } product;

    // What the program's application runs first in its destructor.
    using PellinApp::closeProjectAtExit;

    int backups = 0;
    int initialised = 0;
    int activated = 0;
    int deactivated = 0;
    bool activationChanges = false;
    ProjectOpenHooks hooks;
    QDateTime backupAt = QDateTime::currentDateTime();
    QList<TransponderBinding> bindings;
    QList<QStringList> started;
    // The Save As New hooks in the order they ran.
    QStringList saveAsNewSteps;
    // The ends of edits the shell reported, with the thread each report ran on.
    QList<QThread*> archiveEdits;

protected:
    void archiveEdited() override
    {
        archiveEdits << QThread::currentThread();
        if (product.archiveEdited)
            product.archiveEdited();
    }
    bool finishOpenEdits() override { return !product.finishOpenEdits || product.finishOpenEdits(); }
    void aboutToSaveAsNew(ProgressHandler&) override
    {
        saveAsNewSteps << QStringLiteral("about to save");
        if (product.aboutToSaveAsNew)
            product.aboutToSaveAsNew();
    }
    void aboutToSwitchProject() override { saveAsNewSteps << QStringLiteral("about to switch"); }
    void projectSwitched() override { saveAsNewSteps << QStringLiteral("switched"); }
    void savedAsNew(bool saved) override
    {
        saveAsNewSteps << (saved ? QStringLiteral("saved") : QStringLiteral("not saved"));
        if (product.savedAsNew)
            product.savedAsNew(saved);
    }
    const QString& projectFileExtension() const override
    {
        static const QString extension = QStringLiteral("kivorra");
        return extension;
    }
    std::unique_ptr<TarnelEditorProject> createProject(bool forOpening) override
    {
        if (product.createProject)
            return product.createProject(forOpening);
        return std::make_unique<ProjectFileTest::TestProject>();
    }
    std::unique_ptr<TarnelProjectInitialiser> createProjectInitialiser() override
    {
        return product.createProjectInitialiser ? product.createProjectInitialiser()
                                                : PellinApp::createProjectInitialiser();
    }
    bool prepareSave(int kind, const QString& path, TarnelEditorProject& project, MessageHandler& handler) override
    {
        return product.prepareSave ? product.prepareSave(kind, path, project, handler)
                                   : PellinApp::prepareSave(kind, path, project, handler);
    }
    std::unique_ptr<ProgressHandler> createProgressHandler() override
    {
        return product.progress ? product.progress() : PellinApp::createProgressHandler();
    }
    void initialise(ProgressHandler&) override { ++initialised; }
    int backupCount() const override { return backups; }
    QDateTime backupTime() const override { return backupAt; }
    ProjectOpenHooks openHooks() override { return product.openHooks ? product.openHooks() : hooks; }
    bool activateProject(Archive::DatabaseId, ProgressHandler& progress) override
    {
        ++activated;
        return product.activate ? product.activate(progress) : activationChanges;
    }
    void deactivateProject(Archive::DatabaseId, ProgressHandler& progress) override
    {
        ++deactivated;
        if (product.deactivate)
            product.deactivate(progress);
    }
    void databaseClosing(Archive::DatabaseId databaseId) override
    {
        if (product.databaseClosing)
            product.databaseClosing(databaseId);
    }
    QList<TransponderBinding> transponderBindings() override { return bindings; }
    void startInstance(const QStringList& arguments) override { started.append(arguments); }
};

inline TestApp& app()
{
    return *static_cast<TestApp*>(qApp);
}

} // namespace ShellTest
