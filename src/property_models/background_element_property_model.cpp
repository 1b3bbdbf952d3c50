/*
 * Holds the editable state of one background picture: its file, a line drawn over it with its
 * length in pixels and in real units, and a clip rectangle in whole pixels. Edits enter through
 * setValue, which passes them to setters that update the linked fields and announce the affected
 * ids. Choosing a file starts the scale and clip afresh, while loadElement fills the same fields
 * from a stored element. toElement turns the state back into an element and gives nothing while
 * scale, picture size or clip is unusable. Clip changes and full reloads also refresh the reset
 * action, which depends on both clip and picture size.
 */
#include "property_models/background_element_property_model.h"

#include "model/core/background_element.h"
#include "os/file_system.h"
#include "pellin_core/length_unit.h"
#include "property_models/canvas_property_model.h"
#include "style/action_text.h"
#include "style/icons.h"

#include <QAction>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace {

// Compares relative to the smaller magnitude: 1000 and 1000.0000000005 differ by 5e-10, times 1e12
// is 500, which is under 1000, so they count as equal.
bool sameCoordinate(double a, double b)
{
    // Next to zero the relative test would allow no difference at all, so an absolute limit
    // applies.
    if (a == 0 || b == 0)
        return std::abs(a - b) <= 1e-12;
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

bool samePoint(const QPointF& a, const QPointF& b)
{
    return sameCoordinate(a.x(), b.x()) && sameCoordinate(a.y(), b.y());
}

bool sameLine(const QLineF& a, const QLineF& b)
{
    return samePoint(a.p1(), b.p1()) && samePoint(a.p2(), b.p2());
}

// Rounds as QRectF::toRect does.
QRect toIntegerRect(const QRectF& rect)
{
    return rect.toRect();
}

// Gives (-1, -1) for an empty path, an unreadable file or a picture with a zero side, so callers
// have a single "no picture" value to test.
QSize readImageSize(const QString& path)
{
    if (path.isEmpty())
        return {-1, -1};
    QImageReader reader(path);
    const QSize size = reader.size();
    return size.isValid() && !size.isEmpty() ? size : QSize(-1, -1);
}

} // namespace

// The action has no QObject parent because the unique_ptr owns it. It starts disabled, and
// triggering it sends the full picture rectangle through setClip like any other clip edit.
BackgroundElementPropertyModel::BackgroundElementPropertyModel(CanvasPropertyModel& canvas, QObject* parent)
    : AbstractPropertyModel(parent)
    , m_canvas(canvas)
    , m_clip(QPoint(0, 0), QPoint(-1, -1))
    , m_reset(std::make_unique<QAction>())
{
    m_reset->setEnabled(false);
    connect(m_reset.get(), &QAction::triggered, this, [this] { setClip(imageRect()); });
    retranslate();
    updateIcons();
}

BackgroundElementPropertyModel::~BackgroundElementPropertyModel() = default;

// QRect corners are inclusive, hence the minus one: a 640 x 480 picture gives corners (0, 0) and
// (639, 479).
QRect BackgroundElementPropertyModel::imageRect() const
{
    return QRect(QPoint(0, 0), QPoint(m_imageSize.width() - 1, m_imageSize.height() - 1));
}

QVariant BackgroundElementPropertyModel::value(unsigned propertyId) const
{
    switch (propertyId) {
    case ImagePath: return m_path;
    case ImageSize: return m_imageSize;
    case ScaleLine: return m_line;
    case ScaleLineStart: return m_line.p1();
    case ScaleLineEnd: return m_line.p2();
    case PixelLength: return m_pixelLength;
    case RealLength: return m_realLength;
    case ClipRect: return m_clip;
    case ClipLeft: return m_clip.left();
    case ClipTop: return m_clip.top();
    case ClipWidth: return m_clip.width();
    case ClipHeight: return m_clip.height();
    default: return {};
    }
}

// ImageSize has no case because it follows from the path, so writing it does nothing. Moving one
// end of the line keeps the other end and also announces ScaleLine, which contains both.
bool BackgroundElementPropertyModel::setValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case ImagePath: {
        const QString path = value.toString();
        if (path == m_path)
            return false;
        setImagePath(path);
        return true;
    }
    case ScaleLine:
        if (!sameLine(value.toLineF(), m_line))
            setLine(value.toLineF(), {ScaleLineStart, ScaleLineEnd, ScaleLine});
        break;
    case ScaleLineStart:
        if (!samePoint(value.toPointF(), m_line.p1()))
            setLine(QLineF(value.toPointF(), m_line.p2()), {ScaleLineStart, ScaleLine});
        break;
    case ScaleLineEnd:
        if (!samePoint(value.toPointF(), m_line.p2()))
            setLine(QLineF(m_line.p1(), value.toPointF()), {ScaleLineEnd, ScaleLine});
        break;
    case PixelLength: setPixelLength(value.toDouble()); break;
    case RealLength: {
        const double length = value.toDouble();
        // A NaN always counts as a change.
        if (length == m_realLength)
            break;
        m_realLength = length;
        notifyValueChanged(RealLength);
        break;
    }
    case ClipRect: setClip(value.toRect()); break;
    case ClipLeft: setClipEdge(true, value.toInt()); break;
    case ClipTop: setClipEdge(false, value.toInt()); break;
    case ClipWidth: setClipExtent(true, value.toInt()); break;
    case ClipHeight: setClipExtent(false, value.toInt()); break;
    default: break;
    }
    return false;
}

