/*
 * Keeps a set of permission check boxes and the account editor's group mask in agreement, and
 * sends the edit through the editor when the base class asks for it. The editor holds the real
 * state: a toggle is written to it and all boxes are then read back.
 */
#include "helpers/configure_controller/account_edit_page.h"

#include "node_network/node_user_editor.h"

#include <QCheckBox>

AccountEditPage::AccountEditPage(HelperWidget& helper, NodeUserEditor& editor)
    : CommitOnFinishPage(helper)
    , m_editor(editor)
{
}

QCheckBox* AccountEditPage::addGroupBox(std::uint32_t group)
{
    auto* box = new QCheckBox(this);
    m_boxes.emplace_back(box, group);
    connect(box, &QCheckBox::toggled, this, [this, group](bool on) {
        m_editor.setGroup(group, on);
        syncGroupBoxes();
    });
    return box;
}

QCheckBox* AccountEditPage::groupBox(std::uint32_t group) const
{
    for (const auto& [box, bit] : m_boxes)
        if (bit == group)
            return box;
    return nullptr;
}

void AccountEditPage::syncGroupBoxes()
{
    for (const auto& [box, bit] : m_boxes) {
        // Without the blocker, setChecked() would emit toggled and write back to the editor in the
        // middle of the sync.
        const QSignalBlocker blocker(box);
        // With groups() equal to 5, the boxes for 1 and 4 are checked and the one for 2 is not.
        box->setChecked(m_editor.groups() & bit);
        box->setEnabled(m_editor.editable() & bit);
    }
}

void AccountEditPage::onActivated()
{
    // The baseline that holdsUncommittedEdits() compares with.
    m_shownGroups = m_editor.groups();
    syncGroupBoxes();
    CommitOnFinishPage::onActivated();
}

bool AccountEditPage::holdsUncommittedEdits() const
{
    return !isCommitting() && m_editor.state() != NodeUserEditor::Idle && m_editor.groups() != m_shownGroups;
}

void AccountEditPage::dropEdit()
{
    m_editor.cancel();
}

void AccountEditPage::send(std::function<void(bool)> done)
{
    m_editor.commitAsync(this, [done = std::move(done)](int result) { done(result == 0); });
}
