/*
 * Keeps a list of segments with one selected and one hovered index, and turns mouse, keyboard and
 * action events into changes of them. Changes that affect sizes go through invalidateSize; the
 * next sizeHint asks the delegate for minimum widths and marks the geometry stale, and
 * layoutSegments then stores each cell's left edge and width. Painting, tool tips and mouse events
 * call ensureGeometry first, because they depend on those stored cells. The default delegate at
 * the end measures, lays out and paints from the segments and the control's font, palette and
 * size.
 */
#include "pellin_widgets/input/segmented_control.h"

#include "pellin_core/diagnostics.h"
#include "pellin_core/gui/interface_scale.h"

#include <QAction>
#include <QActionEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QToolTip>

#include <algorithm>
#include <cmath>

SegmentedControl::SegmentedControl(QWidget* parent)
    : QWidget(parent)
    , m_delegate(DefaultSegmentedControlDelegate::shared())
{
    initialise();
}

SegmentedControl::SegmentedControl(std::shared_ptr<Delegate> delegate, QWidget* parent)
    : QWidget(parent)
    , m_delegate(std::move(delegate))
{
    // Checked before anything else runs, because later calls go through m_delegate without testing
    // it for null.
    PELLIN_ASSERT(m_delegate);
    initialise();
}

SegmentedControl::~SegmentedControl() = default;

void SegmentedControl::initialise()
{
    // The height is cut to whole pixels, so a font height of 16.8 gives icons of 16 by 16.
    const int side = static_cast<int>(QFontMetricsF(font()).height());
    m_iconSize = QSize(side, side);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
}

void SegmentedControl::setDelegate(std::shared_ptr<Delegate> delegate)
{
    m_delegate = delegate ? std::move(delegate) : DefaultSegmentedControlDelegate::shared();
    invalidateSize();
}

// The negative size marks the cache as empty; the next sizeHint call measures again and only then
// marks the geometry stale. updateGeometry makes a surrounding layout ask for the new hint, while
// update repaints even if the control keeps its size.
void SegmentedControl::invalidateSize()
{
    m_cachedMinimumSize = QSize(-1, -1);
    updateGeometry();
    update();
}

int SegmentedControl::addSegment(const QString& text, const QVariant& data)
{
    return insertSegment(count(), QIcon(), text, data);
}

int SegmentedControl::addIconSegment(const QIcon& icon, const QVariant& data)
{
    return insertSegment(count(), icon, QString(), data);
}

int SegmentedControl::insertSegment(int index, const QString& text, const QVariant& data)
{
    return insertSegment(index, QIcon(), text, data);
}

int SegmentedControl::insertIconSegment(int index, const QIcon& icon, const QVariant& data)
{
    return insertSegment(index, icon, QString(), data);
}

int SegmentedControl::insertSegment(int index, const QIcon& icon, const QString& text, const QVariant& data)
{
    Segment segment;
    segment.icon = icon;
    segment.text = text;
    segment.data = data;
    return insertPrepared(isValidIndex(index) ? index : count(), std::move(segment));
}

// Expects a position from 0 to count(). With segment 2 current, inserting at 1 moves the index to
// 3, while inserting at 3 leaves it at 2. The selected flag travels inside its segment, so flag
// and index still agree. With nothing selected, -1 lies below every position and stays.
int SegmentedControl::insertPrepared(int position, Segment segment)
{
    // The same segment stays selected; its index moves without a signal.
    if (m_currentIndex >= position)
        ++m_currentIndex;
    m_segments.insert(m_segments.begin() + position, std::move(segment));
    invalidateSize();
    return position;
}

int SegmentedControl::addActionSegment(QAction* action)
{
    return insertActionSegment(count(), action);
}

