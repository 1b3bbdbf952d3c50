// Quitting the program as it ships with a helper open over its window: Ctrl+Q
// and the window's close ask about the helper's edit as its own Cancel does,
// with the helper's question, and then quit as they do without a helper,
// asking about the modified project first. Discarded, the program's event
// loop ends and the project is closed; kept, nothing closes and the edit is
// where it was. A helper without an edit asks nothing of its own. The rows
// share the one program: each quit leaves it on its landing page, where the
// next row makes its project again with New Project.

#include "appengine/app/vesko_app.h"
#include "appengine/gui/vesko_gui.h"
#include "application/helper_edits.h"
#include "helpers/configure_outputs/configure_outputs_helper.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/helper_widget.h"
#include "helpers/project_properties/project_properties_helper.h"
#include "pellin_widgets/app/pellin_app.h"
#include "program_as_shipped/shipped_program_steps.h"
#include "style/card_button.h"
#include "style/vesko_header_label.h"
#include "style/vesko_message_overlay_dialog.h"
#include "support/wait_until.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace QuitWithHelperOpenTestFile {

using namespace ShippedProgram;

const char* const HelperQuestion = "Discard all changes made?";
const char* const ProjectQuestion = "The project is modified. Do you want to save changes?";
// What ends the event loop when a quit never comes.
constexpr int QuitBoundMs = 30000;
constexpr int NoQuitCode = 7;
constexpr int KeptCode = 5;

enum class Way { CtrlQ, WindowClose };
enum class Answer { Discard, Cancel };

// Answers the helper's question with its button of that text and the
// project's question with Discard, keeping each question's text in order.
class Answerer
{
public:
    explicit Answerer(QString helperButton)
        : helperButton(std::move(helperButton))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start();
    }
    QString helperButton;
    QStringList asked;

private:
    void answer()
    {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (!widget->isVisible())
                continue;
            if (auto* message = qobject_cast<VeskoMessageOverlayDialog*>(widget)) {
                for (QAbstractButton* button : message->buttonBox()->buttons())
                    if (button->text() == helperButton) {
                        asked << message->header()->findChildren<QLabel*>().value(0)->text();
                        button->click();
                        return;
                    }
            }
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->button(QMessageBox::Discard)) {
                asked << box->text();
                box->button(QMessageBox::Discard)->click();
                return;
            }
        }
    }
    QTimer m_timer;
};

struct Row
{
    const char* name;
    // Opens the helper; returns once the helper's run has ended.
    std::function<void()> open;
    // Null: the helper is left as it opened.
    std::function<void(HelperWidget&)> edit;
    // The edit is still in the helper.
    std::function<bool(HelperWidget&)> kept;
    // The row starts with a project open (made with New Project), else on the landing page.
    bool withProject = true;
};

QLineEdit* fieldHolding(HelperWidget& helper, const QString& text)
{
    for (QLineEdit* field : helper.findChildren<QLineEdit*>())
        if (field->isVisible() && field->text().contains(text))
            return field;
    return nullptr;
}

void clickNewProjectCard()
{
    auto* card = window()->findChild<CardButton*>(QStringLiteral("newProjectCard"));
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->isVisible());
    QTest::mouseClick(card, Qt::LeftButton);
}

// A desktop gives the window its activation back as the menu that opened
// a helper closes; the offscreen platform leaves it with the closed menu,
// and the window's keys with it.
void activateWindow()
{
    if (QApplication::activeWindow() != window())
        QApplication::setActiveWindow(window());
    settle();
}

// The name typed into New Project's first field, which has the focus as it opens.
void typeProjectName(HelperWidget& helper)
{
    activateWindow();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && helper.isAncestorOf(focus));
    QTest::keyClicks(focus, QStringLiteral("Atrium"));
    ASSERT_NE(fieldHolding(helper, QStringLiteral("Atrium")), nullptr);
}

void openFromMainMenu(int launch)
{
    chooseFromMainMenu(engine().helperLaunchActions().action(launch));
}

const Row newProject{"New Project", [] { clickNewProjectCard(); }, typeProjectName,
                     [](HelperWidget& helper) { return fieldHolding(helper, QStringLiteral("Atrium")) != nullptr; },
                     false};
