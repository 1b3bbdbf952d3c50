#pragma once

// The base of the configure-controller pages that edit the controller's
// settings record (time server, watchdog, log level): each shown visit starts
// an edit of the node editor's pending copy, Commit is enabled only while
// the copy differs from the controller's current settings, and the copy is
// sent on Finish (nothing is sent when nothing changed). Once the controller
// answered, a message says what was sent and what it answered.

#include "helpers/configure_controller/commit_on_finish_page.h"

#include <memory>

class FutureVariant;
struct ControllerSettings;
class NodeEditor;

class ControllerSettingsEditPage : public CommitOnFinishPage
{
    Q_OBJECT

public:
    ControllerSettingsEditPage(HelperWidget& helper, NodeEditor& editor);
    ~ControllerSettingsEditPage() override;

    bool isComplete() const override;
    void onActivated() override;
    // A change not yet sent: Cancel, which leads back to the list, asks
    // before it drops it.
    bool holdsUncommittedEdits() const override;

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

    void dropEdit() override;
    bool hasNothingToSend() const override { return !isModified(); }
    void send(std::function<void(bool)> done) override;
    QString refusalText() const override;

private:
    NodeEditor& m_editor;
    int m_lastResult = 0;
    std::unique_ptr<FutureVariant> m_report;
};
