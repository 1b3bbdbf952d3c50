#pragma once

// Draws the patch view: the grid of numbered cells from a pixmap made once
// per geometry, ratio and palette, then every entry cut into one segment per
// row, with the painter's preview and the drag's targets above. Shapes and
// labels are cached per first channel and built again only after a patch,
// geometry or ratio change; a slot serves only the segment it was built for.

#include "widgets/patch/patch_view_canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QStaticText>
#include <QString>

#include <cstdint>
#include <vector>

class QPainter;

class PatchViewCanvas::Renderer
{
public:
    explicit Renderer(PatchViewCanvas& view);
    ~Renderer();

    // One segment of an entry: its rectangle and flags.
    struct Segment
    {
        QRectF rect;
        unsigned flags = 0;
        std::uint32_t firstChannel = 0;
    };

    void setPalette(const QPalette& palette);
    void setDevicePixelRatio(double ratio) { m_ratio = ratio; }
    // The channel grid is drawn again at the next paint: a view that is
    // built, resized or restyled while hidden (the patch page at start-up)
    // draws it once, when it is first shown.
    void invalidateBackground() { m_backgroundValid = false; }
    void clearCaches();
    void paint(QPainter& painter);
    void drawRecords(QPainter& painter);
    void drawRecord(QPainter& painter, const PatchModel::Patch& entry, unsigned flags);
    void drawRefusal(QPainter& painter, const QString& refusal) const;
    // A rounded tip box of word-wrapped text at the top or foot of the view.
    void drawNote(QPainter& painter, const QString& text, Qt::Alignment edge) const;
    // The strip at the viewport's foot that the hint's box takes, kept free
    // of channel cells; 0 without a hint. The wrapped text is measured again
    // only for another hint, font or viewport: a patch change asks for the
    // strip at every commit, with the same hint.
    int hintStripHeight(const QString& hint) const;
    // The segments an entry is cut into at row ends (none for 0 channels).
    std::vector<Segment> segments(const PatchModel::Patch& entry) const;
    static QPainterPath segmentPath(const QRectF& rect, unsigned flags, int inset, bool closed);

    void setCurrentPainter(AbstractPainter* painter) { m_painter = painter; }
    AbstractPainter* currentPainter() const { return m_painter; }
    void setDragHandler(PatchRecordDragHandler* handler) { m_drag = handler; }
    PatchRecordDragHandler* dragHandler() const { return m_drag; }
    bool dimmed() const;

    // As last painted.
    const QPixmap& background() const { return m_background; }
    // The cached outline of the segment starting at the channel, or null.
    const QPainterPath* cachedOutline(std::uint32_t firstChannel) const;
    // The cached address label of the segment starting at the channel; empty
    // when none was built there.
    QString cachedAddressLabel(std::uint32_t firstChannel) const;
    // The cached name label there, as it was fitted to the segment.
    QString cachedNameLabel(std::uint32_t firstChannel) const;
    // How often a cache slot was built since the last clear (tests and
    // benchmarks see that the caches hold).
    int buildCount() const { return m_builds; }
    std::size_t cacheSize() const { return m_outline.size(); }

private:
    struct Slot
    {
        // The entry segment the slot was built for.
        int owner = -1;
        QRectF rect;
        unsigned shapeFlags = 0;
        bool built = false;
        QPainterPath outline;
        QPainterPath fill;
    };
    struct Labels
    {
        int owner = -1;
        QRectF rect;
        QStaticText address;
        QStaticText name;
        QPointF addressPos;
        QPointF namePos;
    };

    void drawSegment(QPainter& painter, const PatchModel::Patch& entry, const Segment& segment,
                     const QColor& strip);
    const Slot& shapeOf(const PatchModel::Patch& entry, const Segment& segment, Slot& scratch);
    const Labels& labelsOf(QPainter& painter, const PatchModel::Patch& entry, const Segment& segment,
                           Labels& scratch);
    void buildLabels(QPainter& painter, const PatchModel::Patch& entry, const Segment& segment, Labels& labels) const;
    // The entry's numbered name as it fits the width: whole, else its
    // fixture number alone, else cut with an ellipsis.
    static QString fittedName(const QFontMetricsF& metrics, const QString& label, int width);
    bool clashes(const PatchModel::Patch& entry) const;
    void rebuildBackground();

    PatchViewCanvas& m_view;
    AbstractPainter* m_painter = nullptr;
    PatchRecordDragHandler* m_drag = nullptr;
    QPalette m_palette;
    QPen m_clashPen;
    QPen m_hoverPen;
    double m_ratio = 1.0;
    QPixmap m_background;
    bool m_backgroundValid = false;
    std::vector<Slot> m_outline;
    std::vector<Labels> m_labels;
    int m_builds = 0;
    // The hint last measured, where and in what font, and its strip.
    struct MeasuredHint
    {
        QString text;
        QRect area;
        QFont font;
        int strip = -1;
    };
    mutable MeasuredHint m_measuredHint;
};
