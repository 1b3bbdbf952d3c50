#pragma once

// The base of the configure-controller pages that send one edit to the
// controller when the user commits it: Finish checks the entries and sends
// without blocking, the page moves on (by finishing again) once the
// controller took the edit, a refusal or silence keeps the page with the
// user's entries and says so on its error line, and Back or Cancel drop the
// edit unsent. Forward and Home never leave such a page.

#include "helpers/helper_page.h"

#include <functional>

class QLabel;

class CommitOnFinishPage : public HelperPage
{
    Q_OBJECT

public:
    explicit CommitOnFinishPage(HelperWidget& helper);

    bool isComplete() const override { return !m_committing; }
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;

    bool isCommitting() const { return m_committing; }
    QLabel* errorLabel() const { return m_error; }

protected:
    // Ends the edit without sending it.
    virtual void dropEdit() = 0;
    // True when there is nothing to send: Finish leaves at once.
    virtual bool hasNothingToSend() const { return false; }
    // Checks the entries before a send; false keeps the page.
    virtual bool checkEntries() { return true; }
    // Sends the edit; done(true) once the controller took it.
    virtual void send(std::function<void(bool)> done) = 0;
    virtual QString refusalText() const = 0;
    // Hides the error line (the user changed something).
    void hideError();

private:
    void startCommit();

    QLabel* m_error;
    bool m_committing = false;
    bool m_committed = false;
};