// Everything measured on the previous picture is dropped, but m_position stays, so a replacement
// picture keeps its place. The size must be read before imageRect() is used for the clip.
void BackgroundElementPropertyModel::setImagePath(const QString& path)
{
    m_path = path;
    m_imageFile = path;
    forgetLoadedImage();
    m_imageSize = readImageSize(path);
    m_line = QLineF();
    m_pixelLength = 1;
    const auto unit = m_canvas.value(CanvasPropertyModel::Units).value<Pellin::LengthUnit>();
    m_realLength = unit == Pellin::LengthUnit::None ? 10 : 1;
    m_clip = imageRect();
    notifyAll();
}

// Without this, toElement would pair the earlier picture's id and source with a newly chosen path.
void BackgroundElementPropertyModel::forgetLoadedImage()
{
    m_keepsLoaded = false;
    m_loadedImage = QUuid();
    m_loadedSource.clear();
}

void BackgroundElementPropertyModel::setLine(const QLineF& line, std::initializer_list<unsigned> notified)
{
    m_line = line;
    for (unsigned id : notified)
        notifyValueChanged(id);
    // The pixel length follows the line: (0, 0) to (3, 4) gives 5. Moving the line without
    // changing its length does not announce PixelLength.
    if (line.length() != m_pixelLength) {
        m_pixelLength = line.length();
        notifyValueChanged(PixelLength);
    }
}

void BackgroundElementPropertyModel::setPixelLength(double length)
{
    if (length == m_pixelLength)
        return;
    m_pixelLength = length;
    // A typed length replaces the drawn line.
    if (!sameLine(m_line, QLineF())) {
        // Cleared directly, since setLine would overwrite the typed length with the empty line's
        // length of 0.
        m_line = QLineF();
        for (unsigned id : {ScaleLineStart, ScaleLineEnd, ScaleLine})
            notifyValueChanged(id);
    }
    notifyValueChanged(PixelLength);
}

// Accepts a rectangle with swapped corners and cuts it to the picture. With a 100 x 80 picture, a
// 50 x 100 rectangle at (-10, 20) becomes 40 x 60 at (0, 20). Nothing left over is stored as the
// null rectangle, which toElement refuses.
void BackgroundElementPropertyModel::setClip(const QRect& rect)
{
    QRect clipped = rect.normalized().intersected(imageRect());
    if (clipped.isEmpty())
        clipped = QRect(QPoint(0, 0), QPoint(-1, -1));
    if (clipped == m_clip)
        return;
    m_clip = clipped;
    for (unsigned id : {ClipRect, ClipLeft, ClipTop, ClipWidth, ClipHeight})
        notifyValueChanged(id);
    updateResetAction();
}

// Moves the clip along one axis and keeps its size until it meets the far side of the picture,
// then shrinks it. With a picture width of 100 and a clip width of 50, left 70 leaves min(30, 50)
// = 30 pixels, ending at 99.
void BackgroundElementPropertyModel::setClipEdge(bool horizontal, int value)
{
    const int extent = horizontal ? m_imageSize.width() : m_imageSize.height();
    // std::clamp needs an upper bound no lower than 0, which a missing picture cannot give.
    if (extent < 1)
        return;
    const int edge = std::clamp(value, 0, extent - 1);
    const int oldEdge = horizontal ? m_clip.left() : m_clip.top();
    if (edge == oldEdge)
        return;
    // Read before the edge moves, because setLeft and setTop leave the opposite edge in place and
    // so change the size.
    const int oldSize = horizontal ? m_clip.width() : m_clip.height();
    const int far = edge + std::min(extent - edge, oldSize) - 1;
    if (horizontal) {
        m_clip.setLeft(edge);
        m_clip.setRight(far);
    } else {
        m_clip.setTop(edge);
        m_clip.setBottom(far);
    }
    const unsigned edgeId = horizontal ? unsigned(ClipLeft) : unsigned(ClipTop);
    const unsigned sizeId = horizontal ? unsigned(ClipWidth) : unsigned(ClipHeight);
    for (unsigned id : {edgeId, sizeId, unsigned(ClipRect)})
        notifyValueChanged(id);
    updateResetAction();
}

