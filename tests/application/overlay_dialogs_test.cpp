/*
 * Checks how overlays behave over a window: the message dialog run with exec, the same dialog
 * answered through a promise and its future, and the progress overlay driven by setProgress. Since
 * exec blocks in a nested event loop, a test first queues a step with whileRunning and then calls
 * exec; the step answers, hides or deletes the dialog from inside that loop. The test then checks
 * the QVariant that exec returned, which is invalid when the run ended without an answer. Host
 * supplies the shown window, whose close is expected to be refused while an overlay is up.
 */
#include "style/future_variant.h"
#include "style/overlay_dialog_variant_promise.h"
#include "style/overlay_host_widget.h"
#include "style/vesko_header_label.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_overlay_frame.h"
#include "style/vesko_progress_overlay_widget.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace OverlayDialogsTestFile {

// A window on the offscreen screen for the overlays to cover.
struct Host
{
    Host()
    {
        window.resize(640, 480);
        window.show();
        // EXPECT, because ASSERT cannot be used in a constructor. A window that is never exposed
        // is reported, but the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QWidget window;
};

// Runs `step` once the nested loop of exec is running.
void whileRunning(std::function<void()> step)
{
    // The timer is queued before exec and fires at the first turn of its loop. Steps capture
    // locals by reference, so exec has to follow in the same scope, while those locals are alive.
    QTimer::singleShot(0, std::move(step));
}

QDialogButtonBox::StandardButton standardOf(const QVariant& value)
{
    // An invalid variant converts to NoButton, so a run without an answer cannot pass for Ok or
    // Cancel.
    return value.value<QDialogButtonBox::StandardButton>();
}

void pressKey(QWidget* widget, Qt::Key key)
{
    QTest::keyClick(widget, key);
}

TEST(OverlayDialogs, TheOverlayCoversItsHostAndFollowsItsSize)
{
    Host host;
    VeskoMessageOverlayDialog dialog(&host.window);
    dialog.setTitle(QStringLiteral("Title"));
    dialog.setStandardButtons(QDialogButtonBox::Ok);
    dialog.show();
    EXPECT_EQ(dialog.geometry(), host.window.rect());
    host.window.resize(800, 500);
    // Checked without processing events first: the overlay has to follow the resize at once.
    EXPECT_EQ(dialog.geometry(), QRect(0, 0, 800, 500));
    // The card sits in the middle, about four tenths of the width.
    QCoreApplication::processEvents();
    // For a window 800 wide the middle is 400 and four tenths of the width are 320, so the lower
    // bound of 300 leaves some room for the layout.
    const QRect card = dialog.frame()->geometry();
    EXPECT_NEAR(card.center().x(), 400, 2);
    EXPECT_GE(card.width(), 300);
    dialog.hide();
    // Hidden, it no longer follows.
    host.window.resize(700, 450);
    EXPECT_EQ(dialog.size(), QSize(800, 500));
}

TEST(OverlayDialogs, ShowingClosesTheOpenListsOfItsHostOnly)
{
    Host host;
    auto* combo = new QComboBox(&host.window);
    combo->addItems({QStringLiteral("One"), QStringLiteral("Two")});
    combo->show();
    Host other;
    auto* otherCombo = new QComboBox(&other.window);
    otherCombo->addItems({QStringLiteral("Three"), QStringLiteral("Four")});
    otherCombo->show();
    otherCombo->showPopup();
    combo->showPopup();
    // The open list lives in a popup window of its own, so its visibility is read from the view's
    // window and not from the combo box.
    QWidget* list = combo->view()->window();
    QWidget* otherList = otherCombo->view()->window();
    ASSERT_TRUE(list->isVisible());
    ASSERT_TRUE(otherList->isVisible());
    VeskoMessageOverlayDialog dialog(&host.window);
    dialog.show();
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(otherList->isVisible());
    otherCombo->hidePopup();
}

TEST(OverlayDialogs, ClosingTheWindowDuringAQuestionAnswersCancelAndKeepsTheWindowOnce)
{
    Host host;
    VeskoMessageOverlayDialog dialog(&host.window);
    dialog.setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Starts true, so the false expected below can only come from the refused close.
    bool closed = true;
    whileRunning([&] { closed = host.window.close(); });
    const QVariant answer = dialog.exec();
    // The close request counts as Cancel here because the dialog has a Cancel button. Without a
    // rejecting button the run ends with an invalid value instead.
    EXPECT_EQ(standardOf(answer), QDialogButtonBox::Cancel);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(host.window.isVisible());
    EXPECT_FALSE(dialog.isVisible());
    // The dialog is gone from the screen: the next close closes.
    EXPECT_TRUE(host.window.close());
}

TEST(OverlayDialogs, YesNoCancelAnswersEscapeWithCancelAndIgnoresReturn)
{
    Host host;
    VeskoMessageOverlayDialog dialog(&host.window);
    dialog.setStandardButtons(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    // Starts false, so it becomes true only if the step ran and the dialog survived Return.
    bool stillShownAfterReturn = false;
    whileRunning([&] {
        pressKey(&dialog, Qt::Key_Return);
        stillShownAfterReturn = dialog.isVisible();
        pressKey(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(standardOf(dialog.exec()), QDialogButtonBox::Cancel);
    EXPECT_TRUE(stillShownAfterReturn);

    // The same dialog is run again, and the Cancel of the first run must not show up in the
    // second.
    whileRunning([&] { dialog.buttonBox()->button(QDialogButtonBox::Yes)->click(); });
    EXPECT_EQ(standardOf(dialog.exec()), QDialogButtonBox::Yes);
}

TEST(OverlayDialogs, ButtonsGiveTheirValuesAndOnlyAUniqueRoleAnswersTheKeys)
{
    Host host;
    VeskoMessageOverlayDialog dialog(&host.window);
    QPushButton* keep = dialog.addButton(QStringLiteral("Keep"), QDialogButtonBox::AcceptRole, 41);
    // Added without a value, so its result is the button itself, as a QAbstractButton pointer.
    QPushButton* plain = dialog.addButton(QStringLiteral("Replace"), QDialogButtonBox::AcceptRole);
    EXPECT_EQ(dialog.buttonResult(keep).toInt(), 41);
    EXPECT_EQ(dialog.buttonResult(plain).value<QAbstractButton*>(), plain);
    EXPECT_FALSE(dialog.buttonResult(nullptr).isValid());
    // An invalid value leaves the stored one.
    dialog.addButton(keep, QDialogButtonBox::AcceptRole, QVariant());
    EXPECT_EQ(dialog.buttonResult(keep).toInt(), 41);

    bool stillShownAfterReturn = false;
    // Two buttons share the accepting role, so Return has no single button to choose and must
    // leave the dialog open. The click on keep then ends the run.
    whileRunning([&] {
        pressKey(&dialog, Qt::Key_Return);
        stillShownAfterReturn = dialog.isVisible();
        keep->click();
    });
    EXPECT_EQ(dialog.exec().toInt(), 41);
    EXPECT_TRUE(stillShownAfterReturn);
    whileRunning([&] { plain->click(); });
    EXPECT_EQ(dialog.exec().value<QAbstractButton*>(), plain);

    // One accepting button left: Return takes it.
    dialog.removeButton(plain);
    // The removed button still exists after removeButton, and the test deletes it. The pointer
    // comparison above needed it alive.
    delete plain;
    whileRunning([&] { pressKey(&dialog, Qt::Key_Return); });
    EXPECT_EQ(dialog.exec().toInt(), 41);
}

TEST(OverlayDialogs, ASecondRunReturnsOnlyItsOwnValue)
{
    Host host;
    // On the heap, because the last step deletes the dialog while its own exec is running. Nothing
    // may use the pointer after that run.
    auto* dialog = new VeskoMessageOverlayDialog(&host.window);
    dialog->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    whileRunning([&] { dialog->buttonBox()->button(QDialogButtonBox::Ok)->click(); });
    EXPECT_EQ(standardOf(dialog->exec()), QDialogButtonBox::Ok);
    // Hidden from outside: no answer in this run, whatever the last one was.
    whileRunning([&] { dialog->hide(); });
    EXPECT_FALSE(dialog->exec().isValid());
    // Ended by destruction: invalid.
    whileRunning([&] { delete dialog; });
    EXPECT_FALSE(dialog->exec().isValid());
}

TEST(OverlayDialogs, AnOverlayWhoseHostIsDestroyedDuringExecReturnsAnInvalidValue)
{
    auto* window = new QWidget;
    window->resize(400, 300);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The dialog is a child of the window and dies with it. The QPointer lets the test see that
    // without touching freed memory.
    QPointer<VeskoMessageOverlayDialog> dialog = new VeskoMessageOverlayDialog(window);
    dialog->setStandardButtons(QDialogButtonBox::Ok);
    whileRunning([&] { delete window; });
    EXPECT_FALSE(dialog->exec().isValid());
    EXPECT_TRUE(dialog.isNull());
}

// Never on screen, the dialog is never hidden either: its answer ends the run.
TEST(OverlayDialogs, ARunOverAHostNotOnScreenEndsWithTheAnswer)
{
    // A bare widget and not a Host, which would show the window.
    QWidget window;
    VeskoMessageOverlayDialog dialog(&window);
    dialog.setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    whileRunning([&] { dialog.buttonBox()->button(QDialogButtonBox::Ok)->click(); });
    EXPECT_EQ(standardOf(dialog.exec()), QDialogButtonBox::Ok);
}

TEST(OverlayDialogs, AMessageWithoutARejectButtonEndsAsCancelledWhenTheWindowCloses)
{
    // Neither set has a rejecting button: one holds only Ok, the other nothing. Escape must
    // therefore do nothing, and closing the window is what ends the run.
    for (const auto buttons : {QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok),
                               QDialogButtonBox::StandardButtons(QDialogButtonBox::NoButton)}) {
        Host host;
        VeskoMessageOverlayDialog dialog(&host.window);
        dialog.setStandardButtons(buttons);
        bool closed = true;
        bool stillShownAfterEscape = false;
        whileRunning([&] {
            pressKey(&dialog, Qt::Key_Escape);
            stillShownAfterEscape = dialog.isVisible();
            closed = host.window.close();
        });
        EXPECT_FALSE(dialog.exec().isValid());
        EXPECT_TRUE(stillShownAfterEscape);
        EXPECT_FALSE(closed);
        // The refusal lasts only as long as the run, so a second close goes through.
        EXPECT_TRUE(host.window.close());
    }
}

TEST(OverlayDialogs, ADialogOpenedInsideAnOverlayCoversOnlyThatOverlay)
{
    Host host;
    auto* layout = new QVBoxLayout(&host.window);
    auto* page = new QWidget(&host.window);
    layout->addWidget(page);
    auto* button = new QPushButton(page);
    // A button on an ordinary page gets the window as its host, while a button inside an overlay
    // gets that overlay, as checked below.
    EXPECT_EQ(overlayHostWidget(button), &host.window);

    VeskoMessageOverlayDialog outer(&host.window);
    outer.setStandardButtons(QDialogButtonBox::Ok);
    outer.show();
    QWidget* insideOuter = outer.buttonBox()->button(QDialogButtonBox::Ok);
    ASSERT_EQ(overlayHostWidget(insideOuter), &outer);
    VeskoMessageOverlayDialog inner(overlayHostWidget(insideOuter));
    inner.setStandardButtons(QDialogButtonBox::Cancel);
    whileRunning([&] {
        // Checked inside the step, while the inner dialog is running. Its geometry is relative to
        // its parent, so it must equal the rect of the outer overlay.
        EXPECT_EQ(inner.parentWidget(), &outer);
        EXPECT_EQ(inner.geometry(), outer.rect());
        // Escape reaches the inner dialog only.
        pressKey(&inner, Qt::Key_Escape);
    });
    EXPECT_EQ(standardOf(inner.exec()), QDialogButtonBox::Cancel);
    EXPECT_TRUE(outer.isVisible());
    // A widget without any window above it: its topmost ancestor.
    QWidget loose;
    auto* child = new QWidget(&loose);
    loose.setWindowFlags(Qt::Widget);
    EXPECT_EQ(overlayHostWidget(child), &loose);
}

TEST(OverlayDialogs, AFutureOfAShownDialogHearsTheAnswerAndTakesTheDialogAlong)
{
    Host host;
    // On the heap, since dropping the future is expected to delete the dialog. The QPointer shows
    // when that has happened.
    QPointer<VeskoMessageOverlayDialog> dialog = new VeskoMessageOverlayDialog(&host.window);
    dialog->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    dialog->show();
    auto promise = std::make_shared<OverlayDialogVariantPromise>(dialog.data());
    std::unique_ptr<FutureVariant> future(promise->future());
    // The test lets go of the promise before any answer, so the future alone has to deliver the
    // answer.
    promise.reset();
    ASSERT_NE(future, nullptr);
    // The spy has to be connected before the click, because the signal is emitted during the click
    // and is counted right after it.
    QSignalSpy heard(future.get(), &FutureVariant::variantReady);
    dialog->buttonBox()->button(QDialogButtonBox::Cancel)->click();
    ASSERT_EQ(heard.count(), 1);
    EXPECT_EQ(standardOf(heard.at(0).at(0)), QDialogButtonBox::Cancel);
    EXPECT_FALSE(dialog->isVisible());
    future.reset();
    // The dialog is deleted through a deferred delete, which does not run by itself here because
    // no event loop is active. Without this line the QPointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());

    // A dialog deleted by someone else first: the promise deletes nothing.
    auto* second = new VeskoMessageOverlayDialog(&host.window);
    second->show();
    auto again = std::make_shared<OverlayDialogVariantPromise>(second);
    std::unique_ptr<FutureVariant> secondFuture(again->future());
    again.reset();
    delete second;
    EXPECT_NO_FATAL_FAILURE(secondFuture.reset());
}

TEST(OverlayDialogs, AFutureDroppedWhileItsDialogAnswersLeavesNothingBehind)
{
    Host host;
    QPointer<VeskoMessageOverlayDialog> dialog = new VeskoMessageOverlayDialog(&host.window);
    dialog->setStandardButtons(QDialogButtonBox::Ok);
    dialog->show();
    auto promise = std::make_shared<OverlayDialogVariantPromise>(dialog.data());
    FutureVariant* future = promise->future();
    promise.reset();
    QVariant heard;
    // The handler deletes the future from within the future's own signal. The value is copied
    // first, as the reference may not outlive the future, and nothing touches the future
    // afterwards.
    QObject::connect(future, &FutureVariant::variantReady, [&heard, future](const QVariant& value) {
        heard = value;
        delete future;
    });
    dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(standardOf(heard), QDialogButtonBox::Ok);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST(ProgressOverlay, ShowsWhileWorkIsUnderWayAndHidesWhenItIsDone)
{
    Host host;
    VeskoProgressOverlayWidget progress(&host.window);
    EXPECT_FALSE(progress.isVisible());
    progress.setText(QStringLiteral("Saving project"), QStringLiteral("Saving archive..."));
    // Zero of zero means work of unknown length and not finished work: the overlay appears, and a
    // maximum of 0 makes the bar show its busy state.
    progress.setProgress(0, 0);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.geometry(), host.window.rect());
    EXPECT_EQ(progress.bar()->maximum(), 0); // busy
    progress.setProgress(3, 10);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.bar()->maximum(), 10);
    EXPECT_EQ(progress.bar()->value(), 3);
    // While it is up the window stays open.
    EXPECT_FALSE(host.window.close());
    // Reaching the maximum hides the overlay and also clears both texts, so an old title cannot
    // appear with the next piece of work.
    progress.setProgress(10, 10);
    EXPECT_FALSE(progress.isVisible());
    EXPECT_TRUE(progress.header()->titleLabel()->text().isEmpty());
    EXPECT_TRUE(progress.header()->subtitleLabel()->text().isEmpty());
}

TEST(OverlayDialogs, TheFocusGoesBackWhereItWasWhenTheOverlayHides)
{
    Host host;
    auto* field = new QLineEdit(&host.window);
    field->show();
    host.window.activateWindow();
    // A widget has the focus only in an active window, so the focus checks would fail without this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window));
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    VeskoMessageOverlayDialog dialog(&host.window);
    dialog.setStandardButtons(QDialogButtonBox::Ok);
    whileRunning([&] {
        EXPECT_FALSE(field->hasFocus());
        dialog.buttonBox()->button(QDialogButtonBox::Ok)->click();
    });
    dialog.exec();
    EXPECT_TRUE(field->hasFocus());
    VeskoProgressOverlayWidget progress(&host.window);
    // One of two shows the overlay and takes the focus from the field; two of two finishes and
    // gives it back.
    progress.setProgress(1, 2);
    EXPECT_FALSE(field->hasFocus());
    progress.setProgress(2, 2);
    EXPECT_TRUE(field->hasFocus());
}

TEST(ProgressOverlay, AValuePastTheMaximumHidesItSoTheWindowCanClose)
{
    Host host;
    VeskoProgressOverlayWidget progress(&host.window);
    progress.setText(QStringLiteral("Opening"), QString());
    progress.setProgress(3, 10);
    ASSERT_TRUE(progress.isVisible());
    // With 11 of 10 the value never equals the maximum, yet the work must count as done. An
    // overlay left up would keep refusing to let the window close.
    progress.setProgress(11, 10);
    EXPECT_FALSE(progress.isVisible());
    EXPECT_EQ(progress.bar()->maximum(), 10);
    EXPECT_TRUE(host.window.close());
}

TEST(ProgressOverlay, CountsBeyondTheBarsRangeKeepTheirFraction)
{
    Host host;
    VeskoProgressOverlayWidget progress(&host.window);
    // 2^40 is far above the largest int, 2147483647, and QProgressBar counts in int. The counts
    // have to be scaled down, and a quarter of the total must still read as 0.25 on the bar.
    const quint64 total = quint64(1) << 40;
    progress.setProgress(total / 4, total);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_NEAR(double(progress.bar()->value()) / progress.bar()->maximum(), 0.25, 1e-6);
    progress.setProgress(total, total);
    EXPECT_FALSE(progress.isVisible());
}

} // namespace OverlayDialogsTestFile
