// The help centre dialog and the walkthroughs dialog, offscreen, over real
// help files in a folder of their own (a home page and two linked
// articles), a walkthrough library played by a plain list model and an
// engine played by an object that records the events posted to it. Links go
// to a recording desktop: nothing is handed to xdg-open here.

#include "application/recording_desktop_opener.h"
#include "appengine/gui/window_shortcuts.h"
#include "appengine/walkthrough/program_walkthroughs.h"
#include "appengine/walkthrough/start_walkthrough_event.h"
#include "appengine/walkthrough/walkthrough_seen.h"
#include "helpers/help_center/help_article_page.h"
#include "helpers/help_center/help_center_actions.h"
#include "helpers/help_center/help_center_helper.h"
#include "helpers/help_center/help_center_home_page.h"
#include "helpers/help_center/keyboard_shortcuts_page.h"
#include "helpers/help_center/walkthroughs_helper.h"
#include "helpers/help_center/walkthroughs_page.h"
#include "pellin_core/settings/versioned_settings.h"
#include "plan/plan_key_list.h"
#include "pellin_core/software_version.h"
#include "style/card_button.h"
#include "style/desktop_opener.h"
#include "style/vesko_header_label.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"
#include "support/temp_dir.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QStandardItemModel>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace HelpCenterHelpersTestFile {

// The ids tell the library's two rows apart: tourId goes on the enabled row and lockedId on the
// disabled one, so a started list of just tourId also shows that the locked row stayed quiet.
const QUuid tourId = QUuid::fromString(QStringLiteral("{6f0c1d7e-5a1b-4c38-9e34-0d2f0a1b2c3d}"));
const QUuid lockedId = QUuid::fromString(QStringLiteral("{0a9e8d7c-6b5a-4f3e-8d2c-1b0a9f8e7d6c}"));

using RecordingOpener = AppTest::RecordingDesktopOpener;

// The engine's part: records the walkthroughs it is asked to start, and
// whether any dialog was still shown when the request arrived.
class RecordingEngine : public QObject
{
public:
    // Kept as a list in order of arrival, so a walkthrough started twice would fail the comparison
    // with a one-entry list.
    QList<QUuid> started;
    bool dialogShownAtStart = false;

protected:
    // Posted requests arrive here once an event loop delivers them. The type is compared first
    // because the static_cast below relies on it; other events keep QObject's handling.
    bool event(QEvent* event) override
    {
        if (event->type() != StartWalkthroughEvent::type())
            return QObject::event(event);
        started << static_cast<StartWalkthroughEvent*>(event)->uuid();
        // Visibility is read at the moment of delivery, since a look after the test would find the
        // dialog closed in either case.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<HelperWidget*>(widget) && widget->isVisible())
                dialogShownAtStart = true;
        return true;
    }
};

