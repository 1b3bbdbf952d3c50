// The step-by-step helper framework on real widgets, the real undo framework
// and a real project database: the page history and its buttons, finishing
// and cancelling, the undo step a helper leaves, the standard, progress and
// checkpoint pages, and the refusals of calls made in the wrong order.
// Modal runs are driven with single-shot timers.

#include "appengine/services/undo_framework.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "application/project_binding.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/edit_undo_command.h"
#include "helpers/helper_checkpoint_widget.h"
#include "helpers/helper_checkpoints.h"
#include "helpers/helper_contract.h"
#include "helpers/helper_document_page.h"
#include "helpers/helper_file_browser_page.h"
#include "helpers/helper_info_page.h"
#include "helpers/helper_list_page.h"
#include "helpers/helper_menu_page.h"
#include "helpers/helper_module.h"
#include "helpers/helper_page.h"
#include "helpers/helper_progress_page.h"
#include "helpers/helper_rich_text_view.h"
#include "helpers/helper_tree_page.h"
#include "helpers/helper_undo_manager.h"
#include "helpers/helper_widget.h"
#include "model/core/group.h"
#include "pellin_core/progress_handler.h"
#include "pellin_widgets/input/file_path_widget.h"
#include "pellin_widgets/shell_test_app.h"
#include "style/abstract_document_provider.h"
#include "style/card_button.h"
#include "style/vesko_header_label.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_progress_bar.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace HelperFrameworkTestFile {

using AppTest::OpenProject;
using AppTest::ProjectBinding;

// Counts the virtuals the helper calls.
class CountingPage : public HelperPage
{
public:
    using HelperPage::HelperPage;

    bool canLeave(HelperLeaveReason reason) override
    {
        ++leaves;
        lastReason = reason;
        if (onLeave)
            onLeave();
        return allowLeave;
    }
    void onActivated() override { ++activations; }
    HelperNavigationMask implicitButtons() const override { return implicit; }
    bool handlesBack() const override { return ownBack; }

    int leaves = 0;
    int activations = 0;
    bool allowLeave = true;
    bool ownBack = false;
    HelperLeaveReason lastReason = HelperLeaveReason::Back;
    HelperNavigationMask implicit;
    std::function<void()> onLeave;
};

struct Host
{
    Host()
    {
        window.resize(800, 600);
        window.show();
    }
    QWidget window;
};

// ---- history and buttons ----

TEST(HelperHistory, GoingToTheCurrentPageChangesNothingAndAsksNoPage)
{
    Host host;
    HelperWidget helper(&host.window);
    auto* a = new CountingPage(helper);
    auto* b = new CountingPage(helper);
    ASSERT_TRUE(helper.addPage(1, a));
    ASSERT_TRUE(helper.addPage(2, b));
    ASSERT_TRUE(helper.goToPage(1));
    EXPECT_EQ(a->activations, 1);
    EXPECT_FALSE(helper.goToPage(1));
    EXPECT_EQ(a->activations, 1);
    EXPECT_EQ(a->leaves, 0);
    EXPECT_EQ(helper.pageHistory().size(), 1);
    ASSERT_TRUE(helper.goToPage(2));
    EXPECT_EQ(a->leaves, 1);
    EXPECT_EQ(a->lastReason, HelperLeaveReason::Forward);
    EXPECT_EQ(helper.getCurrentPage(), b);
    EXPECT_EQ(helper.parentWidget(), &host.window);
    EXPECT_TRUE(helper.windowFlags().testFlag(Qt::SubWindow));
    EXPECT_EQ(helper.size(), host.window.size());
}

TEST(HelperHistory, BackSkipsTransientAndUnshownPages)
{
    Host host;
    HelperWidget helper(&host.window);
    CountingPage* pages[5];
    for (HelperPageId id = 1; id <= 4; ++id) {
        pages[id] = new CountingPage(helper);
        helper.addPage(id, pages[id]);
    }
    pages[2]->flags = HelperPageFlag::SkipOnBack;
    helper.goToPage(2);
    // Only a transient page behind: no Back.
    helper.goToPage(3);
    EXPECT_FALSE(helper.backButton()->isEnabled());
    EXPECT_EQ(helper.backTarget(), nullptr);
    // Unless the page handles Back itself.
    pages[3]->ownBack = true;
    emit pages[3]->historyChanged();
    EXPECT_TRUE(helper.backButton()->isEnabled());
    pages[3]->ownBack = false;
    emit pages[3]->historyChanged();

    // [3, 1 (unshown), 1, 4]: 1 is pushed once, unshown; Back from 4 returns to 3.
    ASSERT_TRUE(helper.goToPages({3, 1, 1, 4}));
    ASSERT_EQ(helper.pageHistory().size(), 4);
    EXPECT_FALSE(helper.pageHistory()[2].shown);
    EXPECT_TRUE(helper.backButton()->isEnabled());
    EXPECT_EQ(helper.backTarget(), pages[3]);
    helper.goBack();
    EXPECT_EQ(helper.getCurrentPage(), pages[3]);
    EXPECT_EQ(pages[4]->lastReason, HelperLeaveReason::Back);
    EXPECT_EQ(pages[1]->activations, 0);
}

