#include "style/overlay_dialog_variant_promise.h"

#include "style/vesko_overlay_dialog.h"

OverlayDialogVariantPromise::OverlayDialogVariantPromise(VeskoOverlayDialog* dialog) : m_dialog(dialog)
{
    if (dialog)
        connect(dialog, &VeskoOverlayDialog::finished, this, &FutureVariantPromise::setResult);
}

OverlayDialogVariantPromise::~OverlayDialogVariantPromise()
{
    // The last future may go while the dialog is still delivering its result
    // (a receiver of the future's signal deleting the future): the dialog is
    // hidden now and deleted once the event loop is back.
    if (m_dialog) {
        disconnect(m_dialog, nullptr, this, nullptr);
        m_dialog->hide();
        m_dialog->deleteLater();
    }
}
