#pragma once

// An overlay that ends with a result: a QVariant, invalid for cancelled or
// closed. Return and Enter accept, Escape and a close of the host's window
// reject; what accepting and rejecting yield is up to the subclass (nothing
// here). Run it blocking with exec(), or show it and hear `finished`, or hand
// it to an OverlayDialogVariantPromise for a future result.

#include "style/vesko_overlay_widget.h"

#include <QVariant>

class QAccessibleInterface;

class VeskoOverlayDialog : public VeskoOverlayWidget
{
    Q_OBJECT

public:
    explicit VeskoOverlayDialog(QWidget* host);

    // For QAccessible::installFactory: a reader meets the overlay as the
    // dialog it is, named by its question.
    static QAccessibleInterface* createAccessible(const QString& className, QObject* object);

    // Stores the result, emits `finished` and hides the dialog.
    void done(const QVariant& value);
    virtual void accept();
    virtual void reject();

    // Shows the dialog and runs a local event loop until it is hidden or
    // destroyed; returns the result of this run, invalid when the dialog was
    // destroyed meanwhile. The dialog is not deleted.
    QVariant exec();

    const QVariant& result() const { return m_result; }

signals:
    void finished(const QVariant& result);
    void hidden();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariant m_result;
};
