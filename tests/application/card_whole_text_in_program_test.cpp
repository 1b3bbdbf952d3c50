// The running application (offscreen) at 1024 x 768 with the played
// controller as a process, whose session another computer (a connection of
// the test's own, connecting again whenever closed) takes: the controller's
// card on the network strip is too narrow for the reason it then gives, and
// the mouse resting on the card shows the whole text in its tool tip.

#include "application/played_controller_program.h"
#include "application/context_tabs.h"
#include "models/network_model.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QTcpSocket>
#include <QToolTip>

#include <gtest/gtest.h>

namespace CardWholeTextInProgramTestFile {

class CardWholeText : public AppTest::PlayedControllerProgram
{
protected:
    CardWholeText()
        : PlayedControllerProgram(QStringLiteral("K1313"))
    {
    }
};

TEST_F(CardWholeText, TheCardsToolTipHoldsItsWholeReason)
{
    engine->gui().resize(1024, 768);
    assignAtItsAddress();
    ASSERT_FALSE(HasFatalFailure());
    QTcpSocket other;
    QObject::connect(&other, &QTcpSocket::disconnected, &other,
                     [&] { other.connectToHost(QHostAddress::LocalHost, played.sessionPort); });
    other.connectToHost(QHostAddress::LocalHost, played.sessionPort);
    const auto connection = [&] {
        return engine->networkModel().index(0, 0).data(NetworkModel::ConnectionRole).toString();
    };
    ASSERT_TRUE(waitUntil([&] { return connection().contains(QStringLiteral("Another computer")); }, AnswerTimeoutMs))
        << connection().toStdString();
    const QString reason = connection();

    QAbstractItemView* strip = engine->gui().networkPanel()->view();
    const QModelIndex card = strip->model()->index(0, 0);
    const QRect rect = strip->visualRect(card);
    ASSERT_TRUE(rect.isValid());
    // The card is narrower than its line: the painted line is cut.
    ASSERT_LT(rect.width(), strip->fontMetrics().horizontalAdvance(reason));
    QHelpEvent rest(QEvent::ToolTip, rect.center(), strip->viewport()->mapToGlobal(rect.center()));
    QCoreApplication::sendEvent(strip->viewport(), &rest);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains(reason)) << QToolTip::text().toStdString() << "\n" << reason.toStdString();
    QToolTip::hideText();
    other.disconnect(&other);
    other.abort();
}

} // namespace CardWholeTextInProgramTestFile
