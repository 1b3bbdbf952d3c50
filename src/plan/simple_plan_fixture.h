/*
 * Draws a fixture that has a single element and answers which element a point or rectangle meets,
 * with the brush type as template parameter. configure sets shape, size and element, and setSize
 * turns shape and size into a path. refreshFeedback copies the element's live values into
 * m_record, which paint hands to the brush, so painting shows what the last successful refresh
 * stored and does not read the feedback itself.
 */
#pragma once

// A fixture drawn as one cell: a rectangle or circle of the instance's size
// centred on the item's origin, showing the live colour of its one element.

#include "model/programming/fixture_model_spec.h"
#include "plan/feedback_element.h"
#include "plan/plan_feedback.h"
#include "plan/plan_feedback_record.h"
#include "plan/plan_fixture_paint_options.h"
#include "plan/plan_fixture_renderer.h"
#include "plan/recent_outlines.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

template <class Brush>
class SimplePlanFixture : public PlanFixtureRenderer
{
public:
    // The base gets the brush's address before the brush is constructed, since members come after
    // bases; the pointer must not be used until this constructor has run.
    SimplePlanFixture(PlanFeedback* feedback, PlanFixture* item) : PlanFixtureRenderer(feedback, &m_ownBrush, item) {}

    void configure(const FixtureModelSpec& model, int, const int size[2],
                   const std::vector<std::uint32_t>* elementIds) override
    {
        // The shape goes first because setSize reads it back to look up or build the path.
        m_ownBrush.setShape(model.shape);
        m_modelClass = model.modelClass;
        setSize(size);
        if (elementIds && !elementIds->empty())
            m_elementId = (*elementIds)[0];
    }

    void setSize(const int size[2]) override
    {
        const float w = float(size[0]);
        const float h = float(size[1]);
        // Size 4 by 2 gives a rectangle from (-2, -1) to (2, 1).
        m_rect = QRectF(w * -0.5f, h * -0.5f, w, h);
        // Fixtures of one size share their path's data.
        struct Key
        {
            int shape = -1;
            QRectF rect;
        };
        // One store per brush type and thread, so lookups need no lock.
        static thread_local RecentOutlines<Key> recent;
        const int shape = m_ownBrush.shape();
        if (const auto* kept = recent.find([&](const Key& key) { return key.shape == shape && key.rect == m_rect; })) {
            m_path = kept->path;
            return;
        }
        m_path = QPainterPath();
        m_ownBrush.addShape(m_rect, m_path);
        recent.keep(Key{shape, m_rect}, m_rect, m_path);
    }

    bool isComposite() const override { return false; }

    // The point is not tested here; without an element the marker value comes out as -1.
    int elementAt(const QPointF&, const QTransform&) const override { return int(m_elementId); }

    Pellin::Bitvector elementsInRect(const QRectF&, const QTransform&, int) const override
    {
        Pellin::Bitvector set(ElementCapacity);
        if (m_elementId != NoElement)
            Pellin::safeBitvectorSet(set, m_elementId, false);
        return set;
    }

    bool refreshFeedback(bool force) override
    {
        if (!m_active || m_elementId == NoElement || !m_feedback)
            return false;
        const FeedbackElement* element = m_feedback->element(m_elementId);
        if (!element)
            return false;
        // An unchanged count skips the copy, so true means m_record was rewritten. The stored
        // count starts at 0: an element still at 0 is read only when forced.
        const int count = element->changeCount();
        if (count == m_lastChangeCount && !force)
            return false;
        m_lastChangeCount = count;
        m_feedback->fillRecord(m_elementId, m_record);
        return true;
    }

    void paint(QPainter* painter, PlanFixturePaintOptions& options) override
    {
        options.rect = m_rect;
        options.cellPos = m_rect.topLeft();
        options.cellSize = m_rect.size();
        options.levelOfDetail = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
        m_ownBrush.paintElement(painter, options, m_record);
    }

    std::uint32_t elementId() const { return m_elementId; }
    const PlanFeedbackRecord& record() const { return m_record; }
    Brush& ownBrush() { return m_ownBrush; }

private:
    static constexpr std::uint32_t NoElement = 0xFFFFFFFFu;
    Brush m_ownBrush;
    std::uint32_t m_elementId = NoElement;
    int m_lastChangeCount = 0;
    PlanFeedbackRecord m_record;
};
