#pragma once

// The shell of every step-by-step helper: a modal overlay over the main
// window (a sub-window child of it, veiling it) with the helper's pages on a
// card, a page history, the Cancel, Home, Back, Next and Finish buttons, an
// optional list of checkpoints, and message overlays through which pages ask
// questions. A helper that follows something while the user works (a
// controller's log) shows instead as a tool window of the main window. A
// helper that owns an undo manager turns all its project edits into one undo
// step on Finish and reverts them on Cancel.
//
// Navigation is refused while another navigation is under way (a page's
// canLeave or handler cannot start a second one); calls in a broken order are
// logged and refused, and a finish or cancel that cannot be completed rolls
// the helper's recording back rather than ending the program.
//
// Return and Enter press the push button that has the focus, as on the rest
// of the desktop (Next goes one page); with no button focused they finish,
// where Finish is shown and enabled.

#include "helpers/helper_checkpoints.h"
#include "helpers/helper_choice.h"
#include "helpers/helper_host.h"
#include "helpers/helper_navigation.h"
#include "pellin_widgets/translatable_widget.h"

#include <QDialog>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class CenterLayout;
class RoomScrollArea;
class FutureVariant;
class HelperCheckpointWidget;
class HelperPage;
class HelperUndoManager;
class QLabel;
class QAbstractButton;
class QPushButton;
class QStackedWidget;
class VeskoMessageOverlayDialog;

class HelperWidget : public TranslatableWidget<QDialog, Ui::NoForm>, public HelperHost
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelperWidget)

