#pragma once

// The base of the configure-controller pages that edit the controller's
// settings record (time server, watchdog, log level): each shown visit starts
// an edit of the node editor's pending copy, Commit is enabled only while
// the copy differs from the controller's current settings, Finish sends it
// without blocking and moves on once the controller took it, and Back or
// Cancel drop it unsent. A refusal keeps the page with the user's values and
// says so.

#include "helpers/helper_page.h"

struct ControllerSettings;
class NodeEditor;
class QLabel;

class ControllerSettingsEditPage : public HelperPage
{
    Q_OBJECT

public:
    ControllerSettingsEditPage(HelperWidget& helper, NodeEditor& editor);

    bool isComplete() const override;
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;

    bool isCommitting() const { return m_committing; }
    // Said when the controller refused or did not answer.
    QLabel* errorLabel() const { return m_error; }

protected:
    NodeEditor& editor() const { return m_editor; }
    ControllerSettings& pending();
    // The pending copy differs from the current settings (the record's
    // unedited mark aside).
    bool isModified() const;
    // Fills the widgets from the pending copy, signals blocked.
    virtual void loadFields() = 0;
    // Adds the error line at the end of the page's layout.
    void addErrorLabel();
    void edited();

private:
    void startCommit();

    NodeEditor& m_editor;
    QLabel* m_error;
    bool m_committing = false;
};
