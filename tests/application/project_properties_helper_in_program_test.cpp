// "Edit Project Properties..." in the running application: the real engine,
// main window and shell with a new project in its working folder, the
// helper opened from the main menu and driven through its real widgets
// offscreen. The menu leads to the profile, locale and web-interface pages;
// each page commits and returns to the menu, "Close" keeps the run as one
// undo step, closing the window on the menu or on a page reverts it after one
// question. The certificate is imported from real PEM files,
// refused with a notice when it cannot be used, and copied into the working
// folder only when the helper closes.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/installation_certificate.h"
#include "appengine/services/undo_framework.h"
#include "application/change_handler_hookup.h"
#include "application/engine_fixture.h"
#include "application/engine_shell_hooks.h"
#include "application/english_catalogue.h"
#include "application/helper_from_card.h"
#include "application/helper_window_project.h"
#include "application/picture_run.h"
#include "archive/typed_access.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/helper_undo_manager.h"
#include "helpers/project_profile_properties_page.h"
#include "helpers/project_profile_properties_widget.h"
#include "helpers/project_properties/browse_for_ssl_certificate_page.h"
#include "helpers/project_properties/project_locale_edit_page.h"
#include "helpers/project_properties/project_properties_helper.h"
#include "helpers/project_properties/project_properties_menu_page.h"
#include "helpers/project_properties/web_interface_properties_editor.h"
#include "helpers/project_properties/web_interface_properties_page.h"
#include "helpers/project_properties/web_interface_properties_widget.h"
#include "model/core/project_properties.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_widgets/input/file_path_widget.h"
#include "pellin_widgets/shell_test_app.h"
#include "property_models/project_profile_property_model.h"
#include "style/card_button.h"
#include "style/switch_control.h"
#include "style/vesko_message_overlay_dialog.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

namespace ProjectPropertiesHelperInProgramTestFile {

class ProjectPropertiesHelperInProgram : public AppTest::HelperWindowProject
{
protected:
    static ProjectProperties properties() { return *Archive::findCommittedObject<ProjectProperties>(0); }
    QUndoStack& appStack() const { return *engine->services().undoFramework().baseStack(); }
    QAction* launchAction() const
    {
        return engine->helperLaunchActions().action(HelperLaunchActions::EditProjectProperties);
    }
    // Opens the helper from the main menu and runs work while it is shown.
    void run(const std::function<void(ProjectPropertiesHelper&)>& work)
    {
        QMenu* menu = engine->gui().mainMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->actions().contains(launchAction()));
        ASSERT_TRUE(launchAction()->isEnabled());
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ProjectPropertiesHelper* helper = shown();
            ASSERT_NE(helper, nullptr);
            ran = true;
            work(*helper);
        });
        launchAction()->trigger();
        EXPECT_TRUE(ran);
        EXPECT_EQ(shown(), nullptr);
        // A window's close that left the helper goes on now.
        QCoreApplication::processEvents();
    }
    static ProjectPropertiesHelper* shown() { return AppTest::shownHelper<ProjectPropertiesHelper>(); }
    static HelperPageId current(ProjectPropertiesHelper& helper) { return *helper.pageId(helper.getCurrentPage()); }
    static void choose(ProjectPropertiesHelper& helper, ProjectPropertiesMenuPage::Option option)
    {
        QAbstractButton* card = helper.menuPage()->itemWidget(QVariant::fromValue(option));
        ASSERT_NE(card, nullptr);
        QTest::mouseClick(card, Qt::LeftButton);
    }
    static void type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        emit field->editingFinished();
    }
    // A notice shown over the window, whose title is given.
    static bool noticeShown()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (qobject_cast<VeskoMessageOverlayDialog*>(widget) && widget->isVisible())
                return true;
        return false;
    }
    // The window's close, which leaves the helper first and then goes on
    // (once the helper's run is over) to the project's question: asked about
    // a modified project and answered Cancel by the script, it keeps the
    // window and the project for the next run.
    void closeWindow()
    {
        ShellTest::app().setProjectModified(true);
        EXPECT_FALSE(engine->gui().close());
        QCoreApplication::processEvents();
    }

    TestSupport::TempDir files;
};