int SegmentedControl::insertActionSegment(int index, QAction* action)
{
    // An action may be mirrored by one segment at most, since actionEvent finds the segment
    // through indexOfAction, which stops at the first match.
    if (!action || indexOfAction(action) != -1)
        return -1;
    const int position = index >= 0 && index <= count() ? index : count();
    Segment segment;
    segment.text = action->text();
    segment.icon = action->icon();
    segment.data = action->data();
    segment.action = action;
    // The segment has to be in place before the action is attached: setCheckable can send
    // ActionChanged at once, and actionEvent then looks for the segment of that action.
    insertPrepared(position, std::move(segment));
    // Listed among the control's actions, the action sends it its change and
    // removal events.
    addAction(action);
    action->setCheckable(true);
    // Covers an action that was checkable and checked beforehand, for which setCheckable changes
    // nothing and sends no event.
    if (action->isChecked() && position != m_currentIndex)
        setCurrentIndex(position);
    return position;
}

// Indexes behind the removed segment move down by one: with 3 current, removing 1 makes it 2.
// Removing the current or hovered segment sets that index to -1. The flags need no correction, as
// they leave with the erased segment or stay with the others.
void SegmentedControl::removeSegment(int index)
{
    if (!isValidIndex(index))
        return;
    if (m_currentIndex == index)
        m_currentIndex = -1;
    else if (m_currentIndex > index)
        --m_currentIndex;
    if (m_hoverIndex == index)
        m_hoverIndex = -1;
    else if (m_hoverIndex > index)
        --m_hoverIndex;
    m_segments.erase(m_segments.begin() + index);
    invalidateSize();
}

void SegmentedControl::setSegmentText(int index, const QString& text)
{
    if (!isValidIndex(index) || m_segments[index].text == text)
        return;
    m_segments[index].text = text;
    invalidateSize();
}

void SegmentedControl::setSegmentIcon(int index, const QIcon& icon)
{
    // QIcon has no equality comparison, so unlike setSegmentText this measures again on each valid
    // call.
    if (!isValidIndex(index))
        return;
    m_segments[index].icon = icon;
    invalidateSize();
}

void SegmentedControl::setSegmentToolTip(int index, const QString& text)
{
    // The tip is neither measured nor painted, only read when a tool tip event arrives, so no
    // update is needed.
    if (isValidIndex(index))
        m_segments[index].toolTip = text;
}

void SegmentedControl::setSegmentData(int index, const QVariant& data)
{
    if (isValidIndex(index))
        m_segments[index].data = data;
}

// The flag affects colours and the icon mode but no widths, so a repaint is enough. Disabling the
// current segment leaves it current.
void SegmentedControl::setSegmentEnabled(int index, bool enabled)
{
    if (!isValidIndex(index) || m_segments[index].enabled == enabled)
        return;
    m_segments[index].enabled = enabled;
    update();
}

bool SegmentedControl::isSegmentEnabled(int index) const
{
    return isValidIndex(index) && m_segments[index].enabled;
}

QVariant SegmentedControl::segmentData(int index) const
{
    return isValidIndex(index) ? m_segments[index].data : QVariant();
}

// The first match wins when several segments hold equal data. An invalid QVariant matches the
// first segment without data.
int SegmentedControl::findData(const QVariant& value) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_segments[i].data == value)
            return i;
    }
    return -1;
}

// Compares addresses and never reads through the pointer, which clickSegment relies on after its
// signal. The null test matters because segments without an action hold a null pointer and would
// otherwise match.
int SegmentedControl::indexOfAction(const QAction* action) const
{
    if (!action)
        return -1;
    for (int i = 0; i < count(); ++i) {
        if (m_segments[i].action == action)
            return i;
    }
    return -1;
}

void SegmentedControl::setIconSize(const QSize& size)
{
    if (size == m_iconSize)
        return;
    m_iconSize = size;
    invalidateSize();
}

int SegmentedControl::segmentAt(int x) const
{
    return m_delegate->segmentAt(x, *this, m_segments);
}

int SegmentedControl::previousEnabledIndex() const
{
    // Covers both no selection and the first segment. The search does not wrap round; with 2
    // current and 1 disabled, it returns 0 if that is enabled.
    if (m_currentIndex <= 0)
        return -1;
    for (int i = m_currentIndex - 1; i >= 0; --i) {
        if (m_segments[i].enabled)
            return i;
    }
    return -1;
}

int SegmentedControl::nextEnabledIndex() const
{
    // Without this test the loop would start at 0 and return the first enabled segment although
    // nothing is current.
    if (m_currentIndex == -1)
        return -1;
    for (int i = m_currentIndex + 1; i < count(); ++i) {
        if (m_segments[i].enabled)
            return i;
    }
    return -1;
}

