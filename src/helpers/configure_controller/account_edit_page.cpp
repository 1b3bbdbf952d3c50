#include "helpers/configure_controller/account_edit_page.h"

#include "helpers/helper_widget.h"
#include "node_network/node_user_editor.h"

#include <QCheckBox>
#include <QLabel>

AccountEditPage::AccountEditPage(HelperWidget& helper, NodeUserEditor& editor)
    : HelperPage(helper), m_editor(editor), m_error(new QLabel(this))
{
    m_error->setObjectName(QStringLiteral("accountError"));
    m_error->setWordWrap(true);
    m_error->hide();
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
        const QSignalBlocker blocker(box);
        box->setChecked(m_editor.groups() & bit);
        box->setEnabled(m_editor.editable() & bit);
    }
}

void AccountEditPage::onActivated()
{
    m_committing = false;
    m_committed = false;
    m_error->hide();
    syncGroupBoxes();
    emit validityChanged();
}

bool AccountEditPage::canLeave(HelperLeaveReason reason)
{
    switch (reason) {
    case HelperLeaveReason::Back:
    case HelperLeaveReason::Cancel:
        if (!m_committed)
            m_editor.cancel();
        m_committing = false;
        return true;
    case HelperLeaveReason::Finish:
        if (m_committed)
            return true;
        if (!m_committing && checkEntries())
            startCommit();
        return false;
    case HelperLeaveReason::Forward:
    case HelperLeaveReason::Home:
        return false;
    }
    return false;
}

void AccountEditPage::startCommit()
{
    m_committing = true;
    m_error->hide();
    emit validityChanged();
    m_editor.commitAsync(this, [this](int result) {
        m_committing = false;
        emit validityChanged();
        if (result != 0) {
            m_error->setText(refusalText());
            m_error->show();
            return;
        }
        m_committed = true;
        if (HelperWidget* owner = helper(); owner && isCurrentPage())
            owner->accept();
    });
}
