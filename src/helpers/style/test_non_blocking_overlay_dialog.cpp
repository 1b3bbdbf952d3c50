/*
 * Fills the overlay's frame with a header, a stretch and a button box pushed to the bottom. The
 * box sorts its buttons by role, so its accepted and rejected signals lead straight to the
 * dialog's accept and reject.
 */
#include "helpers/style/test_non_blocking_overlay_dialog.h"

#include "style/vesko_header_label.h"
#include "style/vesko_overlay_frame.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

TestNonBlockingOverlayDialog::TestNonBlockingOverlayDialog(QWidget* host)
    : VeskoOverlayDialog(host), m_buttons(new QDialogButtonBox(frame()))
{
    setObjectName(QStringLiteral("testNonBlockingOverlayDialog"));
    auto* header = new VeskoHeaderLabel(frame());
    header->setTitle(tr("This is a non-blocking overlay dialog"));
    header->setSubtitle(tr("Press any button."));
    m_buttons->addButton(tr("Accept"), QDialogButtonBox::AcceptRole);
    m_buttons->addButton(tr("Reject"), QDialogButtonBox::RejectRole);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &TestNonBlockingOverlayDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &TestNonBlockingOverlayDialog::reject);
    auto* layout = new QVBoxLayout(frame());
    layout->addWidget(header);
    layout->addStretch(1);
    layout->addWidget(m_buttons);
    // Focus given to the dialog goes on to the button box, so the keyboard reaches the buttons.
    setFocusProxy(m_buttons);
}