// Googletest builds this fixture anew for each test, so the model, the recorded lists and the
// result start fresh. A test builds a helper from services(), drives it inside run(), then checks
// result, desktop and engine once the dialog has ended.
class HelpCenterHelpers : public ::testing::Test
{
protected:
    // The folder "help" holds the home page and two articles, and outside.htm lies beside it as a
    // file that exists but is not help. The library gets its enabled row first: tests click row 0
    // to start something and row 1 to start nothing.
    void SetUp() override
    {
        write(QStringLiteral("help/Default.htm"),
              "<html><body><h1>Help</h1><p><a href=\"first.htm\">First steps</a></p></body></html>");
        write(QStringLiteral("help/first.htm"),
              "<html><body><h1>First steps</h1><p><a href=\"second.htm#end\">Next steps</a></p>"
              "<p><a href=\"file:///etc/passwd\">passwords</a> <a href=\"javascript:alert(1)\">run</a>"
              " <a href=\"../outside.htm\">outside</a> <a href=\"https://example.com/manual\">manual</a>"
              " <a href=\"mailto:support@example.com\">mail</a></p></body></html>");
        // The named anchor is the target of the "#end" fragment in first.htm's link.
        write(QStringLiteral("help/second.htm"), "<html><body><h1>Next steps</h1><a name=\"end\">End</a></body></html>");
        write(QStringLiteral("outside.htm"), "<html><body>Not help</body></html>");
        library.setColumnCount(1);
        addWalkthrough(QStringLiteral("Tour of the window"), tourId, true);
        addWalkthrough(QStringLiteral("A locked walkthrough"), lockedId, false);
    }
    void write(const QString& name, const char* text) const
    {
        // QFile does not create folders, so the parent is made first. The file is closed as the
        // function returns, so the text is on disk before a dialog reads it.
        QDir().mkpath(QFileInfo(folders.file(name)).absolutePath());
        QFile file(folders.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    void addWalkthrough(const QString& title, const QUuid& uuid, bool enabled)
    {
        auto* item = new QStandardItem(title);
        // This role is the one place where a row carries its id, so the id the engine records
        // after a click has to come from here.
        item->setData(uuid, Qt::UserRole + 1);
        // setFlags replaces an item's default flags, so the enabled row is neither selectable nor
        // editable; a click on it has to work without a selection.
        item->setFlags(enabled ? Qt::ItemIsEnabled : Qt::NoItemFlags);
        // The model takes ownership of the item, which is why nothing here deletes it.
        library.appendRow(item);
    }
    // The name is joined on as plain text, so help("../outside.htm") climbs out of the help folder
    // to the file beside it.
    QUrl help(const QString& name) const { return QUrl::fromLocalFile(folders.file(QStringLiteral("help/") + name)); }
    HelpCenterServices services()
    {
        // No source of shortcuts is given here. A test that wants the shortcuts card sets that
        // member on its own copy before building the helper.
        return {folders.file(QStringLiteral("help")), help(QStringLiteral("Default.htm")),
                QStringLiteral("support@example.com"), {library, settings, engine}};
    }
    // Runs the dialog modally; `work` drives it and ends it.
    template <class Helper>
    void run(Helper& helper, const std::function<void(Helper&)>& work)
    {
        // Set by the timer's lambda, so a dialog that ended before `work` was reached fails the
        // test instead of passing with nothing checked.
        bool ran = false;
        // exec() blocks until the dialog ends, so the work is queued beforehand and runs inside
        // the dialog's own event loop. `work` has to close the dialog, or exec() does not return.
        QTimer::singleShot(0, [&] {
            ASSERT_EQ(QApplication::activeModalWidget(), &helper);
            ran = true;
            work(helper);
        });
        // Kept in the fixture so that a test can compare it after run(); a second run in the same
        // test overwrites it.
        result = helper.exec();
        EXPECT_TRUE(ran);
    }
    // visualRect gives viewport coordinates, which is why the clicks made with it are sent to the
    // list's viewport and not to the list.
    static QRect rowRect(QListView& list, int row) { return list.visualRect(list.model()->index(row, 0)); }
    // Call this before the click that brings up the question: the timer waits for the next event
    // loop to run and then presses the button whose text matches exactly. The visibility check
    // passes over questions that still exist but are no longer shown.
    static void answer(const QString& button)
    {
        QTimer::singleShot(0, [button] {
            for (QWidget* widget : QApplication::allWidgets())
                if (auto* question = qobject_cast<VeskoMessageOverlayDialog*>(widget); question && question->isVisible())
                    for (QPushButton* choice : question->findChildren<QPushButton*>())
                        if (choice->text() == button)
                            choice->click();
        });
    }

    TestSupport::TempDir folders;
    QStandardItemModel library;
    VersionedSettings settings{SoftwareVersion::program()};
    RecordingEngine engine;
    RecordingOpener desktop;
    // Neither QDialog::Rejected (0) nor QDialog::Accepted (1), so a test whose dialog did not run
    // cannot match by chance.
    int result = -1;
};

// Walks from the home page to the documentation and back. The first group of checks has to come
// before any click, since the clicks change the page and the buttons shown.
TEST_F(HelpCenterHelpers, WithoutAnAddressTheHomePageAndTheDocumentationStartsAtTheHelpHome)
{
    HelpCenterHelper helper(services());
    run<HelpCenterHelper>(helper, [&](HelpCenterHelper& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Help Center");
        EXPECT_EQ(dialog.getCurrentPage(), dialog.homePage());
        EXPECT_EQ(dialog.homePage()->documentationButton()->text(), "Browse the documentation");
        EXPECT_EQ(dialog.homePage()->walkthroughsButton()->text(), "Walkthroughs");
        EXPECT_EQ(dialog.homePage()->contactLabel()->text(), "Can't find what you are looking for? Contact us.");
        EXPECT_TRUE(dialog.homePage()->mailLabel()->text().contains("mailto:support@example.com"));
        EXPECT_EQ(dialog.finishButton()->text(), "Close");
        EXPECT_TRUE(dialog.finishButton()->isVisible());
        EXPECT_FALSE(dialog.backButton()->isVisible());
        // The start check loaded the help home already.
        EXPECT_EQ(dialog.articlePage()->source(), help("Default.htm"));

        QTest::mouseClick(dialog.homePage()->documentationButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.getCurrentPage(), dialog.articlePage());
        QTextBrowser* browser = dialog.articlePage()->browser();
        EXPECT_EQ(browser->source(), help("Default.htm"));
        // The help home was loaded already, so opening the documentation must add no step to the
        // browser's history. With an extra step, the Back click below would stay among the
        // articles instead of reaching the home page.
        EXPECT_FALSE(browser->isBackwardAvailable());
        EXPECT_TRUE(dialog.backButton()->isVisible());
        EXPECT_TRUE(dialog.homeButton()->isVisible());
        EXPECT_FALSE(dialog.nextButton()->isVisible());
        QTest::mouseClick(dialog.backButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.getCurrentPage(), dialog.homePage());

        // The mail link goes to the desktop.
        emit dialog.homePage()->mailLabel()->linkActivated(QStringLiteral("mailto:support@example.com"));
        QTest::mouseClick(dialog.finishButton(), Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // The whole list is compared, so this also shows that loading the help pages handed nothing to
    // the desktop.
    EXPECT_EQ(desktop.opened, QList<QUrl>({QUrl(QStringLiteral("mailto:support@example.com"))}));
}

// Escape where the keyboard stands: the helper's focused control, else the helper.
void pressEscape(HelperWidget& dialog)
{
    QWidget* focus = QApplication::focusWidget();
    // The key goes to the focused child first, so a control that kept Escape for itself would be
    // noticed. With no focus, or with the focus in another window, the dialog gets the key
    // directly.
    QTest::keyClick(focus && dialog.isAncestorOf(focus) ? focus : &dialog, Qt::Key_Escape);
}

TEST_F(HelpCenterHelpers, EscapeClosesTheHelpCenterOnItsHomePageAndOnAnArticle)
{
    {
        // The inner block destroys the first helper before the second is built, so the two dialogs
        // do not exist together.
        HelpCenterHelper helper(services());
        run<HelpCenterHelper>(helper, [&](HelpCenterHelper& dialog) {
            ASSERT_EQ(dialog.getCurrentPage(), dialog.homePage());
            pressEscape(dialog);
            EXPECT_FALSE(dialog.isVisible());
            // Had Escape not closed the dialog, exec() would wait on; rejecting here lets the test
            // fail on the check above rather than hang.
            if (dialog.isVisible())
                dialog.reject();
        });
    }
    HelpCenterHelper helper(services());
    run<HelpCenterHelper>(helper, [&](HelpCenterHelper& dialog) {
        QTest::mouseClick(dialog.homePage()->documentationButton(), Qt::LeftButton);
        ASSERT_EQ(dialog.getCurrentPage(), dialog.articlePage());
        // The browser handles keys of its own, so the focus is put there to show that Escape still
        // gets past it to the dialog.
        dialog.articlePage()->browser()->setFocus();
        pressEscape(dialog);
        EXPECT_FALSE(dialog.isVisible());
        if (dialog.isVisible())
            dialog.reject();
    });
}

// The names of the objects under the window that tell a reader they have
// the focus.
QStringList focusedIn(QWidget& window)
{
    QStringList found;
    // A std::function because the lambda calls itself and needs a name to do so. Capturing it by
    // reference holds since it is not used after focusedIn returns.
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* face) {
        if (!face || !face->isValid())
            return;
        // Collecting goes on below a focused object, parents before children, so a button and a
        // list row that both claim the focus give two names and fail the one-name comparisons.
        if (face->state().focused)
            found.append(face->text(QAccessible::Name));
        for (int i = 0; i < face->childCount(); ++i)
            walk(face->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(&window));
    return found;
}

// Six entries are put on the window and three are expected in the list: the hidden action, the
// action without a key and the shortcut without a description are left out. The window itself is
// not shown; its keys are read from the objects under it.
TEST_F(HelpCenterHelpers, TheKeyboardShortcutsPageListsTheWindowsOwnKeysAsTheyAreWhenShown)
{
    QWidget window;
    auto* save = new QAction(QStringLiteral("&Save Project..."), &window);
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    window.addAction(save);
    auto* redo = new QAction(QStringLiteral("Redo"), &window);
    // Two key sequences on one action must share one row, joined by a comma and a space.
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    auto* child = new QWidget(&window);
    // Put on a child and not on the window, so collecting has to look further down than the
    // window's own actions.
    child->addAction(redo);
    auto* hidden = new QAction(QStringLiteral("Secret"), &window);
    hidden->setShortcut(QKeySequence(Qt::Key_F12));
    hidden->setVisible(false);
    window.addAction(hidden);
    auto* silent = new QAction(QStringLiteral("No key"), &window);
    window.addAction(silent);
    auto* add = new QShortcut(QKeySequence(Qt::Key_Insert), &window);
    // A QShortcut has no title, so its What's This text serves as the command's name in the list.
    add->setWhatsThis(QStringLiteral("Add..."));
    new QShortcut(QKeySequence(Qt::Key_F11), &window); // says nothing of what it does

    HelpCenterServices withKeys = services();
    // Handed over as a function and not as finished rows, so the keys can be read anew when the
    // page is shown. The window is captured by reference and outlives the helper, being declared
    // before it.
    withKeys.shortcuts = [&window] { return WindowShortcuts::collect(window); };
    HelpCenterHelper helper(withKeys);
    run<HelpCenterHelper>(helper, [&](HelpCenterHelper& dialog) {
        CardButton* card = dialog.homePage()->shortcutsButton();
        ASSERT_TRUE(card->isVisible());
        QTest::mouseClick(card, Qt::LeftButton);
        ASSERT_EQ(dialog.getCurrentPage(), dialog.shortcutsPage());
        QTreeWidget* list = dialog.shortcutsPage()->list();
        auto rows = [list] {
            // Read afresh at each call, so the same lambda serves before and after the shortcut is
            // changed.
            std::vector<std::pair<QString, QString>> found;
            for (int row = 0; row < list->topLevelItemCount(); ++row)
                found.emplace_back(list->topLevelItem(row)->text(0), list->topLevelItem(row)->text(1));
            return found;
        };
        const auto native = [](const QKeySequence& keys) { return keys.toString(QKeySequence::NativeText); };
        using Rows = std::vector<std::pair<QString, QString>>;
        // The rows come sorted by name and not in the order added, where Save stood first. The
        // names are tidied too: "&Save Project..." becomes "Save Project" and "Add..." becomes
        // "Add".
        EXPECT_EQ(rows(), (Rows{{"Add", native(QKeySequence(Qt::Key_Insert))},
                                {"Redo", native(QKeySequence(Qt::CTRL | Qt::Key_Y)) + ", " +
                                             native(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z))},
                                {"Save Project", native(QKeySequence(Qt::CTRL | Qt::Key_S))}}));
        // A reader meets the list as a table of commands and their keys,
        // named, its current row focused only while the list has the focus.
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Keyboard shortcuts"));
        ASSERT_NE(table->tableInterface(), nullptr);
        EXPECT_EQ(table->tableInterface()->columnCount(), 2);
        EXPECT_EQ(table->tableInterface()->rowCount(), 3);
        EXPECT_EQ(table->tableInterface()->columnDescription(1), QStringLiteral("Keys"));
        EXPECT_EQ(table->tableInterface()->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("Redo"));
        // Made current before the focus goes to Back, so the check that follows proves that a
        // current row does not claim the focus while the list lacks it.
        list->setCurrentIndex(list->model()->index(0, 0));
        // Qt reports a focus widget only within the active window, so the dialog is made active
        // before the focus is moved.
        QApplication::setActiveWindow(&dialog);
        dialog.backButton()->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), dialog.backButton());
        EXPECT_EQ(focusedIn(dialog), QStringList{QStringLiteral("Back")});
        list->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), list);
        EXPECT_EQ(focusedIn(dialog), QStringList{QStringLiteral("Add")});
        // A key changed since: the list shows it the next time.
        save->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
        // Leaving the page and returning by the card shows it a second time, which is when the new
        // key has to appear.
        QTest::mouseClick(dialog.backButton(), Qt::LeftButton);
        QTest::mouseClick(card, Qt::LeftButton);
        ASSERT_EQ(dialog.getCurrentPage(), dialog.shortcutsPage());
        // "Save Project" sorts last among the three names, so back() finds its row.
        EXPECT_EQ(rows().back(), std::make_pair(QStringLiteral("Save Project"),
                                                native(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S))));
        QTest::mouseClick(dialog.finishButton(), Qt::LeftButton);
    });
    // Without a source the card is not offered.
    HelpCenterHelper plain(services());
    // This dialog is not shown, so isVisible() would be false for any child. isVisibleTo() tells
    // whether the card would appear if the dialog were shown.
    EXPECT_FALSE(plain.homePage()->shortcutsButton()->isVisibleTo(&plain));
}

