/*
 * Paints the schedule views in the colours of the palette: backgrounds, grid lines, headers, event
 * cards, drag ranges and guides. A card is one outline, filled and stroked, then an icon, then the
 * outline once more in the event's colour under a narrow clip as a stripe, and last the texts. The
 * looked-up colour, title and series of an event are kept only between itemPassBegins and
 * itemPassEnds, while card shapes, laid-out texts and palette pens outlive a pass. The icons come
 * from reloadIcons, not from the constructor, and a card whose icon is null is painted without
 * one.
 */
#include "widgets/vesko_schedule_renderer.h"

#include "archive/typed_access.h"
#include "io/vesko_scheduling_model.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/programming/scene.h"
#include "models/event_colour_cache.h"
#include "pellin_core/gui/interface_scale.h"
#include "scheduling/event/date_range.h"
#include "scheduling/views/event_instance.h"
#include "scheduling/views/event_summary_model.h"
#include "scheduling/views/view_background.h"
#include "scheduling/views/view_item.h"
#include "scheduling/views/view_transform.h"
#include "style/icons.h"
#include "style/vesko_style.h"
#include "text_utils/text_utils.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QCoreApplication>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <limits>

using Pellin::dpiScaled;
using Scheduling::EventInstance;
using Scheduling::ViewLabel;
namespace Views = Scheduling::Views;