const Row projectProperties{"Edit Project Properties",
                            [] { openFromMainMenu(HelperLaunchActions::EditProjectProperties); },
                            [](HelperWidget& helper) {
                                AppTest::typeOnProfilePage(static_cast<ProjectPropertiesHelper&>(helper),
                                                           QStringLiteral(" North"));
                            },
                            [](HelperWidget& helper) { return fieldHolding(helper, QStringLiteral(" North")) != nullptr; }};
const Row configureOutputs{
    "Configure Outputs", [] { openFromMainMenu(HelperLaunchActions::ConfigureOutputs); },
    [](HelperWidget& helper) { AppTest::typeArtNetRange(static_cast<ConfigureOutputsHelper&>(helper)); },
    [](HelperWidget& helper) {
        return static_cast<ConfigureOutputsHelper&>(helper).createArtNetPage()->pendingAddresses().size() == 4;
    }};
const Row about{"About", [] { chooseFromMainMenu(PellinApp::aboutAction, window()->helpMenu()); }, {}, {}};

class QuitWithHelperOpen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program builds its window on its event loop's first turn.
        ASSERT_TRUE(TestSupport::waitUntil([] { return window() && window()->isVisible(); }, StartTimeoutMs));
        // The offscreen platform's key scheme binds no key to Quit; the
        // desktops the program runs on (X11, GNOME, KDE) bind Ctrl+Q.
        if (QKeySequence::keyBindings(QKeySequence::Quit).isEmpty())
            PellinApp::quitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
        QApplication::setActiveWindow(window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
        settle();
    }

    // A new project made with New Project's defaults and a name; the shell
    // marks it modified, so that a quit asks about it.
    void makeProject()
    {
        whileHelperShown([](HelperWidget& helper) {
            typeProjectName(helper);
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        });
        clickNewProjectCard();
        ASSERT_TRUE(TestSupport::waitUntil(
            [] { return window()->currentPage() == VeskoGui::WorkspacePageIndex && engine().isProjectActive(); },
            StepTimeoutMs));
        settle();
    }

    // Opens the row's helper, makes its edit and takes the way out, the
    // question answered as given; runs the program's event loop until the
    // quit ends it (or the bound does) and returns its exit code.
    int walk(const Row& row, Way way, Answer answer)
    {
        if (row.withProject && !VeskoApp::instance->project())
            makeProject();
        if (!row.withProject)
            EXPECT_EQ(VeskoApp::instance->project(), nullptr) << "the row starts on the landing page";
        Answerer answerer(answer == Answer::Discard ? QStringLiteral("Discard") : QStringLiteral("Cancel"));
        QTimer probe;
        probe.setInterval(20);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            HelperWidget* helper = shownHelper();
            if (!helper)
                return;
            probe.stop();
            takeWayOut(row, *helper, way, answer, answerer);
        });
        QTimer::singleShot(0, [&] {
            probe.start();
            row.open();
        });
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(NoQuitCode); });
        bound.start(QuitBoundMs);
        const int code = QCoreApplication::exec();
        settle();
        asked = answerer.asked;
        return code;
    }

    void takeWayOut(const Row& row, HelperWidget& helper, Way way, Answer answer, Answerer& answerer)
    {
        activateWindow();
        if (row.edit)
            row.edit(helper);
        activateWindow();
        if (way == Way::CtrlQ) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : &helper, Qt::Key_Q, Qt::ControlModifier);
        } else {
            EXPECT_FALSE(window()->close()) << "the window stays while the helper's edit is asked about";
        }
        // The window's close asks once the loop turns again.
        TestSupport::waitUntil([&] { return !answerer.asked.isEmpty() || !helper.isVisible(); }, StepTimeoutMs);
        if (answer == Answer::Discard && helper.isVisible()) {
            ADD_FAILURE() << row.name << ": the helper stayed open; the keys went to "
                          << where(QApplication::focusWidget()) << " of " << where(QApplication::activeWindow());
        } else if (answer == Answer::Cancel) {
            EXPECT_TRUE(helper.isVisible()) << row.name << ": the helper closed";
            if (helper.isVisible() && row.kept)
                EXPECT_TRUE(row.kept(helper)) << row.name << ": the edit is gone";
            EXPECT_NE(QApplication::focusWidget(), nullptr) << row.name << ": the keys go nowhere";
        }
        if (!helper.isVisible())
            return;
        // Left whole for the test's own end, its edit discarded; the loop
        // ends once the helper has closed.
        answerer.helperButton = QStringLiteral("Discard");
        const QStringList before = answerer.asked;
        EXPECT_TRUE(helper.leaveWhole()) << row.name;
        answerer.asked = before;
        QTimer::singleShot(0, [] { QCoreApplication::exit(KeptCode); });
    }

    QStringList asked;
};

