/*
 * Lays out, hit-tests and paints a fixture of many cells through a brush chosen by template
 * parameter. configure stores shape and geometry and has setSize build the outline;
 * refreshFeedback later pulls in changed element records, which paint hands to the brush cell by
 * cell. Geometry, element ids, change counts and records share one index, so cell i shows element
 * i. The id list may be shorter than the geometry, which is why the loops check both lengths.
 */
#pragma once

// A fixture drawn as a grid of element cells laid out by its model's
// geometry (16.16 positions in cell units), each cell showing the live
// colour of its element, with a frame around the whole when the cells are too
// small to outline on screen.

#include "model/programming/fixture_model_spec.h"
#include "plan/feedback_element.h"
#include "plan/plan_feedback.h"
#include "plan/plan_feedback_record.h"
#include "plan/plan_fixture.h"
#include "plan/plan_fixture_paint_options.h"
#include "plan/plan_fixture_renderer.h"
#include "plan/recent_outlines.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStyleOptionGraphicsItem>

#include <cmath>
#include <vector>

// Brush must offer setShape, shape, addShape, paintElement and paintOutline.
template <class Brush>
class CompositePlanFixture : public PlanFixtureRenderer
{
public:
    // The base gets the address of m_ownBrush before that member is constructed, so its
    // constructor may keep the pointer but not use it.
    CompositePlanFixture(PlanFeedback* feedback, PlanFixture* item) : PlanFixtureRenderer(feedback, &m_ownBrush, item) {}

    void configure(const FixtureModelSpec& model, int, const int size[2],
                   const std::vector<std::uint32_t>* elementIds) override
    {
        // Shape and geometry must be in place before setSize, which builds the outline from them.
        m_ownBrush.setShape(model.shape);
        m_modelClass = model.modelClass;
        m_geometry = model.geometry;
        setSize(size);
        // A null list keeps the present ids and records. A new one starts with counts of 0 and
        // empty records, so an element whose count is still 0 is filled only by a forced refresh.
        if (elementIds) {
            m_elementIds = *elementIds;
            m_lastChangeCounts.assign(m_elementIds.size(), 0);
            m_records.assign(m_elementIds.size(), PlanFeedbackRecord());
        }
    }

    void setSize(const int size[2]) override
    {
        m_cellW = size[0];
        m_cellH = size[1];
        // Fixtures of one model share an outline made from its shape, cell and geometry.
        struct Key
        {
            int shape = -1;
            int cellW = 0;
            int cellH = 0;
            std::vector<FixtureModelSpec::Point> geometry;
        };
        // One store per thread and per Brush type, so it needs no lock, and outlines of different
        // brushes never mix.
        static thread_local RecentOutlines<Key> recent;
        const int shape = m_ownBrush.shape();
        if (const auto* kept = recent.find([&](const Key& key) {
                return key.shape == shape && key.cellW == m_cellW && key.cellH == m_cellH && key.geometry == m_geometry;
            })) {
            m_rect = kept->rect;
            m_path = kept->path;
            return;
        }
        QPainterPath path;
        for (const FixtureModelSpec::Point& point : m_geometry)
            m_ownBrush.addShape(QRectF(offset(point.x, m_cellW), offset(point.y, m_cellH), m_cellW, m_cellH), path);
        const QRectF bounds = path.boundingRect();
        // Centres the outline on the item's origin for a layout that starts at 0,0: bounds of 40 x
        // 20 move by (-20,-10), so the rectangle runs from (-20,-10) to (20,10).
        const QPointF shift(-bounds.width() / 2, -bounds.height() / 2);
        m_rect = bounds.translated(shift);
        m_path = path.translated(shift);
        recent.keep(Key{shape, m_cellW, m_cellH, m_geometry}, m_rect, m_path);
    }

    bool isComposite() const override { return true; }

    int elementAt(const QPointF& scenePoint, const QTransform& itemToScene) const override
    {
        // The test runs in item coordinates, so a turned fixture needs no special case. The first
        // cell that holds the point wins; -1 means either no cell or a cell without an element.
        const QPointF p = itemToScene.inverted().map(scenePoint);
        for (std::size_t i = 0; i < m_geometry.size(); ++i) {
            const QPointF corner = cellPos(i);
            // Truncation moves the corner towards zero: -7.5 becomes -7.
            const QRectF cell(std::trunc(corner.x()), std::trunc(corner.y()), m_cellW, m_cellH);
            if (cell.contains(p))
                return i < m_elementIds.size() ? int(m_elementIds[i]) : -1;
        }
        return -1;
    }

