#pragma once

// An intensity level: a spin box left of a horizontal intensity slider, kept
// in step. A value above the maximum stands for differing values: the box is
// empty and the slider has no level, while the value is kept. Showing a
// value never emits; the user's edits emit valueChanged once.

#include <QGradientStops>
#include <QWidget>

#include <cstdint>

class ColourSlider;
class QSpinBox;

class IntensityEditWidget : public QWidget
{
    Q_OBJECT

public:
    explicit IntensityEditWidget(QWidget* parent = nullptr);
    ~IntensityEditWidget() override;

    std::uint16_t value() const { return m_value; }
    void setValue(std::uint16_t value);
    std::uint16_t maximum() const { return m_maximum; }
    void setMaximum(std::uint16_t maximum);
    // The slider shows the stops instead of the intensity ramp.
    void setGradient(const QGradientStops& stops);

    QSpinBox* spinBox() const { return m_spinBox; }
    ColourSlider* slider() const { return m_slider; }

signals:
    void sliderPressed();
    void sliderReleased();
    void valueChanged(std::uint16_t value);
    void editingFinished();

private:
    float levelOf(std::uint16_t value) const;
    void onSliderLevel(float level);
    void onSpinBoxValue(int value);

    std::uint16_t m_value = 0;
    std::uint16_t m_minimum = 0;
    std::uint16_t m_maximum = 255;
    QSpinBox* m_spinBox;
    ColourSlider* m_slider;
};
