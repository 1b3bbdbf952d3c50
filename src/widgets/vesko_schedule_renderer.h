#pragma once

// The application's look of the schedule views (month grid, day and week
// columns, the event time page's preview, the opening-times week): palette
// roles of the current style, events as rounded cards with a stripe in the
// colour of what they schedule, recurrence icons, and the title and times of
// each event. The views decide what goes where; this only paints. Lengths
// are logical pixels, scaled when painted.

#include "scheduling/views/abstract_renderer.h"

#include <QBrush>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QIcon>
#include <QPainterPath>
#include <QPen>
#include <QStaticText>
#include <QString>
#include <QStringList>
#include <QTime>

#include <cstdint>
#include <map>
#include <tuple>

class EventColourCache;

class VeskoScheduleRenderer : public Scheduling::AbstractRenderer
{
public:
    // Corner flags of a card: the square corners of a piece of an occurrence
    // that continues in the line before or after.
    enum CornerFlag {
        ContinuesAbove = 1, // column views: the piece goes on in the column before
        ContinuesLeft = 2,  // the month grid: in the row before
        ContinuesBelow = 4,
        ContinuesRight = 8,
    };

    // The views' metrics, which they take from here so both agree.
    static constexpr int headerMargins[6] = {4, 4, 4, 2, 2, 2};
    static constexpr double largeHeaderPointSize = 15.0;
    static constexpr double smallHeaderPointSize = 9.0;
    static constexpr double itemPointSize = 8.0;
    static constexpr int itemSpacing = 2;
    static constexpr int iconSize = 16;
    static constexpr int iconMargin = 3;
    static constexpr int stripeWidth = 10;
    static constexpr int cardRadius = 6;
    // The bar beside the slots where occurrences are hidden.
    static constexpr int hiddenBarWidth = 3;

    // The cache is the owner's and must outlive the renderer; none paints
    // every card without a stripe.
    explicit VeskoScheduleRenderer(EventColourCache* colours);
    ~VeskoScheduleRenderer() override;

    // 1: one-line items, the time and the title side by side (the month grid).
    int compactItems = 0;
    // The date format of times on another day than the occurrence's start;
    // "dddd" writes weekdays (the opening-times week).
    QString dateFormat;

    // The card outline of an item: rounded by the card radius, or by half
    // the item's smaller side when that is less; square where the piece
    // continues; inset by half a pixel except towards a continuation.
    static QPainterPath cardPath(const QRectF& rect, int cornerFlags);
    static double cornerRadius(const QRectF& rect);
    static int cornerFlags(int segmentKind, int orientation);

    // The times of an item: its start and end, each with its date when it
    // falls on another day than the piece shows (Views::SegmentKind).
    QString timeText(const Scheduling::EventInstance& occurrence, int segmentKind) const;
    // The title its card shows for an event (the scene or tag it schedules).
    QString titleOf(std::uint32_t eventId) const;
    // The start time of a one-line card in `room` points: the locale's short
    // time, or the first that fits of it without seconds ("01:29") and also
    // without the hour's leading zero ("1:29"), or nothing: a time cut short
    // would read as another.
    QString compactTime(const QTime& time, const QFontMetricsF& metrics, double room) const;
    // The times and the title of the card, whole.
    QString itemToolTip(const Scheduling::Views::Item& state,
                        const Scheduling::EventInstance* occurrence) const override;

