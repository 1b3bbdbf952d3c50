/*
 * Paints a gradient bar with level marks and turns mouse, wheel and key input into level changes.
 * Input ends in stepLevel or levelFromPosition, which store the level, repaint and emit both
 * levelChanged signals; setLevel and clearLevel just store and repaint, so an owner can push
 * values back without a loop. The gradient is rebuilt when component or reference colour changes,
 * together with a grey copy for the disabled state, and painting merely picks one of the two.
 */
#include "pellin_widgets/colour/colour_slider.h"

#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/colour/grey_level.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

ColourSlider::ColourSlider(Component component, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent)
    , m_component(component)
    , m_orientation(orientation)
{
    if (orientation == Qt::Horizontal)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    else
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // Takes the focus by Tab, click and wheel.
    setFocusPolicy(Qt::WheelFocus);
    rebuildGradient();
}

ColourSlider::ColourSlider(QWidget* parent)
    : ColourSlider(NoComponent, Qt::Vertical, parent)
{
}

// The thickness follows the font height, so the bar lines up with text beside it.
QSize ColourSlider::sizeHint() const
{
    const int length = int(Pellin::dpiScaled(200));
    const int across = fontMetrics().height();
    return m_orientation == Qt::Horizontal ? QSize(length, across) : QSize(across, length);
}

QSize ColourSlider::minimumSizeHint() const
{
    const int length = int(Pellin::dpiScaled(50));
    const int across = fontMetrics().height();
    return m_orientation == Qt::Horizontal ? QSize(length, across) : QSize(across, length);
}

// Changing to Custom keeps the previous stops until setCustomColours supplies new ones, which it
// accepts only after this call.
void ColourSlider::setComponent(Component component)
{
    if (component == m_component)
        return;
    m_component = component;
    rebuildGradient();
    update();
}

void ColourSlider::setColour(const QColor& colour)
{
    // Worth the check: the picker hands the reference to its sliders on every refresh, and an
    // equal colour would cost a rebuild and a repaint each time.
    if (colour == m_colour)
        return;
    m_colour = colour;
    rebuildGradient();
    if (isVisible())
        repaint();
}

void ColourSlider::setCustomColours(const QGradientStops& stops)
{
    if (m_component != Custom)
        return;
    m_stops = stops;
    rebuildGreyStops();
    update();
}

void ColourSlider::setLevel(float level)
{
    if (level == m_level)
        return;
    m_level = level;
    repaint();
}

void ColourSlider::clearLevel()
{
    if (m_level == -1.0f)
        return;
    m_level = -1.0f;
    repaint();
}

void ColourSlider::stepLevel(float steps)
{
    // A hue step is 1/360 of the bar, any other 1/255. From no level (-1) one step up gives about
    // -0.996, which the clamp turns into 0, so the marks appear at the start.
    const float unit = m_component == Hue ? 360.0f : 255.0f;
    const float level = std::clamp(m_level + steps / unit, 0.0f, 1.0f);
    // At either end a further step changes nothing and emits nothing.
    if (level == m_level)
        return;
    m_level = level;
    repaint();
    emitLevel();
}

void ColourSlider::emitLevel()
{
    emit levelChanged(m_level);
    emit levelChanged(m_component, m_level);
}

void ColourSlider::rebuildGradient()
{
    // Custom stops belong to setCustomColours and must not be cleared here.
    if (m_component == Custom)
        return;
    m_stops.clear();
    const int r = m_colour.red();
    const int g = m_colour.green();
    const int b = m_colour.blue();
    int h = 0;
    int s = 0;
    int v = 0;
    // For a grey, getHsv reports hue -1, which fromHsv accepts as having no hue.
    m_colour.getHsv(&h, &s, &v);
    auto two = [this](const QColor& low, const QColor& high) {
        m_stops.append({0.0, low});
        m_stops.append({1.0, high});
    };
    switch (m_component) {
    case Red: two(QColor(0, g, b), QColor(255, g, b)); break;
    case Green: two(QColor(r, 0, b), QColor(r, 255, b)); break;
    case Blue: two(QColor(r, g, 0), QColor(r, g, 255)); break;
    // The level is the amount of cyan, so the bar runs against red: 255 at level 0, 0 at level 1.
    // Magenta and yellow do the same with green and blue.
    case Cyan: two(QColor(255, g, b), QColor(0, g, b)); break;
    case Magenta: two(QColor(r, 255, b), QColor(r, 0, b)); break;
    case Yellow: two(QColor(r, g, 255), QColor(r, g, 0)); break;
    case Hue: {
        // Stops every 60 degrees, at 0, 1/6, 2/6 and so on. The last is 0 again because fromHsv
        // takes hues only up to 359.
        static constexpr int hues[] = {0, 60, 120, 180, 240, 300, 0};
        for (int i = 0; i < 7; ++i)
            m_stops.append({i / 6.0, QColor::fromHsv(hues[i], s, v)});
        break;
    }
    case Saturation: two(QColor::fromHsv(h, 0, v), QColor::fromHsv(h, 255, v)); break;
    case Intensity: two(QColor::fromHsv(h, s, 0), QColor::fromHsv(h, s, 255)); break;
    case Alpha: two(QColor(r, g, b, 0), m_colour); break;
    case Custom:
    case NoComponent: break;
    }
    rebuildGreyStops();
}

