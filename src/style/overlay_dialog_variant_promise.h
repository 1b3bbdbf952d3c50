#pragma once

// The non-blocking run of an overlay dialog: a promise of the dialog's
// result. Make it with std::make_shared after showing the dialog and take its
// future at once; when the last future goes, the promise goes and takes the
// dialog with it if it is still there.

#include "style/future_variant_promise.h"

#include <QPointer>

class VeskoOverlayDialog;

class OverlayDialogVariantPromise : public FutureVariantPromise
{
    Q_OBJECT

public:
    explicit OverlayDialogVariantPromise(VeskoOverlayDialog* dialog);
    ~OverlayDialogVariantPromise() override;

    VeskoOverlayDialog* dialog() const { return m_dialog.data(); }

private:
    QPointer<VeskoOverlayDialog> m_dialog;
};
