// The tag helper in the running application: the real engine and main
// window, offscreen, with a new project activated. The helper is opened from
// the Control tab's "Configure Tags..." card; a custom set is added, named
// and committed through the real widgets, and Finish leaves one "Configure
// tag sets" step. A child run on a virtual display grabs the helper's list
// and a set's page from the screen.

#include "appengine/app/vesko_project_initialiser.h"
#include "application/activated_project.h"
#include "application/helper_from_card.h"
#include "application/picture_run.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "helpers/configure_tags/configure_tag_set_page.h"
#include "helpers/configure_tags/configure_tags_helper.h"
#include "helpers/configure_tags/select_behaviour_page.h"
#include "helpers/configure_tags/tag_set_name_component.h"
#include "helpers/configure_tags/tag_sets_page.h"
#include "helpers/helper_launch_actions.h"
#include "model/core/tag_set.h"
#include "models/tag_model.h"
#include "style/object_view_widget.h"
#include "support/temp_dir.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

namespace ConfigureTagsInProgramTestFile {

class ConfigureTagsInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }
    void addContent() override { addNewProjectContent(); }
    QUndoStack& stack() const { return *engine->services().undoFramework().baseStack(); }
    static void settle()
    {
        TimelineBuilder::waitUntilIdle(nullptr);
        QCoreApplication::processEvents();
    }
    static ConfigureTagsHelper* shownHelper()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* helper = qobject_cast<ConfigureTagsHelper*>(widget); helper && helper->isVisible())
                return helper;
        return nullptr;
    }
    // Opens the helper from the Control tab's card, as the user does, and
    // runs `work` while it is shown; `work` ends the helper.
    void runHelper(const std::function<void(ConfigureTagsHelper&)>& work)
    {
        auto* card = engine->gui().findChild<QAbstractButton*>(QStringLiteral("configureTagsButton"));
        ASSERT_NE(card, nullptr);
        QAction* action = engine->helperLaunchActions().action(HelperLaunchActions::ConfigureTags);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled());
        EXPECT_TRUE(action->isVisible());
        EXPECT_EQ(action->text(), QStringLiteral("Configure Tags..."));
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ConfigureTagsHelper* helper = shownHelper();
            ASSERT_NE(helper, nullptr);
            ran = true;
            work(*helper);
        });
        card->click();
        EXPECT_TRUE(ran);
        EXPECT_EQ(shownHelper(), nullptr);
        settle();
    }
    // Adds a custom set through the list and the kind menu; its page is shown.
    static void addCustomSet(ConfigureTagsHelper& helper)
    {
        helper.tagSetsPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
        QAbstractButton* custom =
            helper.selectBehaviourPage()->itemWidget(QVariant::fromValue(TagSet::Type(TagSet::Custom)));
        ASSERT_NE(custom, nullptr);
        QTest::mouseClick(custom, Qt::LeftButton);
        settle();
    }
};

TEST_F(ConfigureTagsInProgram, ACustomSetAddedAndNamedIsOneConfigureTagSetsStep)
{
    const int steps = stack().count();
    const int sets = engine->tagModel().rowCount();
    bool onSetPage = false;
    bool backOnList = false;
    runHelper([&](ConfigureTagsHelper& helper) {
        EXPECT_EQ(helper.title(), QStringLiteral("Configure Tag Sets"));
        addCustomSet(helper);
        onSetPage = helper.getCurrentPage() == static_cast<HelperPage*>(helper.tagSetPage());
        auto* name = qobject_cast<QLineEdit*>(helper.tagSetPage()->nameComponent()->editor());
        ASSERT_NE(name, nullptr);
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("Reception"));
        // Leaving the field ends the edit (Return would finish the page).
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(name, &out);
        settle();
        helper.finishButton()->click();
        settle();
        backOnList = helper.getCurrentPage() == static_cast<HelperPage*>(helper.tagSetsPage());
        helper.finishButton()->click();
    });
    EXPECT_TRUE(onSetPage);
    EXPECT_TRUE(backOnList);
    ASSERT_EQ(engine->tagModel().rowCount(), sets + 1);
    bool found = false;
    for (int row = 0; row < engine->tagModel().rowCount(); ++row) {
        const auto set =
            Archive::findObject<TagSet>(engine->tagModel().index(row, 0).data(TagModel::ObjectIdRole).toUInt());
        found = found || (set && set->getType() == TagSet::Custom && set->getUserName() == "Reception" &&
                          set->getTagCount() == 2);
    }
    EXPECT_TRUE(found);
    ASSERT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().text(steps), QStringLiteral("Configure tag sets"));
    EXPECT_EQ(engine->services().undoFramework().activeStack(), &stack());
    stack().undo();
    settle();
    EXPECT_EQ(engine->tagModel().rowCount(), sets);
}