TEST(HelperHistory, HomeKeepsTheFirstEntryAndARefusingPageStays)
{
    Host host;
    HelperWidget helper(&host.window);
    auto* a = new CountingPage(helper);
    auto* b = new CountingPage(helper);
    helper.addPage(1, a);
    helper.addPage(2, b);
    helper.goToPage(1);
    helper.goToPage(2);
    b->allowLeave = false;
    helper.goHome();
    EXPECT_EQ(helper.getCurrentPage(), b);
    b->allowLeave = true;
    helper.goHome();
    EXPECT_EQ(b->lastReason, HelperLeaveReason::Home);
    EXPECT_EQ(helper.pageHistory().size(), 1);
    EXPECT_EQ(helper.getCurrentPage(), a);
}

TEST(HelperButtons, MaskAndImplicitButtonsAndTextsAreAppliedOnce)
{
    Host host;
    HelperWidget helper(&host.window);
    auto* first = new CountingPage(helper);
    auto* page = new CountingPage(helper);
    helper.addPage(1, first);
    helper.addPage(2, page);
    page->implicit = HelperNavigation::Back | HelperNavigation::Home;
    page->setButtonMask(HelperNavigation::Next | HelperNavigation::Cancel);
    helper.goToPage(1);
    helper.goToPage(2);
    // Implicit bits beyond Back and Next do not count.
    EXPECT_EQ(page->navigationButtons(),
              HelperNavigation::Back | HelperNavigation::Next | HelperNavigation::Cancel);
    EXPECT_TRUE(helper.backButton()->isVisibleTo(&helper));
    EXPECT_TRUE(helper.nextButton()->isVisibleTo(&helper));
    EXPECT_TRUE(helper.cancelButton()->isVisibleTo(&helper));
    EXPECT_FALSE(helper.finishButton()->isVisibleTo(&helper));
    EXPECT_FALSE(helper.homeButton()->isVisibleTo(&helper));

    QSignalSpy masks(page, &HelperPage::buttonMaskChanged);
    QSignalSpy texts(page, &HelperPage::nextButtonTextChanged);
    page->setButtonMask(HelperNavigation::Next | HelperNavigation::Cancel);
    page->setNextButtonText(QStringLiteral("Continue"));
    page->setNextButtonText(QStringLiteral("Continue"));
    EXPECT_EQ(masks.count(), 0);
    EXPECT_EQ(texts.count(), 1);
    EXPECT_EQ(helper.nextButton()->text(), "Continue");
    page->setNextButtonText(QString());
    EXPECT_EQ(helper.nextButton()->text(), "Next");
}

TEST(HelperButtons, ReturnFinishesOnlyThroughAVisibleFinishAndEscapeCancels)
{
    Host host;
    HelperWidget helper(&host.window);
    auto* a = new CountingPage(helper);
    auto* b = new CountingPage(helper);
    helper.addPage(1, a);
    helper.addPage(2, b);
    a->setButtonMask(HelperNavigation::Next | HelperNavigation::Cancel);
    a->setNextHandler([&] { helper.goToPage(2); });
    helper.goToPage(1);
    QSignalSpy finished(&helper, &QDialog::finished);
    QTest::keyClick(&helper, Qt::Key_Return);
    EXPECT_EQ(helper.getCurrentPage(), a); // Return does not press Next
    EXPECT_EQ(finished.count(), 0);
    QTest::keyClick(&helper, Qt::Key_Escape);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.first().first().toInt(), QDialog::Rejected);
    EXPECT_EQ(a->lastReason, HelperLeaveReason::Cancel);
}

// Return and Enter press the focused button, as elsewhere on the desktop:
// a focused Next goes one page (twice fast, two pages, none skipped), a
// focused Back one back, a page's own button is pressed; Finish only where
// no button has the focus. Return on a focused Next used to finish the
// helper at once, skipping every page after it.
TEST(HelperButtons, ReturnAndEnterPressTheFocusedButtonAndFinishOnlyWithoutOne)
{
    Host host;
    HelperWidget helper(&host.window);
    CountingPage* pages[3] = {new CountingPage(helper), new CountingPage(helper), new CountingPage(helper)};
    auto* own = new QPushButton(QStringLiteral("Add"), pages[1]);
    int ownPresses = 0;
    QObject::connect(own, &QPushButton::clicked, [&] { ++ownPresses; });
    // A page's "+" is a tool button in the Tab order ("Find a device"):
    // Return adds, as on a push button, rather than finishing the page.
    auto* plus = new QToolButton(pages[1]);
    plus->setFocusPolicy(Qt::StrongFocus);
    int plusPresses = 0;
    QObject::connect(plus, &QToolButton::clicked, [&] { ++plusPresses; });
    for (int i = 0; i < 3; ++i) {
        helper.addPage(i + 1, pages[i]);
        pages[i]->setButtonMask(HelperNavigation::Back | HelperNavigation::Next | HelperNavigation::Finish |
                                HelperNavigation::Cancel);
        if (i < 2)
            pages[i]->setNextHandler([&helper, i] { helper.goToPage(i + 2); });
    }
    helper.goToPage(1);
    helper.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host.window));
    QSignalSpy finished(&helper, &QDialog::finished);
    const auto press = [](QWidget* focus, Qt::Key key) {
        focus->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), focus);
        QTest::keyClick(focus, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    };

    press(helper.nextButton(), Qt::Key_Return);
    EXPECT_EQ(helper.getCurrentPage(), pages[1]) << "one page on";
    EXPECT_EQ(finished.count(), 0);
    press(helper.backButton(), Qt::Key_Enter);
    EXPECT_EQ(helper.getCurrentPage(), pages[0]) << "one page back";
    // Twice fast on the focused Next: two pages, none skipped.
    helper.nextButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(helper.nextButton(), Qt::Key_Return);
    EXPECT_EQ(helper.getCurrentPage(), pages[1]);
    press(own, Qt::Key_Return);
    EXPECT_EQ(ownPresses, 1);
    EXPECT_EQ(helper.getCurrentPage(), pages[1]) << "the page's own button, nothing else";
    press(plus, Qt::Key_Return);
    EXPECT_EQ(plusPresses, 1);
    EXPECT_EQ(helper.getCurrentPage(), pages[1]) << "the page's tool button, nothing else";
    EXPECT_EQ(finished.count(), 0);
    press(helper.nextButton(), Qt::Key_Return);
    EXPECT_EQ(helper.getCurrentPage(), pages[2]);
    EXPECT_EQ(finished.count(), 0);

    // No button focused: Return finishes.
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    QTest::keyClick(&helper, Qt::Key_Return);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.first().first().toInt(), QDialog::Accepted);
}

