#pragma once

// The number box of one colour component: 0..359 wrapping for hue, 0..255
// otherwise. Reports a value once: typing on finishing the edit, arrows and
// the wheel at once; a box cleared and left empty reports nothing.

#include "pellin_widgets/colour/colour_slider.h"

#include <QSpinBox>

class ColourSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit ColourSpinBox(ColourSlider::Component component, QWidget* parent = nullptr);

    ColourSlider::Component component() const { return m_component; }
    int lastEmittedValue() const { return m_lastEmitted; }
    // Shows a value without reporting it back.
    void showValue(int value);
    void stepBy(int steps) override;

public slots:
    void clear() override;

signals:
    void colourChanged(ColourSlider::Component component, int value);

protected slots:
    void emitColour();

private:
    ColourSlider::Component m_component;
    int m_lastEmitted = -1;
    // Cleared and not typed into since: the box restores its old text when
    // the edit finishes, which is no value of the user's.
    bool m_clearedUntouched = false;
};
