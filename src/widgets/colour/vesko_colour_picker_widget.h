#pragma once

// The colour picker that a preset's colour chase opens in a popover under a
// step's button: six component rows (red, green, blue, hue, saturation,
// intensity) each with a slider and a number box, a hue/saturation surface,
// the colour-temperature control and the project's colour swatch. One picker
// serves every colour editor of a preset panel; each opening installs the
// functions that take its colours (every change) and its final colour (when
// it hides with a complete colour), and hiding drops both, so that a change
// made later reaches no step.

#include "model/core/rgb_data.h"
#include "pellin_widgets/popover/popover.h"
#include "pellin_widgets/translatable_widget.h"
#include "widgets/colour/colour_swatch_data_provider.h"
#include "widgets/colour/picker_colour_components.h"

#include <QWidget>

#include <array>
#include <functional>
#include <utility>

class ColourButton;
class ColourPalette;
class ColourSlider;
class ColourTemperatureWidget;
class HSPicker;
class QLabel;
class QSpinBox;
class VeskoColourSwatchWidget;

class VeskoColourPickerWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    using Callback = std::function<void(const RGBData&)>;

    // How a colour saved or deleted in the swatch reaches the palette (the
    // owner of the palette marks its project modified); without them the
    // palette is changed directly. Adding is asked only for a colour the
    // palette lacks.
    struct PaletteEdits
    {
        Callback add;
        Callback remove;
    };

    // The swatch's view of the picker: the current colour is the picker's.
    class ColourPickerColourSwatchDataProvider : public ColourSwatchDataProvider
    {
    public:
        // Neither is owned; the palette may be null (an empty swatch).
        ColourPickerColourSwatchDataProvider(VeskoColourPickerWidget& picker, ColourPalette* palette);

        ColourPalette* palette() const override { return m_palette; }
        // A stored colour other than the picker's becomes its colour, as an edit.
        void setColour(const RGBData& colour) override;
        bool canSaveColour() const override;
        void saveColour() override;
        void deleteColour(const RGBData& colour) override;

        void setEdits(PaletteEdits edits) { m_edits = std::move(edits); }

    private:
        VeskoColourPickerWidget& m_picker;
        ColourPalette* m_palette;
        PaletteEdits m_edits;
    };

    // The palette is not owned and may be null.
    explicit VeskoColourPickerWidget(ColourPalette* palette, QWidget* parent = nullptr);
    ~VeskoColourPickerWidget() override;

    void setPaletteEdits(PaletteEdits edits) { m_swatchProvider.setEdits(std::move(edits)); }

    const RGBData& colour() const { return m_components.colour(); }
    // Shows the colour without telling anyone.
    void setColour(const RGBData& colour);

    // Opens the picker on the anchor's colour under (or beside) it, closing
    // the popover it was open in first; the handle is empty when it could not
    // open. Either function may be empty.
    Popover::Handle showInPopover(ColourButton& anchor, Qt::Edge edge, Callback onColour, Callback onClose,
                                  bool showTemperature);

    void retranslate() override;

    ColourTemperatureWidget* temperatureWidget() const { return m_temperature; }
    VeskoColourSwatchWidget* swatchWidget() const { return m_swatch; }
    ColourPickerColourSwatchDataProvider& swatchProvider() { return m_swatchProvider; }
    HSPicker* hsPicker() const { return m_hsPicker; }
    QLabel* caption(int row) const { return m_rows.at(std::size_t(row)).caption; }
    ColourSlider* slider(int row) const { return m_rows.at(std::size_t(row)).slider; }
    QSpinBox* spinBox(int row) const { return m_rows.at(std::size_t(row)).spinBox; }
    bool hasColourCallback() const { return bool(m_onColour); }

signals:
    void colourChanged(RGBData colour);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Row
    {
        QLabel* caption = nullptr;
        ColourSlider* slider = nullptr;
        QSpinBox* spinBox = nullptr;
    };

    void buildRows();
    void onComponentEdited(int row, float value);
    void onHueSaturation(uint hue, uint saturation);
    void onTemperature(std::uint8_t level);
    void tell();
    void refresh();

    ColourPickerColourSwatchDataProvider m_swatchProvider;
    ColourTemperatureWidget* m_temperature;
    VeskoColourSwatchWidget* m_swatch;
    HSPicker* m_hsPicker;
    std::array<Row, PickerColourComponents::RowCount> m_rows;
    PickerColourComponents m_components;
    Callback m_onColour;
    Callback m_onClose;
};
