#pragma once

// One fader of the direct-colour card: the emitter's name running down
// beside a vertical slider drawn from black to the emitter's colour, and a
// 0-255 number under them. Showing a level never emits; the user's moves and
// entered numbers emit levelChanged, and the receiver reads name and level.

#include <QString>
#include <QWidget>

#include <cstdint>

class ColourSlider;
class EmitterColour;
class QSpinBox;
class VerticalLabel;

class DirectParameterWidget : public QWidget
{
    Q_OBJECT

public:
    // The table of emitter colours is not owned; without one every slider
    // runs from black to white.
    explicit DirectParameterWidget(const EmitterColour* emitterColours, QWidget* parent = nullptr);
    ~DirectParameterWidget() override;

    // The channel's name, in the caption and as the slider's colour.
    void setFunction(const QString& name);
    void setLevel(std::uint8_t level);
    // No number and no slider mark: the selection has no one level.
    void clearLevel();

    const QString& name() const { return m_name; }
    std::uint8_t level() const { return m_level; }

    VerticalLabel* caption() const { return m_caption; }
    QSpinBox* spinBox() const { return m_spinBox; }
    ColourSlider* slider() const { return m_slider; }

signals:
    void levelChanged();

private:
    void onSliderLevel(float position);
    void onSpinBoxValue(int value);

    const EmitterColour* m_emitterColours;
    QString m_name;
    std::uint8_t m_level = 0;
    VerticalLabel* m_caption;
    QSpinBox* m_spinBox;
    ColourSlider* m_slider;
};
