// Every way out of a helper holding an edit asks the same question, once:
// its Cancel and Escape (pressed until the helper has closed, as a page's
// Cancel may lead back to its list first), the helper's own close and the
// main window's close, which leave the helper whole. Each walk answers
// Discard; afterwards the helper is closed and the project holds what it
// held before. The helpers are opened from the main menu over a new project
// in the running application, their edits made with the user's keys and
// clicks. The main window's close goes on once the helper is left.

#include "appengine/gui/vesko_gui.h"
#include "application/activated_project.h"
#include "application/helper_edits.h"
#include "application/saved_project_members.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "helpers/configure_outputs/configure_outputs_helper.h"
#include "helpers/configure_outputs/create_art_net_universe_helper_page.h"
#include "helpers/configure_outputs/select_protocol_helper_page.h"
#include "helpers/configure_outputs/universe_helper_page.h"
#include "helpers/configure_tags/configure_tags_helper.h"
#include "helpers/configure_tags/select_behaviour_page.h"
#include "helpers/configure_tags/tag_sets_page.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/helper_widget.h"
#include "helpers/project_profile_properties_page.h"
#include "helpers/project_profile_properties_widget.h"
#include "helpers/project_properties/project_properties_helper.h"
#include "helpers/project_properties/project_properties_menu_page.h"
#include "model/core/project_properties.h"
#include "model/core/tag_set.h"
#include "model/output/universe.h"
#include "models/universe_model.h"
#include "pellin_core/io/file_archive.h"
#include "programming/timeline_builder.h"
#include "project_file/project_file_header.h"
#include "project_file/project_session.h"
#include "style/object_view_widget.h"
#include "style/universe_range_edit.h"
#include "style/vesko_header_label.h"
#include "style/vesko_message_overlay_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace WaysOutOfHelpersInProgramTestFile {

enum class WayOut { Cancel, Escape, HelperClose, MainWindowClose };

const char* nameOf(WayOut way)
{
    switch (way) {
    case WayOut::Cancel:
        return "Cancel";
    case WayOut::Escape:
        return "Escape";
    case WayOut::HelperClose:
        return "the helper's close";
    case WayOut::MainWindowClose:
        return "the main window's close";
    }
    return "";
}

// Answers every question shown while it lives with Discard and keeps the titles.
class DiscardAnswerer
{
public:
    DiscardAnswerer()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start();
    }
    QStringList asked;

private:
    void answer()
    {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* message = qobject_cast<VeskoMessageOverlayDialog*>(widget);
            if (!message || !message->isVisible())
                continue;
            for (QAbstractButton* button : message->buttonBox()->buttons())
                if (button->text() == QStringLiteral("Discard")) {
                    asked << message->header()->findChildren<QLabel*>().value(0)->text();
                    button->click();
                    return;
                }
        }
    }
    QTimer m_timer;
};

