#pragma once

// The selected fixtures dragged from the browser to the patch: nothing on
// the plan; it tells the patch which fixtures come and where they fit.

#include "plan/fixture_painter_policy.h"

class FromBrowserFixturePainterPolicy : public FixturePainterPolicy
{
public:
    // The fixtures are the selection's when the drag begins.
    FromBrowserFixturePainterPolicy(const FixturePainterServices* services, PlanCanvas* plan, VeskoStateText* texts,
                                    std::vector<std::uint32_t> fixtureIds);

    void updateDropKind() override {}
    int dropAction() const override { return 1; }
    void commit(const QPointF&) override {}
    void finish() override;
    const std::vector<std::uint32_t>* fixtureIds() const override { return &m_fixtureIds; }
    bool canPatchTo(std::uint16_t universeKind) const override { return canPatchFixtures(m_fixtureIds, universeKind); }
    void createPreviewItems() override {}
    void activate() override;
    void retranslate() override;
    QPointF mapToPlan(const QPointF& planPoint, Qt::KeyboardModifiers) override { return planPoint; }
    bool endsOnFixtureChanges(const Archive::ArrayChange<Fixture>& changes) const override;

private:
    std::vector<std::uint32_t> m_fixtureIds;
};