// The program's longest rows, the plan's keys among them: each cell shows its
// text whole (wrapped where the column is narrow, never cut), and no column
// runs past the list's right edge.
TEST_F(HelpCenterHelpers, TheKeyboardShortcutsListShowsEveryRowWhole)
{
    HelpCenterServices withKeys = services();
    withKeys.shortcuts = [] {
        QList<QPair<QString, QString>> rows = PlanKeyList::rows();
        // A long command name added to the plan's own rows, to make wrapping in the first column
        // likely.
        rows.append({QStringLiteral("Create group from selection, or an empty group when nothing is selected"),
                     QKeySequence(Qt::CTRL | Qt::Key_G).toString(QKeySequence::NativeText)});
        return rows;
    };
    HelpCenterHelper helper(withKeys);
    run<HelpCenterHelper>(helper, [&](HelpCenterHelper& dialog) {
        QTest::mouseClick(dialog.homePage()->shortcutsButton(), Qt::LeftButton);
        ASSERT_EQ(dialog.getCurrentPage(), dialog.shortcutsPage());
        QTreeWidget* list = dialog.shortcutsPage()->list();
        // Lets pending layout and resize events run first, so that the widths and heights measured
        // below are settled.
        QApplication::processEvents();
        // Guards the loop below, which would pass without checking anything on an empty list.
        ASSERT_GT(list->topLevelItemCount(), 5);
        const int viewport = list->viewport()->width();
        // Position plus size of the second, last column gives the right edge of the columns, which
        // must lie within the viewport.
        EXPECT_LE(list->header()->sectionPosition(1) + list->header()->sectionSize(1), viewport);
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            for (int column = 0; column < 2; ++column) {
                const QModelIndex index = list->model()->index(row, column);
                const QRect cell = list->visualRect(index);
                const QString text = index.data().toString();
                // The delegate's own margins round the text.
                const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
                // The height of 10000 leaves the text free to wrap onto as many lines as it needs,
                // and max() keeps the width positive in a very narrow column.
                const QRect needed = list->fontMetrics().boundingRect(
                    QRect(0, 0, std::max(1, cell.width() - margin), 10000), Qt::TextWordWrap, text);
                EXPECT_LE(needed.height(), cell.height()) << text.toStdString() << " in " << cell.width() << " x "
                                                          << cell.height();
                // Word wrap does not break inside a word, so a word longer than the column shows
                // up as excess width and not as height; hence both are checked.
                EXPECT_LE(needed.width(), cell.width() - margin + 1) << text.toStdString();
            }
        }
        QTest::mouseClick(dialog.finishButton(), Qt::LeftButton);
    });
}