// Measures once after each invalidation and otherwise returns the cached size. Since cells are
// built from the minimum widths, a new measurement also makes the stored geometry stale.
QSize SegmentedControl::sizeHint() const
{
    if (m_cachedMinimumSize.width() < 0 || m_cachedMinimumSize.height() < 0) {
        const std::vector<int> minimumSegmentWidths = m_delegate->minimumSegmentWidths(*this, m_segments);
        PELLIN_ASSERT(minimumSegmentWidths.size() == m_segments.size());
        // The widths must be in the segments before minimumSize is called, because the default
        // delegate adds them up there.
        for (std::size_t i = 0; i < m_segments.size(); ++i)
            m_segments[i].minimumWidth = minimumSegmentWidths[i];
        m_cachedMinimumSize = m_delegate->minimumSize(*this, m_segments);
        m_geometryStale = true;
    }
    return m_cachedMinimumSize;
}

QSize SegmentedControl::minimumSizeHint() const
{
    return sizeHint();
}

void SegmentedControl::setCurrentIndex(int index)
{
    if (index == m_currentIndex || (index != -1 && !isValidIndex(index)))
        return;
    // Index and flags change together before the signal, so a receiver sees a consistent
    // selection. Painting goes by the flags, and clearing the old one first keeps a single cell
    // highlighted.
    if (isValidIndex(m_currentIndex))
        m_segments[m_currentIndex].selected = false;
    m_currentIndex = index;
    if (index != -1)
        m_segments[index].selected = true;
    emit currentIndexChanged(index);
    update();
}

void SegmentedControl::clickSegment(int index)
{
    if (!isValidIndex(index))
        return;
    if (m_segments[index].enabled && index != m_currentIndex)
        setCurrentIndex(index);
    // The action is looked up before the signal: a receiver may change the
    // segments.
    QAction* action = m_segments[index].action;
    emit clicked(index);
    // If a receiver removed the segment, its action is no longer found and the pointer is not
    // used.
    if (action && indexOfAction(action) != -1)
        action->activate(QAction::Trigger);
}

// The default delegate asks for the minimum size on the way, which can measure again and set the
// stale flag, so the flag is cleared last.
void SegmentedControl::layoutSegments()
{
    const auto geometries = m_delegate->segmentGeometries(*this, m_segments);
    PELLIN_ASSERT(geometries.size() == m_segments.size());
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        m_segments[i].left = geometries[i].first;
        m_segments[i].width = geometries[i].second;
    }
    m_geometryStale = false;
}

void SegmentedControl::ensureGeometry()
{
    // A segment added while the control keeps its width gets no resize event;
    // without this its cell would have no width until the next resize, and
    // clicks would hit the old cells.
    sizeHint();
    if (m_geometryStale)
        layoutSegments();
}

bool SegmentedControl::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        ensureGeometry();
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = segmentAt(help->pos().x());
        if (index != -1) {
            const Segment& segment = m_segments[index];
            // A segment without tip shows none rather than the control's.
            if (!segment.toolTip.isEmpty()) {
                // Qt hides the tip once the pointer leaves this area, so a tip does not linger
                // over the neighbouring cell.
                const QRect area(static_cast<int>(segment.left), 0, static_cast<int>(segment.width), height());
                QToolTip::showText(help->globalPos(), segment.toolTip, this, area);
            }
            return true;
        }
    }
    return QWidget::event(event);
}

// ActionAdded is ignored because insertActionSegment has already put the segment in. Actions that
// no segment mirrors are ignored as well.
void SegmentedControl::actionEvent(QActionEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ActionChanged && type != QEvent::ActionRemoved)
        return;
    const int index = indexOfAction(event->action());
    if (index == -1)
        return;
    if (type == QEvent::ActionChanged) {
        QAction* action = event->action();
        m_segments[index].text = action->text();
        m_segments[index].icon = action->icon();
        // Checking the action elsewhere, for example in a menu, selects its segment here. The
        // index test stops a repeat when the segment is already current.
        if (action->isChecked() && index != m_currentIndex)
            setCurrentIndex(index);
    } else {
        // Qt sends this event also while an action is being destroyed, so the segment goes before
        // its pointer could dangle.
        removeSegment(index);
    }
    invalidateSize();
}

