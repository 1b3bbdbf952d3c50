#pragma once

// A colour-temperature level from 0 (the warmest) to 255 (the coolest): a
// vertical slider painted from orange through white to blue, a column of seven
// preset tiles beside it and a spin box below. The widget knows no Kelvin
// values. Showing a value never emits; every user change, from the box, the
// slider or a tile, emits valueChanged once. A tile changes neither the box
// nor the slider: the owner shows the value it ends up holding.

#include <QColor>
#include <QWidget>

#include <cstdint>
#include <vector>

class ColourSlider;
class ColourSwatchButton;
class QSpinBox;

class ColourTemperatureWidget : public QWidget
{
    Q_OBJECT

public:
    // The tiles' levels, top to bottom.
    static constexpr std::uint8_t TileLevels[7] = {255, 214, 171, 128, 86, 43, 0};

    explicit ColourTemperatureWidget(QWidget* parent = nullptr);
    ~ColourTemperatureWidget() override;

    // The colour that stands for a level: orange at 0, white in the middle,
    // blue at 255, as the slider's gradient runs.
    static QColor levelColour(std::uint8_t level);

    void setValue(std::uint8_t value);
    // An empty box and no slider mark: none or differing values.
    void clearValue();

    QSpinBox* spinBox() const { return m_spinBox; }
    ColourSlider* slider() const { return m_slider; }
    const std::vector<ColourSwatchButton*>& tiles() const { return m_tiles; }

signals:
    void valueChanged(std::uint8_t value);

private:
    QWidget* makeTiles();
    void onSpinBoxValue(int value);
    void onSliderLevel(float level);

    QSpinBox* m_spinBox;
    ColourSlider* m_slider;
    std::vector<ColourSwatchButton*> m_tiles;
};
