#pragma once

// The base of the pages that edit one change of the controller's accounts
// (an account, the guest permissions) through the account editor: the
// permission check boxes follow the editor's groups and which of them may
// change, and the edit is sent on Finish.

#include "helpers/configure_controller/commit_on_finish_page.h"

#include <cstdint>
#include <utility>
#include <vector>

class NodeUserEditor;
class QCheckBox;

class AccountEditPage : public CommitOnFinishPage
{
    Q_OBJECT

public:
    AccountEditPage(HelperWidget& helper, NodeUserEditor& editor);

    void onActivated() override;
    // Permissions changed since the page was shown and not yet sent: Cancel,
    // which leads back to the accounts, asks before it drops them.
    bool holdsUncommittedEdits() const override;

    // The box of a group (1 Status, 2 Control, 4 Admin); null when the page has none.
    QCheckBox* groupBox(std::uint32_t group) const;

protected:
    NodeUserEditor& editor() const { return m_editor; }
    QCheckBox* addGroupBox(std::uint32_t group);
    // Shows the editor's groups and editable mask.
    void syncGroupBoxes();

    void dropEdit() override;
    void send(std::function<void(bool)> done) override;

private:
    NodeUserEditor& m_editor;
    std::vector<std::pair<QCheckBox*, std::uint32_t>> m_boxes;
    std::uint32_t m_shownGroups = 0;
};
