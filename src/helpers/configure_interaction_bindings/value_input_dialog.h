#pragma once

// The common part of the overlay dialogs that ask for one value in a spin
// box: a title and subtitle, the box and Ok and Cancel. Ok (or Return)
// with a blank box keeps the dialog open with the box focused; otherwise the
// dialog ends with the entered value. Cancel, Escape and closing the window
// end it with an invalid value.

#include "pellin_widgets/translatable_widget.h"
#include "style/vesko_overlay_dialog.h"

class QAbstractSpinBox;
class QDialogButtonBox;
class VeskoHeaderLabel;

class ValueInputDialog : public TranslatableWidget<VeskoOverlayDialog, Ui::NoForm>
{
    Q_OBJECT

public:
    ~ValueInputDialog() override;

    void setSubtitle(const QString& text);
    // Shows a value (the type the subclass asks) with the cursor placed as
    // the spin box's placeCursor does.
    virtual void showValue(const QVariant& value, int selection) = 0;
    virtual void clear() = 0;
    virtual bool hasValue() const = 0;

    void accept() override;
    void reject() override;

    VeskoHeaderLabel* header() const { return m_header; }
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }

protected:
    // Lays the box out between the header and the buttons.
    ValueInputDialog(QWidget* host, QAbstractSpinBox* box);
    virtual QVariant enteredValue() const = 0;

private:
    VeskoHeaderLabel* m_header = nullptr;
    QAbstractSpinBox* m_box = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
};
