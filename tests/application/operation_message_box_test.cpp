// The application's message boxes for the model operations: the box that
// tells what an operation says (title, texts and icon as the operation gives
// them) and the question before a fixture type change drops the patch. Each
// box is read and answered by a zero-time timer while it runs modally.

#include "commands/lose_patch_question.h"
#include "commands/operation_message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace OperationMessageBoxTestFile {

using Icon = TarnelOperations::OperationMessages::Icon;

// Copies of what a box showed, taken while it was open, so a test can still check them after the
// work has returned and the box may no longer exist.
struct SeenBox
{
    QString title;
    QString text;
    QString informativeText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Runs the work while a zero-time timer reads every modal message box it
// opens and answers it with `answer` (the box and its buttons); the boxes in
// the order shown.
std::vector<SeenBox> boxesShownBy(const std::function<void()>& work, const std::function<void(QMessageBox&)>& answer)
{
    std::vector<SeenBox> seen;
    QTimer timer;
    // A zero interval fires whenever the event loop has nothing else to do. The timer also
    // repeats, so one call can handle several boxes opened one after another.
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // No modal widget, or one that is not a QMessageBox, gives null here. That tick is skipped
        // and the next one looks again.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Everything is read before the answer is given, because answering may close the box.
        SeenBox read{box->windowTitle(), box->text(), box->informativeText(), box->icon(), {}};
        for (QAbstractButton* button : box->buttons())
            read.buttons << button->text();
        seen.push_back(read);
        // The answer has to end the box. One left open would be read again at the next tick and
        // counted as another box.
        answer(*box);
    });
    timer.start();
    // The timer can fire only while an event loop runs, which here is the one a modal box starts
    // inside the work.
    work();
    return seen;
}

void accept(QMessageBox& box)
{
    // Ends the box without clicking a button, so tests that use this check what is shown and not
    // what a button does.
    box.accept();
}

TEST(OperationMessageBox, ShowsTheTitleTextsAndIconModallyWithOneOkButton)
{
    OperationMessageBox messages;
    const std::vector<SeenBox> seen = boxesShownBy(
        [&] {
            messages.show({QStringLiteral("Add Fixtures"),
                           QStringLiteral("Unable to locate the fixture personality in the library."),
                           QStringLiteral("Manufacturer: 321\nModel 654"), Icon::Warning});
        },
        accept);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, QStringLiteral("Add Fixtures"));
    EXPECT_EQ(seen[0].text, QStringLiteral("Unable to locate the fixture personality in the library."));
    EXPECT_EQ(seen[0].informativeText, QStringLiteral("Manufacturer: 321\nModel 654"));
    EXPECT_EQ(seen[0].icon, QMessageBox::Warning);
    EXPECT_EQ(seen[0].buttons, QStringList{QStringLiteral("OK")});
}

TEST(OperationMessageBox, ACapacityMessageHasNoIconAndACriticalOneTheCriticalIcon)
{
    OperationMessageBox messages;
    const std::vector<SeenBox> seen = boxesShownBy(
        [&] {
            // The second show starts only after the first box is answered, so seen[0] is the
            // capacity message and seen[1] the critical one.
            messages.show({QString(), QStringLiteral("There is insufficient capacity to create the fixture(s)."),
                           QStringLiteral("You can only create 2 more fixture(s) in this project."), Icon::None});
            messages.show({QStringLiteral("Unsupported fixture types"), QStringLiteral("Please contact support."),
                           QString(), Icon::Critical});
        },
        accept);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, QStringLiteral("There is insufficient capacity to create the fixture(s)."));
    EXPECT_EQ(seen[0].informativeText, QStringLiteral("You can only create 2 more fixture(s) in this project."));
    EXPECT_EQ(seen[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen[1].title, QStringLiteral("Unsupported fixture types"));
    EXPECT_EQ(seen[1].icon, QMessageBox::Critical);
    EXPECT_TRUE(seen[1].informativeText.isEmpty());
}

TEST(LosePatchQuestion, OnlyLosePatchConfirms)
{
    const auto answer = [](bool lose) {
        // Starts as the opposite of the expected answer, so only a value returned by the question
        // can satisfy the test.
        bool result = !lose;
        const std::vector<SeenBox> seen =
            boxesShownBy([&] { result = Commands::confirmLosePatch(nullptr, QStringLiteral("Change Fixture Type")); },
                         [lose](QMessageBox& box) {
                             for (QAbstractButton* button : box.buttons()) {
                                 // With lose true this matches the button reading "Lose Patch".
                                 // With lose false it matches the first button with another text,
                                 // which is the other one of the two.
                                 if ((button->text() == QStringLiteral("Lose Patch")) == lose) {
                                     button->click();
                                     return;
                                 }
                             }
                         });
        // EXPECT and not ASSERT, since ASSERT returns without a value and this lambda returns a
        // bool. The check for empty below then protects seen[0].
        EXPECT_EQ(seen.size(), 1u);
        if (!seen.empty()) {
            EXPECT_EQ(seen[0].text, QStringLiteral("Changing type will remove patch."));
            EXPECT_EQ(seen[0].title, QStringLiteral("Change Fixture Type"));
            EXPECT_EQ(seen[0].buttons.size(), 2);
        }
        return result;
    };
    EXPECT_TRUE(answer(true));
    EXPECT_FALSE(answer(false));
}

} // namespace OperationMessageBoxTestFile
