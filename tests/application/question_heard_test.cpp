// A question asked over a helper is met by a reader as a dialog named by
// the question, and asked once however often the button that asks it is
// pressed: nothing the question covers can be pressed while it is open,
// as nothing there can be clicked.

#include "style/vesko_message_overlay_dialog.h"
#include "support/wait_until.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace QuestionHeardTestFile {

TEST(QuestionHeard, AQuestionIsADialogNamedByItsQuestionAndAskedOnce)
{
    QAccessible::installFactory(&VeskoOverlayDialog::createAccessible);
    QWidget helper;
    auto* layout = new QVBoxLayout(&helper);
    auto* page = new QWidget(&helper);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), page);
    (new QVBoxLayout(page))->addWidget(cancel);
    layout->addWidget(page);
    helper.resize(400, 300);
    const auto press = [](QObject* object) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
        ASSERT_NE(face, nullptr);
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    int asked = 0;
    QString heardName;
    QAccessible::Role heardRole = QAccessible::NoRole;
    QObject::connect(cancel, &QPushButton::clicked, &helper, [&] {
        ++asked;
        VeskoMessageOverlayDialog question(&helper);
        question.setTitle(QStringLiteral("Discard all changes made?"));
        question.setText(QStringLiteral("The changes made in this helper are lost."));
        QPushButton* keep = question.addButton(QStringLiteral("Keep Editing"), QDialogButtonBox::RejectRole);
        QTimer::singleShot(0, &question, [&, keep] {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&question);
            heardName = face ? face->text(QAccessible::Name) : QString();
            heardRole = face ? face->role() : QAccessible::NoRole;
            // The reader presses Cancel, behind the question, once more.
            press(cancel);
            QTimer::singleShot(300, &question, [&, keep] { press(keep); });
        });
        QTimer::singleShot(3000, &question, &VeskoOverlayDialog::reject);
        if (asked == 1)
            question.exec();
    });
    helper.show();

    press(cancel);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return asked >= 1 && !heardName.isEmpty(); }, 5000));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return helper.findChildren<VeskoOverlayDialog*>().isEmpty(); }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 1) << "the question was asked again from behind it";
    EXPECT_EQ(heardName, QStringLiteral("Discard all changes made?"));
    EXPECT_EQ(heardRole, QAccessible::Dialog);
    QAccessible::removeFactory(&VeskoOverlayDialog::createAccessible);
}

} // namespace QuestionHeardTestFile
