#pragma once

// A patched fixture (or a patch record) dragged from the patch: dropped on
// the plan it adds an instance of that fixture (in the space that already
// holds one, when it is placed); over an instance of another fixture of the
// same model that is not placed it moves the patch there; otherwise over an
// instance it makes that instance show the dragged fixture.

#include "plan/fixture_painter_policy.h"

class FromPatchFixturePainterPolicy : public FixturePainterPolicy
{
public:
    enum DropKind : int { None = 0, MovePatch = 1, Reassign = 2, AddInstance = 3 };

    // Where the drag comes from: a fixture's card (it is placed on the plan),
    // or its patch in the grid, which a drop on a channel moves.
    enum class Source { Card, PatchGrid };

    FromPatchFixturePainterPolicy(const FixturePainterServices* services, PlanCanvas* plan, VeskoStateText* texts,
                                  std::uint32_t fixtureId, Source source = Source::Card);

    void updateDropKind() override;
    int dropAction() const override { return m_dropKind != None ? 1 : 0; }
    QString refusedDropText() const override;
    void commit(const QPointF& planPoint) override;
    void finish() override;
    const std::vector<std::uint32_t>* fixtureIds() const override { return &m_fixtureIds; }
    bool canPatchTo(std::uint16_t universeKind) const override { return canPatchFixtures(m_fixtureIds, universeKind); }
    void createPreviewItems() override;
    void activate() override;
    void retranslate() override;
    int fixedSpace() const override { return m_cloneSpace; }
    QPointF mapToPlan(const QPointF& planPoint, Qt::KeyboardModifiers modifiers) override;
    bool acceptsInstance(int instanceId) const override;
    bool endsOnFixtureChanges(const Archive::ArrayChange<Fixture>& changes) const override;
    void visibilityChanged(bool visible) override;

    int dropKind() const { return m_dropKind; }
    // What a drop that added a further place of the fixture says.
    static QString placedAgainText(std::uint32_t fixtureId);
    int cloneSpace() const { return m_cloneSpace; }

private:
    std::uint32_t fixture() const { return m_fixtureIds.front(); }

    std::vector<std::uint32_t> m_fixtureIds;
    int m_cloneSpace = -1;
    int m_dropKind = None;
    Source m_source = Source::Card;
};