class WaysOutOfHelpers : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }
    void addContent() override { addNewProjectContent(); }

    struct Snapshot
    {
        int steps = 0;
        int universes = 0;
        QString name;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const
    {
        TimelineBuilder::waitUntilIdle(nullptr);
        QCoreApplication::processEvents();
        return {engine->services().undoFramework().baseStack()->count(), engine->universeModel().rowCount(),
                Archive::findCommittedObject<ProjectProperties>(0)->getProjectProfile().name};
    }

    static HelperWidget* shownHelper()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* helper = qobject_cast<HelperWidget*>(widget); helper && helper->isVisible())
                return helper;
        return nullptr;
    }

    // Takes the way out; for Cancel and Escape again (or the list's Close
    // where the page has no Cancel) until the helper has closed.
    void leave(HelperWidget& helper, WayOut way)
    {
        for (int i = 0; i < 6 && helper.isVisible(); ++i) {
            switch (way) {
            case WayOut::Cancel:
                if (helper.cancelButton()->isVisibleTo(&helper))
                    QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
                else
                    QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
                break;
            case WayOut::Escape:
                if (helper.cancelButton()->isVisibleTo(&helper))
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &helper,
                                    Qt::Key_Escape);
                else
                    QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
                break;
            case WayOut::HelperClose:
                helper.close();
                break;
            case WayOut::MainWindowClose:
                EXPECT_FALSE(engine->gui().close()) << "the window stays while the helper decides";
                break;
            }
            QCoreApplication::processEvents();
            if ((way == WayOut::HelperClose || way == WayOut::MainWindowClose) && helper.isVisible()) {
                ADD_FAILURE() << "one close leaves the whole helper";
                break;
            }
        }
    }

    // Opens the helper of the launch action, makes the edit, takes the way
    // out; the question is asked once, the helper closes, nothing is left.
    void walk(int launch, const std::function<void(HelperWidget&)>& edit, WayOut way)
    {
        SCOPED_TRACE(nameOf(way));
        const Snapshot before = snapshot();
        DiscardAnswerer answerer;
        bool ran = false;
        QTimer::singleShot(0, [&] {
            HelperWidget* helper = shownHelper();
            ASSERT_NE(helper, nullptr);
            ran = true;
            edit(*helper);
            if (!HasFatalFailure())
                leave(*helper, way);
            if (helper->isVisible())
                helper->QDialog::reject();
        });
        engine->helperLaunchActions().action(launch)->trigger();
        QCoreApplication::processEvents();
        ASSERT_TRUE(ran);
        EXPECT_EQ(shownHelper(), nullptr);
        if (way == WayOut::MainWindowClose) {
            // Left, the helper no longer holds the window: its close went on.
            EXPECT_FALSE(engine->gui().isVisible());
            engine->gui().show();
        }
        EXPECT_EQ(answerer.asked, QStringList{QStringLiteral("Discard all changes made?")})
            << answerer.asked.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(snapshot() == before) << "the project holds what it held";
    }

    // The members of the project saved to the file, by name, with their contents.
    std::map<QString, QByteArray> savedMembers(const QString& name)
    {
        TimelineBuilder::waitUntilIdle(nullptr);
        QString error;
        EXPECT_TRUE(saveProject(open->project, m_savedFolder.file(name), error)) << error.toStdString();
        return membersOf(name);
    }
    std::map<QString, QByteArray> membersOf(const QString& name)
    {
        const QString unpacked = m_savedFolder.file(name + QStringLiteral(" unpacked %1").arg(++m_unpacked));
        return AppTest::membersOfSavedProject(m_savedFolder.file(name), unpacked);
    }

    // The array files of a copy of the project's database, as Save As New
    // writes one, by name (the copy's own header left out: its identity is new).
    std::map<QString, QByteArray> copiedArrays(const QString& name)
    {
        TimelineBuilder::waitUntilIdle(nullptr);
        const QString folder = m_savedFolder.file(name);
        EXPECT_NO_THROW(Archive::saveDatabaseCopy(folder, Tarnel::archiveVersion, Archive::DiskFormatBinary,
                                                  Archive::ArchiveFormatFolder, nullptr, open->db()));
        std::map<QString, QByteArray> files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            const QString relative = QDir(folder).relativeFilePath(file.fileName());
            if (relative == QLatin1String(".tarnel_project"))
                continue;
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            files[relative] = file.readAll();
        }
        return files;
    }

    // The names of the members whose contents differ, or that only one holds.

    int m_unpacked = 0;

    static void chooseArtNet(HelperWidget& helper)
    {
        AppTest::typeArtNetRange(static_cast<ConfigureOutputsHelper&>(helper));
    }
};

const WayOut everyWayOut[] = {WayOut::Cancel, WayOut::Escape, WayOut::HelperClose, WayOut::MainWindowClose};

// A range typed on the Art-Net add page and not yet added.
TEST_F(WaysOutOfHelpers, ARangeTypedButNotAdded)
{
    for (const WayOut way : everyWayOut)
        walk(
            HelperLaunchActions::ConfigureOutputs, [](HelperWidget& helper) { chooseArtNet(helper); }, way);
}

// Four universes added, back on the list: the run's step is the edit.
TEST_F(WaysOutOfHelpers, UniversesAddedToTheList)
{
    for (const WayOut way : everyWayOut)
        walk(
            HelperLaunchActions::ConfigureOutputs,
            [](HelperWidget& helper) {
                chooseArtNet(helper);
                QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
                QCoreApplication::processEvents();
                ASSERT_EQ(helper.getCurrentPage(),
                          static_cast<HelperPage*>(static_cast<ConfigureOutputsHelper&>(helper).artNetPage()));
            },
            way);
}

