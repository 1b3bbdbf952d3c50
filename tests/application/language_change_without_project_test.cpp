// The language changed while no project is open: the running application's
// main window (offscreen) after its project was closed, a catalogue
// installed and removed as a language switch does. Every widget re-reads its
// texts from a project that is no longer there; none may let an error of the
// project's data out of an event handler (Qt cannot carry it: the windows'
// lists of children it held on the way were never freed, and the shipped
// program would end).

#include "application/english_catalogue.h"
#include "application/helper_window_project.h"
#include "archive/access.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace LanguageChangeWithoutProjectTestFile {

class LanguageChangeWithoutProject : public AppTest::HelperWindowProject
{
protected:
    void closeTheProject()
    {
        engine->services().undoFramework().baseStack()->clear();
        handlers.clear();
        ShellTest::TestApp& shell = ShellTest::app();
        shell.script().answers = {QMessageBox::Discard};
        ASSERT_TRUE(shell.closeProject());
        shell.script();
        ASSERT_FALSE(Archive::isDatabaseOpen(0));
    }
    // A new project again, for the fixture's own end.
    void reopen()
    {
        ASSERT_TRUE(ShellTest::app().newProject());
        handlers.attach(engine, Archive::getCurrentDatabase());
    }
};

TEST_F(LanguageChangeWithoutProject, TheMainWindowTakesALanguageSwitchAfterItsProjectClosed)
{
    closeTheProject();
    // Installed and removed: the windows are told twice, as on a switch to
    // another language and back.
    EXPECT_NO_THROW({
        {
            const AppTest::EnglishCatalogue catalogue;
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
    });
    reopen();
    EXPECT_NO_THROW(QCoreApplication::processEvents());
}

} // namespace LanguageChangeWithoutProjectTestFile