// Return pressed twice fast on a focused Next: both presses are queued
// before the helper turns its event loop. Each goes one page on, every page
// shows once (none skipped), each page's Next runs once, and the helper is
// not finished by a press that arrives after its page changed.
TEST(HelperButtons, TwoReturnsQueuedOnNextGoOnePageEachAndSkipNone)
{
    Host host;
    HelperWidget helper(&host.window);
    CountingPage* pages[4] = {new CountingPage(helper), new CountingPage(helper), new CountingPage(helper),
                              new CountingPage(helper)};
    int nexts[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        helper.addPage(i + 1, pages[i]);
        pages[i]->setButtonMask(HelperNavigation::Back | HelperNavigation::Next | HelperNavigation::Finish
                                | HelperNavigation::Cancel);
        if (i < 3)
            pages[i]->setNextHandler([&helper, &nexts, i] {
                ++nexts[i];
                helper.goToPage(i + 2);
            });
    }
    helper.goToPage(1);
    helper.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host.window));
    QSignalSpy finished(&helper, &QDialog::finished);
    helper.nextButton()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), helper.nextButton());
    const int before = pages[1]->activations + pages[2]->activations;
    for (int i = 0; i < 2; ++i) {
        QCoreApplication::postEvent(helper.nextButton(),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        QCoreApplication::postEvent(helper.nextButton(),
                                    new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(finished.count(), 0);
    // At most one page per press, in order, none skipped.
    const CountingPage* now = static_cast<CountingPage*>(helper.getCurrentPage());
    EXPECT_TRUE(now == pages[1] || now == pages[2]);
    EXPECT_EQ(nexts[0], 1);
    EXPECT_LE(nexts[1], 1);
    EXPECT_EQ(nexts[2], 0);
    EXPECT_EQ(pages[1]->activations + pages[2]->activations - before, nexts[0] + nexts[1]);
    if (now == pages[2])
        EXPECT_EQ(nexts[1], 1) << "page 2 shown on the way";
}

// Return pressed twice fast on the last page's focused Finish, and on the
// page's own default where no button has the focus: the first finishes, its
// handler runs once and the helper ends once, accepted; the second, still on
// its way to the hidden helper, ends nothing more.
TEST(HelperButtons, TwoReturnsQueuedOnTheLastPageFinishOnce)
{
    for (const bool onFinish : {true, false}) {
        SCOPED_TRACE(onFinish ? "on the focused Finish" : "with no button focused");
        Host host;
        HelperWidget helper(&host.window);
        auto* first = new CountingPage(helper);
        auto* last = new CountingPage(helper);
        helper.addPage(1, first);
        helper.addPage(2, last);
        last->setButtonMask(HelperNavigation::Back | HelperNavigation::Finish | HelperNavigation::Cancel);
        int finishes = 0;
        last->setFinishHandler([&finishes] {
            ++finishes;
            return true;
        });
        helper.goToPage(1);
        helper.goToPage(2);
        helper.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host.window));
        QSignalSpy finished(&helper, &QDialog::finished);
        QWidget* target = &helper;
        if (onFinish) {
            helper.finishButton()->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), helper.finishButton());
            target = helper.finishButton();
        } else {
            helper.setFocus(Qt::TabFocusReason);
        }
        for (int i = 0; i < 2; ++i) {
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
        }
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(finishes, 1);
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
        EXPECT_EQ(helper.result(), int(QDialog::Accepted));
        EXPECT_FALSE(helper.isVisible());
    }
}

// Cancel, then a Return still on its way to the hidden helper: the helper
// stays cancelled (before, the Return finished it after its Cancel).
TEST(HelperButtons, AReturnQueuedAsTheHelperIsCancelledLeavesItCancelled)
{
    Host host;
    HelperWidget helper(&host.window);
    auto* page = new CountingPage(helper);
    helper.addPage(1, page);
    page->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    int finishes = 0;
    page->setFinishHandler([&finishes] {
        ++finishes;
        return true;
    });
    helper.goToPage(1);
    helper.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host.window));
    helper.setFocus(Qt::TabFocusReason);
    QSignalSpy finished(&helper, &QDialog::finished);
    QCoreApplication::postEvent(&helper, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    helper.reject();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(finishes, 0);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(helper.result(), int(QDialog::Rejected));
}

