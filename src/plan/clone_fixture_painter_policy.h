/*
 * Keeps the source instance by id and pairs it with the target space of the base class, where -1
 * makes a click do nothing.
 */
#pragma once

// Further instances of the fixture of one instance, placed by clicks inside
// that instance's space; a click outside it places nothing.

#include "plan/fixture_painter_policy.h"

class CloneFixturePainterPolicy : public FixturePainterPolicy
{
public:
    CloneFixturePainterPolicy(const FixturePainterServices* services, PlanCanvas* plan, VeskoStateText* texts,
                              std::uint32_t sourceInstance);

    // The target is settled in mapToPlan, so nothing is left to do here.
    void updateDropKind() override {}
    int dropAction() const override { return targetSpace() != -1 ? 1 : 0; }
    void commit(const QPointF& planPoint) override;
    void finish() override;
    void createPreviewItems() override;
    void activate() override;
    void retranslate() override;
    int fixedSpace() const override { return m_sourceSpace; }
    QPointF mapToPlan(const QPointF& planPoint, Qt::KeyboardModifiers modifiers) override;
    bool endsOnInstanceChanges(const Archive::ArrayChange<FixtureInstance>& changes) const override;

    int sourceFixture() const { return m_sourceFixture; }
    int sourceSpace() const { return m_sourceSpace; }

private:
    std::uint32_t m_sourceInstance;
    // Signed, unlike the ids they come from, so that -1 can mean none; they are set in the
    // constructor and don't follow later edits of the source.
    int m_sourceFixture = -1;
    int m_sourceSpace = -1;
};