public:
    struct HistoryEntry
    {
        HelperPageId id = 0;
        bool shown = false;
    };

    // The content card; its size hint is the helper's contentSizeHint.
    class ContentWidget : public QWidget
    {
    public:
        explicit ContentWidget(HelperWidget& helper);
        QSize sizeHint() const override;

    protected:
        void paintEvent(QPaintEvent* event) override;

    private:
        HelperWidget& m_helper;
    };

    // Set by the application to its main window: helpers and message
    // overlays created without a parent cover it.
    static QWidget* defaultParent;
    // A tool window's first size, before the interface scale.
    static constexpr int ToolWindowWidth = 720;
    static constexpr int ToolWindowHeight = 520;

    explicit HelperWidget(QWidget* parent = nullptr);
    HelperWidget(std::unique_ptr<HelperUndoManager> undoManager, QWidget* parent = nullptr);
    ~HelperWidget() override;

    void retranslate() override;
    virtual QSize contentSizeHint() const { return {-1, -1}; }
    virtual QString finishButtonText() const;
    virtual QString cancelButtonText() const;
    // Called by exec before the dialog runs; false: exec returns 0 unshown.
    virtual bool start() { return true; }
    // Next on a complete page without a next handler.
    virtual void defaultNext(HelperPageId) {}
    // Which of Next and Finish may be enabled at all.
    virtual HelperNavigationMask enabledButtons() const
    {
        return HelperNavigation::Next | HelperNavigation::Finish;
    }
    virtual bool canFinish() { return true; }
    // With edits to lose (hasEdits): asks "Discard all changes made?".
    virtual bool canCancel();
    // Whether leaving now would lose something the user did: steps on the
    // helper's or the current page's undo stack, or what the current page
    // holds that no stack has yet (holdsUncommittedEdits). A helper whose
    // choices live in models of its own adds them.
    virtual bool hasEdits() const;
    // The words under "Discard all changes made?": what goes with them.
    virtual QString discardQuestionText() const;
    virtual bool helpRequested() { return false; }
    virtual void styleChanged() {}
    // Whether the Finish button merely closes the helper (it reads "Close"
    // and keeps nothing of its own): without a Cancel button Escape then
    // closes the helper as Cancel closes the others.
    virtual bool finishOnlyCloses() const { return false; }

    // A page registered twice or an id taken already is refused (logged).
    bool addPage(HelperPageId id, HelperPage* page);
    HelperPage* page(HelperPageId id) const;
    std::optional<HelperPageId> pageId(const HelperPage* page) const;
    bool hasPage(HelperPageId id) const { return m_pages.count(id) != 0; }
    HelperPage* getCurrentPage() const override;
    const QList<HistoryEntry>& pageHistory() const { return m_history; }
    bool isNavigating() const { return m_navigating; }
    // Finish or Cancel while the helper is being closed (its pages' handlers
    // and may-leave questions run then), none otherwise.
    std::optional<HelperLeaveReason> closingReason() const { return m_closeReason; }

    void setTitle(const QString& title);
    QString title() const;
    void setContentFraction(double fraction);
    void setContentSizePolicy(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical);
    void setCheckpoints(const std::vector<HelperCheckpoint>& checkpoints);
    HelperCheckpoints& checkpoints() { return m_checkpoints; }
    void updateCheckpoints();

    // Each returns true when the history changed.
    bool goToPage(HelperPageId id);
    bool goToPages(const QList<HelperPageId>& ids);
    bool goBackToPage(HelperPageId id);
    void goBack();
    void next() override;
    void goHome();
    void showFirstPage();
    void goToCheckpoint(HelperPageHandle page);
    HelperPage* backTarget() const;

    int exec() override;
    // Opens the helper as a window of its own beside the main window rather
    // than over it: a tool window that neither veils nor disables the
    // workspace, so that the user works on while it shows (a log followed
    // while uploading). It is deleted once closed. False: start refused,
    // nothing shown (and the helper deleted).
    // `remembered`: where the user left it last time, taken when it still
    // fits a screen (toolWindowPlacement); `closed` hears where it stands as
    // it closes, to be remembered.
    bool showAsToolWindow(std::optional<QRect> remembered = std::nullopt,
                          std::function<void(const QRect&)> closed = {});
    bool isToolWindow() const { return m_toolWindow; }
    // Where a tool window of `wanted` size opens on a screen's `available`
    // area: the remembered frame when it lies on the area (moved inside
    // and cut to it), else at the area's top right corner, no wider than
    // half the area and no higher than three fifths of it, so that the
    // buttons at the foot of a helper centred over the main window stay in
    // view.
    static QRect toolWindowPlacement(const QRect& available, const QSize& wanted, std::optional<QRect> remembered);
    void accept() override;
    void reject() override;
    // The way out of the helper as a whole (its window's close, the main
    // window's close): asks once when there are edits, then cancels page by
    // page, as repeated Cancels would (a page's Cancel may lead back to its
    // list), until the helper is closed. False: the user kept it, or a page
    // refused to be left.
    bool leaveWhole();
    // The same, for a command the helper stands in the way of (the quit,
    // the main window's close): once left, `then` runs in `context`'s turn
    // of the event loop after the helper's run has ended, its exec returned
    // to whoever opened it, so that nothing the command does (closing the
    // project) happens under the helper's own loop. False: the helper stays
    // and `then` never runs. A page that asks before a quit (an upload
    // under way) is asked first, without a loop of its own: the helper stays
    // until the answer, and `then` runs only once the user chose to leave.
    bool leaveWholeThen(QObject& context, std::function<void()> then);
    // The topmost helper shown over the window, not a window of its own;
    // null when none is.
    static HelperWidget* shownOver(const QWidget& window);

    QWidget& hostWidget() override { return *this; }
    // The helper that shows `page`, for what a page needs beyond its
    // HelperHost; null when the helper is gone.
    static HelperWidget* ofPage(const HelperPage& page);

    QVariant showMessage(const QString& title, const QString& text, const QList<HelperChoice>& choices) override;
    void showNotice(const QString& title, const QString& text, const QString& buttonText) override;
    // Owned by the caller.
    FutureVariant* showMessageAsync(const QString& title, const QString& text, const QString& buttonText) override;
    bool confirmDiscardChanges() override;
    // Owned by the caller, hidden.
    VeskoMessageOverlayDialog* createMessageDialog(const QString& title, const QString& text,
                                                   const QList<HelperChoice>& choices);

    HelperUndoManager* undoManager() const { return m_undoManager.get(); }
    QPushButton* backButton() const { return m_back; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* finishButton() const { return m_finish; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* homeButton() const { return m_home; }
    // Why the page's Next or Finish is disabled, beside those buttons.
    QLabel* incompleteReasonLabel() const { return m_incompleteReason; }
    HelperCheckpointWidget* checkpointWidget() const { return m_checkpointWidget; }
    QWidget* content() const;

    static QEvent::Type closeRequestEventType();

signals:
    void pageChanged(HelperPageId id);
    // The modal run of exec has returned.
    void runEnded();
    void validityChanged();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // The control after (before) `from` in the helper's Tab order; null
    // when no other control takes the focus.
    QWidget* nextInRing(QWidget& from, bool next) const;
    static constexpr int RingWalkAtMost = 100000;
    // The share of the button row's free room the incomplete reason takes.
    static constexpr int ReasonStretch = 8;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The helper's push button that has the focus, visible and enabled, for
    // Return and Enter to press; none elsewhere.
    QAbstractButton* focusedButton() const;
    void buildWidgets();
    void applyButtonPalettes();
    void showCurrentPage();
    void updateButtons(HelperPage& page);
    void applyButtonMask(HelperNavigationMask mask);
    void updateBackEnabled();
    void updateButtonTexts();
    // Back's tip says why Back waits while a field holds a refused text.
    void updateBackTip(const QWidget* refused);
    void updateNextFinishEnabled();
    // True, with the reason shown again at the field, while a field of the
    // page holds a text it refused: Next and Finish wait for it.
    bool refusesToGoOn(const HelperPage& current) const;
    // A field of the page, or of a pop-up opened from it (an exception's
    // dates), that holds a refused text; null when none does.
    static QWidget* refusedFieldOf(const HelperPage& page);
    void connectPage(HelperPage& page);
    void setTabOrder(HelperPage& page);
    void focusCurrentPage();
    bool canLeaveCurrentPage(HelperLeaveReason reason);
    HelperLeaveReason backReason() const;
    int backTargetIndex() const;
    // The helper's whole run: Finish commits, Cancel reverts.
    bool closeHelper(HelperLeaveReason reason);
    // The focused field's typing handed to its owner, as leaving it would.
    void handOnTyping();
    bool refuseWhileNavigating(const char* where) const;
    // The page's question before a quit, shown without holding the loop;
    // the answer to leave goes on with `then`. False: nothing to ask.
    bool askBeforeQuitting(QObject& context, std::function<void()>& then);
    // leaveWholeThen once nothing is left to ask.
    bool leaveWholeAndThen(QObject& context, std::function<void()> then);

    QLabel* m_titleLabel = nullptr;
    QStackedWidget* m_stack = nullptr;
    RoomScrollArea* m_pageArea = nullptr;
    RoomScrollArea* m_checkpointArea = nullptr;
    ContentWidget* m_content = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_finish = nullptr;
    QPushButton* m_home = nullptr;
    QPushButton* m_next = nullptr;
    // An IncompleteReasonLabel.
    QLabel* m_incompleteReason = nullptr;
    // Where the keyboard stood when the helper showed: it goes back there
    // when the helper closes, as a dialog's window gives it back.
    QPointer<QWidget> m_focusBefore;
    QMetaObject::Connection m_focusWatch;
    HelperCheckpointWidget* m_checkpointWidget = nullptr;
    CenterLayout* m_layout = nullptr;
    std::unique_ptr<HelperUndoManager> m_undoManager;
    std::map<HelperPageId, HelperPage*> m_pages;
    std::map<const HelperPage*, HelperPageId> m_pageIds;
    HelperCheckpoints m_checkpoints;
    QList<HistoryEntry> m_history;
    std::vector<QMetaObject::Connection> m_pageConnections;
    std::optional<HelperLeaveReason> m_closeReason;
    // Closed by its Finish or Cancel since it last showed: a key queued
    // while that close was handled finds it hidden and closes nothing more.
    bool m_closed = false;
    // The user has answered Discard for the close under way: the pages'
    // own questions on the way out are not asked a second time.
    bool m_discardAgreed = false;
    bool m_navigating = false;
    // Inside exec's own event loop.
    bool m_running = false;
    bool m_toolWindow = false;
    std::function<void(const QRect&)> m_toolWindowClosed;
    // The question before a quit while it is shown: asked again, nothing more shows.
    QPointer<FutureVariant> m_quitQuestion;
};
