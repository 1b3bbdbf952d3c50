#pragma once

// The selected fixtures dragged from the browser: on the patch it tells
// which fixtures come and where they fit; on a space of the plan it places
// those of them that have no instance yet (ballasts a DALI discovery
// patched, fixtures patched before they were drawn) in a grid round the
// drop point and wholly inside the space, in one step. Fixtures already on
// the plan stay where they are.

#include "plan/fixture_painter_policy.h"

class FromBrowserFixturePainterPolicy : public FixturePainterPolicy
{
public:
    enum DropKind { None = 0, Place = 1 };

    // The fixtures are the selection's when the drag begins.
    FromBrowserFixturePainterPolicy(const FixturePainterServices* services, PlanCanvas* plan, VeskoStateText* texts,
                                    std::vector<std::uint32_t> fixtureIds);

    void updateDropKind() override;
    // The patch takes the drop anywhere; the plan only where it places.
    int dropAction() const override { return m_dropKind == Place ? 1 : 0; }
    void commit(const QPointF& planPoint) override;
    QString refusedDropText() const override;
    void finish() override;
    const std::vector<std::uint32_t>* fixtureIds() const override { return &m_fixtureIds; }
    bool canPatchTo(std::uint16_t universeKind) const override { return canPatchFixtures(m_fixtureIds, universeKind); }
    void createPreviewItems() override;
    void activate() override;
    void retranslate() override;
    QPointF mapToPlan(const QPointF& planPoint, Qt::KeyboardModifiers modifiers) override;
    bool endsOnFixtureChanges(const Archive::ArrayChange<Fixture>& changes) const override;
    void visibilityChanged(bool visible) override;

    // The dragged fixtures a drop on a space would place, in placing order.
    const std::vector<std::uint32_t>& unplacedFixtures() const { return m_unplaced; }
    // The grid's cell offsets from the drop point (the grid's middle), one
    // per unplaced fixture.
    const std::vector<QPointF>& gridOffsets() const { return m_offsets; }
    int dropKind() const { return m_dropKind; }

    // So many previews at most follow the pointer; all are placed.
    static constexpr std::size_t PreviewLimit = 256;

private:
    // The grid's cells from the point, fitted inside the space's outline
    // (fitted: whether any had to move).
    std::vector<QPointF> cellsAt(const QPointF& planPoint, int space, bool& fitted);

    std::vector<std::uint32_t> m_fixtureIds;
    std::vector<std::uint32_t> m_unplaced;
    std::vector<QPointF> m_offsets;
    int m_dropKind = None;
    double m_margin = 0;
    // The grid under the pointer is moved to stay inside the space.
    bool m_fitted = false;
};