TEST(HelperButtons, NextOnAnIncompletePageDoesNothingAndZeroEnabledButtonsNeverEnable)
{
    struct Incomplete : CountingPage
    {
        using CountingPage::CountingPage;
        bool isComplete() const override { return false; }
    };
    struct Closed : HelperWidget
    {
        using HelperWidget::HelperWidget;
        HelperNavigationMask enabledButtons() const override { return {}; }
    };
    Host host;
    HelperWidget helper(&host.window);
    auto* page = new Incomplete(helper);
    helper.addPage(1, page);
    int nexts = 0;
    page->setNextHandler([&] { ++nexts; });
    helper.goToPage(1);
    EXPECT_FALSE(helper.nextButton()->isEnabled());
    EXPECT_FALSE(helper.finishButton()->isEnabled());
    helper.next();
    EXPECT_EQ(nexts, 0);

    Closed closed(&host.window);
    auto* complete = new CountingPage(closed);
    closed.addPage(1, complete);
    closed.goToPage(1);
    EXPECT_FALSE(closed.nextButton()->isEnabled());
    EXPECT_FALSE(closed.finishButton()->isEnabled());
}

// ---- bad input ----

TEST(HelperRefusals, DuplicatePagesUnknownIdsAndNestedNavigationAreRefused)
{
    Host host;
    HelperWidget helper(&host.window);
    auto* a = new CountingPage(helper);
    auto* b = new CountingPage(helper);
    EXPECT_TRUE(helper.addPage(1, a));
    EXPECT_FALSE(helper.addPage(1, b)); // id taken
    EXPECT_FALSE(helper.addPage(7, a)); // page registered
    EXPECT_FALSE(helper.addPage(8, nullptr));
    EXPECT_TRUE(helper.addPage(2, b));
    EXPECT_EQ(helper.page(1), a);
    EXPECT_EQ(helper.pageId(b), 2u);

    EXPECT_FALSE(helper.goToPage(99));
    EXPECT_FALSE(helper.goToPages({1, 99}));
    EXPECT_TRUE(helper.pageHistory().isEmpty());

    helper.goToPage(1);
    bool nested = true;
    a->onLeave = [&] {
        nested = helper.goToPage(1) || helper.goBackToPage(1) || helper.goToPages({2});
        helper.goHome();
        helper.goBack();
    };
    EXPECT_TRUE(helper.goToPage(2));
    EXPECT_FALSE(nested);
    EXPECT_EQ(helper.pageHistory().size(), 2);
    EXPECT_EQ(helper.getCurrentPage(), b);
}

TEST(HelperModules, ModulePagesAreReachedByTheirKeys)
{
    struct Module : HelperModule
    {
        using HelperModule::HelperModule;
        void createPages() override
        {
            host().addPage(40, new CountingPage(host()));
            mapPage(1, 40);
        }
    };
    Host host;
    HelperWidget helper(&host.window);
    helper.addPage(1, new CountingPage(helper));
    Module module(helper);
    module.createPages();
    EXPECT_EQ(module.pageId(1), 40u);
    EXPECT_EQ(module.pageId(2), std::nullopt);
    EXPECT_FALSE(module.goToPage(2));
    helper.goToPage(1);
    EXPECT_TRUE(module.goToPage(1));
    EXPECT_EQ(helper.pageHistory().last().id, 40u);
    EXPECT_FALSE(module.goBackToPage(2));
}

// ---- undo ----

class HelperUndo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        open = std::make_unique<OpenProject>(services.flavour());
        ASSERT_TRUE(open->created);
        binding = std::make_unique<ProjectBinding>(
            open->db(), [](AppTest::ChangeRelays&) {}, [] {});
        binding->activate();
        rename(group, QStringLiteral("Before"));
    }
    void TearDown() override
    {
        appStack().clear();
        binding.reset();
        open.reset();
    }
    // A committed edit, as a helper's page makes it: recorded and pushed as
    // one command on the active stack (whose first run changes nothing).
    void renameInHelper(const QString& name)
    {
        Archive::startRecordingEdits();
        rename(group, name);
        auto command = std::make_unique<EditUndoCommand>(Archive::stopRecordingEdits());
        services.undoFramework().push(command);
    }
    static void rename(std::uint32_t id, const QString& name)
    {
        Archive::EditContext transaction;
        Archive::editObject<Group>(Archive::ObjectId(id))->setUserName(name);
        transaction.commit();
    }
    QString name() const { return Archive::findObject<Group>(Archive::ObjectId(group))->getUserName(); }
    QUndoStack& appStack() { return *services.undoFramework().baseStack(); }
    std::unique_ptr<HelperUndoManager> manager()
    {
        return std::make_unique<HelperUndoManager>(services.undoFramework());
    }
    // Answers the next message overlay with the button of that text.
    static void answerNextMessage(const QString& button, QString* asked = nullptr)
    {
        QTimer::singleShot(0, [button, asked] {
            for (auto* dialog : QApplication::allWidgets()) {
                auto* message = qobject_cast<VeskoMessageOverlayDialog*>(dialog);
                if (!message || !message->isVisible())
                    continue;
                if (asked)
                    *asked = message->header()->findChildren<QLabel*>().value(0)->text();
                for (QAbstractButton* candidate : message->buttonBox()->buttons())
                    if (candidate->text() == button)
                        candidate->click();
            }
        });
    }

    AppTest::FakeServices services;
    std::unique_ptr<OpenProject> open;
    std::unique_ptr<ProjectBinding> binding;
    Host host;
    std::uint32_t group = 1;
};