// Ctrl+Q with an edit, discarded: the helper's question, then the project's
// (none on the landing page), and the program ends with its project closed.
TEST_F(QuitWithHelperOpen, CtrlQAsksAboutTheEditThenQuitsAsWithoutAHelper)
{
    for (const Row* row : {&newProject, &projectProperties, &configureOutputs}) {
        SCOPED_TRACE(row->name);
        const bool withProject = row->withProject;
        EXPECT_EQ(walk(*row, Way::CtrlQ, Answer::Discard), 0) << "the quit ended the event loop";
        EXPECT_EQ(shownHelper(), nullptr);
        QStringList expected{QString::fromLatin1(HelperQuestion)};
        if (withProject)
            expected << QString::fromLatin1(ProjectQuestion);
        EXPECT_EQ(asked, expected) << asked.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(VeskoApp::instance->project(), nullptr) << "the quit closed the project";
        EXPECT_FALSE(engine().isProjectActive());
    }
}

// Ctrl+Q or the window's close with an edit, the question answered Cancel:
// nothing closes, the helper holds its edit and the project stays open.
TEST_F(QuitWithHelperOpen, CancellingTheQuestionKeepsTheHelperItsEditAndTheProject)
{
    struct Case
    {
        const Row* row;
        Way way;
    };
    for (const Case& c : {Case{&newProject, Way::CtrlQ}, Case{&projectProperties, Way::CtrlQ},
                          Case{&configureOutputs, Way::WindowClose}, Case{&projectProperties, Way::WindowClose}}) {
        SCOPED_TRACE(std::string(c.row->name) + (c.way == Way::CtrlQ ? ", Ctrl+Q" : ", the window's close"));
        EXPECT_EQ(walk(*c.row, c.way, Answer::Cancel), KeptCode) << "nothing ended the program";
        EXPECT_EQ(asked, QStringList{QString::fromLatin1(HelperQuestion)})
            << asked.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(VeskoApp::instance->project() != nullptr, c.row->withProject);
        EXPECT_TRUE(window()->isVisible());
        if (c.row->withProject)
            EXPECT_TRUE(engine().isProjectActive());
    }
}

// A helper without an edit asks nothing of its own: Ctrl+Q asks about the
// project and quits.
TEST_F(QuitWithHelperOpen, CtrlQOverAHelperWithoutAnEditAsksOnlyAboutTheProject)
{
    EXPECT_EQ(walk(about, Way::CtrlQ, Answer::Discard), 0);
    EXPECT_EQ(asked, QStringList{QString::fromLatin1(ProjectQuestion)}) << asked.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(VeskoApp::instance->project(), nullptr);
}

// The window's close with an edit, discarded: the helper's question, then the
// project's, and the window closes, which ends the program.
TEST_F(QuitWithHelperOpen, TheWindowsCloseAsksAboutTheEditThenClosesAsWithoutAHelper)
{
    for (const Row* row : {&projectProperties, &newProject}) {
        SCOPED_TRACE(row->name);
        const bool withProject = row->withProject;
        EXPECT_EQ(walk(*row, Way::WindowClose, Answer::Discard), 0) << "the last window's close ended the event loop";
        EXPECT_EQ(shownHelper(), nullptr);
        QStringList expected{QString::fromLatin1(HelperQuestion)};
        if (withProject)
            expected << QString::fromLatin1(ProjectQuestion);
        EXPECT_EQ(asked, expected) << asked.join(QStringLiteral(" | ")).toStdString();
        EXPECT_FALSE(window()->isVisible());
        EXPECT_EQ(VeskoApp::instance->project(), nullptr);
        // The next start.
        window()->show();
        QApplication::setActiveWindow(window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
        settle();
    }
}

} // namespace QuitWithHelperOpenTestFile