    Pellin::Bitvector elementsInRect(const QRectF& sceneRect, const QTransform& itemToScene, int mode) const override
    {
        Pellin::Bitvector set(ElementCapacity);
        const QPolygonF band(sceneRect);
        for (std::size_t i = 0; i < m_geometry.size() && i < m_elementIds.size(); ++i) {
            const QRectF cell(cellPos(i), QSizeF(m_cellW, m_cellH));
            bool hit;
            // Mode 1 takes cells that the band merely touches; any other mode wants the whole cell
            // inside. Four corners suffice for that even when the item is turned, since the band
            // is convex.
            if (mode == 1) {
                hit = !itemToScene.map(QPolygonF(cell)).intersected(band).isEmpty();
            } else {
                hit = sceneRect.contains(itemToScene.map(cell.topLeft())) && sceneRect.contains(itemToScene.map(cell.topRight()))
                    && sceneRect.contains(itemToScene.map(cell.bottomLeft()))
                    && sceneRect.contains(itemToScene.map(cell.bottomRight()));
            }
            if (hit)
                Pellin::safeBitvectorSet(set, m_elementIds[i], false);
        }
        return set;
    }

    bool refreshFeedback(bool force) override
    {
        if (!m_active || !m_feedback)
            return false;
        bool changed = false;
        for (std::size_t i = 0; i < m_elementIds.size(); ++i) {
            const FeedbackElement* element = m_feedback->element(m_elementIds[i]);
            // An element without feedback keeps its last record.
            if (!element)
                continue;
            const int count = element->changeCount();
            // Comparing counts spares the costlier record fill for unchanged elements; the return
            // value tells whether any record was refilled.
            if (count == m_lastChangeCounts[i] && !force)
                continue;
            m_lastChangeCounts[i] = count;
            m_feedback->fillRecord(m_elementIds[i], m_records[i]);
            changed = true;
        }
        return changed;
    }

    void paint(QPainter* painter, PlanFixturePaintOptions& options) override
    {
        // The options belong to the caller and are altered for each cell, so the item's own flags
        // are kept for later.
        const int itemFlags = options.flags;
        options.rect = m_rect;
        options.cellSize = QSizeF(m_cellW, m_cellH);
        options.levelOfDetail = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
        options.flags |= PlanFixturePaintOptions::CompositeCell;
        const bool elementSelection = (options.flags & PlanFixturePaintOptions::Selectable) && !m_elementIds.empty() && m_item
            && m_item->showsElementSelection();
        // Shared by all cells without live data, so that painting needs no null case.
        static const PlanFeedbackRecord none;
        for (std::size_t i = 0; i < m_geometry.size(); ++i) {
            const bool own = elementSelection && i < m_elementIds.size() && m_item->isElementSelected(int(m_elementIds[i]));
            if (own)
                options.flags |= PlanFixturePaintOptions::ElementSelected;
            options.cellPos = cellPos(i);
            const bool live = m_active && i < m_records.size();
            m_ownBrush.paintElement(painter, options, live ? m_records[i] : none);
            // Cleared after each cell, or the selection would spill over to the next one.
            options.flags &= ~PlanFixturePaintOptions::ElementSelected;
        }
        // Restored before the outline, so the frame is painted from the item's origin without the
        // per-cell flags.
        options.cellPos = QPointF(0, 0);
        options.flags = itemFlags;
        m_ownBrush.paintOutline(painter, options);
    }

    QSize cellSize() const { return QSize(m_cellW, m_cellH); }
    const std::vector<std::uint32_t>& elementIds() const { return m_elementIds; }
    Brush& ownBrush() { return m_ownBrush; }

private:
    // A 16.16 position times a cell size, in 64 bits: large grids of large
    // cells overflow 32.
    static double offset(std::int32_t fixed, int size) { return double(std::int64_t(fixed) * std::int64_t(size) / 65536); }

    QPointF cellPos(std::size_t i) const
    {
        // Positions count from the top left of the centred outline. With a left edge of -20 and a
        // cell 10 wide, a fixed value of 98304 is 1.5 cells, or 15, and lands at -5.
        const FixtureModelSpec::Point& point = m_geometry[i];
        return QPointF(m_rect.left() + offset(point.x, m_cellW), m_rect.top() + offset(point.y, m_cellH));
    }

    Brush m_ownBrush;
    std::vector<FixtureModelSpec::Point> m_geometry;
    int m_cellW = 0;
    int m_cellH = 0;
    std::vector<std::uint32_t> m_elementIds;
    // The change count at the last fill of each record, by which refreshFeedback notices new data.
    std::vector<int> m_lastChangeCounts;
    std::vector<PlanFeedbackRecord> m_records;
};