void SegmentedControl::paintEvent(QPaintEvent*)
{
    ensureGeometry();
    QPainter painter(this);
    m_delegate->paint(*this, m_segments, painter);
}

void SegmentedControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The minimum widths stay the same, but the spare width to share out has changed.
    layoutSegments();
}

void SegmentedControl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_geometryStale)
        layoutSegments();
}

void SegmentedControl::mousePressEvent(QMouseEvent* event)
{
    ensureGeometry();
    const int index = segmentAt(static_cast<int>(std::lround(event->position().x())));
    if (index != -1)
        clickSegment(index);
}

// Moves within one cell return early and cause no repaint. Otherwise the old flag is cleared
// before the new one is set, so the two stay in step with the index.
void SegmentedControl::setHoverIndex(int index)
{
    if (index == m_hoverIndex)
        return;
    if (isValidIndex(m_hoverIndex))
        m_segments[m_hoverIndex].hovered = false;
    m_hoverIndex = index;
    if (isValidIndex(index))
        m_segments[index].hovered = true;
    update();
}

void SegmentedControl::mouseMoveEvent(QMouseEvent* event)
{
    ensureGeometry();
    int index = segmentAt(static_cast<int>(std::lround(event->position().x())));
    // A disabled segment counts as no segment, which also clears the hover from the cell the
    // pointer came from.
    if (index != -1 && !m_segments[index].enabled)
        index = -1;
    setHoverIndex(index);
    QWidget::mouseMoveEvent(event);
}

void SegmentedControl::leaveEvent(QEvent* event)
{
    setHoverIndex(-1);
    QWidget::leaveEvent(event);
}