namespace VeskoScheduleRendererFile {

// A cosmetic pen stays one device pixel wide whatever the painter's scale, so grid lines and
// outlines do not thicken with it.
QPen cosmeticPen(const QColor& colour, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour, 0.0, style, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    return pen;
}

QFont sizedFont(double pointSize, int weight = QFont::Normal)
{
    QFont font;
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

// A kind other than the first, middle and last segments answers no here and in continuesAfter, so
// its card is closed on all sides.
bool continuesBefore(int segmentKind)
{
    return segmentKind == Views::MiddleSegment || segmentKind == Views::LastSegment;
}

bool continuesAfter(int segmentKind)
{
    return segmentKind == Views::FirstSegment || segmentKind == Views::MiddleSegment;
}

// The error colour of the application style; the palette files' red without it.
QColor refusalColour()
{
    if (const auto* style = qobject_cast<const VeskoStyle*>(QApplication::style())) {
        const QColor colour = style->colour(VeskoStyle::Negative);
        if (colour.isValid())
            return colour;
    }
    return QColor(0xd6, 0x2e, 0x2e);
}

// Four device pixels: beyond the pixel that the stripe's clip rounds its
// edge to and the pixel that an antialiased line's end reaches. Without a
// plain scale to the device, no cut: the whole outline is drawn.
double stripeCutMargin(const QPainter& painter)
{
    // m11 is the number of device pixels to one painter unit across: at a scale of 2 the margin is
    // 2 units. Rotation, shear and perspective have a type above TxScale, and the negated
    // comparison also turns away zero, mirrored and NaN scales.
    const QTransform device = painter.deviceTransform();
    const double scale = device.m11();
    if (device.type() > QTransform::TxScale || !(scale > 0.0))
        return std::numeric_limits<double>::infinity();
    return 4.0 / scale;
}

QString shortTime(const QTime& time)
{
    return QLocale().toString(time, QLocale::ShortFormat);
}

} // namespace VeskoScheduleRendererFile

using namespace VeskoScheduleRendererFile;

// What a card shows of its event, apart from its state. An invalid colour means no stripe and a
// null icon means no icon. The icon points at a member of the renderer, so a look must not outlive
// it.
struct VeskoScheduleRenderer::ItemLook
{
    QColor colour;
    // The stripe's pen and brush in that colour, made once for the event.
    QPen stripePen;
    QBrush stripeBrush;
    QString title;
    const QIcon* icon = nullptr;
};

// What one event's cards share; the icon depends on the occurrence.
struct VeskoScheduleRenderer::EventLook
{
    // The icon in this shared look stays null; lookOf sets it on a copy for each occurrence.
    ItemLook look;
    // Set for a recurring event: its changed occurrences show the broken icon.
    Archive::ConstObjectPtr<Vesko::SchedulingEvent> series;
};

// The colour cache may be null: looks then have no valid colour and the cards no stripe. The fonts
// are made once here and used both to measure and to draw, so the two agree.
VeskoScheduleRenderer::VeskoScheduleRenderer(EventColourCache* colours)
    : dateFormat(QLocale().dateFormat(QLocale::ShortFormat)),
      m_colours(colours),
      m_smallHeaderFont(sizedFont(smallHeaderPointSize)),
      m_largeHeaderFont(sizedFont(largeHeaderPointSize)),
      m_itemFont(sizedFont(itemPointSize)),
      m_itemTitleFont(sizedFont(itemPointSize, QFont::Bold))
{
}

// Defaulted here, where EventLook is a complete type, because destroying the looks kept for a pass
// needs its definition.
VeskoScheduleRenderer::~VeskoScheduleRenderer() = default;

// --- geometry of a card --------------------------------------------------------------

int VeskoScheduleRenderer::cornerFlags(int segmentKind, int orientation)
{
    // A middle segment gets both flags of its axis: left and right when the orientation is
    // horizontal, above and below otherwise.
    int flags = 0;
    if (continuesBefore(segmentKind))
        flags |= orientation == Qt::Horizontal ? ContinuesLeft : ContinuesAbove;
    if (continuesAfter(segmentKind))
        flags |= orientation == Qt::Horizontal ? ContinuesRight : ContinuesBelow;
    return flags;
}

double VeskoScheduleRenderer::cornerRadius(const QRectF& rect)
{
    // The radius is held to half the smaller side, so that two corners never overlap: if the
    // scaled radius is 4, a card 20 high keeps 4 and one 6 high gets 3.
    const double radius = dpiScaled(cardRadius);
    const double smaller = std::min(rect.width(), rect.height());
    return 2.0 * radius >= smaller ? smaller / 2.0 : radius;
}

QPainterPath VeskoScheduleRenderer::cardPath(const QRectF& rect, int flags)
{
    // An infinite cut can never lie left of the right edge, so this gives the whole outline.
    return cardOutline(rect, flags, std::numeric_limits<double>::infinity());
}

QPainterPath VeskoScheduleRenderer::cardOutline(const QRectF& rect, int flags, double cut)
{
    // Closed sides move in by half a scaled pixel, so that a line of that width, centred on the
    // outline, stays inside the rectangle. Continued sides are not moved and reach the very edge,
    // where the next segment takes over.
    const double half = dpiScaled(1) / 2.0;
    const QRectF r = rect.adjusted(flags & ContinuesLeft ? 0.0 : half, flags & ContinuesAbove ? 0.0 : half,
                                   flags & ContinuesRight ? 0.0 : -half, flags & ContinuesBelow ? 0.0 : -half);
    // The radius is capped again because the inset made the box smaller: a 10 by 6 rectangle inset
    // by 0.5 on each side is 9 by 5, and a radius of 3 must drop to 2.5 for the arcs to fit.
    const double radius = std::min(cornerRadius(rect), std::min(r.width(), r.height()) / 2.0);
    const auto corner = [&](int squareWhen) { return flags & squareWhen ? 0.0 : radius; };
    // A corner is rounded only when neither of its two sides continues; ContinuesLeft alone
    // squares the top left and the bottom left.
    const double tl = corner(ContinuesAbove | ContinuesLeft);
    const double tr = corner(ContinuesAbove | ContinuesRight);
    const double br = corner(ContinuesBelow | ContinuesRight);
    const double bl = corner(ContinuesLeft | ContinuesBelow);
    // The left part keeps the very segments of the whole outline up to the
    // cut, in the same order, so whatever it paints left of the cut is what
    // the whole outline paints there.
    const bool leftPart = cut > r.left() + std::max(tl, bl) && cut < r.right() - std::max(tr, br);
    QPainterPath path;
    path.moveTo(r.left() + tl, r.top());
    // The left part ends in a straight edge at the cut, without right corners. That edge is
    // stroked like the rest, so the caller must clip it away; stripeCutMargin puts it far enough
    // beyond the clip.
    if (leftPart) {
        path.lineTo(cut, r.top());
        path.lineTo(cut, r.bottom());
    } else {
        // The path runs clockwise from the top left. Qt measures arc angles anticlockwise from
        // three o'clock, so a sweep of -90 from 90 leads from the top of the corner to its right
        // side.
        path.lineTo(r.right() - tr, r.top());
        if (tr > 0.0)
            path.arcTo(QRectF(r.right() - 2.0 * tr, r.top(), 2.0 * tr, 2.0 * tr), 90.0, -90.0);
        path.lineTo(r.right(), r.bottom() - br);
        if (br > 0.0)
            path.arcTo(QRectF(r.right() - 2.0 * br, r.bottom() - 2.0 * br, 2.0 * br, 2.0 * br), 0.0, -90.0);
    }
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0.0)
        path.arcTo(QRectF(r.left(), r.bottom() - 2.0 * bl, 2.0 * bl, 2.0 * bl), 270.0, -90.0);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0.0)
        path.arcTo(QRectF(r.left(), r.top(), 2.0 * tl, 2.0 * tl), 180.0, -90.0);
    path.closeSubpath();
    return path;
}

// --- background, grid and headers -------------------------------------------------------

