#include "helpers/configure_controller/edit_guest_user_page.h"

#include "node_network/node_user_editor.h"
#include "style/vesko_header_label.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

EditGuestUserPage::EditGuestUserPage(HelperWidget& helper, NodeUserEditor& editor)
    : AccountEditPage(helper, editor)
    , m_header(new VeskoHeaderLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    QCheckBox* status = addGroupBox(NodeUserEditor::Status);
    QCheckBox* control = addGroupBox(NodeUserEditor::Control);
    layout->addWidget(status);
    layout->addWidget(control);
    layout->addWidget(errorLabel());
    layout->addStretch(1);
    QWidget::setTabOrder(status, control);
    setFocusProxy(status);
    retranslate();
}

void EditGuestUserPage::retranslate()
{
    m_header->setTitle(tr("Edit guest user permissions"));
    m_header->setSubtitle(tr("Guest permissions are granted to unauthenticated users of the web interface."));
    groupBox(NodeUserEditor::Status)->setText(tr("Status"));
    groupBox(NodeUserEditor::Control)->setText(tr("Control"));
    setFinishButtonText(tr("Commit"));
}

QString EditGuestUserPage::refusalText() const
{
    return tr("The controller did not take the guest permissions.");
}
