#pragma once

// The colour picker in a dialog titled "Colour Picker", with the recent
// colours of the active swatch under it. Passes every colour change on at
// once and records the chosen colour in the active swatch when accepted.

#include "model/core/rgb_data.h"
#include "pellin_widgets/colour/colour_picker.h"

#include <QDialog>

#include <vector>

class ColourPaletteModel;
class ColourSwatchWidget;
class QDialogButtonBox;

class ColourPickerDialog : public QDialog
{
    Q_OBJECT

public:
    // The picker's palette view shows the model's palettes; the model
    // outlives the dialog.
    explicit ColourPickerDialog(ColourPaletteModel& palettes, QWidget* parent = nullptr);

    ColourPicker* picker() const { return m_picker; }
    const RGBData& colour() const { return m_colour; }
    // Null when no swatch was active at construction.
    ColourSwatchWidget* swatchWidget() const { return m_swatchWidget; }
    QDialogButtonBox* buttonBox() const { return m_buttons; }
    void setOptionalComponent(ColourPicker::OptionalComponents components, bool on);

public slots:
    void setColour(const RGBData& colour);
    void setColours(const std::vector<RGBData>& colours);
    void accept() override;

signals:
    void colourChanged(RGBData colour);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void onColourChanged(const RGBData& colour);
    void onSwatchColourSelected(const RGBData& colour);

private:
    void clearDefaultButtons();

    ColourPicker* m_picker = nullptr;
    RGBData m_colour;
    ColourSwatchWidget* m_swatchWidget = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
