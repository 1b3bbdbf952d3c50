#pragma once

// A colour temperature, shown and typed in kelvin across the fixtures' range
// and held as a level from 0 (the range's warmest) to 255 (its coolest): a
// vertical slider painted in the range's black-body colours, a column of
// seven preset tiles beside it, a spin box in kelvin below and a line that
// says in words what a typed temperature became (refused outside the range,
// or the nearest of the 256 levels). Showing a value never emits; every user
// change, from the box, the slider or a tile, emits valueChanged once. A
// tile changes neither the box nor the slider: the owner shows the value it
// ends up holding.

#include "pellin_core/gui/black_body_colour.h"

#include <QColor>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class ColourSlider;
class ColourSwatchButton;
class QLabel;
class QSpinBox;

class ColourTemperatureWidget : public QWidget
{
    Q_OBJECT

public:
    // The tiles' levels, top to bottom.
    static constexpr std::uint8_t TileLevels[7] = {255, 214, 171, 128, 86, 43, 0};

    explicit ColourTemperatureWidget(QWidget* parent = nullptr);
    ~ColourTemperatureWidget() override;

    // Whose range the levels span, as the tips and refusals name it.
    enum class RangeOrigin { Fixtures, Standard };

    // The kelvin the levels span; an invalid range is taken as the standard
    // one. The value shown keeps its level.
    void setRange(const Pellin::ColourTemperatureRange& range, RangeOrigin origin = RangeOrigin::Fixtures);
    const Pellin::ColourTemperatureRange& range() const { return m_range; }
    // The fixture type of the fixtures the range is of, which a refusal
    // names; empty when they are of several types.
    void setFixtureTypeName(const QString& name) { m_typeName = name; }
    // The colour that stands for a level across the widget's range.
    QColor levelColour(std::uint8_t level) const { return m_range.colourOfLevel(level); }

    void setValue(std::uint8_t value);
    // An empty box and no slider mark: none or differing values.
    void clearValue();

    QSpinBox* spinBox() const { return m_spinBox; }
    ColourSlider* slider() const { return m_slider; }
    QLabel* note() const { return m_note; }
    const std::vector<ColourSwatchButton*>& tiles() const { return m_tiles; }

signals:
    void valueChanged(std::uint8_t value);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeTiles();
    void paintRange();
    void showLevel(std::optional<std::uint8_t> level);
    void say(const QString& text);
    // The note under the box is as tall as its words need at its width:
    // the slider and the tiles above it give way, never its last line.
    void fitNote();
    void onSpinBoxValue(int kelvin);
    void onSliderLevel(float level);

    QString rangeTip() const;
    QString outsideRangeText(int kelvin) const;

    Pellin::ColourTemperatureRange m_range = Pellin::ColourTemperatureRange::standard();
    RangeOrigin m_origin = RangeOrigin::Fixtures;
    QString m_typeName;
    std::optional<std::uint8_t> m_shown;
    QSpinBox* m_spinBox;
    ColourSlider* m_slider;
    QLabel* m_note;
    std::vector<ColourSwatchButton*> m_tiles;
};