TEST_F(HelperUndo, AFinishedHelperLeavesOneStepThatUndoesAndRedoes)
{
    const int before = appStack().count();
    {
        HelperWidget helper(manager(), &host.window);
        helper.undoManager()->text = QStringLiteral("Configure Groups");
        auto* page = new CountingPage(helper);
        page->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
        helper.addPage(1, page);
        QTimer::singleShot(0, [&] {
            renameInHelper(QStringLiteral("First"));
            renameInHelper(QStringLiteral("During"));
            EXPECT_EQ(services.undoFramework().activeStack(), &helper.undoManager()->stack());
            helper.finishButton()->click();
        });
        EXPECT_EQ(helper.exec(), QDialog::Accepted);
    }
    ASSERT_EQ(appStack().count(), before + 1);
    EXPECT_EQ(services.undoFramework().activeStack(), &appStack());
    EXPECT_EQ(appStack().text(appStack().count() - 1), "Configure Groups");
    EXPECT_EQ(name(), "During"); // the push applied nothing again
    appStack().undo();
    EXPECT_EQ(name(), "Before");
    appStack().redo();
    EXPECT_EQ(name(), "During");
}

TEST_F(HelperUndo, ACancelledHelperAsksAndItsAnswerDecides)
{
    const int before = appStack().count();
    HelperWidget helper(manager(), &host.window);
    auto* page = new CountingPage(helper);
    page->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    helper.addPage(1, page);
    QString asked;
    QTimer::singleShot(0, [&] {
        renameInHelper(QStringLiteral("During"));
        answerNextMessage(QStringLiteral("Cancel"), &asked);
        helper.cancelButton()->click(); // kept open
        EXPECT_TRUE(helper.isVisible());
        EXPECT_EQ(name(), "During");
        answerNextMessage(QStringLiteral("Discard"));
        helper.cancelButton()->click();
    });
    EXPECT_EQ(helper.exec(), QDialog::Rejected);
    EXPECT_EQ(asked, "Discard all changes made?");
    EXPECT_EQ(name(), "Before");
    EXPECT_EQ(appStack().count(), before);
    EXPECT_EQ(services.undoFramework().activeStack(), &appStack());
}

TEST_F(HelperUndo, AFinishHandlerSayingNoKeepsTheHelperAndThePageManager)
{
    HelperWidget helper(manager(), &host.window);
    auto* page = new CountingPage(manager(), helper);
    page->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    helper.addPage(1, page);
    bool allow = false;
    page->setFinishHandler([&] { return allow; });
    QTimer::singleShot(0, [&] {
        renameInHelper(QStringLiteral("During"));
        helper.accept();
        EXPECT_TRUE(helper.isVisible());
        EXPECT_TRUE(page->undoManager()->isCurrentStack());
        EXPECT_EQ(page->undoManager()->stack().count(), 1);
        allow = true;
        helper.accept();
    });
    EXPECT_EQ(helper.exec(), QDialog::Accepted);
    EXPECT_EQ(name(), "During");
}

TEST_F(HelperUndo, APageManagerCommitsOnNextAndRevertsOnBack)
{
    const int before = appStack().count();
    HelperWidget helper(manager(), &host.window);
    auto* first = new CountingPage(helper);
    auto* editing = new CountingPage(manager(), helper);
    auto* last = new CountingPage(helper);
    helper.addPage(1, first);
    helper.addPage(2, editing);
    helper.addPage(3, last);
    helper.undoManager()->activate();
    helper.goToPage(1);
    helper.goToPage(2);
    renameInHelper(QStringLiteral("Gone"));
    helper.goBack();
    EXPECT_EQ(name(), "Before");
    EXPECT_EQ(helper.undoManager()->stack().count(), 0);

    helper.goToPage(2);
    renameInHelper(QStringLiteral("Kept"));
    helper.goToPage(3);
    EXPECT_EQ(name(), "Kept");
    EXPECT_EQ(helper.undoManager()->stack().count(), 1);
    EXPECT_TRUE(helper.undoManager()->isCurrentStack());
    helper.accept();
    EXPECT_EQ(appStack().count(), before + 1);
    appStack().undo();
    EXPECT_EQ(name(), "Before");
}

TEST_F(HelperUndo, APausedManagerIgnoresFinishAndAFailedStartRevertsOnDestruction)
{
    auto paused = manager();
    paused->activate();
    renameInHelper(QStringLiteral("During"));
    paused->setPaused(true);
    paused->finish(HelperLeaveReason::Cancel);
    EXPECT_EQ(name(), "During");
    EXPECT_EQ(services.undoFramework().activeStack(), &paused->stack());
    paused->resume();
    paused->finish(HelperLeaveReason::Cancel);
    EXPECT_EQ(name(), "Before");

    struct Refusing : HelperWidget
    {
        using HelperWidget::HelperWidget;
        bool start() override { return false; }
    };
    {
        Refusing helper(manager(), &host.window);
        EXPECT_EQ(helper.exec(), 0);
        EXPECT_TRUE(helper.undoManager()->isActive());
        renameInHelper(QStringLiteral("Unwanted"));
    }
    EXPECT_EQ(name(), "Before");
    EXPECT_EQ(services.undoFramework().activeStack(), &appStack());
}

