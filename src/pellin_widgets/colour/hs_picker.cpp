/*
 * Draws a hue and saturation disc and turns mouse drags on it into a stored hue (in turns) and
 * saturation (0..1), which are signalled as degrees and 0..255. Painting and tracking both refresh
 * the radius from the widget's size, and positionFor() relies on it to place the marker and the
 * overlays' marks. The disc is cached as a coloured and a grey pixmap and rebuilt only when its
 * diameter changes. Setting a colour from outside moves the marker without emitting a signal.
 */
#include "pellin_widgets/colour/hs_picker.h"

#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/colour/hs_picker_overlay.h"
#include "pellin_widgets/colour/rgb_data_colour.h"

#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// One mover shared by all pickers, created at first use. track() calls it unchecked, so a
// replacement must not be empty.
HSPicker::CursorMover& cursorMover()
{
    static HSPicker::CursorMover mover = [](QScreen* screen, const QPoint& global) {
        if (screen)
            QCursor::setPos(screen, global);
        else
            QCursor::setPos(global);
    };
    return mover;
}

// Rounded to the nearest integer, halves away from zero.
int roundAway(double value) { return int(std::lround(value)); }

} // namespace

void HSPicker::setCursorMover(CursorMover mover) { cursorMover() = std::move(mover); }

HSPicker::HSPicker(QWidget* parent)
    : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Layouts consult heightForWidth() only when the policy carries this flag; it is what asks
    // them for a square.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

HSPicker::~HSPicker() = default;

QSize HSPicker::sizeHint() const
{
    const int side = int(Pellin::dpiScaled(200));
    return {side, side};
}

QSize HSPicker::minimumSizeHint() const
{
    const int side = int(Pellin::dpiScaled(100));
    return {side, side};
}

void HSPicker::setHueSaturation(uint hue, uint sat)
{
    // Values above the range are clamped; 360 becomes a full turn, the same direction as 0.
    m_hue = float(std::min(hue, 360u)) / 360.0f;
    m_saturation = float(std::min(sat, 255u)) / 255.0f;
    repaint();
}

void HSPicker::clearMarker()
{
    // paintEvent() compares with exactly this value to leave the marker out.
    m_hue = -1.0f;
    update();
}

void HSPicker::addOverlay(HSPickerOverlay* overlay)
{
    if (!overlay)
        return;
    // The list keeps bare pointers, so an overlay has to be removed before it is destroyed.
    // Prepending puts the newest beneath the older ones.
    m_overlays.prepend(overlay);
    connect(overlay, &HSPickerOverlay::changed, this, qOverload<>(&QWidget::update));
    update();
}

void HSPicker::removeOverlay(HSPickerOverlay* overlay)
{
    if (!m_overlays.contains(overlay))
        return;
    disconnect(overlay, nullptr, this, nullptr);
    m_overlays.removeAll(overlay);
    update();
}

QPoint HSPicker::positionFor(float hue, float saturation) const
{
    // The angle runs clockwise from straight up, hence sine for x and minus cosine for y. In a 200
    // by 200 widget with radius 100, hue 0.25 and saturation 0.5 give (150, 100).
    const float angle = float(2.0 * kPi) * hue;
    const float r = float(m_radius);
    const float x = float(width() / 2) + r * std::sin(angle) * saturation;
    const float y = float(height() / 2) - r * std::cos(angle) * saturation;
    return {int(x), int(y)};
}

void HSPicker::emitSelection(bool finished)
{
    const uint hue = uint(m_hue * 360.0f);
    const uint sat = uint(m_saturation * 255.0f);
    if (finished)
        emit colourSelectFinished(hue, sat);
    else
        emit colourSelectInProgress(hue, sat);
}