// Has to follow every change of m_stops. Positions and alpha are kept, so a disabled alpha bar
// still fades out.
void ColourSlider::rebuildGreyStops()
{
    m_greyStops.clear();
    for (const QGradientStop& stop : std::as_const(m_stops)) {
        const QColor& c = stop.second;
        const int level = greyLevel(c.red(), c.green(), c.blue());
        m_greyStops.append({stop.first, QColor(level, level, level, c.alpha())});
    }
}

void ColourSlider::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0)
        return;
    const bool horizontal = m_orientation == Qt::Horizontal;
    // In bounding-box coordinates the vertical gradient runs from y 1 to y 0, which puts level 0
    // at the bottom.
    QLinearGradient gradient = horizontal ? QLinearGradient(0, 0, 1, 0) : QLinearGradient(0, 1, 0, 0);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setStops(isEnabled() ? m_stops : m_greyStops);

    QPainter painter(this);
    const int c = int(Pellin::dpiScaled(1));
    const QRect bar = horizontal ? QRect(0, c, w, h - 2 * c) : QRect(c, 0, w - 2 * c, h);
    if (!m_stops.isEmpty())
        painter.fillRect(bar, gradient);
    // A Tab stop (the intensity card's slider is one) shows that it has the
    // keys, as the style marks every other control.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    // Checked after bar and focus frame, so a slider without a level still shows both.
    if (m_level == -1.0f)
        return;
    const int o = int(Pellin::dpiScaled(3));
    QPolygon dark;
    QPolygon light;
    if (horizontal) {
        // The span is one less than the width, as in levelFromPosition: at width 201 a level of
        // 0.5 puts the tips at pixel 100.
        const int p = int((w - 1) * m_level);
        dark << QPoint(p - o, c) << QPoint(p + o, c) << QPoint(p, c + o);
        light << QPoint(p - o, h - c) << QPoint(p + o, h - c) << QPoint(p, h - c - o);
    } else {
        // Counted from the bottom: at height 201 a level of 0.25 gives 200 - 50 = 150.
        const int q = (h - 1) - int((h - 1) * m_level);
        dark << QPoint(c, q - o) << QPoint(c, q + o) << QPoint(c + o, q);
        light << QPoint(w - c, q - o) << QPoint(w - c, q + o) << QPoint(w - c - o, q);
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawPolygon(dark);
    painter.setPen(Qt::white);
    painter.setBrush(Qt::white);
    painter.drawPolygon(light);
}

void ColourSlider::levelFromPosition(const QPointF& position)
{
    const bool horizontal = m_orientation == Qt::Horizontal;
    const int extent = (horizontal ? width() : height()) - 1;
    const int coordinate = int(std::lround(horizontal ? position.x() : position.y()));
    // A one-pixel (or empty) slider has no span: its only pixel is the start.
    float level = extent > 0 ? float(coordinate) / float(extent) : 0.0f;
    level = std::clamp(level, 0.0f, 1.0f);
    if (!horizontal)
        level = 1.0f - level;
    m_level = level;
    repaint();
    emitLevel();
}

void ColourSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Goes out before the first level, so a listener knows of the drag before any value arrives.
    emit pressed();
    levelFromPosition(event->position());
}

void ColourSlider::mouseMoveEvent(QMouseEvent* event)
{
    // An exact comparison: the drag pauses while a second button is held.
    if (event->buttons() == Qt::LeftButton)
        levelFromPosition(event->position());
}

void ColourSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit released();
}

void ColourSlider::wheelEvent(QWheelEvent* event)
{
    // One notch is 120 units. Finer wheels send less, and 30 units move a quarter of a step, which
    // the float level keeps.
    stepLevel(float(event->angleDelta().y()) / 120.0f);
    event->accept();
}

void ColourSlider::keyPressEvent(QKeyEvent* event)
{
    // Reached by Tab, the slider has to answer the keys a slider answers:
    // before, the focus stood on it and the arrows did nothing.
    constexpr float Page = 16.0f;
    constexpr float Whole = 360.0f; // more than the steps of any component
    float steps = 0.0f;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        steps = 1.0f;
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
        steps = -1.0f;
        break;
    case Qt::Key_PageUp:
        steps = Page;
        break;
    case Qt::Key_PageDown:
        steps = -Page;
        break;
    case Qt::Key_End:
        steps = Whole;
        break;
    case Qt::Key_Home:
        steps = -Whole;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Arrows on the keypad carry KeypadModifier and count; with Ctrl, Shift or another modifier
    // the key is passed on.
    if (event->modifiers() & ~(Qt::KeypadModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    stepLevel(steps);
    event->accept();
}
