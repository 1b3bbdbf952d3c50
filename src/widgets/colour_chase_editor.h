#pragma once

// A strip of the colour steps of a colour chase, one colour button per step
// above the painted steps; clicking a button asks the subclass to open a
// picker for that step, and a colour set for the step whose picker is open
// is shown in that picker too. Steps whose colour lacks a component are
// painted as a checkerboard.

#include "model/core/rgb_data.h"
#include "pellin_core/gui/checkerboard_brush.h"
#include "pellin_widgets/popover/popover.h"

#include <QWidget>

#include <utility>
#include <vector>

class ColourButton;

class ColourChaseEditor : public QWidget
{
    Q_OBJECT

public:
    explicit ColourChaseEditor(QWidget* parent = nullptr);
    ~ColourChaseEditor() override;

    unsigned stepCount() const { return unsigned(m_steps.size()); }
    RGBData stepColour(unsigned step) const { return step < stepCount() ? m_steps[step].first : RGBData(); }
    ColourButton* stepButton(unsigned step) const { return step < stepCount() ? m_steps[step].second : nullptr; }
    bool pickerOption() const { return m_pickerOption; }
    void setPickerOption(bool on) { m_pickerOption = on; }
    const Popover::Handle& pickerHandle() const { return m_pickerHandle; }
    unsigned pickerStep() const { return m_pickerStep; }

    QSize minimumSizeHint() const override;

public slots:
    // New steps take the last step's colour when it is complete, else opaque
    // black; surplus steps lose their buttons. Emits nothing.
    void setStepCount(unsigned count);
    void setStepColour(unsigned step, RGBData colour);

signals:
    void colourChanged(unsigned step, RGBData colour);

protected:
    // Opens the picker of a step; an empty handle when there is nothing to edit.
    virtual Popover::Handle createColourPicker(unsigned step, ColourButton* button) = 0;
    // Shows a colour in the picker behind the handle, if it is still there.
    virtual void updateColourPicker(const Popover::Handle& picker, const RGBData& colour) = 0;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ColourButton* addButton(const RGBData* shown);
    void onButtonClicked();
    void layoutButtons();

    bool m_pickerOption = true;
    std::vector<std::pair<RGBData, ColourButton*>> m_steps;
    Popover::Handle m_pickerHandle;
    unsigned m_pickerStep = 0;
    CheckerboardBrush m_emptyStepBrush{4};
};