// The left or top edge stays and the opposite one moves: left 10 with width 30 ends at 39. A value
// of 0 or less becomes 1, so this route cannot empty the clip.
void BackgroundElementPropertyModel::setClipExtent(bool horizontal, int value)
{
    const int extent = horizontal ? m_imageSize.width() : m_imageSize.height();
    const int size = std::max(1, std::min(value, extent));
    if (size == (horizontal ? m_clip.width() : m_clip.height()))
        return;
    if (horizontal)
        m_clip.setRight(m_clip.left() + size - 1);
    else
        m_clip.setBottom(m_clip.top() + size - 1);
    for (unsigned id : {horizontal ? unsigned(ClipWidth) : unsigned(ClipHeight), unsigned(ClipRect)})
        notifyValueChanged(id);
    updateResetAction();
}

// The model keeps ownership of the action; any other index gives null.
QAction* BackgroundElementPropertyModel::action(int index) const
{
    return index == ResetAction ? m_reset.get() : nullptr;
}

// Relies on the ids running without gaps from ImagePath to ClipHeight. notifyAll uses this list,
// so an id outside that range would not be announced on a reload.
std::vector<unsigned> BackgroundElementPropertyModel::propertyIds() const
{
    std::vector<unsigned> ids;
    for (unsigned id = ImagePath; id <= ClipHeight; ++id)
        ids.push_back(id);
    return ids;
}

void BackgroundElementPropertyModel::retranslate()
{
    setActionText(m_reset.get(), tr("Reset to image size"), QString());
}

void BackgroundElementPropertyModel::updateIcons()
{
    m_reset->setIcon(Icons::loadIcon(QStringLiteral("reset"), {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}}));
}

void BackgroundElementPropertyModel::reset()
{
    m_path.clear();
    m_imageFile.clear();
    forgetLoadedImage();
    m_imageSize = QSize(-1, -1);
    m_line = QLineF();
    m_pixelLength = 1;
    m_realLength = 1;
    m_clip = QRect(QPoint(0, 0), QPoint(-1, -1));
    m_position = QPointF();
    notifyAll();
}

// Shows the element's own source name, or the name of imageFile if that is empty, while the size
// is read from imageFile itself.
void BackgroundElementPropertyModel::loadElement(const BackgroundElement& element, const QString& imageFile)
{
    m_path = Pellin::storedFileName(element.fileName);
    if (m_path.isEmpty())
        m_path = Pellin::storedFileName(imageFile);
    m_imageFile = imageFile;
    m_keepsLoaded = true;
    m_loadedImage = element.image;
    m_loadedSource = element.fileName;
    m_imageSize = readImageSize(m_imageFile);
    m_line = QLineF();
    // A stored scale that is no usable number shows as 1:1 rather than
    // putting NaN into the boxes.
    const double scale = std::isfinite(element.scale) && element.scale > 0 ? element.scale : 1.0;
    // An element stores only the ratio, so a pair of lengths is rebuilt from it: 2.5 gives 3 real
    // units over 1.2 pixels, and 0.004 gives 1 over 250. Rounding up keeps the real length at 1 or
    // more.
    m_realLength = std::ceil(scale);
    m_pixelLength = m_realLength / scale;
    m_clip = toIntegerRect(element.clip);
    m_position = element.position;
    notifyAll();
}

std::optional<double> BackgroundElementPropertyModel::scale() const
{
    // Written as negated comparisons so that NaN is refused along with zero and negative lengths.
    if (!(m_pixelLength > 0) || !(m_realLength > 0))
        return std::nullopt;
    const double scale = m_realLength / m_pixelLength;
    // Two valid lengths can still divide to infinity or to 0 when their magnitudes are far apart.
    if (!std::isfinite(scale) || !(scale > 0))
        return std::nullopt;
    return scale;
}

std::optional<BackgroundElement> BackgroundElementPropertyModel::toElement() const
{
    const std::optional<double> ratio = scale();
    if (!ratio || !m_imageSize.isValid() || m_clip.isEmpty())
        return std::nullopt;
    BackgroundElement element;
    // A chosen file is imported by the command that takes the element; a
    // loaded picture stays the one the project holds, with the source it was
    // imported from.
    element.image = m_keepsLoaded ? m_loadedImage : QUuid();
    element.fileName = m_keepsLoaded ? m_loadedSource : m_path;
    element.scale = *ratio;
    element.position = m_position;
    // Built from width and height because QRect's right() and bottom() lie one pixel short of the
    // real edge.
    element.clip = QRectF(m_clip.left(), m_clip.top(), m_clip.width(), m_clip.height());
    element.extraByte = 0;
    return element;
}

// Called once all fields are set, so a listener reading several properties sees one consistent
// state.
void BackgroundElementPropertyModel::notifyAll()
{
    for (unsigned id : propertyIds())
        notifyValueChanged(id);
    updateResetAction();
}

// Comparing sizes is enough for a clip inside the picture, since one of full size can only start
// at (0, 0).
void BackgroundElementPropertyModel::updateResetAction()
{
    m_reset->setEnabled(m_clip.width() != m_imageSize.width() || m_clip.height() != m_imageSize.height());
}