// A name typed on the profile page, not committed.
TEST_F(WaysOutOfHelpers, AProjectNameTypedOnItsPage)
{
    for (const WayOut way : everyWayOut)
        walk(
            HelperLaunchActions::EditProjectProperties,
            [](HelperWidget& helper) {
                AppTest::typeOnProfilePage(static_cast<ProjectPropertiesHelper&>(helper), QStringLiteral(" North"));
            },
            way);
}

// A name typed and committed to the menu: the run's step, kept by Close,
// is the edit every other way out asks about.
TEST_F(WaysOutOfHelpers, AProjectNameCommittedToTheMenu)
{
    for (const WayOut way : {WayOut::HelperClose, WayOut::MainWindowClose})
        walk(
            HelperLaunchActions::EditProjectProperties,
            [](HelperWidget& helper) {
                auto& properties = static_cast<ProjectPropertiesHelper&>(helper);
                AppTest::typeOnProfilePage(properties, QStringLiteral(" South"));
                QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
                ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(properties.menuPage()));
            },
            way);
}

// Four universes added in the helper, then discarded: the file saved after
// holds the members and records of the one saved before, member by member,
// and so do the copy Save As New writes and the file saved as the project is
// closed and opened again.
TEST_F(WaysOutOfHelpers, DiscardedUniversesLeaveNothingInTheSavedFile)
{
    const auto before = savedMembers(QStringLiteral("Before.kvproj"));
    ASSERT_FALSE(before.empty());
    const auto copiedBefore = copiedArrays(QStringLiteral("copy before"));
    ASSERT_FALSE(copiedBefore.empty());
    walk(
        HelperLaunchActions::ConfigureOutputs,
        [](HelperWidget& helper) {
            chooseArtNet(helper);
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
            QCoreApplication::processEvents();
        },
        WayOut::Cancel);
    const auto after = savedMembers(QStringLiteral("After.kvproj"));
    EXPECT_EQ(AppTest::differingMembers(before, after), QStringList());
    const QStringList copies = AppTest::differingMembers(copiedBefore, copiedArrays(QStringLiteral("copy after")));
    EXPECT_TRUE(copies.isEmpty()) << "the copy Save As New writes: " << copies.join(QStringLiteral(", ")).toStdString();

    // Saved again on the way to being opened again: the same members and
    // records, and the same universes once opened.
    const int universes = engine->universeModel().rowCount();
    saveCloseAndReopen();
    EXPECT_EQ(engine->universeModel().rowCount(), universes);
    EXPECT_EQ(AppTest::differingMembers(before, membersOf(QStringLiteral("Reopened.kvproj"))), QStringList());
}

// A custom tag set (its tags and their condition and value records) added in
// the helper, then discarded: the saved file is the one saved before, and so
// is the copy Save As New writes.
TEST_F(WaysOutOfHelpers, ADiscardedCustomTagSetLeavesNothingInTheSavedFile)
{
    const auto before = savedMembers(QStringLiteral("Before.kvproj"));
    ASSERT_FALSE(before.empty());
    const auto copiedBefore = copiedArrays(QStringLiteral("copy before"));
    walk(
        HelperLaunchActions::ConfigureTags,
        [](HelperWidget& helper) {
            auto& tags = static_cast<ConfigureTagsHelper&>(helper);
            tags.tagSetsPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
            QAbstractButton* custom =
                tags.selectBehaviourPage()->itemWidget(QVariant::fromValue(TagSet::Type(TagSet::Custom)));
            ASSERT_NE(custom, nullptr);
            QTest::mouseClick(custom, Qt::LeftButton);
            TimelineBuilder::waitUntilIdle(nullptr);
            QCoreApplication::processEvents();
            // Finished on its page, the set is on the list: the run's step.
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
            QCoreApplication::processEvents();
            ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(tags.tagSetsPage()));
        },
        WayOut::Cancel);
    const QStringList changed = AppTest::differingMembers(before, savedMembers(QStringLiteral("After.kvproj")));
    EXPECT_TRUE(changed.isEmpty()) << changed.join(QStringLiteral(", ")).toStdString();
    const QStringList copies = AppTest::differingMembers(copiedBefore, copiedArrays(QStringLiteral("copy after")));
    EXPECT_TRUE(copies.isEmpty()) << "the copy Save As New writes: " << copies.join(QStringLiteral(", ")).toStdString();
}

} // namespace WaysOutOfHelpersInProgramTestFile
