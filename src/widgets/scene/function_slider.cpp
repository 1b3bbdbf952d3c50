/*
 * Holds a list of positions, paints their markers and turns pointer events into one position.
 * Pointer input goes through setFromPointer to setValue, which replaces the whole list, so a press
 * on several markers leaves one. Both setters emit valueChanged on a change, also when called from
 * code, so a caller that only shows values must block signals.
 */
#include "widgets/scene/function_slider.h"

#include "style/shared_painting.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <set>

FunctionSlider::FunctionSlider(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy(QSizePolicy::Minimum, QSizePolicy::MinimumExpanding, QSizePolicy::Slider));
}

FunctionSlider::~FunctionSlider() = default;

void FunctionSlider::setValue(std::uint32_t value)
{
    // A drag that stays on one position emits nothing more.
    if (m_values.size() == 1 && m_values[0] == value)
        return;
    m_values = {value};
    emit valueChanged(value);
    update();
}

void FunctionSlider::setValues(const std::vector<std::uint32_t>& values)
{
    if (values == m_values)
        return;
    m_values = values;
    emit valueChanged(m_values.size() == 1 ? std::optional<std::uint32_t>(m_values[0]) : std::nullopt);
    update();
}

void FunctionSlider::clear()
{
    if (m_values.empty())
        return;
    m_values.clear();
    update();
}

QSize FunctionSlider::sizeHint() const
{
    return QSize(20, 100);
}

QSize FunctionSlider::minimumSizeHint() const
{
    return QSize(20, 100);
}

void FunctionSlider::mousePressEvent(QMouseEvent* event)
{
    setFromPointer(*event);
}

void FunctionSlider::mouseDoubleClickEvent(QMouseEvent* event)
{
    setFromPointer(*event);
}

void FunctionSlider::mouseMoveEvent(QMouseEvent* event)
{
    setFromPointer(*event);
}

void FunctionSlider::setFromPointer(const QMouseEvent& event)
{
    const int h = height();
    if (h <= 0)
        return;
    // A drag can leave the widget; clamping turns that into an end position. At height 100, y = 25
    // gives 75 / 100 * 65536 = 49152.
    const int y = std::clamp(int(event.position().y()), 0, h);
    setValue(std::uint32_t(std::lround(double(h - y) / h * 65536.0)));
}

void FunctionSlider::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    // Positions that round to the same pixel row are drawn once. Position 0 lands on h - 2 and
    // 65536 on 2; at height 100, 32768 gives 98 - 0.5 * 96 = 50. Larger values are drawn at the
    // top.
    std::set<long> heights;
    for (const std::uint32_t p : m_values)
        heights.insert(std::lround((h - 2) - double(std::min<std::uint32_t>(p, 65536)) / 65536.0 * (h - 4)));
    QPainter painter(this);
    drawInsetRoundedRect(painter, QRectF(rect()), Qt::NoPen, palette().brush(QPalette::Base), 0);
    const QPen pen(palette().color(QPalette::AlternateBase), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const long y : heights) {
        // Set again for each marker, as the triangles below switch the pen off.
        painter.setPen(pen);
        painter.drawLine(QPointF(2, y), QPointF(w - 2, y));
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().brush(QPalette::Text));
        painter.drawPolygon(QPolygonF({QPointF(7, y), QPointF(2, y + 5), QPointF(2, y - 5)}));
        painter.drawPolygon(QPolygonF({QPointF(w - 7, y), QPointF(w - 2, y + 5), QPointF(w - 2, y - 5)}));
    }
    drawInsetRoundedRect(painter, QRectF(rect()), pen, Qt::NoBrush, 0);
}
