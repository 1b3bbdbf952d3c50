#pragma once

// The selected fixture instances dragged on the plan: moved within their
// space, moved into another space, copied with Alt held, or, for a single
// instance, used to replace the fixture of the instance under the pointer.
// Instances from several spaces cannot be dropped on the plan, only on the
// patch. While a move is possible the dragged instances' own plan items
// look faded.

#include "pellin_core/id_set.h"
#include "plan/fixture_painter_policy.h"

#include <QStringList>

class FromCanvasFixturePainterPolicy : public FixturePainterPolicy
{
public:
    enum DropKind : int { None = 0, Replace = 1, Copy = 2, Reparent = 3, Move = 4 };

    // The instances and fixtures are the selection's when the drag begins;
    // the origin is the plan position of the pressed item's origin.
    FromCanvasFixturePainterPolicy(const FixturePainterServices* services, PlanCanvas* plan, VeskoStateText* texts,
                                   const QPointF& origin, const Pellin::Bitvector& instances,
                                   std::vector<std::uint32_t> fixtureIds);

    void updateDropKind() override;
    int dropAction() const override;
    void commit(const QPointF& planPoint) override;
    void finish() override;
    const std::vector<std::uint32_t>* fixtureIds() const override { return &m_fixtureIds; }
    bool canPatchTo(std::uint16_t universeKind) const override { return canPatchFixtures(m_fixtureIds, universeKind); }
    void createPreviewItems() override;
    void activate() override;
    void retranslate() override;
    int fixedSpace() const override;
    QPointF mapToPlan(const QPointF& planPoint, Qt::KeyboardModifiers modifiers) override;
    bool acceptsInstance(int instanceId) const override;
    bool endsOnInstanceChanges(const Archive::ArrayChange<FixtureInstance>& changes) const override;
    void visibilityChanged(bool visible) override;

    int dropKind() const { return m_dropKind; }
    int commonSpace() const { return m_commonSpace; }
    bool wholeFixtures() const { return m_wholeFixtures; }
    void markMovedInstances();

private:
    QPointF m_origin;
    Pellin::Bitvector m_instances;
    std::vector<std::uint32_t> m_fixtureIds;
    int m_commonSpace = -1;
    bool m_wholeFixtures = false;
    // The space groups that hold a dragged fixture, by name: a move into
    // another space takes the fixtures out of them, which the tip says.
    QStringList m_spaceGroups;
    bool m_optionHeld = false;
    int m_dropKind = None;
    // Whether the dragged instances' items have the moving look now.
    bool m_marked = false;
};
