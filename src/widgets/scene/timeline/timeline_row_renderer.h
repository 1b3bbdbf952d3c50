#pragma once

// Paints the elements of one row of the timeline's element area for one paint
// event: each stretch between two boundaries of the row that ends an element
// becomes a rectangle on the visible time range, filled by selection and drag
// state and marked with the element's preset icon, or with its static scene's
// name; the dragged elements are drawn last, translucent, at their preview
// times. Only the boundaries from the first after the visible start to the
// first past the visible end are walked, so the cost follows what is shown.

#include "editor/timeline_row_model.h"
#include "pellin_core/id_set.h"

#include <QBrush>
#include <QImage>
#include <QPen>
#include <QRect>
#include <QRectF>

#include <cstdint>
#include <vector>

class QPainter;
class TimePositionMapper;
class TimelineElEditor;

class TimelineRowRenderer
{
public:
    // None is owned; all outlive the renderer. top: the row's top edge in
    // widget pixels, already shifted by the vertical scroll.
    TimelineRowRenderer(TimelineRowModel& model, const TimePositionMapper& mapper, const TimelineElEditor& editor,
                        int top, int rowHeight);

    // Moves the renderer to another row of the same paint.
    void setTop(int top) { m_top = top; }
    // Paints the row; the painter's state is restored on return. Answers how
    // many boundaries it walked.
    std::size_t render(QPainter& painter, const TimelineRowModel::RowBoundaries& boundaries);
    // leftOffset > 0: the element starts before the visible range, its mark
    // is drawn at half opacity.
    void drawElement(QPainter& painter, const QRect& rect, std::uint32_t index, std::int64_t leftOffset);
    void drawDraggedElements(QPainter& painter, const Pellin::Bitvector& ids);
    // Whether an element drawn told that its frames are being rendered: its
    // view paints again until they are.
    bool showedRendering() const { return m_showedRendering; }

private:
    struct Mark
    {
        QRect rect;
        std::uint32_t index;
        bool faded;
        bool selected;
    };
    // What one row draws, gathered while its boundaries are walked.
    struct Batch
    {
        void add(const QRect& rect, std::uint32_t index, bool faded, bool selected);
        std::vector<Mark> marks;
    };
    void drawBatch(QPainter& painter, const Batch& batch);
    // The rectangle an element's outline is stroked on.
    QRectF shapeOf(const QRect& rect) const;
    // Whether filling the outlines' pixels draws what stroking them would.
    bool canFillOutlines(const QPainter& painter) const;
    // The selected elements' fills and, when asked, the stroked outlines.
    void strokeBatch(QPainter& painter, const Batch& batch, bool outlines);
    // The same pixels, filled.
    void fillBatch(QPainter& painter, const Batch& batch);
    // The outlines' columns (sorted from left to right), and the fills when
    // asked, as one image.
    void drawColumns(QPainter& painter, const Batch& batch, const std::vector<int>& columns, bool withFills);
    // The label of a static scene, else the preset's icon.
    void drawMark(QPainter& painter, const QRect& rect, std::uint32_t index, bool faded);
    void drawLabel(QPainter& painter, const QRect& rect, std::uint32_t index, bool faded);
    void drawIcon(QPainter& painter, const QRect& rect, std::uint32_t index, bool faded);
    // After the icon: "Rendering…" while the builder renders the element's
    // frames, or that they could not be rendered.
    void drawRenderState(QPainter& painter, const QRect& rect, std::uint32_t index, bool faded);

    TimelineRowModel& m_model;
    const TimePositionMapper& m_mapper;
    const TimelineElEditor& m_editor;
    int m_top;
    int m_rowHeight;
    bool m_showedRendering = false;
    // Made once per row, not per element.
    QPen m_outline;
    QBrush m_selected;
    // A selected element's label, on the selection's fill: the window's text
    // colour is too dark on the light theme's accent.
    QColor m_selectedText;
    QBrush m_dragged;
    // The image a row's columns are drawn with, kept for the next row.
    QImage m_comb;
};