TEST_F(ProjectPropertiesHelperInProgram, TheMenuLeadsToThePagesAndTheProfileCommitsAsOneStep)
{
    const int steps = appStack().count();
    const ProjectProfile before = properties().getProjectProfile();
    run([&](ProjectPropertiesHelper& helper) {
        EXPECT_EQ(helper.title(), "Project Properties");
        QStringList texts;
        for (QAbstractButton* card : helper.menuPage()->itemWidgets())
            texts << card->text();
        EXPECT_EQ(texts, (QStringList{"Profile", "Locale", "Web Interface"}));
        EXPECT_EQ(helper.finishButton()->text(), "Close");
        // Values outside 0 to 2 do nothing.
        for (const QVariant& value : {QVariant(3), QVariant(-1), QVariant(QStringLiteral("x"))}) {
            helper.onMenuActivated(value);
            EXPECT_EQ(current(helper), ProjectPropertiesHelper::MenuPage);
        }

        choose(helper, ProjectPropertiesMenuPage::Profile);
        ASSERT_EQ(current(helper), ProjectPropertiesHelper::ProfilePage);
        EXPECT_EQ(helper.finishButton()->text(), "Commit");
        ProjectProfilePropertiesWidget& fields = *helper.profilePage()->widget();
        EXPECT_EQ(fields.nameField()->text(), before.name);
        // Return in the name field commits and closes nothing.
        fields.nameField()->setFocus();
        fields.nameField()->selectAll();
        QTest::keyClicks(fields.nameField(), QStringLiteral("Gallery"));
        QTest::keyClick(fields.nameField(), Qt::Key_Return);
        EXPECT_EQ(current(helper), ProjectPropertiesHelper::ProfilePage);
        EXPECT_EQ(helper.undoManager()->stack().count(), 0);
        EXPECT_EQ(properties().getProjectProfile().name, before.name);

        // Cancel drops the edit once the user agrees: the page shows the
        // project's profile again.
        {
            AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
            QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
            EXPECT_EQ(discard.asked, QStringList{"Discard all changes made?"});
        }
        EXPECT_EQ(current(helper), ProjectPropertiesHelper::MenuPage);
        choose(helper, ProjectPropertiesMenuPage::Profile);
        EXPECT_EQ(fields.nameField()->text(), before.name);

        type(fields.nameField(), QStringLiteral("Gallery"));
        type(fields.authorField(), QStringLiteral("Ada"));
        fields.notesField()->setFocus();
        QTest::keyClicks(fields.notesField(), QStringLiteral("West wing"));
        fields.authorField()->setFocus();
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_EQ(current(helper), ProjectPropertiesHelper::MenuPage);
        EXPECT_EQ(properties().getProjectProfile().name, "Gallery");
        EXPECT_EQ(properties().getProjectProfile().author, "Ada");
        EXPECT_EQ(properties().getProjectProfile().notes, "West wing");
        // A second commit of the same run.
        choose(helper, ProjectPropertiesMenuPage::Profile);
        type(fields.authorField(), QStringLiteral("Ada L."));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
    EXPECT_EQ(properties().getProjectProfile().author, "Ada L.");
    ASSERT_EQ(appStack().count(), steps + 1);
    EXPECT_EQ(appStack().text(steps), "Project Properties");
    appStack().undo();
    EXPECT_EQ(properties().getProjectProfile(), before);
}

// The profile page from the keyboard: the name field has the focus once the
// page shows, and Tab leaves the notes for the next control (Shift+Tab comes
// back) instead of typing a tab character.
// An author of 10,000 characters in one word, pasted into the profile page:
// the page keeps its width inside the window, and the field, which shows
// the start of the name, gives the whole of it in its tool tip after the
// field's own, cut short and bounded. A short author has no more than the
// field's own tool tip.
TEST_F(ProjectPropertiesHelperInProgram, ALongAuthorIsReadInTheFieldsToolTipAndWidensNothing)
{
    const QString author = QString(10000, QLatin1Char('w'));
    const AppTest::EnglishCatalogue catalogue;
    run([&](ProjectPropertiesHelper& helper) {
        choose(helper, ProjectPropertiesMenuPage::Profile);
        ProjectProfilePropertiesWidget& fields = *helper.profilePage()->widget();
        QLineEdit* field = fields.authorField();
        field->setToolTip(QStringLiteral("Who made the project"));
        auto toolTipOver = [field] {
            QToolTip::hideText();
            const QPoint middle = field->rect().center();
            // The pointer brought over the field, as a user does to read
            // its tip: a pointer resting while the keys type shows none.
            QTest::mouseMove(field->window(), QPoint(1, 1));
            QTest::mouseMove(field, middle);
            QHelpEvent hover(QEvent::ToolTip, middle, field->mapToGlobal(middle));
            QApplication::sendEvent(field, &hover);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(author);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(field->text(), author);
        QCoreApplication::processEvents();
        QWidget* window = &engine->gui();
        EXPECT_LE(field->mapTo(window, QPoint(field->width(), 0)).x(), window->width());
        EXPECT_LE(helper.profilePage()->width(), window->width());
        const QString tip = toolTipOver();
        EXPECT_TRUE(tip.contains(QStringLiteral("Who made the project"))) << tip.left(200).toStdString();
        EXPECT_TRUE(tip.contains(QString(80, QLatin1Char('w')))) << tip.left(200).toStdString();
        // The count as the locale writes numbers ("10,000" in British English).
        EXPECT_TRUE(tip.contains(QStringLiteral("(%1 characters in all)").arg(QLocale().toString(10000))))
            << tip.right(200).toStdString();
        EXPECT_LT(tip.size(), 1000);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("Ada"));
        EXPECT_EQ(toolTipOver(), QStringLiteral("Who made the project"));
        QToolTip::hideText();
        {
            AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
            QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
        }
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
}

TEST_F(ProjectPropertiesHelperInProgram, TheProfilePageStartsOnTheNameAndTabLeavesTheNotes)
{
    run([&](ProjectPropertiesHelper& helper) {
        choose(helper, ProjectPropertiesMenuPage::Profile);
        ASSERT_EQ(current(helper), ProjectPropertiesHelper::ProfilePage);
        ProjectProfilePropertiesWidget& fields = *helper.profilePage()->widget();
        EXPECT_EQ(QApplication::focusWidget(), fields.nameField());
        fields.notesField()->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(fields.notesField()->hasFocus());
        const QString notes = fields.notesField()->toPlainText();
        QTest::keyClick(fields.notesField(), Qt::Key_Tab);
        EXPECT_FALSE(fields.notesField()->hasFocus());
        EXPECT_EQ(fields.notesField()->toPlainText(), notes);
        QWidget* next = QApplication::focusWidget();
        ASSERT_NE(next, nullptr);
        QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(fields.notesField()->hasFocus());
        // Back to the menu, and the helper closed from there.
        QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), ProjectPropertiesHelper::MenuPage);
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
}

// Pasted line feeds: spaces in the name and the author, kept in the notes;
// the locale's commit is one step whose undo restores both values.
TEST_F(ProjectPropertiesHelperInProgram, LineFeedsAndTheLocaleStepAfterTheRun)
{
    const LocaleData locale = properties().getLocaleData();
    const int steps = appStack().count();
    run([&](ProjectPropertiesHelper& helper) {
        choose(helper, ProjectPropertiesMenuPage::Profile);
        helper.profile().setValue(ProjectProfilePropertyModel::Name, QStringLiteral("North\nWing"));
        helper.profile().setValue(ProjectProfilePropertyModel::Author, QStringLiteral("Ada\nL."));
        helper.profile().setValue(ProjectProfilePropertyModel::Notes, QStringLiteral("Level 1\nLevel 2"));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        choose(helper, ProjectPropertiesMenuPage::Locale);
        ProjectLocaleEditPage& page = *helper.localePage();
        page.dateFormatBox()->setCurrentIndex(page.dateFormatBox()->findText(QStringLiteral("MM/dd/yyyy")));
        page.clockSwitch()->setChecked(true);
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
    EXPECT_EQ(properties().getProjectProfile().name, "North Wing");
    EXPECT_EQ(properties().getProjectProfile().author, "Ada L.");
    EXPECT_EQ(properties().getProjectProfile().notes, "Level 1\nLevel 2");
    EXPECT_EQ(properties().getLocaleData().dateFormat, "MM/dd/yyyy");
    EXPECT_TRUE(properties().getLocaleData().twelveHourClock);
    ASSERT_EQ(appStack().count(), steps + 1);
    appStack().undo();
    EXPECT_EQ(properties().getLocaleData(), locale);
    EXPECT_NE(properties().getProjectProfile().name, "North Wing");
}

TEST_F(ProjectPropertiesHelperInProgram, ClosingTheWindowOnAPageOrTheMenuAsksOnceAndRevertsTheWholeRun)
{
    const ProjectProfile before = properties().getProjectProfile();
    const LocaleData locale = properties().getLocaleData();
    const int steps = appStack().count();
    run([&](ProjectPropertiesHelper& helper) {
        // The locale page: unchanged, Commit pushes nothing.
        choose(helper, ProjectPropertiesMenuPage::Locale);
        ASSERT_EQ(current(helper), ProjectPropertiesHelper::LocalePage);
        EXPECT_EQ(helper.finishButton()->text(), "Commit");
        ProjectLocaleEditPage& page = *helper.localePage();
        EXPECT_EQ(page.dateFormatBox()->currentText(), locale.dateFormat);
        EXPECT_FALSE(page.commit());
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_EQ(helper.undoManager()->stack().count(), 0);

        choose(helper, ProjectPropertiesMenuPage::Locale);
        const QString other = locale.dateFormat == "MM/dd/yyyy" ? "dd/MM/yyyy" : "MM/dd/yyyy";
        page.dateFormatBox()->setCurrentIndex(page.dateFormatBox()->findText(other));
        QTest::mouseClick(page.clockSwitch(), Qt::LeftButton);
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_EQ(properties().getLocaleData().dateFormat, other);
        EXPECT_EQ(properties().getLocaleData().twelveHourClock, !locale.twelveHourClock);
        EXPECT_EQ(helper.undoManager()->stack().count(), 1);
        EXPECT_EQ(helper.undoManager()->stack().text(0), "Set Locale");

        choose(helper, ProjectPropertiesMenuPage::Profile);
        type(helper.profilePage()->widget()->nameField(), QStringLiteral("Dropped"));
        // Closing the window on a page leaves the whole helper, asked once:
        // the page's typing and the run's commits go together.
        AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
        closeWindow();
        EXPECT_EQ(discard.asked, QStringList{"Discard all changes made?"});
        EXPECT_FALSE(helper.isVisible());
    });
    EXPECT_EQ(properties().getProjectProfile().name, before.name);
    EXPECT_EQ(properties().getLocaleData(), locale);
    EXPECT_EQ(appStack().count(), steps);
    // On the menu it ends the run and reverts its commits, asked first.
    run([&](ProjectPropertiesHelper& helper) {
        choose(helper, ProjectPropertiesMenuPage::Locale);
        QTest::mouseClick(helper.localePage()->clockSwitch(), Qt::LeftButton);
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), ProjectPropertiesHelper::MenuPage);
        EXPECT_EQ(properties().getLocaleData().twelveHourClock, !locale.twelveHourClock);
        AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
        closeWindow();
        EXPECT_EQ(discard.asked, QStringList{"Discard all changes made?"});
    });
    EXPECT_EQ(properties().getLocaleData(), locale);
    EXPECT_EQ(appStack().count(), steps);
}

// What a page's Commit would keep is asked about before its Cancel drops
// it: "Cancel" in the question keeps the page and what was typed, "Discard"
// drops it; an unchanged page and an edit typed back to the project's
// value go back at once.
TEST_F(ProjectPropertiesHelperInProgram, CancelOnAnEditedPageAsksAndKeepsTheEditUntilDiscarded)
{
    const ProjectProfile before = properties().getProjectProfile();
    const LocaleData locale = properties().getLocaleData();
    const int steps = appStack().count();
    const QStringList question{"Discard all changes made?"};
    run([&](ProjectPropertiesHelper& helper) {
        choose(helper, ProjectPropertiesMenuPage::Profile);
        QLineEdit* name = helper.profilePage()->widget()->nameField();
        name->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(name, Qt::Key_End);
        QTest::keyClicks(name, QStringLiteral(" North"));
        {
            AppTest::ScopedAnswer keep(QStringLiteral("Cancel"));
            QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
            EXPECT_EQ(keep.asked, question);
        }
        EXPECT_EQ(current(helper), ProjectPropertiesHelper::ProfilePage);
        EXPECT_EQ(name->text(), before.name + " North");
        {
            AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
            QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
            EXPECT_EQ(discard.asked, question);
        }
        EXPECT_EQ(current(helper), ProjectPropertiesHelper::MenuPage);

        // Typed and taken back: nothing to ask.
        choose(helper, ProjectPropertiesMenuPage::Profile);
        name->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(name, Qt::Key_End);
        QTest::keyClicks(name, QStringLiteral("x"));
        QTest::keyClick(name, Qt::Key_Backspace);
        {
            AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
            QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
            EXPECT_TRUE(discard.asked.isEmpty());
        }
        EXPECT_EQ(current(helper), ProjectPropertiesHelper::MenuPage);

        choose(helper, ProjectPropertiesMenuPage::Locale);
        ProjectLocaleEditPage& page = *helper.localePage();
        QTest::mouseClick(page.clockSwitch(), Qt::LeftButton);
        {
            AppTest::ScopedAnswer keep(QStringLiteral("Cancel"));
            QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
            EXPECT_EQ(keep.asked, question);
        }
        EXPECT_EQ(current(helper), ProjectPropertiesHelper::LocalePage);
        EXPECT_EQ(page.clockSwitch()->isChecked(), !locale.twelveHourClock);
        {
            AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
            QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
            EXPECT_EQ(discard.asked, question);
        }
        EXPECT_EQ(current(helper), ProjectPropertiesHelper::MenuPage);
        // Nothing was committed, so Close asks nothing and leaves no step.
        AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_TRUE(discard.asked.isEmpty());
    });
    EXPECT_EQ(properties().getProjectProfile(), before);
    EXPECT_EQ(properties().getLocaleData(), locale);
    EXPECT_EQ(appStack().count(), steps);
}

TEST_F(ProjectPropertiesHelperInProgram, ACertificateIsCheckedOnImportAndCopiedWhenTheHelperCloses)
{
    const QString good = files.file(QStringLiteral("site.pem"));
    ASSERT_TRUE(InstallationCertificate::create(good, QStringLiteral("site.example")));
    const QString bad = files.file(QStringLiteral("notes.pem"));
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a certificate\n");
    }
    const QString installed =
        ShellTest::app().workingFolderPath() + QStringLiteral("/custom_certificate/certificate.pem");
    ASSERT_FALSE(QFileInfo::exists(installed));
    VersionedSettings::instance().setValue(QString::fromLatin1(BrowseForSslCertificatePage::settingsKey), QString());
    ShellTest::app().setProjectModified(false);

    run([&](ProjectPropertiesHelper& helper) {
        choose(helper, ProjectPropertiesMenuPage::WebInterface);
        ASSERT_EQ(current(helper), ProjectPropertiesHelper::WebInterfacePage);
        WebInterfacePropertiesWidget& widget = *helper.webInterfacePage()->widget();
        EXPECT_EQ(widget.setButton()->text(), "Set certificate");
        EXPECT_TRUE(widget.clearButton()->isHidden());
        QTest::mouseClick(widget.setButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), ProjectPropertiesHelper::BrowsePage);
        EXPECT_EQ(helper.finishButton()->text(), "Import");

        // A file that is no certificate: a notice, and the page stays.
        helper.browsePage()->setPath(bad);
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_EQ(current(helper), ProjectPropertiesHelper::BrowsePage);
        EXPECT_TRUE(noticeShown());
        EXPECT_FALSE(helper.certificate().hasPendingChange());

        helper.browsePage()->setPath(good);
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), ProjectPropertiesHelper::WebInterfacePage);
        EXPECT_EQ(widget.setButton()->text(), "Edit certificate");
        EXPECT_FALSE(widget.clearButton()->isHidden());
        // The file page opens on the pending path.
        QTest::mouseClick(widget.setButton(), Qt::LeftButton);
        EXPECT_EQ(helper.browsePage()->path(), good);
        QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
        // The page's Finish keeps it pending: nothing is copied yet.
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_EQ(current(helper), ProjectPropertiesHelper::MenuPage);
        EXPECT_FALSE(QFileInfo::exists(installed));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(QFileInfo::exists(installed));
    EXPECT_EQ(QFile::permissions(installed) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    EXPECT_TRUE(QFile::permissions(installed).testFlag(QFileDevice::ReadOwner));
    QCoreApplication::processEvents();
    EXPECT_EQ(VersionedSettings::instance().value(QString::fromLatin1(BrowseForSslCertificatePage::settingsKey)),
              good);

    // Next run: the file page starts at the last imported file; a clear
    // closed with the window is asked about, dropped, and the certificate
    // stays.
    run([&](ProjectPropertiesHelper& helper) {
        choose(helper, ProjectPropertiesMenuPage::WebInterface);
        WebInterfacePropertiesWidget& widget = *helper.webInterfacePage()->widget();
        QTest::mouseClick(widget.setButton(), Qt::LeftButton);
        EXPECT_EQ(helper.browsePage()->pathWidget()->defaultPath(), good);
        QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
        QTest::mouseClick(widget.clearButton(), Qt::LeftButton);
        EXPECT_EQ(widget.setButton()->text(), "Set certificate");
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
        closeWindow();
        EXPECT_EQ(discard.asked, QStringList{"Discard all changes made?"});
    });
    EXPECT_TRUE(QFileInfo::exists(installed));

    // Clear, then Close: the file goes, its folder stays.
    run([&](ProjectPropertiesHelper& helper) {
        choose(helper, ProjectPropertiesMenuPage::WebInterface);
        QTest::mouseClick(helper.webInterfacePage()->widget()->clearButton(), Qt::LeftButton);
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(QFileInfo::exists(installed));
    EXPECT_TRUE(QFileInfo(QFileInfo(installed).path()).isDir());
}

// Run in a child process on a virtual display by the test below: the
// profile page with its fields filled, as the X server shows it, and where
// its title and fields lie.
TEST_F(ProjectPropertiesHelperInProgram, ShotOfTheProfilePage)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_PROFILE_SHOT");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by ProjectPropertiesOnTheDisplay.TheProfilePageIsDrawn";
    VeskoGui& gui = engine->gui();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui));
    bool shot = false;
    run([&](ProjectPropertiesHelper& helper) {
        choose(helper, ProjectPropertiesMenuPage::Profile);
        ProjectProfilePropertiesWidget& fields = *helper.profilePage()->widget();
        type(fields.nameField(), QStringLiteral("Gallery of the West Wing"));
        type(fields.authorField(), QStringLiteral("Ada"));
        QTest::qWait(400);
        QScreen* screen = QGuiApplication::primaryScreen();
        const QPoint origin = gui.mapToGlobal(QPoint(0, 0));
        shot = screen->grabWindow(0, origin.x(), origin.y(), gui.width(), gui.height())
                   .save(prefix + QStringLiteral(".png"));
        QFile places(prefix + QStringLiteral(".places"));
        if (places.open(QIODevice::WriteOnly))
            for (QWidget* widget : {static_cast<QWidget*>(fields.nameField()), static_cast<QWidget*>(fields.notesField()),
                                    helper.content()}) {
                const QRect area(widget->mapTo(&gui, QPoint(0, 0)), widget->size());
                places.write(QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width())
                                 .arg(area.height()).toLatin1());
            }
        AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
        helper.cancelButton()->click();
        closeWindow();
    });
    EXPECT_TRUE(shot);
}

TEST(ProjectPropertiesOnTheDisplay, TheProfilePageIsDrawn)
{
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir shots;
    const QString prefix = shots.file(QStringLiteral("profile"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_PROFILE_SHOT"), prefix,
                                            QStringLiteral("ProjectPropertiesHelperInProgram.ShotOfTheProfilePage")));
    const QImage picture = QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral(".places"));
    ASSERT_EQ(places.size(), 3u);
    for (const QRect& place : places)
        ASSERT_TRUE(picture.rect().contains(place)) << place.x() << "," << place.y();
    // The name field shows its text: many shades where the letters are
    // anti-aliased; the empty notes field is a plain area in comparison.
    EXPECT_GT(TestSupport::colourCount(picture, places[0]), 8);
    EXPECT_GT(TestSupport::colourCount(picture, places[0]), TestSupport::colourCount(picture, places[1]));
    // The card with its title and captions is drawn, not one flat colour.
    EXPECT_GT(TestSupport::colourCount(picture, places[2]), 20);
}

} // namespace ProjectPropertiesHelperInProgramTestFile
