#pragma once

// The colour picker shared by every colour button of the application, shown
// in a popover below (or beside) the button it serves, with the recently
// chosen colours under it. One instance at a time: opening it for another
// button first closes it for the last one, whose finish function then runs.
// A colour changed in the picker joins the recent colours when it closes.
// Its palette view shows the palette model its first opener hands it.

#include "model/core/rgb_data.h"
#include "pellin_widgets/popover/popover.h"

#include <QWidget>

#include <functional>

class ColourButton;
class ColourPaletteModel;
class ColourPicker;
class ColourSwatchWidget;

class ColourPickerWidget : public QWidget
{
    Q_OBJECT

public:
    using Callback = std::function<void(const RGBData&)>;

    // Without an on-change function the anchor button takes each colour. The
    // shared instance is made on the first call, on that call's palette
    // model, which outlives the application's widgets.
    static Popover::Handle show(ColourPaletteModel& palettes, ColourButton* anchor, Qt::Edge edge, Callback onChange,
                                Callback onFinish, bool showTemperature, bool showAlpha);
    // The shared instance; null before the first show.
    static ColourPickerWidget* instance();

    ~ColourPickerWidget() override;

    const RGBData& colour() const { return m_colour; }
    bool isChanged() const { return m_changed; }
    ColourPicker* picker() const { return m_picker; }
    ColourSwatchWidget* swatches() const { return m_swatches; }
    // Shows another colour without marking it changed; a changed complete
    // colour shown before joins the recent colours first.
    void takeOver(const RGBData& colour);

signals:
    void colourChanged(RGBData colour);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    explicit ColourPickerWidget(ColourPaletteModel& palettes);
    void onPickerColourChanged(const RGBData& colour);
    void onSwatchColourSelected(const RGBData& colour);
    void report(const RGBData& colour);

    ColourPicker* m_picker = nullptr;
    ColourSwatchWidget* m_swatches = nullptr;
    RGBData m_colour;
    bool m_changed = false;
    Callback m_onChange;
    Callback m_onFinish;
};