void VeskoScheduleRenderer::paintBackground(QPainter& painter, const QRectF& rect)
{
    painter.save();
    painter.setPen(cosmeticPen(palette().color(QPalette::AlternateBase)));
    painter.setBrush(palette().color(QPalette::Window));
    // toRect rounds a fractional rectangle to whole coordinates before the fill and the border are
    // drawn: a left edge at 10.4 is painted at 10.
    painter.drawRect(QRectF(rect.toRect()));
    painter.restore();
}

void VeskoScheduleRenderer::paintHeaderBackground(QPainter& painter, const QRectF& rect)
{
    paintBackground(painter, rect);
}

void VeskoScheduleRenderer::drawLines(QPainter& painter, const std::vector<QLineF>& lines, Qt::PenStyle style) const
{
    if (lines.empty())
        return;
    painter.save();
    painter.setPen(cosmeticPen(palette().color(QPalette::AlternateBase), style));
    painter.drawLines(lines.data(), int(lines.size()));
    painter.restore();
}

void VeskoScheduleRenderer::paintMajorLines(QPainter& painter, const std::vector<QLineF>& lines)
{
    drawLines(painter, lines, Qt::SolidLine);
}

void VeskoScheduleRenderer::paintMinorLines(QPainter& painter, const std::vector<QLineF>& lines)
{
    drawLines(painter, lines, Qt::DashLine);
}

void VeskoScheduleRenderer::paintCurrentDateMarker(QPainter& painter, const QRectF& rect)
{
    const double inset = dpiScaled(1);
    painter.save();
    // A pen 2 wide lies 1 to each side of its line, so the inset of 1 keeps the whole frame inside
    // the cell. The brush fills the cell as well and covers what was painted there earlier, so the
    // cell's contents must come after the marker.
    painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), dpiScaled(2), Qt::SolidLine,
                        Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawRect(rect.adjusted(inset, inset, -inset, -inset));
    painter.restore();
}

void VeskoScheduleRenderer::paintHiddenOccurrencesMarker(QPainter& painter, const QRectF& rect)
{
    // The bar is centred in the left item margin: a margin of 6 and a bar of 4 leave 1 before it.
    // In a margin narrower than the bar it starts at the cell's edge, and the intersection keeps
    // it inside the cell. The view transform must be set by now.
    const double width = dpiScaled(hiddenBarWidth);
    const double margin = viewTransform->itemMargins().left();
    const QRectF bar(rect.left() + std::max(0.0, (margin - width) / 2.0), rect.top(), width, rect.height());
    painter.fillRect(bar.intersected(rect), palette().color(QPalette::Active, QPalette::Highlight));
}

QFont VeskoScheduleRenderer::labelFont(int style) const
{
    // These numbers are the values of ViewLabel's style; another value gets the application's
    // default font.
    switch (style) {
    case 0: return m_smallHeaderFont;
    case 1: return m_largeHeaderFont;
    default: return QFont();
    }
}

void VeskoScheduleRenderer::paintLabel(QPainter& painter, const ViewLabel& label, QPointF position)
{
    painter.save();
    painter.setFont(m_smallHeaderFont);
    painter.setPen(palette().color(QPalette::Active, QPalette::Text));
    // drawStaticText takes the top left corner of the text, not its baseline, so positions for it
    // must not have the ascent added.
    painter.drawStaticText(position, label.text);
    painter.restore();
}

void VeskoScheduleRenderer::paintSecondLabel(QPainter& painter, const ViewLabel& label, QPointF position)
{
    painter.save();
    painter.setFont(m_largeHeaderFont);
    painter.setPen(palette().color(QPalette::Active, QPalette::Text));
    painter.drawStaticText(position, label.text);
    painter.restore();
}

void VeskoScheduleRenderer::paintHeaderSeparator(QPainter& painter, const QLineF& line, bool minor)
{
    drawLines(painter, {line}, minor ? Qt::DashLine : Qt::SolidLine);
}

void VeskoScheduleRenderer::paintHeaderCell(QPainter& painter, const std::vector<ViewLabel>& labels,
                                            const QRectF& rect, int)
{
    // Left and top as wide as the header's first margins, right and bottom as its last.
    const QRectF box = rect.adjusted(dpiScaled(headerMargins[0]), dpiScaled(headerMargins[1]),
                                     -dpiScaled(headerMargins[4]), -dpiScaled(headerMargins[5]));
    painter.save();
    painter.setPen(palette().color(QPalette::Active, QPalette::Text));
    for (const ViewLabel& label : labels) {
        const QFont font = labelFont(label.style);
        const QFontMetricsF metrics(font);
        const double width = metrics.horizontalAdvance(label.text.text());
        const int a = label.alignment;
        // Left and top hold when no other flag is set. In a box 100 wide a label 40 wide starts at
        // 30 when centred and at 60 when aligned right; one wider than the box begins left of it
        // in both cases, as nothing is elided here.
        double x = box.left();
        if (a & Qt::AlignHCenter)
            x = box.center().x() - width / 2.0;
        else if (a & Qt::AlignRight)
            x = box.right() - width;
        double y = box.top();
        if (a & Qt::AlignVCenter)
            y = box.center().y() - metrics.height() / 2.0;
        else if (a & Qt::AlignBottom)
            y = box.bottom() - metrics.height();
        painter.setFont(font);
        painter.drawStaticText(QPointF(x, y), label.text);
    }
    painter.restore();
}

