#pragma once

// A slim bar showing how one component of a colour varies, as a gradient at a
// reference colour, with a pair of triangular marks at the level (0..1; -1 is
// no level, for a selection whose values differ). It takes the focus by Tab
// too, and then the keys move the level as the wheel does: an arrow one step,
// Page Up and Page Down sixteen, Home and End to the ends.

#include <QColor>
#include <QGradientStops>
#include <QWidget>

class ColourSlider : public QWidget
{
    Q_OBJECT

public:
    enum Component
    {
        Red,
        Green,
        Blue,
        Hue,
        Saturation,
        Intensity,
        Cyan,
        Magenta,
        Yellow,
        Alpha,
        Custom,
        NoComponent
    };
    Q_ENUM(Component)

    ColourSlider(Component component, Qt::Orientation orientation, QWidget* parent = nullptr);
    explicit ColourSlider(QWidget* parent = nullptr);

    Component component() const { return m_component; }
    Qt::Orientation orientation() const { return m_orientation; }
    float level() const { return m_level; }
    const QColor& colour() const { return m_colour; }
    const QGradientStops& stops() const { return m_stops; }
    const QGradientStops& greyStops() const { return m_greyStops; }

    void setComponent(Component component);
    void setColour(const QColor& colour);
    // Only for Custom sliders.
    void setCustomColours(const QGradientStops& stops);
    // Never emits.
    void setLevel(float level);
    void clearLevel();
    // One step is one degree on a hue slider and one 8-bit step otherwise.
    void stepLevel(float steps);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void pressed();
    void released();
    void levelChanged(float level);
    void levelChanged(ColourSlider::Component component, float level);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuildGradient();
    void rebuildGreyStops();
    void levelFromPosition(const QPointF& position);
    void emitLevel();

    Component m_component = NoComponent;
    float m_level = -1.0f;
    Qt::Orientation m_orientation = Qt::Vertical;
    QColor m_colour;
    QGradientStops m_stops;
    QGradientStops m_greyStops;
};