void HSPicker::rebuildDisc(int r)
{
    const int c = 2 * r;
    QImage colour(c, c, QImage::Format_ARGB32);
    QImage grey(c, c, QImage::Format_ARGB32);
    // Pixels outside the circle are not written again and stay transparent.
    colour.fill(0);
    grey.fill(0);
    auto put = [&](int x, int y, float hue, float s) {
        const QRgb rgb = QColor::fromHsvF(hue, s, 1.0f, 1.0f).rgba();
        reinterpret_cast<QRgb*>(colour.scanLine(y))[x] = rgb;
        const int level = greyLevel(qRed(rgb), qGreen(rgb), qBlue(rgb));
        reinterpret_cast<QRgb*>(grey.scanLine(y))[x] = qRgb(level, level, level);
    };
    // One octant computed, written to the eight mirrored pixels.
    for (int i = 0; i < r; ++i) {
        for (int j = 0; j <= i; ++j) {
            // i counts pixels away from the centre along the octant's main axis, j across it. The
            // side is even, so the centre lies between pixels r - 1 and r, which is why the
            // mirrored coordinates use r - 1 on one side and r on the other.
            if (i * i + j * j > r * r)
                continue;
            const double t = i == 0 ? 0.0 : std::atan(double(j) / double(i));
            // w is the angle in sixths of a turn, 0 to 0.75 within the octant, so 1.5 is a quarter
            // turn. On the diagonal w is 0.75 and the first two writes meet at the same pixel with
            // the same hue, 0.125.
            const float w = float(t) / 3.1415927f * 3.0f;
            const float s = std::min(1.0f, float(std::sqrt(double(i * i + j * j)) / r));
            put(r + j, r - 1 - i, w / 6.0f, s);
            put(r + i, r - 1 - j, (1.5f - w) / 6.0f, s);
            put(r + i, r + j, (1.5f + w) / 6.0f, s);
            put(r + j, r + i, (3.0f - w) / 6.0f, s);
            put(r - 1 - j, r + i, (3.0f + w) / 6.0f, s);
            put(r - 1 - i, r + j, (4.5f - w) / 6.0f, s);
            put(r - 1 - i, r - 1 - j, (4.5f + w) / 6.0f, s);
            put(r - 1 - j, r - 1 - i, (6.0f - w) / 6.0f, s);
        }
    }
    m_disc = std::make_unique<std::pair<QPixmap, QPixmap>>(QPixmap::fromImage(colour), QPixmap::fromImage(grey));
}

void HSPicker::paintEvent(QPaintEvent*)
{
    // A repaint() called from within an overlay's paint would otherwise re-enter here.
    if (m_painting)
        return;
    m_painting = true;
    const int w = width();
    const int h = height();
    const int m = std::min(w, h);
    const int r = m / 2;
    m_radius = r;
    // A widget without area has no disc: nothing to divide by.
    if (r <= 0) {
        m_painting = false;
        return;
    }
    // The diameter is always even: a side of 201 gives radius 100 and a disc of 200, which is
    // reused until r changes.
    if (!m_disc || m_disc->first.width() != 2 * r)
        rebuildDisc(r);

    QPainter painter(this);
    const QPixmap& disc = isEnabled() ? m_disc->first : m_disc->second;
    painter.drawPixmap((w - disc.width()) / 2, (h - disc.height()) / 2, disc);
    if (m_hue != -1.0f) {
        painter.setPen(Qt::black);
        const double g = Pellin::dpiScaled(9);
        const QPoint p = positionFor(m_hue, m_saturation);
        painter.drawEllipse(QRectF(p.x() - g / 2, p.y() - g / 2, g, g));
    }
    for (HSPickerOverlay* overlay : std::as_const(m_overlays))
        overlay->paint(painter, *this);
    m_painting = false;
}

void HSPicker::track(QMouseEvent* event, bool press)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const int r = std::min(width(), height()) / 2;
    if (r <= 0)
        return;
    m_radius = r;
    const QPointF pos = event->position();
    int dx = roundAway(pos.x()) - width() / 2;
    int dy = roundAway(pos.y()) - height() / 2;
    int d2 = dx * dx + dy * dy;
    if (d2 > r * r) {
        // A press outside the disc starts nothing, while a drag that leaves it is held at the rim.
        if (press)
            return;
        // With r = 100, an offset of (120, 160) has length 200 and is scaled to (60, 80). n is at
        // least r, so the division is never by zero.
        const int n = int(std::sqrt(double(d2)));
        dx = dx * r / n;
        dy = dy * r / n;
        // Moving the pointer causes a move event of its own; the flag is set first so that
        // mouseMoveEvent() drops that one.
        m_ignoreNextMove = true;
        cursorMover()(screen(), mapToGlobal(QPoint(width() / 2 + dx, height() / 2 + dy)));
        // The scaled offsets are truncated and may fall short of r; setting the square directly
        // gives a saturation of exactly 1.
        d2 = r * r;
    }
    double angle;
    // The horizontal line is decided by the sign of dx; the centre itself counts as right, hue
    // 0.25 with saturation 0.
    if (dy == 0)
        angle = dx >= 0 ? kPi / 2 : 3 * kPi / 2;
    else {
        // Measured clockwise from straight up, the inverse of positionFor(); the left half comes
        // out negative and is brought up by a full turn.
        angle = std::atan2(double(dx), double(-dy));
        while (angle < 0)
            angle += 2 * kPi;
    }
    m_hue = float(angle / (2 * kPi));
    m_saturation = float(std::sqrt(double(d2))) / float(r);
    emitSelection(false);
    repaint();
}

void HSPicker::mousePressEvent(QMouseEvent* event)
{
    track(event, true);
    setCursor(Qt::BlankCursor);
}

void HSPicker::mouseMoveEvent(QMouseEvent* event)
{
    if (m_ignoreNextMove) {
        m_ignoreNextMove = false;
        return;
    }
    track(event, false);
}

void HSPicker::mouseReleaseEvent(QMouseEvent*)
{
    // The release position is not read: the stored hue and saturation are reported as final.
    emitSelection(true);
    unsetCursor();
}