TEST_F(HelpCenterHelpers, AnArticleOpensAtOnceAndItsLinksAreWalkedBackBeforeTheHomePage)
{
    HelpCenterHelper helper(services());
    // Called before the dialog runs: the article is already chosen when exec() shows it, and the
    // home page is skipped.
    ASSERT_TRUE(helper.openArticle(help("first.htm")));
    run<HelpCenterHelper>(helper, [&](HelpCenterHelper& dialog) {
        EXPECT_EQ(dialog.getCurrentPage(), dialog.articlePage());
        QTextBrowser* browser = dialog.articlePage()->browser();
        EXPECT_EQ(browser->source(), help("first.htm"));
        EXPECT_FALSE(dialog.nextButton()->isVisible());

        // The address is relative, as written in the article, so it has to be resolved against the
        // page being shown. Emitting the signal stands in for a click on the link's text.
        emit browser->anchorClicked(QUrl(QStringLiteral("second.htm#end")));
        // The browser may keep "#end" in its source while help() builds an address without a
        // fragment, so the fragment is dropped before comparing.
        EXPECT_EQ(browser->source().adjusted(QUrl::RemoveFragment), help("second.htm"));
        EXPECT_FALSE(dialog.nextButton()->isVisible());
        QTest::mouseClick(dialog.backButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.getCurrentPage(), dialog.articlePage());
        EXPECT_EQ(browser->source(), help("first.htm"));
        // There is a page forward now: Next is offered and goes there.
        EXPECT_TRUE(dialog.nextButton()->isVisible());
        QTest::mouseClick(dialog.nextButton(), Qt::LeftButton);
        EXPECT_EQ(browser->source().adjusted(QUrl::RemoveFragment), help("second.htm"));
        // The newest page in the history is reached again, so nothing lies ahead and Next must go.
        EXPECT_FALSE(dialog.nextButton()->isVisible());
        // Two steps back: the first returns from second.htm to first.htm, the second finds no
        // earlier article and leaves for the home page.
        QTest::mouseClick(dialog.backButton(), Qt::LeftButton);
        QTest::mouseClick(dialog.backButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.getCurrentPage(), dialog.homePage());
        dialog.reject();
    });
}