// --- items ------------------------------------------------------------------------------

VeskoScheduleRenderer::EventLook VeskoScheduleRenderer::eventLookOf(std::uint32_t eventId) const
{
    // Starts as an empty look, which is also what an id leading to nothing returns: its card has
    // no stripe, icon or title.
    EventLook result;
    ItemLook& look = result.look;
    // These ids stand for a tag set and not for a stored event, so they are split off before the
    // event is looked up. They never set the series and therefore show no recurrence icon.
    if (isDefaultTagEventId(eventId)) {
        const std::int32_t tagSetId = defaultTagEventTagSet(eventId);
        if (tagSetId < 0)
            return result;
        if (m_colours)
            look.colour = m_colours->tagSetColour(std::uint32_t(tagSetId));
        // The pen and brush are made only for a valid colour, the same condition under which
        // paintItem draws the stripe.
        if (look.colour.isValid()) {
            look.stripePen = cosmeticPen(look.colour);
            look.stripeBrush = QBrush(look.colour);
        }
        const auto tagSet = Archive::findCommittedObject<TagSet>(std::uint32_t(tagSetId));
        // Only these two types are titled, with the name of the tag at index 0; other tag sets
        // keep an empty title.
        if (tagSet && (tagSet->getType() == TagSet::DayNight || tagSet->getType() == TagSet::OpeningTimes))
            look.title = TextUtils::tagName(tagSet->getTagId(0));
        return result;
    }
    auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(eventId);
    if (!event)
        return result;
    if (m_colours)
        look.colour = m_colours->eventColour(eventId);
    if (look.colour.isValid()) {
        look.stripePen = cosmeticPen(look.colour);
        look.stripeBrush = QBrush(look.colour);
    }
    // The title is the name of the scene or tag the event refers to. An event that refers to an
    // object of another array has no title.
    if (event->getDataObjectArray() == Scene::_getArrayId())
        look.title = TextUtils::sceneName(event->getDataObjectId());
    else if (event->getDataObjectArray() == Tag::_getArrayId())
        look.title = TextUtils::tagName(event->getDataObjectId());
    // The event is moved out, so nothing may use it after this. For an event that does not recur
    // the series stays null, and lookOf takes that as no icon.
    if (event->getRule().isRecurring())
        result.series = std::move(event);
    return result;
}

QString VeskoScheduleRenderer::titleOf(std::uint32_t eventId) const
{
    return eventLookOf(eventId).look.title;
}

VeskoScheduleRenderer::ItemLook VeskoScheduleRenderer::lookOf(const EventInstance* occurrence)
{
    if (!occurrence)
        return {};
    // Works on a copy, since one occurrence may be changed while the others are not. The change is
    // looked up by the occurrence's date in the series, not by its start, which may have been
    // moved to another day.
    const auto lookWithIcon = [&](const EventLook& shared) {
        ItemLook look = shared.look;
        if (shared.series)
            look.icon = shared.series->hasChange(occurrence->seriesDate) ? &m_brokenRecurrenceIcon : &m_repeatIcon;
        return look;
    };
    // Outside a pass nothing is kept, because nothing would clear it: a renamed scene would go on
    // showing its old name.
    if (!m_inItemPass)
        return lookWithIcon(eventLookOf(occurrence->eventId));
    // A week repeats each event on every day: it is looked up once a pass.
    auto found = m_passLooks.find(occurrence->eventId);
    if (found == m_passLooks.end())
        found = m_passLooks.insert(occurrence->eventId, eventLookOf(occurrence->eventId));
    return lookWithIcon(*found);
}

void VeskoScheduleRenderer::itemPassBegins()
{
    m_inItemPass = true;
}

void VeskoScheduleRenderer::itemPassEnds()
{
    // Dropping the looks also lets go of the series objects they hold, so the next pass reads
    // edited events afresh.
    m_inItemPass = false;
    m_passLooks.clear();
}