// When nothing is current or no enabled segment lies on that side, the key goes to the base class,
// which leaves it to the parent widget.
void SegmentedControl::keyPressEvent(QKeyEvent* event)
{
    int target = -1;
    if (event->key() == Qt::Key_Right && m_currentIndex != -1)
        target = nextEnabledIndex();
    else if (event->key() == Qt::Key_Left && m_currentIndex != -1)
        target = previousEnabledIndex();
    if (target != -1) {
        setCurrentIndex(target);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

namespace {

// Serves as the space beside the outer cells and as the radius of the rounded ends, so measuring,
// layout and painting must all take it from here.
double margin()
{
    return Pellin::dpiScaled(4);
}

QPalette::ColorGroup colourGroup(const SegmentedControl& control)
{
    return control.isEnabled() ? QPalette::Active : QPalette::Disabled;
}

// Selection wins over hover. The hover colour also needs the pointer over the control and the
// control enabled.
QColor cellFill(const SegmentedControl& control, const SegmentedControl::Segment& segment)
{
    const QPalette& palette = control.palette();
    const QPalette::ColorGroup group = colourGroup(control);
    if (segment.selected)
        return palette.color(group, QPalette::Highlight);
    if (segment.hovered && control.underMouse() && control.isEnabled())
        return palette.color(group, QPalette::Light);
    return palette.color(group, QPalette::Base);
}

} // namespace

std::shared_ptr<SegmentedControl::Delegate> DefaultSegmentedControlDelegate::shared()
{
    static const std::shared_ptr<SegmentedControl::Delegate> instance =
        std::make_shared<DefaultSegmentedControlDelegate>();
    return instance;
}

// With text 40 wide and an icon 16 wide the result is 40 + 16 + 4 + 8 = 68: a gap of 4 between
// them and 4 at each side. Text alone gives 48, the icon alone 24. The paint method uses the same
// paddings, so they must change together.
std::vector<int> DefaultSegmentedControlDelegate::minimumSegmentWidths(const SegmentedControl& control,
                                                                       const SegmentedControl::Segments& segments) const
{
    const QFontMetricsF metrics(control.font());
    std::vector<int> widths;
    widths.reserve(segments.size());
    for (const SegmentedControl::Segment& segment : segments) {
        const int iconWidth = segment.icon.isNull() ? 0 : control.iconSize().width();
        int width = iconWidth;
        if (!segment.text.isEmpty()) {
            width = static_cast<int>(metrics.horizontalAdvance(segment.text) + iconWidth);
            if (!segment.icon.isNull())
                width += 4;
        }
        widths.push_back(width + 8);
    }
    return widths;
}

// With a margin of 4, widths of 68, 48 and 24 give 8 + 140 + 2 = 150. The empty case is kept apart
// because size() - 1 is unsigned and would wrap to a huge number.
QSize DefaultSegmentedControlDelegate::minimumSize(const SegmentedControl& control,
                                                   const SegmentedControl::Segments& segments) const
{
    double sum = 0;
    for (const SegmentedControl::Segment& segment : segments)
        sum += segment.minimumWidth;
    // One separator pixel between neighbouring cells.
    const double separators = segments.empty() ? 0 : static_cast<double>(segments.size() - 1);
    const QFontMetricsF metrics(control.font());
    // The 8 leaves 4 pixels above and below the content, matching the offsets used in painting.
    const double height = std::max<double>(metrics.height(), control.iconSize().height()) + 8;
    return QSize(static_cast<int>(2 * margin() + sum + separators), static_cast<int>(height));
}

std::vector<std::pair<double, double>> DefaultSegmentedControlDelegate::segmentGeometries(
    const SegmentedControl& control, const SegmentedControl::Segments& segments) const
{
    std::vector<std::pair<double, double>> geometries;
    const int n = static_cast<int>(segments.size());
    // Also keeps n from being zero in the divisions below.
    if (n == 0)
        return geometries;
    // This call brings the minimum widths up to date if needed, so it must come before the loop
    // reads them.
    const int extra = control.width() - control.minimumSizeHint().width();
    int share = 0;
    int rest = 0;
    // Spare pixels are dealt out whole: 11 over 3 cells is a share of 3 and a rest of 2, so the
    // cells grow by 4, 4 and 3. A control at or below its minimum width keeps the minimum widths.
    if (extra > 0) {
        share = extra / n;
        rest = extra % n;
    }
    geometries.reserve(segments.size());
    double left = margin();
    for (int i = 0; i < n; ++i) {
        const double width = segments[i].minimumWidth + share + (i < rest ? 1 : 0);
        geometries.emplace_back(left, width);
        left += width + 1;
    }
    return geometries;
}

// Works on the stored geometry, so a layout must have run. The left edge belongs to the cell and
// the right edge does not: a cell at 4 with width 50 covers 4 to 53, and 54 is the separator.
// Separators and margins give -1.
int DefaultSegmentedControlDelegate::segmentAt(int x, const SegmentedControl&,
                                               const SegmentedControl::Segments& segments) const
{
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (segments[i].left <= x && x < segments[i].left + segments[i].width)
            return static_cast<int>(i);
    }
    return -1;
}

QPixmap DefaultSegmentedControlDelegate::segmentPixmap(const SegmentedControl& control,
                                                       const SegmentedControl::Segment& segment)
{
    if (segment.icon.isNull())
        return QPixmap();
    QIcon::Mode mode = QIcon::Normal;
    if (!control.isEnabled() || !segment.enabled)
        mode = QIcon::Disabled;
    else if (segment.hovered)
        mode = QIcon::Active;
    const QIcon::State state = segment.selected ? QIcon::On : QIcon::Off;
    const QSize size = control.iconSize();
    QPixmap pixmap = segment.icon.pixmap(size, mode, state);
    // The comparison is in logical pixels, the scaling in device pixels. At ratio 2 with icon size
    // 16, a pixmap of 24 device pixels is 12 wide, so it is scaled to 32 and, with the ratio set
    // again, shows as 16.
    if (!pixmap.isNull() && pixmap.deviceIndependentSize().width() < size.width()) {
        const qreal ratio = pixmap.devicePixelRatio();
        pixmap = pixmap.scaled(size * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        pixmap.setDevicePixelRatio(ratio);
    }
    return pixmap;
}

void DefaultSegmentedControlDelegate::paint(const SegmentedControl& control,
                                            const SegmentedControl::Segments& segments, QPainter& painter) const
{
    // Without segments there are no cells and no caps to colour.
    if (segments.empty())
        return;
    const double m = margin();
    const double W = control.width();
    const double H = control.height();
    const QPalette& palette = control.palette();
    const QPalette::ColorGroup group = colourGroup(control);
    const QColor border = palette.color(group, QPalette::Button);

    painter.setPen(border);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // The end caps take the colour of the outer cells, so those cells seem to run into the rounded
    // ends. The half-pixel offsets centre the one-pixel pen on a pixel row or column instead of
    // smearing it over two.
    QPainterPath left;
    left.moveTo(m, 0.5);
    left.arcTo(QRectF(0.5, 0.5, 2 * m, 2 * m), 90, 90);
    left.lineTo(0.5, H - m - 0.5);
    left.arcTo(QRectF(0.5, H - 2 * m - 0.5, 2 * m, 2 * m), 180, 90);
    painter.setBrush(cellFill(control, segments.front()));
    painter.drawPath(left);

    QPainterPath right;
    right.moveTo(W - 2 * m - 0.5, 0.5);
    right.arcTo(QRectF(W - 2 * m - 0.5, 0.5, 2 * m, 2 * m), 90, -90);
    right.lineTo(W - 0.5, H - m - 0.5);
    right.arcTo(QRectF(W - 2 * m - 0.5, H - 2 * m - 0.5, 2 * m, 2 * m), 0, -90);
    painter.setBrush(cellFill(control, segments.back()));
    painter.drawPath(right);

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawLine(QPointF(m, 0.5), QPointF(W - m - 0.5, 0.5));
    painter.drawLine(QPointF(m, H - 0.5), QPointF(W - m - 0.5, H - 0.5));

    const QFontMetricsF metrics(control.font());
    const int iconWidth = control.iconSize().width();
    // Walks the cells on its own rather than reading their left edges; starting at the margin and
    // stepping by width plus one gives the same positions as segmentGeometries.
    double x = m;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const SegmentedControl::Segment& segment = segments[i];
        const double w = segment.width;
        // The first and last pixel rows are left out so that the border lines drawn above stay
        // visible.
        painter.fillRect(QRectF(x, 1, w, H - 2), cellFill(control, segment));
        x += 4;
        // Becomes the width left over after padding, text, icon and gap. For a cell of 100 with a
        // 16 wide icon and text of 40 it is 92 - 40 - 16 - 4 = 32, so the icon starts at 20 and
        // the text at 40.
        float free = static_cast<float>(w - 8);
        const bool hasText = !segment.text.isEmpty();
        const bool hasIcon = !segment.icon.isNull();
        float tw = 0;
        if (hasText) {
            tw = static_cast<float>(metrics.horizontalAdvance(segment.text));
            free -= tw;
        }
        float half = 0;
        if (hasIcon) {
            free -= static_cast<float>(iconWidth);
            if (hasText)
                free -= 4;
            half = free * 0.5f;
            x += half;
            painter.drawPixmap(QPointF(x, 4), segmentPixmap(control, segment));
            x += iconWidth;
            if (hasText)
                x += 4;
        } else {
            half = free * 0.5f;
            x += half;
        }
        if (hasText) {
            if (segment.selected)
                painter.setPen(palette.color(group, QPalette::HighlightedText));
            else if (segment.enabled)
                painter.setPen(palette.color(group, QPalette::Text));
            else
                painter.setPen(palette.color(QPalette::Disabled, QPalette::Text));
            painter.drawText(QRectF(x, 4, tw, H - 8), Qt::AlignCenter, segment.text);
            x += tw;
        }
        // Adds the other half of the spare width and the right padding, so x has advanced by
        // exactly the cell's width: in the example 80 + 16 + 4 = 100.
        x += (free - half) + 4;
        if (i + 1 < segments.size()) {
            // Drawing text has changed the pen, so the border colour is set again.
            painter.setPen(border);
            painter.drawLine(QPointF(x + 0.5, 0.5), QPointF(x + 0.5, H - 0.5));
            x += 1;
        }
    }
}
