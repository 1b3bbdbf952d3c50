/*
 * Draws the row headers into one pixmap and answers each paint by copying it at the scroll offset.
 * renderRows walks the model's rows and hands each key to paintRow, which unpacks it into a kind
 * and an object id, draws card and name, and leaves the bars of the space tree to paintColourBars.
 * A null pixmap is the one sign that the rows must be drawn again: dropCache brings that about and
 * the next paintEvent ends it. Scrolling changes the offset alone and keeps the pixmap.
 */
#include "widgets/scene/timeline/timeline_rows_widget.h"

#include "archive/typed_access.h"
#include "editor/timeline_row_model.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "pellin_core/gui/interface_scale.h"
#include "plan/geometry/space_group_cache.h"
#include "plan/geometry/space_meta_data.h"
#include "style/card_style.h"
#include "style/vesko_style.h"
#include "text_utils/key_descriptions.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>

namespace {

constexpr std::uint8_t GroupKind = 3;
constexpr std::uint8_t SpaceKind = 22;
// Pixels per level of the tree. A bar is 4 wide, so bars of neighbouring levels stay 6 - 4 = 2
// pixels apart.
constexpr int Indent = 6;
constexpr int BarWidth = 4;

} // namespace

TimelineRowsWidget::TimelineRowsWidget(TimelineRowModel& rows, const SpaceMetaData& spaces,
                                       const SpaceGroupCache& groups, double rowHeight, QWidget* parent)
    : QWidget(parent)
    , m_rows(rows)
    , m_spaces(spaces)
    , m_groups(groups)
    , m_rowHeight(std::max(1.0, rowHeight))
{
    setObjectName(QStringLiteral("timelineRowHeaders"));
    // Dropping the pixmap alone would leave the old rows on the screen until something else caused
    // a paint.
    connect(&m_rows, &TimelineRowModel::modelReset, this, [this] {
        dropCache();
        update();
    });
    setFont(VeskoStyle::smallFont());
}

TimelineRowsWidget::~TimelineRowsWidget() = default;

void TimelineRowsWidget::setVerticalOffset(int offset)
{
    m_offset = offset;
    update();
}

QSize TimelineRowsWidget::sizeHint() const
{
    return QSize(int(Pellin::dpiScaled(100)), int(Pellin::dpiScaled(4 * m_rowHeight)));
}

QSize TimelineRowsWidget::minimumSizeHint() const
{
    return sizeHint();
}

void TimelineRowsWidget::dropCache()
{
    m_cache = QPixmap();
}

void TimelineRowsWidget::resizeEvent(QResizeEvent* event)
{
    // The height does not matter here: the pixmap is as high as all rows together, whatever part
    // of it the widget shows.
    if (event->oldSize().width() != event->size().width())
        dropCache();
    QWidget::resizeEvent(event);
}

void TimelineRowsWidget::changeEvent(QEvent* event)
{
    // Colours and card style are baked into the pixmap. The repaint itself is asked for by the
    // base class, which updates on both events.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        dropCache();
    QWidget::changeEvent(event);
}

void TimelineRowsWidget::paintEvent(QPaintEvent*)
{
    // A move to a screen of another ratio makes the pixmap blurred or
    // wrongly sized: it is made again.
    if (!m_cache.isNull() && m_cache.devicePixelRatio() != devicePixelRatioF())
        dropCache();
    if (m_cache.isNull())
        m_cache = renderRows(devicePixelRatioF());
    // Still null without rows or at zero width, and then there is nothing to copy.
    if (m_cache.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, -m_offset, m_cache);
}

QPixmap TimelineRowsWidget::renderRows(double ratio) const
{
    const int w = width();
    // Multiplied before it is cut to whole pixels, so fractions add up: 10 rows of 18.5 give 185,
    // not 180.
    const int h = int(double(m_rows.rowCount()) * m_rowHeight);
    if (w <= 0 || h <= 0)
        return QPixmap();
    QPixmap pixmap(int(w * ratio), int(h * ratio));
    // Set before the painter is made, so that all drawing below is in logical pixels. At ratio
    // 1.5, a 100 by 75 area is a pixmap of 150 by 112.
    pixmap.setDevicePixelRatio(ratio);
    QPainter painter(&pixmap);
    painter.fillRect(QRect(0, 0, w, h), palette().brush(QPalette::Window));
    for (std::size_t i = 0; i < m_rows.rowCount(); ++i)
        paintRow(painter, int(i), *m_rows.rowKeyAt(i), ratio);
    return pixmap;
}