const QPainterPath& VeskoScheduleRenderer::cardShape(const QRectF& rect, int flags, double cut)
{
    // The shape of a size at the origin, moved to the card: a view's cards
    // come in few sizes, and building the rounded corners is most of a path.
    const double cutFromLeft = std::isfinite(cut) ? cut - rect.left() : cut;
    // The cut is stored relative to the card's left edge: a card at 100 cut at 110 has the key
    // value 10, and so shares its shape with cards of the same size in other columns. The flags
    // belong to the key because they decide which corners are square.
    const CardShapeKey key{rect.width(), rect.height(), cutFromLeft, flags};
    auto found = m_cardShapes.find(key);
    if (found == m_cardShapes.end()) {
        // Sizes of one view: a bound only against the unusual.
        if (m_cardShapes.size() >= 4096)
            m_cardShapes.clear();
        // Clearing the map invalidates the iterator, so it is always taken anew from the
        // insertion.
        found =
            m_cardShapes.emplace(key, cardOutline(QRectF(QPointF(0.0, 0.0), rect.size()), flags, cutFromLeft)).first;
    }
    // There is one slot for the placed shape, and the next call overwrites it. A caller needing
    // two shapes at once must copy the first, as paintItem does with the whole outline.
    m_placedShape = found->second.translated(rect.topLeft());
    return m_placedShape;
}

const VeskoScheduleRenderer::CardPaints& VeskoScheduleRenderer::cardPaints()
{
    const QPalette& colours = palette();
    // A palette's cache key changes when the palette is modified, so the pens and brushes follow a
    // new theme without being told.
    if (m_cardPaints.paletteKey == colours.cacheKey())
        return m_cardPaints;
    m_cardPaints.paletteKey = colours.cacheKey();
    for (const int disabled : {0, 1}) {
        const QPalette::ColorGroup group = disabled ? QPalette::Disabled : QPalette::Active;
        for (const int selected : {0, 1})
            m_cardPaints.pens[disabled][selected] =
                cosmeticPen(colours.color(group, selected ? QPalette::Highlight : QPalette::AlternateBase));
        // The order is the one in which paintItem counts its fill: 0 plain, 1 hovered, 2 selected.
        const QPalette::ColorRole fills[3] = {QPalette::Base, QPalette::AlternateBase, QPalette::Highlight};
        for (int fill = 0; fill < 3; ++fill)
            m_cardPaints.brushes[disabled][fill] = QBrush(colours.color(group, fills[fill]));
    }
    return m_cardPaints;
}