// Escape leaves the name field without finishing its edit, so the typed name
// is not yet a recorded change; leaving the page must still ask before it
// drops it, keep it on "Cancel" and drop it only on "Discard".
TEST_F(ConfigureTagsInProgram, ANameTypedAndNotCommittedIsAskedAboutBeforeEscapeDropsIt)
{
    QStringList keptAsked;
    QStringList discardAsked;
    QString keptText;
    bool stayedOnSetPage = false;
    bool backOnList = false;
    runHelper([&](ConfigureTagsHelper& helper) {
        addCustomSet(helper);
        auto* name = qobject_cast<QLineEdit*>(helper.tagSetPage()->nameComponent()->editor());
        ASSERT_NE(name, nullptr);
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("Reception"));
        {
            AppTest::ScopedAnswer keep(QStringLiteral("Cancel"));
            QTest::keyClick(name, Qt::Key_Escape);
            settle();
            keptAsked = keep.asked;
        }
        stayedOnSetPage = helper.getCurrentPage() == static_cast<HelperPage*>(helper.tagSetPage());
        keptText = name->text();
        {
            AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
            QTest::keyClick(name, Qt::Key_Escape);
            settle();
            discardAsked = discard.asked;
        }
        backOnList = helper.getCurrentPage() == static_cast<HelperPage*>(helper.tagSetsPage());
        helper.finishButton()->click();
    });
    EXPECT_EQ(keptAsked, QStringList{"Discard all changes made?"});
    EXPECT_TRUE(stayedOnSetPage);
    EXPECT_EQ(keptText, QStringLiteral("Reception"));
    EXPECT_EQ(discardAsked, QStringList{"Discard all changes made?"});
    EXPECT_TRUE(backOnList);
    for (int row = 0; row < engine->tagModel().rowCount(); ++row) {
        const auto set =
            Archive::findObject<TagSet>(engine->tagModel().index(row, 0).data(TagModel::ObjectIdRole).toUInt());
        EXPECT_FALSE(set && set->getUserName() == "Reception");
    }
}

// Run in a child process on a virtual display by the test below: a new
// set's page, then the list with its card, and where the page lies.
TEST_F(ConfigureTagsInProgram, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_TAGS_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by ConfigureTagsPicture.TheListAndASetsPageAreDrawn";
    VeskoGui& gui = engine->gui();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui));
    bool shot = true;
    const auto grab = [&](ConfigureTagsHelper& helper, const QString& name) {
        settle();
        QTest::qWait(400);
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area(gui.mapToGlobal(QPoint(0, 0)), gui.size());
        shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                   .save(prefix + name + QStringLiteral(".png")) &&
               shot;
        QFile places(prefix + name + QStringLiteral("-places"));
        if (places.open(QIODevice::WriteOnly)) {
            QWidget* page = helper.getCurrentPage();
            const QRect shown(page->mapTo(&gui, QPoint(0, 0)), page->size());
            places.write(QStringLiteral("%1 %2 %3 %4\n")
                             .arg(shown.x())
                             .arg(shown.y())
                             .arg(shown.width())
                             .arg(shown.height())
                             .toLatin1());
        }
    };
    runHelper([&](ConfigureTagsHelper& helper) {
        addCustomSet(helper);
        grab(helper, QStringLiteral("set"));
        // Committed, the set is a card on the list.
        helper.finishButton()->click();
        settle();
        grab(helper, QStringLiteral("list"));
        helper.finishButton()->click();
    });
    EXPECT_TRUE(shot);
}

TEST(ConfigureTagsPicture, TheListAndASetsPageAreDrawn)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_TAGS_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("tags-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_TAGS_PICTURE"), prefix,
                                            QStringLiteral("ConfigureTagsInProgram.GrabbedFromTheScreen")));
    for (const QString& name : {QStringLiteral("list"), QStringLiteral("set")}) {
        const QImage picture(prefix + name + QStringLiteral(".png"));
        ASSERT_FALSE(picture.isNull()) << name.toStdString();
        const std::vector<QRect> places = TestSupport::readPlaces(prefix + name + QStringLiteral("-places"));
        ASSERT_EQ(places.size(), 1u) << name.toStdString();
        const QRect page = places[0].intersected(picture.rect());
        ASSERT_FALSE(page.isEmpty()) << name.toStdString();
        // Title, tool bar, cards and fields: many colours, not a blank page.
        EXPECT_GT(TestSupport::colourCount(picture, page), 8) << name.toStdString();
    }
}

} // namespace ConfigureTagsInProgramTestFile