TEST_F(HelpCenterHelpers, LinksOutOfTheHelpReachOnlyTheWebAndMail)
{
    // The dialog is not run here: the links are handled by the article page's browser whether or
    // not the helper is shown.
    HelpCenterHelper helper(services());
    ASSERT_TRUE(helper.openArticle(help("first.htm")));
    QTextBrowser* browser = helper.articlePage()->browser();
    // "../outside.htm" resolves to a file that SetUp wrote, so it is turned down for where it lies
    // and not for being absent.
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "../outside.htm", "smb://host/share"}) {
        SCOPED_TRACE(link);
        emit browser->anchorClicked(QUrl(QString::fromLatin1(link)));
        EXPECT_EQ(browser->source(), help("first.htm"));
    }
    // Checked before the web and mail links are followed, while the list must still be empty.
    EXPECT_TRUE(desktop.opened.isEmpty());
    emit browser->anchorClicked(QUrl(QStringLiteral("https://example.com/manual")));
    emit browser->anchorClicked(QUrl(QStringLiteral("mailto:support@example.com")));
    EXPECT_EQ(desktop.opened, QList<QUrl>({QUrl(QStringLiteral("https://example.com/manual")),
                                           QUrl(QStringLiteral("mailto:support@example.com"))}));
    // Links that go to the desktop must leave the article in place.
    EXPECT_EQ(browser->source(), help("first.htm"));
}