// A group is indented by its full depth, a space by one level less: a space of depth 1 starts at 0
// and one of depth 3 at 12. Keys of another kind are not indented.
int TimelineRowsWidget::indentOf(std::uint64_t key) const
{
    const FixOrGroupKey rowKey = FixOrGroupKey::fromUInt64(key);
    if (rowKey.getKind() == GroupKind)
        return Indent * m_groups.spaceDepth(rowKey.getObjectId());
    if (rowKey.getKind() == SpaceKind)
        return Indent * (m_spaces.depth(rowKey.getObjectId()) - 1);
    return 0;
}

void TimelineRowsWidget::paintRow(QPainter& painter, int index, std::uint64_t key, double ratio) const
{
    const FixOrGroupKey rowKey = FixOrGroupKey::fromUInt64(key);
    const bool group = rowKey.getKind() == GroupKind;
    const std::uint16_t id = rowKey.getObjectId();
    // A row of another kind, or of a group or space that no longer exists,
    // stays blank.
    if (group ? !Archive::findObject<Group>(id) : rowKey.getKind() != SpaceKind || !Archive::findObject<Space>(id))
        return;
    const int indent = indentOf(key);
    const double y = index * m_rowHeight;
    const int w = width();
    // Leaves the row's first pixel free, level with the line the element area draws there: at
    // height 20, row 2 spans 40 to 59 and its card 41 to 59.
    const QRect row(0, int(y + 1), w, int(m_rowHeight - 1));

    CardStyle card;
    card.layout = CardStyle::Medium;
    card.state |= QStyle::State_Enabled;
    card.flags |= CardStyle::HasLeftBand;
    card.devicePixelRatio = ratio;
    card.style = qobject_cast<const VeskoStyle*>(style());
    card.palette = palette();
    // The right edge lies at w + 10 whatever the indent, so the pixmap cuts it off and the card
    // seems to run on past the column.
    card.rect = QRectF(indent - 4, row.top(), w - indent + 14, row.height());
    card.leftBandBrush = group ? spacePatternBrush(m_groups, id, palette(), ratio) : QBrush(m_spaces.colour(id));
    paintCard(painter, card);

    // After the card, which would otherwise cover the bars.
    paintColourBars(painter, group, group ? m_groups.spaceId(id) : std::int32_t(id), row);

    // Both corners belong to the rectangle: at width 100 the last text column is 95, with 4 pixels
    // free after it.
    const QRect textRect(QPoint(indent + 14, row.top()), QPoint(w - 1 - 4, row.bottom()));
    const QString name = TextUtils::fixOrGroupKeyName(rowKey, false, true);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter,
                     QFontMetrics(font()).elidedText(name, Qt::ElideMiddle, textRect.width()));
}

void TimelineRowsWidget::paintColourBars(QPainter& painter, bool group, std::int32_t space, const QRect& row) const
{
    const auto spaceId = std::uint32_t(space);
    const QList<QColor>& enclosing = m_spaces.cachedAncestorColours(spaceId);
    // Takes in the free pixel above the card, so the bars of successive rows join into unbroken
    // lines: a card from 41 to 59 gets bars from 40 to 59.
    const int top = row.top() - 1;
    const int height = row.height() + 1;
    int n = 0;
    for (const QColor& colour : enclosing)
        painter.fillRect(QRect(Indent * n++, top, BarWidth, height), colour);
    const int x = Indent * int(enclosing.size());
    // A group continues its space's bar over the full row. A space that has subspaces or a group
    // starts a bar in the row's upper half, 10 of 20 pixels; a space with neither gets no bar of
    // its own.
    if (group)
        painter.fillRect(QRect(x, top, BarWidth, height), m_spaces.colour(spaceId));
    else if (m_spaces.hasSubSpaces(spaceId) || m_groups.hasGroupForSpace(space))
        painter.fillRect(QRect(x, top, BarWidth, (row.bottom() - top + 1) / 2), m_spaces.colour(spaceId));
}
