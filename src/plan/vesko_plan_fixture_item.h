#pragma once

// The plan item of one fixture instance: placed at the instance's location
// through its space's transform, turned by its angle, tinted by its space,
// selecting itself alone before its context menu opens.

#include "plan/abstract_plan_item_callback.h"
#include "plan/abstract_vesko_plan_item.h"
#include "plan/plan_fixture.h"

class PlanCanvas;

class VeskoPlanFixtureItem : public PlanFixture, public AbstractVeskoPlanItem
{
public:
    static constexpr int Type = QGraphicsItem::UserType + 3;

    // The feedback gives the live colours it shows from its first state on.
    VeskoPlanFixtureItem(AbstractPlanItemCallback<VeskoPlanFixtureItem>* callback, PlanFeedback* feedback,
                         QGraphicsItem* parent = nullptr);
    ~VeskoPlanFixtureItem() override;

    int type() const override { return Type; }
    int storeKey() const { return fixtureInstanceId(); }

    void updatePosition() override;
    // Sets the item where its instance stands on `plan` (none: as stored).
    void placeIn(const QGraphicsScene* plan);
    bool showsElementSelection() const override { return true; }
    bool isElementSelected(int elementId) const override;
    void contextMenu(const QPointF& scenePos, const QPoint& screenPos) override;
    void refreshSimulationState() override;
    void instanceChanged(const FixtureInstance& instance) override;
    void unpatchedChanged() override;
    // The tooltip names the fixture: a renamed or renumbered fixture needs
    // only this, not a new renderer. It is named again only when a tip is
    // asked for (refreshToolTip), so a rename of thousands of fixtures
    // builds no text for the many tips nobody looks at.
    void toolTipChanged() { m_toolTipStale = true; }
    // Names the fixture in the tooltip again when it has changed since.
    void refreshToolTip();
    // Its name, and that it drives no light while it has no patch.
    QString toolTipText() const;

    void setSpaceColour(std::uint32_t rgba) override { setFillColour(rgba); }
    QGraphicsItem* graphicsItem() override { return this; }
    int spaceId() const override { return m_spaceId; }
    PlanFixture* planFixture() { return this; }

    // True when already selected; otherwise selects it alone.
    bool selectIfNeeded();

protected:
    // Entering a canvas places the item through its space's transform, keeps
    // the canvas the item asks from then on and shows live output if the
    // simulation already runs.
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    AbstractPlanItemCallback<VeskoPlanFixtureItem>* m_callback;
    // The canvas of the scene the item is in, null in none or in a plain
    // scene: found once as it enters, not at every element it paints.
    PlanCanvas* m_canvas = nullptr;
    int m_spaceId = -1;
    bool m_toolTipStale = false;
};