TEST_F(HelperUndo, AFinishDuringANavigationCancelsTheHelperInsteadOfEndingTheProgram)
{
    HelperContract::fatalInDebug = false;
    const int before = appStack().count();
    HelperWidget helper(manager(), &host.window);
    auto* a = new CountingPage(helper);
    auto* b = new CountingPage(helper);
    helper.addPage(1, a);
    helper.addPage(2, b);
    QTimer::singleShot(0, [&] {
        renameInHelper(QStringLiteral("During"));
        a->onLeave = [&] { helper.accept(); };
        helper.goToPage(2);
    });
    EXPECT_EQ(helper.exec(), QDialog::Rejected);
    HelperContract::fatalInDebug = true;
    EXPECT_EQ(name(), "Before");
    EXPECT_EQ(appStack().count(), before);
    EXPECT_EQ(services.undoFramework().activeStack(), &appStack());
}

// ---- standard pages ----

TEST(HelperStandardPages, AMenuPageOffersItsChoicesInOrder)
{
    Host host;
    HelperWidget helper(&host.window);
    auto* menu = new HelperMenuPage(helper);
    helper.addPage(1, menu);
    menu->setItems({{QStringLiteral("One"), QStringLiteral("First choice"), HelperChoiceKind::Normal, 1},
                    {QStringLiteral("Two"), QString(), HelperChoiceKind::Navigation, 2},
                    {QStringLiteral("Three"), QString(), HelperChoiceKind::Normal, 3}});
    const QList<QAbstractButton*> cards = menu->itemWidgets();
    ASSERT_EQ(cards.size(), 3);
    const auto cardOf = [](QAbstractButton* button) { return qobject_cast<CardButton*>(button); };
    ASSERT_NE(cardOf(cards[0]), nullptr);
    EXPECT_EQ(cards[0]->text(), "One");
    EXPECT_EQ(cardOf(cards[0])->card.subtitle, "First choice");
    EXPECT_TRUE(cardOf(cards[0])->card.flags & CardStyle::HasSubtitle);
    EXPECT_FALSE(cardOf(cards[0])->card.flags & CardStyle::HasDisclosureArrow);
    EXPECT_EQ(cards[1]->text(), "Two");
    EXPECT_TRUE(cardOf(cards[1])->card.flags & CardStyle::HasDisclosureArrow);
    EXPECT_FALSE(cardOf(cards[1])->card.flags & CardStyle::HasSubtitle);
    EXPECT_EQ(cards[2], menu->itemWidget(3));
    EXPECT_EQ(menu->focusProxy(), cards[0]);
    QSignalSpy activated(menu, &HelperMenuPage::activated);
    cards[1]->click();
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.first().first().toInt(), 2);
    menu->setItemDescription(1, QString());
    EXPECT_EQ(cards[0]->text(), "One");
    EXPECT_FALSE(cardOf(cards[0])->card.flags & CardStyle::HasSubtitle);
    menu->setItemEnabled(99, false); // unknown: nothing
    menu->setItemEnabled(3, false);
    EXPECT_FALSE(cards[2]->isEnabled());
}

// The document page asks its provider for the document only when it is
// shown, and its body lets the page's own background through.
TEST(HelperStandardPages, ADocumentPageLoadsItsDocumentWhenShownOverThePagesBackground)
{
    struct Provider : AbstractDocumentProvider
    {
        QString title() const override { return QStringLiteral("Licences"); }
        QString description() const override { return QStringLiteral("Read before going on."); }
        QTextDocument* document() override
        {
            ++asked;
            return &text;
        }
        QTextDocument text;
        int asked = 0;
    };
    Host host;
    HelperWidget helper(&host.window);
    auto* first = new CountingPage(helper);
    Provider provider;
    provider.text.setHtml(QStringLiteral("<p>Terms</p>"));
    auto* page = new HelperDocumentPage(helper, &provider);
    auto* empty = new HelperDocumentPage(helper, nullptr);
    ASSERT_TRUE(helper.addPage(1, first));
    ASSERT_TRUE(helper.addPage(2, page));
    ASSERT_TRUE(helper.addPage(3, empty));
    ASSERT_TRUE(helper.goToPage(1));
    page->retranslate();
    EXPECT_EQ(page->header()->titleLabel()->text(), QStringLiteral("Licences"));
    EXPECT_EQ(page->header()->subtitleLabel()->text(), QStringLiteral("Read before going on."));
    EXPECT_EQ(provider.asked, 0);
    ASSERT_TRUE(helper.goToPage(2));
    EXPECT_EQ(provider.asked, 1);
    EXPECT_EQ(page->view()->browser()->document(), &provider.text);
    EXPECT_TRUE(page->view()->browser()->isReadOnly());
    EXPECT_EQ(page->view()->browser()->frameStyle(), 0);
    // Links go through the view, which hands the desktop only web pages and mail.
    EXPECT_FALSE(page->view()->browser()->openExternalLinks());
    EXPECT_FALSE(page->view()->browser()->openLinks());
    ASSERT_TRUE(helper.goToPage(3)); // no provider: an empty page, nothing asked

    QWidget backdrop;
    backdrop.setAutoFillBackground(true);
    QPalette colours = backdrop.palette();
    colours.setColor(QPalette::Window, QColor(200, 40, 40));
    backdrop.setPalette(colours);
    auto* view = new HelperRichTextView(&backdrop);
    backdrop.resize(200, 120);
    view->setGeometry(0, 0, 200, 120);
    const QImage picture = backdrop.grab().toImage();
    EXPECT_EQ(picture.pixelColor(100, 60), QColor(200, 40, 40));
    EXPECT_EQ(view->browser()->size(), view->size());
}