    QFont labelFont(int style) const override;

protected:
    void paintBackground(QPainter& painter, const QRectF& rect) override;
    void paintMajorLines(QPainter& painter, const std::vector<QLineF>& lines) override;
    void paintMinorLines(QPainter& painter, const std::vector<QLineF>& lines) override;
    void paintPointerMarker(QPainter&, const QRectF&) override {}
    void paintMarkedCell(QPainter&, const QRectF&) override {}
    void paintPreviousMonthMarker(QPainter&, const QRectF&) override {}
    void paintNextMonthMarker(QPainter&, const QRectF&) override {}
    void paintCurrentDateMarker(QPainter& painter, const QRectF& rect) override;
    // A bar in the margin beside the slots, down the times whose
    // occurrences do not all fit across the cell.
    void paintHiddenOccurrencesMarker(QPainter& painter, const QRectF& rect) override;
    void paintHeaderBackground(QPainter& painter, const QRectF& rect) override;
    void paintLabel(QPainter& painter, const Scheduling::ViewLabel& label, QPointF position) override;
    void paintSecondLabel(QPainter& painter, const Scheduling::ViewLabel& label, QPointF position) override;
    void paintHeaderSeparator(QPainter& painter, const QLineF& line, bool minor) override;
    void paintHeaderCell(QPainter& painter, const std::vector<Scheduling::ViewLabel>& labels, const QRectF& rect,
                         int orientation) override;
    void paintItem(QPainter& painter, const QRectF& rect, const Scheduling::Views::Item& state,
                   const Scheduling::EventInstance* occurrence) override;
    void paintDragRange(QPainter& painter, const QRectF& rect, bool accepted) override;
    void paintGuide(QPainter& painter, const QLineF& line, int state) override;
    // A new palette comes with a theme change: the icons follow it.
    void paletteChanged() override;
    void itemPassBegins() override;
    void itemPassEnds() override;

private:
    struct ItemLook;
    struct EventLook;
    // The pens and brushes of the card bodies in the current palette, made
    // once: thousands of cards of a week share four of each.
    struct CardPaints
    {
        qint64 paletteKey = -1;
        QPen pens[2][2]; // [disabled][selected]
        QBrush brushes[2][3]; // [disabled][base, hovered, selected]
    };
    struct CardShapeKey
    {
        double width;
        double height;
        double cutFromLeft;
        int flags;
        bool operator<(const CardShapeKey& other) const
        {
            return std::tie(width, height, cutFromLeft, flags)
                   < std::tie(other.width, other.height, other.cutFromLeft, other.flags);
        }
    };

    // The card outline, or, when `cut` falls between the rounded ends, only
    // its part left of `cut`, closed by a straight edge there.
    static QPainterPath cardOutline(const QRectF& rect, int cornerFlags, double cut);
    void reloadIcons();
    const CardPaints& cardPaints();
    ItemLook lookOf(const Scheduling::EventInstance* occurrence);
    EventLook eventLookOf(std::uint32_t eventId) const;
    // The card outline (cardOutline) placed on the card; valid until the next call.
    const QPainterPath& cardShape(const QRectF& rect, int cornerFlags, double cut);
    void paintItemTexts(QPainter& painter, const QRectF& area, const Scheduling::Views::Item& state,
                        const Scheduling::EventInstance* occurrence, const QString& title) const;
    void drawLines(QPainter& painter, const std::vector<QLineF>& lines, Qt::PenStyle style) const;
    // A one-line text laid out once for the font: a month repeats the same
    // titles and times on every day, and shaping them anew is most of a paint.
    const QStaticText& laidOut(QHash<QString, QStaticText>& cache, const QString& text, const QFont& font) const;

    EventColourCache* m_colours;
    QFont m_smallHeaderFont;
    QFont m_largeHeaderFont;
    QFont m_itemFont;
    QFont m_itemTitleFont;
    QIcon m_repeatIcon;
    QIcon m_brokenRecurrenceIcon;
    mutable QHash<QString, QStaticText> m_compactTitles;
    mutable QHash<QString, QStaticText> m_compactTimes;
    // The locale's short time format, then its narrower forms (compactTime).
    mutable QStringList m_compactTimeFormats;
    std::map<CardShapeKey, QPainterPath> m_cardShapes;
    QPainterPath m_placedShape;
    CardPaints m_cardPaints;
    // Within a pass of paintItems: each event's look, looked up once.
    bool m_inItemPass = false;
    QHash<std::uint32_t, EventLook> m_passLooks;
};