void VeskoScheduleRenderer::paintItem(QPainter& painter, const QRectF& rect, const Views::Item& state,
                                      const EventInstance* occurrence)
{
    // An empty or inverted rectangle has no card to show.
    if (!(rect.width() > 0.0) || !(rect.height() > 0.0))
        return;
    const int flags = cornerFlags(state.segmentKind, orientation());
    // A copy and not a reference: the stripe below asks cardShape for a second shape, which
    // replaces the one returned here.
    const QPainterPath path = cardShape(rect, flags, std::numeric_limits<double>::infinity());
    const QPalette::ColorGroup group = state.interactive ? QPalette::Active : QPalette::Disabled;
    const CardPaints& paints = cardPaints();
    const int disabled = state.interactive ? 0 : 1;
    // Selection wins over hovering. A card that is not interactive ignores the pointer but still
    // shows its selection, in the disabled colours.
    int fill = 0;
    if (state.selected)
        fill = 2;
    else if (state.interactive && state.hovered)
        fill = 1;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(paints.pens[disabled][state.selected ? 1 : 0]);
    painter.setBrush(paints.brushes[disabled][fill]);
    painter.drawPath(path);

    const ItemLook look = lookOf(occurrence);
    // The icon needs its size and both margins in height, and more than its own length beside the
    // stripe in width. With a margin of 4 and a size of 16 the card must be higher than 24 scaled
    // pixels, or the icon is left out altogether.
    const double iconLength = dpiScaled(iconSize);
    const bool showIcon = look.icon && !look.icon->isNull() && rect.height() > dpiScaled(2 * iconMargin + iconSize)
        && iconLength < rect.width() - dpiScaled(stripeWidth);
    if (showIcon) {
        const QIcon::Mode mode = !state.interactive ? QIcon::Disabled : state.selected ? QIcon::Selected : QIcon::Normal;
        // The pixmap is asked for at the device's resolution, so its rectangle counts device
        // pixels while the target counts painter units: at a ratio of 2, an icon of size 16 can
        // come 32 pixels wide. Hence the explicit source rectangle when it is drawn.
        const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QPixmap pixmap = look.icon->pixmap(QSize(iconSize, iconSize), ratio, mode);
        const double margin = dpiScaled(iconMargin);
        // A one-line card centres its icon vertically; a taller card has it in the bottom right
        // corner.
        const double y = compactItems ? rect.center().y() - iconLength / 2.0 : rect.bottom() - margin - iconLength;
        painter.drawPixmap(QRectF(rect.right() - margin - iconLength, y, iconLength, iconLength), pixmap,
                           QRectF(pixmap.rect()));
    }

    // Texts begin 2 scaled pixels after the stripe, and do so on cards without a stripe too, which
    // keeps them aligned.
    const double shift = dpiScaled(2 + stripeWidth);
    // A one-line card of the month grid without an icon gives its text the
    // room to the outline: a narrow day's time then still fits whole.
    const double right = showIcon ? dpiScaled(2 * iconMargin) + iconLength : dpiScaled(compactItems ? 2 : 2 * iconMargin);
    // The width can turn negative on a narrow card: 10 wide with 6 taken on the left and 8 on the
    // right leaves -4. The tests on the area's width below rely on that.
    const QRectF area = rect.adjusted(shift, 0.0, -right, compactItems ? 0.0 : -dpiScaled(6));
    // A card too narrow for texts ends with its stripe: the stripe's clip
    // needs no state of its own to undo.
    const bool texts = compactItems || area.width() > 0.0;
    if (look.colour.isValid()) {
        if (texts)
            painter.save();
        QRectF stripe = rect;
        stripe.setWidth(std::min(rect.width(), dpiScaled(stripeWidth)));
        // A clip already set by the caller is narrowed and not replaced, or the stripe would paint
        // outside it.
        painter.setClipRect(stripe, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        painter.setPen(look.stripePen);
        painter.setBrush(look.stripeBrush);
        // Only the outline's part under the stripe: the clip keeps the
        // stripe's pixels as the whole outline paints them, and the card's
        // far side, its corners most of all, costs nothing a second time.
        const double cut = stripe.right() + stripeCutMargin(painter);
        // When the cut would fall at or beyond the card's right edge, the whole outline is drawn:
        // a stripe ending at 4 with a margin of 4 cannot be cut from a card 7 wide. An infinite
        // margin ends up here as well.
        painter.drawPath(cut < rect.right() ? cardShape(rect, flags, cut) : path);
        if (texts)
            painter.restore();
    }
    if (texts) {
        painter.setPen(palette().color(group, state.selected ? QPalette::HighlightedText : QPalette::Text));
        paintItemTexts(painter, area, state, occurrence, look.title);
    }
    painter.restore();
}

// Expects the pen to be set already, and leaves its own font and clip on the painter for
// paintItem's last restore to undo.
void VeskoScheduleRenderer::paintItemTexts(QPainter& painter, const QRectF& area, const Views::Item& state,
                                           const EventInstance* occurrence, const QString& title) const
{
    const QFontMetricsF titleMetrics(m_itemTitleFont);
    const QFontMetricsF itemMetrics(m_itemFont);
    if (compactItems) {
        // One line each, vertically centred.
        const auto centredTop = [&](const QFontMetricsF& metrics) {
            return area.center().y() - metrics.height() / 2.0;
        };
        const QString time = occurrence ? compactTime(occurrence->start.time(), itemMetrics, area.width()) : QString();
        // The titles begin in a column after the room of the latest time,
        // where the card has room for a few letters of the title there too;
        // on a narrow card, right after its own time. What does not fit is
        // elided: the card's tool tip has it whole.
        const double gap = dpiScaled(2);
        // A missing time, or one of which no form fits, takes no room, and on a narrow card the
        // title then starts at the left edge.
        const double timeWidth = time.isEmpty() ? 0.0 : itemMetrics.horizontalAdvance(time) + gap;
        const double column = gap + itemMetrics.horizontalAdvance(shortTime(QTime(23, 59)));
        const double fewLetters = titleMetrics.horizontalAdvance(QStringLiteral("Mmm\u2026"));
        // With a column of 34 and 30 for the few letters, a card 100 wide starts its title at 34,
        // or later if its own time is wider. A card 50 wide lacks those 64, so a time of 24
        // including the gap puts the title at 24.
        const double titleStart = column + fewLetters <= area.width() ? std::max(column, timeWidth) : timeWidth;
        painter.setClipRect(area, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        if (titleMetrics.height() < area.height() && area.width() > titleStart) {
            const QString shown = titleMetrics.elidedText(title, Qt::ElideRight, area.width() - titleStart);
            painter.setFont(m_itemTitleFont);
            painter.drawStaticText(QPointF(area.left() + titleStart, centredTop(titleMetrics)),
                                   laidOut(m_compactTitles, shown, m_itemTitleFont));
        }
        // The time has no height test, unlike the title: on a very low card it is still drawn, and
        // the clip above trims it.
        if (!time.isEmpty()) {
            painter.setFont(m_itemFont);
            painter.drawStaticText(QPointF(area.left(), centredTop(itemMetrics)),
                                   laidOut(m_compactTimes, time, m_itemFont));
        }
        return;
    }
    // The larger card has the title on one line and the time span wrapped below it; each is left
    // out by itself when it lacks room.
    if (titleMetrics.height() < area.height() && area.width() > 0.0) {
        painter.setFont(m_itemTitleFont);
        // drawText at a point takes the baseline and not the top, hence the text height added to
        // the area's top.
        painter.drawText(QPointF(area.left(), area.top() + titleMetrics.height()),
                         titleMetrics.elidedText(title, Qt::ElideRight, area.width()));
    }
    if (!occurrence)
        return;
    const QRectF below = area.adjusted(0.0, dpiScaled(2) + itemMetrics.lineSpacing(), 0.0, 0.0);
    if (!(below.width() > 0.0) || !(below.height() > 0.0))
        return;
    const QString text = timeText(*occurrence, state.segmentKind);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    painter.setFont(m_itemFont);
    // Measures the text wrapped to the available width, with the font that must already be set. A
    // text needing more lines than there is height for, or holding a word wider than the area, is
    // left out whole rather than cut off.
    const QRectF needed = painter.boundingRect(below, flags, text);
    if (needed.width() <= below.width() && needed.height() <= below.height())
        painter.drawText(below, flags, text);
}

const QStaticText& VeskoScheduleRenderer::laidOut(QHash<QString, QStaticText>& cache, const QString& text,
                                                 const QFont& font) const
{
    // The text alone is the key, so each cache must be used with one font only: titles with the
    // title font, times with the item font. The returned reference holds until the next call on
    // the same cache, which may insert or clear.
    auto found = cache.find(text);
    if (found == cache.end()) {
        // Titles and times of one project: a bound only against the unusual.
        if (cache.size() >= 4096)
            cache.clear();
        QStaticText laid(text);
        // Without this a title that looks like markup would be taken for rich text and lose its
        // tags.
        laid.setTextFormat(Qt::PlainText);
        laid.prepare(QTransform(), font);
        found = cache.insert(text, laid);
    }
    return *found;
}

QString VeskoScheduleRenderer::compactTime(const QTime& time, const QFontMetricsF& metrics, double room) const
{
    // Narrower and narrower forms of the locale's short time: without its
    // seconds (a month's day needs no more than minutes), then without the
    // hour's leading zero. Worked out once per locale format: a month paints
    // hundreds of cards.
    QStringList& formats = m_compactTimeFormats;
    const QString format = QLocale().timeFormat(QLocale::ShortFormat);
    // The forms are rebuilt when the locale's short format is no longer the one they were made
    // from, which is kept at the front of the list.
    if (formats.isEmpty() || formats.front() != format) {
        QString narrower = format;
        // Takes out the seconds with the separator before them: "HH:mm:ss" becomes "HH:mm", and
        // the next step makes that "H:mm".
        narrower.remove(QRegularExpression(QStringLiteral("[:.]ss?")));
        QString narrowest = narrower;
        narrowest.replace(QStringLiteral("HH"), QStringLiteral("H")).replace(QStringLiteral("hh"), QStringLiteral("h"));
        formats = QStringList{format, narrower, narrowest};
    }
    // The first and so the fullest form that fits is used. For a locale without seconds or a
    // leading zero the forms are equal, and the only cost is measuring the same text again.
    for (const QString& candidate : formats) {
        const QString text = QLocale().toString(time, candidate);
        if (metrics.horizontalAdvance(text) <= room)
            return text;
    }
    // A clock of twelve hours keeps its half of the day as one letter
    // ("7:45p"): the time without it would read as either.
    static const QRegularExpression halfOfDay(QStringLiteral("\\s*[aA][pP]?"));
    const QString& narrowest = formats.back();
    if (narrowest.contains(halfOfDay)) {
        QString hours = narrowest;
        hours.remove(halfOfDay);
        const QString half = time.hour() < 12 ? QLocale().amText() : QLocale().pmText();
        const QString text = QLocale().toString(time, hours.trimmed()) + half.left(1).toLower();
        if (!half.isEmpty() && metrics.horizontalAdvance(text) <= room)
            return text;
    }
    // Empty means that no form fits; paintItemTexts then draws no time at all rather than an
    // elided one, which could be misread.
    return QString();
}

QString VeskoScheduleRenderer::itemToolTip(const Scheduling::Views::Item& state,
                                           const EventInstance* occurrence) const
{
    if (!occurrence)
        return QString();
    // The title is looked up by itself and not elided, so the tip shows in full what the card may
    // have shortened.
    const QString tip = timeText(*occurrence, state.segmentKind) + QLatin1Char('\n') + titleOf(occurrence->eventId);
    // The dates the series leaves out, as its summary names them: a card
    // without them reads as though every occurrence takes place.
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(occurrence->eventId);
    // An event that is not found and one without exclusions both end with the two lines of time
    // and title.
    if (!event || event->getExclusions().empty())
        return tip;
    const std::vector<Scheduling::DateRange> left(event->getExclusions().begin(), event->getExclusions().end());
    return tip + QLatin1Char('\n')
           + QCoreApplication::translate("VeskoScheduleRenderer", "Except %1").arg(Scheduling::exceptionRangesText(left));
}

QString VeskoScheduleRenderer::timeText(const EventInstance& occurrence, int segmentKind) const
{
    const QLocale locale;
    const QDateTime start = occurrence.start;
    const QDateTime end = occurrence.getEnd();
    const auto dated = [&](const QDateTime& at) {
        return locale.toString(at.date(), dateFormat) + QLatin1Char(' ') + shortTime(at.time());
    };
    // A segment continuing from an earlier one names the day of its start; the bare time would
    // read as a start on the day it is drawn in.
    const QString startText = continuesBefore(segmentKind) ? dated(start) : shortTime(start.time());
    const bool laterDate = end.date() > start.date();
    const bool weekdays = dateFormat == QLatin1String("dddd");
    // An end on a later date is dated, except with the weekday format on a card that does not
    // continue. For Friday 22:00 to Saturday 02:00, an undivided card then says "22:00 - 02:00"
    // and a first segment "22:00 - Saturday 02:00"; with a numeric format both name the date.
    const QString endText = laterDate && (continuesAfter(segmentKind) || !weekdays) ? dated(end) : shortTime(end.time());
    // At most one note follows: when the start was moved, a moved end is not mentioned.
    QString text = startText + QStringLiteral(" - ") + endText;
    // The time it was set for does not exist that night on the site's clock.
    if (occurrence.movedPastClockChange)
        text += QLatin1Char('\n')
                + QCoreApplication::translate("VeskoScheduleRenderer", "An hour later: the clocks go forward");
    else if (occurrence.endMovedPastClockChange)
        text += QLatin1Char('\n')
                + QCoreApplication::translate("VeskoScheduleRenderer", "Ends an hour later: the clocks go forward");
    return text;

}

// --- gestures and guides --------------------------------------------------------------------

void VeskoScheduleRenderer::paintDragRange(QPainter& painter, const QRectF& rect, bool accepted)
{
    QColor colour = accepted ? palette().color(QPalette::AlternateBase) : refusalColour();
    // Half transparent, so that the cells and cards under the range stay visible while it is
    // dragged.
    colour.setAlphaF(0.5);
    painter.save();
    painter.setPen(cosmeticPen(colour));
    painter.setBrush(colour);
    painter.drawRect(rect);
    painter.restore();
}

void VeskoScheduleRenderer::paintGuide(QPainter& painter, const QLineF& line, int state)
{
    const bool enabled = state & QStyle::State_Enabled;
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
    QPalette::ColorRole role = QPalette::Text;
    // Selection decides before hovering, and holds for a disabled guide too, in the disabled
    // group's highlight. Hovering counts only while the guide is enabled.
    if (state & QStyle::State_Selected)
        role = QPalette::Highlight;
    else if (enabled && (state & QStyle::State_MouseOver))
        role = QPalette::AlternateBase;
    QLineF drawn = line;
    const bool vertical = line.x1() == line.x2();
    // A square cap reaches half the pen's width, here 1, past the end of the line. Moving the
    // first point by 1 makes up for it: a line from 10 to 50 is drawn from 11, and its cap begins
    // at 10. This holds for lines running right or down; one that is not exactly vertical counts
    // as horizontal.
    drawn.setP1(line.p1() + (vertical ? QPointF(0.0, dpiScaled(1)) : QPointF(dpiScaled(1), 0.0)));
    painter.save();
    painter.setPen(QPen(palette().color(group, role), dpiScaled(2), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(drawn);
    painter.restore();
}

// --- theme --------------------------------------------------------------------------------

void VeskoScheduleRenderer::paletteChanged()
{
    // Only the icons need reloading; cardPaints notices a changed palette by itself, and the other
    // colours are read from the palette at each painting.
    reloadIcons();
}

void VeskoScheduleRenderer::reloadIcons()
{
    // These are the three modes paintItem asks for: disabled for a card that is not interactive,
    // selected for a selected one and normal otherwise, hovered cards included.
    const std::vector<Icons::Variant> modes{
        {QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}, {QIcon::Selected, QIcon::Off}};
    m_repeatIcon = Icons::loadIcon(QStringLiteral("repeat"), modes);
    m_brokenRecurrenceIcon = Icons::loadIcon(QStringLiteral("broken_recurrence"), modes);
}