TEST(HelperStandardPages, AListPageActivatesWithItsRoleAndPlacesWidgets)
{
    Host host;
    HelperWidget helper(&host.window);
    auto* list = new HelperListPage(helper);
    helper.addPage(1, list);
    QStandardItemModel model;
    model.appendRow(new QStandardItem);
    model.appendRow(new QStandardItem(QStringLiteral("Named")));
    list->setModel(&model);
    QSignalSpy activated(list, &HelperListPage::activated);
    QSignalSpy clicked(list, &HelperListPage::clicked);
    emit list->view()->clicked(model.index(0, 0));
    emit list->view()->clicked(model.index(1, 0));
    ASSERT_EQ(activated.count(), 2);
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_FALSE(activated[0].first().value<QVariant>().isValid());
    EXPECT_EQ(activated[1].first().value<QVariant>().toString(), "Named");

    auto* below = new QLabel(QStringLiteral("below the header"));
    list->insertWidget(1, below);
    auto* layout = static_cast<QVBoxLayout*>(list->layout());
    EXPECT_EQ(layout->indexOf(below), layout->indexOf(list->header()) + 1);
    EXPECT_EQ(layout->indexOf(list->view()), layout->indexOf(below) + 1);
    QLabel refused;
    list->insertWidget(9, &refused);
    EXPECT_EQ(layout->count(), 3);
    EXPECT_EQ(refused.parentWidget(), nullptr);
}

TEST(HelperStandardPages, ATreePageActivatesAndAFilePageIsCompleteOnlyForWhatItsModeAsks)
{
    Host host;
    HelperWidget helper(&host.window);
    auto* tree = new HelperTreePage(helper);
    helper.addPage(1, tree);
    QStandardItemModel model;
    auto* parent = new QStandardItem(QStringLiteral("Parent"));
    auto* child = new QStandardItem(QStringLiteral("Child"));
    child->setData(42, Qt::UserRole + 1);
    parent->appendRow(child);
    model.appendRow(parent);
    tree->setModel(&model);
    tree->setActivationRole(Qt::UserRole + 1);
    QSignalSpy activated(tree, &HelperTreePage::activated);
    emit tree->view()->clicked(child->index());
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.first().first().value<QVariant>().toInt(), 42);
    EXPECT_TRUE(tree->view()->isHeaderHidden());

    TestSupport::TempDir folder;
    const QString file = folder.file(QStringLiteral("plan.txt"));
    QFile(file).open(QIODevice::WriteOnly);
    auto* files = new HelperFileBrowserPage(ShellTest::app().script(), helper);
    helper.addPage(2, files);
    QSignalSpy validity(files, &HelperPage::validityChanged);
    files->setMode(1);
    files->setPath(file);
    EXPECT_FALSE(files->isComplete()); // a file where a folder is asked for
    files->setPath(folder.path());
    EXPECT_TRUE(files->isComplete());
    files->setMode(0);
    EXPECT_FALSE(files->isComplete());
    files->setMode(2);
    files->setPath(QString());
    EXPECT_FALSE(files->isComplete());
    EXPECT_GE(validity.count(), 4);

    auto* preview = new QLabel;
    files->setExtraWidget(preview);
    files->setExtraWidget(preview);
    EXPECT_EQ(files->extraWidget(), preview);
    EXPECT_EQ(files->layout()->indexOf(preview), 2);
    files->setExtraWidget(nullptr);
    EXPECT_EQ(files->extraWidget(), nullptr);
    EXPECT_EQ(files->layout()->indexOf(preview), -1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- progress pages ----

TEST(HelperProgressPages, WorkStartsAfterShowingAndCancelStopsIt)
{
    Host host;
    HelperWidget helper(&host.window);
    auto* start = new CountingPage(helper);
    auto* progress = new HelperProgressPage(helper);
    progress->flags = HelperPageFlag::SkipOnBack;
    progress->setButtonMask(HelperNavigation::Cancel);
    helper.addPage(1, start);
    helper.addPage(2, progress);
    helper.goToPage(1);
    QSignalSpy complete(progress, &AbstractHelperProgressPage::complete);
    helper.goToPage(2);
    EXPECT_EQ(complete.count(), 0); // queued, not yet
    EXPECT_TRUE(complete.wait(2000));

    // Work that reports and polls until cancelled; Cancel arrives meanwhile.
    bool sawCancel = false;
    progress->operation = [&](ProgressHandler& handler) {
        handler.setText(QStringLiteral("Counting"));
        handler.setDetailText(QStringLiteral("slowly"));
        handler.beginStage(10);
        handler.advance(4);
        EXPECT_EQ(progress->progressBar()->value() * 10 / std::max(1, progress->progressBar()->maximum()), 4);
        QTimer::singleShot(0, &helper, [&] { helper.reject(); });
        while (!handler.isCancelled())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        sawCancel = true;
    };
    complete.clear();
    helper.goBack();
    helper.goToPage(2);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return sawCancel; }, 2000));
    EXPECT_EQ(progress->header()->findChildren<QLabel*>().value(0)->text(), "Counting");
    EXPECT_EQ(complete.count(), 0);
}