TEST_F(HelpCenterHelpers, AnAddressOutsideTheHelpShowsTheHomePage)
{
    // Five ways to miss the help: a file beside the folder by its full path, the same file by
    // climbing out of the folder, a name inside the folder with no file behind it, a web address
    // and a script.
    for (const QUrl& url : {QUrl::fromLocalFile(folders.file(QStringLiteral("outside.htm"))),
                            help(QStringLiteral("../outside.htm")), help(QStringLiteral("missing.htm")),
                            QUrl(QStringLiteral("https://example.com/")), QUrl(QStringLiteral("javascript:alert(1)"))}) {
        SCOPED_TRACE(url.toString().toStdString());
        HelpCenterHelper helper(services());
        // A refusal is no dead end: the helper can still be run and then starts on its home page.
        EXPECT_FALSE(helper.openArticle(url));
        run<HelpCenterHelper>(helper, [&](HelpCenterHelper& dialog) {
            EXPECT_EQ(dialog.getCurrentPage(), dialog.homePage());
            EXPECT_EQ(dialog.articlePage()->source(), help("Default.htm"));
            dialog.reject();
        });
    }
    // The web address is refused as an article and must not be passed on to the desktop either.
    EXPECT_TRUE(desktop.opened.isEmpty());
}

// Choosing a row closes the dialog, and the request reaches the engine from a later event loop
// pass. The checks after run() depend on that order: result first, then an empty list, then one
// delivery.
TEST_F(HelpCenterHelpers, ChoosingAWalkthroughClosesTheDialogBeforeItStarts)
{
    HelpCenterHelper helper(services());
    run<HelpCenterHelper>(helper, [&](HelpCenterHelper& dialog) {
        QTest::mouseClick(dialog.homePage()->walkthroughsButton(), Qt::LeftButton);
        ASSERT_EQ(dialog.getCurrentPage(), dialog.walkthroughsPage());
        EXPECT_TRUE(dialog.backButton()->isVisible());
        QListView* list = dialog.walkthroughsPage()->list();
        // Available first; the locked one does nothing.
        ASSERT_EQ(list->model()->rowCount(), 2);
        EXPECT_EQ(list->model()->index(1, 0).data().toString(), "A locked walkthrough");
        // Row 1 lacks Qt::ItemIsEnabled, so the dialog must still be open after this click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowRect(*list, 1).center());
        EXPECT_TRUE(dialog.isVisible());
        // This click ends the dialog by itself, so the lambda presses no Close button.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowRect(*list, 0).center());
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(engine.started.isEmpty()) << "posted, not sent";
    // exec() has returned and its loop is gone, so the posted event is delivered by this call.
    QCoreApplication::processEvents();
    EXPECT_EQ(engine.started, QList<QUuid>({tourId}));
    EXPECT_FALSE(engine.dialogShownAtStart);
}

// The tests of this process start as a user who has seen the interface's
// tour; a test that resets the seen flags leaves it so again, whatever its outcome.
struct TourSeenAgainAfterwards
{
    VersionedSettings& settings;
    // As a destructor it also runs when an ASSERT leaves the test early.
    ~TourSeenAgainAfterwards() { markWalkthroughSeen(settings, ProgramWalkthroughs::guiTour()); }
};

TEST_F(HelpCenterHelpers, TheWalkthroughsDialogListsAndStartsAndItsResetAsksFirst)
{
    // Declared first and so destroyed last, after the helper, while the fixture's settings are
    // still alive.
    const TourSeenAgainAfterwards restore{settings};
    // Marked as seen beforehand, so that the Cancel check can show the flag kept and the Reset
    // check can show it cleared.
    markWalkthroughSeen(settings, tourId);
    WalkthroughsHelper helper({library, settings, engine});
    run<WalkthroughsHelper>(helper, [&](WalkthroughsHelper& dialog) {
        WalkthroughsPage* page = dialog.walkthroughsPage();
        EXPECT_EQ(dialog.windowTitle(), "Walkthroughs");
        EXPECT_EQ(dialog.finishButton()->text(), "Close");
        EXPECT_FALSE(dialog.backButton()->isVisible());
        EXPECT_EQ(page->header()->titleLabel()->text(), "Walkthroughs");
        EXPECT_EQ(page->header()->subtitleLabel()->text(), "Step-by-step guided tasks.");
        EXPECT_EQ(page->resetButton()->text(), "Reset all walkthroughs");
        EXPECT_EQ(page->list()->selectionMode(), QAbstractItemView::NoSelection);

        // Queued before the click that opens the question, because the outcome is checked as soon
        // as that click returns.
        answer(QStringLiteral("Cancel"));
        QTest::mouseClick(page->resetButton(), Qt::LeftButton);
        EXPECT_TRUE(isWalkthroughSeen(settings, tourId)) << "Cancel keeps the settings";
        answer(QStringLiteral("Reset"));
        QTest::mouseClick(page->resetButton(), Qt::LeftButton);
        EXPECT_FALSE(isWalkthroughSeen(settings, tourId));

        QListView* list = page->list();
        // The same row must still start after the reset, which clears the seen flags and leaves
        // the library as it was.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowRect(*list, 0).center());
    });
    EXPECT_EQ(result, QDialog::Accepted);
    QCoreApplication::processEvents();
    EXPECT_EQ(engine.started, QList<QUuid>({tourId}));
    EXPECT_FALSE(engine.dialogShownAtStart);
}

} // namespace HelpCenterHelpersTestFile
