#pragma once

// The base of the pages that edit one change of the controller's accounts
// (an account, the guest permissions) through the account editor: the
// permission check boxes follow the editor's groups and which of them may
// change, Finish sends the edit without blocking and moves on once the
// controller took it, a refusal keeps the page with the entries and says
// so, and Back or Cancel end the edit unsent.

#include "helpers/helper_page.h"

#include <cstdint>
#include <utility>
#include <vector>

class NodeUserEditor;
class QCheckBox;
class QLabel;

class AccountEditPage : public HelperPage
{
    Q_OBJECT

public:
    AccountEditPage(HelperWidget& helper, NodeUserEditor& editor);

    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;
    bool isComplete() const override { return !m_committing; }

    bool isCommitting() const { return m_committing; }
    QLabel* errorLabel() const { return m_error; }
    // The box of a group (1 Status, 2 Control, 4 Admin); null when the page has none.
    QCheckBox* groupBox(std::uint32_t group) const;

protected:
    NodeUserEditor& editor() const { return m_editor; }
    QCheckBox* addGroupBox(std::uint32_t group);
    // Shows the editor's groups and editable mask.
    void syncGroupBoxes();
    // Checks the entries before a send; false keeps the page.
    virtual bool checkEntries() { return true; }
    virtual QString refusalText() const = 0;

private:
    void startCommit();

    NodeUserEditor& m_editor;
    std::vector<std::pair<QCheckBox*, std::uint32_t>> m_boxes;
    QLabel* m_error;
    bool m_committing = false;
    bool m_committed = false;
};