// ---- checkpoints ----

TEST(HelperCheckpointsModel, StatesFollowTheHistoryAsASubsequence)
{
    Host host;
    HelperWidget helper(&host.window);
    HelperPage* pages[6];
    for (HelperPageId id = 1; id <= 5; ++id) {
        pages[id] = new CountingPage(helper);
        helper.addPage(id, pages[id]);
    }
    HelperCheckpoints model;
    model.setCheckpoints({{pages[1], [] { return QStringLiteral("A"); }, {}, HelperCheckpointState::Passed},
                          {pages[3], [] { return QStringLiteral("B"); }, {}, HelperCheckpointState::Passed},
                          {pages[5], [] { return QStringLiteral("C"); }, {}, HelperCheckpointState::Passed}});
    EXPECT_EQ(model.stateOf(pages[1]), HelperCheckpointState::Ahead); // caller's state ignored
    using S = HelperCheckpointState;
    struct Case
    {
        QList<HelperPage*> history;
        S a, b, c;
        HelperPage* lastReached;
    };
    const Case cases[] = {
        {{}, S::Ahead, S::Ahead, S::Ahead, nullptr},
        {{pages[1], pages[2], pages[3], pages[4]}, S::Passed, S::Passed, S::Ahead, pages[3]},
        {{pages[1], pages[3], pages[1], pages[3]}, S::Passed, S::Current, S::Ahead, pages[3]},
        {{pages[3], pages[1]}, S::Current, S::Ahead, S::Ahead, pages[1]},
    };
    for (const Case& c : cases) {
        model.updateProgress(c.history);
        EXPECT_EQ(model.stateOf(pages[1]), c.a);
        EXPECT_EQ(model.stateOf(pages[3]), c.b);
        EXPECT_EQ(model.stateOf(pages[5]), c.c);
        EXPECT_EQ(model.lastReachedPage(), c.lastReached);
    }
    EXPECT_EQ(model.pageAt(3), nullptr);
    EXPECT_EQ(model.stateOf(pages[2]), std::nullopt);
}

TEST(HelperCheckpointsModel, ClicksGoBackThroughTheLeaveCheckOrJumpAhead)
{
    Host host;
    HelperWidget helper(&host.window);
    CountingPage* pages[6];
    for (HelperPageId id = 1; id <= 5; ++id) {
        pages[id] = new CountingPage(helper);
        helper.addPage(id, pages[id]);
    }
    EXPECT_FALSE(helper.checkpointWidget()->isVisibleTo(&helper));
    helper.setCheckpoints({{pages[1], [] { return QStringLiteral("A"); }, [] { return QStringLiteral("a"); }},
                           {pages[3], [] { return QStringLiteral("B"); }, {}},
                           {pages[5], [] { return QStringLiteral("C"); }, {}}});
    EXPECT_TRUE(helper.checkpointWidget()->isVisibleTo(&helper));
    EXPECT_EQ(helper.getCurrentPage(), pages[1]);
    // Jump ahead to C: B is passed, Back skips it.
    emit helper.checkpointWidget()->checkpointClicked(pages[5]);
    EXPECT_EQ(helper.getCurrentPage(), pages[5]);
    EXPECT_EQ(helper.checkpoints().stateOf(pages[3]), HelperCheckpointState::Passed);
    EXPECT_EQ(helper.backTarget(), pages[1]);
    // A passed checkpoint is reached only backwards, through canLeave.
    EXPECT_FALSE(helper.goToPage(1));
    pages[5]->allowLeave = false;
    helper.goToCheckpoint(pages[1]);
    EXPECT_EQ(helper.getCurrentPage(), pages[5]);
    EXPECT_EQ(pages[5]->lastReason, HelperLeaveReason::Back);
    pages[5]->allowLeave = true;
    // Locked checkpoints and the current one: nothing.
    pages[5]->flags = HelperPageFlag::LockCheckpoints;
    helper.goToCheckpoint(pages[1]);
    EXPECT_EQ(helper.getCurrentPage(), pages[5]);
    pages[5]->flags = 0;
    helper.goToCheckpoint(pages[5]);
    EXPECT_EQ(helper.getCurrentPage(), pages[5]);
    helper.goToCheckpoint(pages[1]);
    EXPECT_EQ(helper.getCurrentPage(), pages[1]);
    EXPECT_EQ(helper.checkpoints().stateOf(pages[3]), HelperCheckpointState::Ahead);
    EXPECT_GT(helper.checkpointWidget()->minimumSizeHint().height(), 3 * helper.checkpointWidget()->rowHeight());
}

} // namespace HelperFrameworkTestFile
