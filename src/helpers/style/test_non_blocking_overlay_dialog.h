#pragma once

// The widget gallery's overlay that does not block: a header and Accept and
// Reject buttons, either of which ends it without a value.

#include "style/vesko_overlay_dialog.h"

class QDialogButtonBox;

class TestNonBlockingOverlayDialog : public VeskoOverlayDialog
{
    Q_OBJECT

public:
    explicit TestNonBlockingOverlayDialog(QWidget* host);

    QDialogButtonBox* buttonBox() const { return m_buttons; }

private:
    QDialogButtonBox* m_buttons;
};
