#pragma once

// One step of a helper: which navigation buttons it wants and their texts,
// whether its input is complete, what Next, Back, Finish and Cancel do while
// it is shown, and whether it may be left. A page may own an undo manager of
// its own, so that its edits become one step on the helper's stack when it is
// left forwards and vanish when it is left backwards. Questions go through the
// helper's message overlays; when the helper is gone they fall back to
// harmless answers. The page knows its helper as a HelperHost; a page that
// needs more of the helper than that asks HelperWidget::ofPage.

#include "helpers/helper_choice.h"
#include "helpers/helper_navigation.h"
#include "pellin_widgets/translatable_widget.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class FutureVariant;
class HelperHost;
class HelperUndoManager;
// The name the pages' constructors take their helper by; the page itself
// uses only its HelperHost.
class HelperWidget;
class QObject;
class QSpacerItem;

class HelperPage : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
    // Read by name by the walkthroughs, which lie below the helpers.
    Q_PROPERTY(QString finishButtonText READ finishButtonText NOTIFY finishButtonTextChanged)
    Q_DISABLE_COPY_MOVE(HelperPage)

public:
    explicit HelperPage(HelperHost& helper);
    HelperPage(std::unique_ptr<HelperUndoManager> undoManager, HelperHost& helper);
    ~HelperPage() override;

    virtual bool isComplete() const { return true; }
    // What the page still needs before it is complete, in the user's words:
    // shown beside its disabled Next or Finish button. Empty: nothing said.
    virtual QString incompleteReason() const { return {}; }
    // True: Next runs next() and stays enabled while the page is incomplete.
    virtual bool handlesNext() const { return false; }
    // True: Back runs back(), which must not change the helper's history.
    virtual bool handlesBack() const { return false; }
    virtual void next() {}
    virtual void back() {}
    virtual bool helpRequested() { return false; }
    virtual void styleChanged() {}
    // The page has become current, after its undo manager was activated.
    virtual void onActivated() {}
    virtual bool canLeave(HelperLeaveReason) { return true; }
    // The question to ask before a quit or the window's close leaves the
    // page, when leaving would end something under way that the user may
    // want to see through (an upload): the quit waits for the answer.
    // Empty title: nothing to ask.
    struct QuitQuestion
    {
        QString title;
        QString text;
        QString stayText;
        QString leaveText;
    };
    virtual QuitQuestion quitQuestion() const { return {}; }
    // Something typed or chosen on the page that is on no undo stack yet (a
    // range typed but not added): Cancel asks before dropping it.
    virtual bool holdsUncommittedEdits() const { return false; }
    // Only the Back and Next bits count.
    virtual HelperNavigationMask implicitButtons() const { return {}; }

    void setButtonMask(HelperNavigationMask mask);
    HelperNavigationMask buttonMask() const { return m_buttonMask; }
    HelperNavigationMask navigationButtons() const;
    void setBackButtonText(const QString& text);
    void setNextButtonText(const QString& text);
    void setFinishButtonText(const QString& text);
    const QString& backButtonText() const { return m_backText; }
    const QString& nextButtonText() const { return m_nextText; }
    const QString& finishButtonText() const { return m_finishText; }

    void setNextHandler(std::function<void()> handler) { m_nextHandler = std::move(handler); }
    void setBackHandler(std::function<void()> handler) { m_backHandler = std::move(handler); }
    // False from either keeps the helper open.
    void setFinishHandler(std::function<bool()> handler) { m_finishHandler = std::move(handler); }
    void setCancelHandler(std::function<bool()> handler) { m_cancelHandler = std::move(handler); }
    const std::function<void()>& nextHandler() const { return m_nextHandler; }
    const std::function<void()>& backHandler() const { return m_backHandler; }
    const std::function<bool()>& finishHandler() const { return m_finishHandler; }
    const std::function<bool()>& cancelHandler() const { return m_cancelHandler; }

    // Called by the helper each time the page becomes current.
    void activate();
    // Asks canLeave; when it agrees, finishes the page's undo manager with the reason.
    bool leave(HelperLeaveReason reason);
    bool isCurrentPage() const;
    // Once a page's settings were taken after it was asked to leave: goes on
    // as the user asked (Finish accepts the helper, else Next), unless the
    // helper is gone or another page is shown by now.
    void goOnAfterCommit(HelperLeaveReason reason);

    QVariant showMessage(const QString& title, const QString& text, const QList<HelperChoice>& choices);
    void showNotice(const QString& title, const QString& text, const QString& buttonText);
    // Null when the helper is gone.
    FutureVariant* showMessageAsync(const QString& title, const QString& text, const QString& buttonText);
    // True when the helper is gone.
    bool confirmDiscardChanges();

    HelperUndoManager* undoManager() const { return m_undoManager.get(); }
    void setUndoPaused(bool paused);
    // Null when the helper is gone.
    HelperHost* helper() const;

    // The vertical gap between rows of helper pages.
    static QSpacerItem* createSpacer();

    int flags = 0;

signals:
    void buttonMaskChanged(HelperNavigationMask buttons);
    void backButtonTextChanged(const QString& text);
    void nextButtonTextChanged(const QString& text);
    void finishButtonTextChanged(const QString& text);
    void validityChanged();
    void historyChanged();

private:
    QString m_backText;
    QString m_nextText;
    QString m_finishText;
    std::function<void()> m_nextHandler;
    std::function<void()> m_backHandler;
    std::function<bool()> m_finishHandler;
    std::function<bool()> m_cancelHandler;
    std::unique_ptr<HelperUndoManager> m_undoManager;
    HelperNavigationMask m_buttonMask;
    HelperHost* m_helper = nullptr;
    // Tells whether m_helper still lives.
    QPointer<QObject> m_helperWidget;
};
