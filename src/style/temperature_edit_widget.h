#pragma once

// A colour-temperature level from 0 (warm) to 255 (cool): a spin box and a
// gradient slider from orange through white to blue, kept in step. A value of
// 256 or more stands for differing values: the box is empty and the slider has
// no handle. Showing a value never emits; the user's edits emit valueChanged
// once.

#include <QWidget>

#include <cstdint>

class ColourSlider;
class QSpinBox;

class TemperatureEditWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TemperatureEditWidget(QWidget* parent = nullptr);
    ~TemperatureEditWidget() override;

    std::uint16_t value() const { return m_value; }
    void setValue(std::uint16_t value);

    QSpinBox* spinBox() const { return m_spinBox; }
    ColourSlider* slider() const { return m_slider; }

signals:
    void sliderPressed();
    void sliderReleased();
    void valueChanged(std::uint16_t value);
    void editingFinished();

private:
    void onSliderLevel(float level);
    void onSpinBoxValue(int value);

    std::uint16_t m_value = 0;
    QSpinBox* m_spinBox;
    ColourSlider* m_slider;
};
