#pragma once

// The badge of a scene on the plan: its type's icon inside the tinted disc,
// a halo behind it while the scene has a live state (on, active, releasing),
// drawn above idle scenes then, and a tool tip with its name and type.

#include "plan/abstract_plan_item_callback.h"
#include "plan/vesko_plan_item.h"

#include <cstdint>

class QGraphicsEllipseItem;
class Scene;

class VeskoPlanSceneItem : public VeskoPlanItem
{
public:
    static constexpr int Type = QGraphicsItem::UserType + 2;

    explicit VeskoPlanSceneItem(AbstractPlanItemCallback<VeskoPlanSceneItem>* callback,
                                QGraphicsItem* parent = nullptr);
    // A preview with no store.
    explicit VeskoPlanSceneItem(QGraphicsItem* parent = nullptr);
    ~VeskoPlanSceneItem() override;

    int type() const override { return Type; }
    int storeKey() const { return m_sceneId; }

    void update(const Scene& scene);
    using QGraphicsItem::update;
    void setPreviewType(std::uint8_t type);
    void updatePosition() override;
    void placeIn(const QGraphicsScene* plan) override;
    int spaceId() const override { return m_spaceId; }
    bool isHovered() const override;
    void paintContent(QPainter* painter, const QRectF& content) override;
    void draggingChanged(bool dragging) override;

    void setState(std::uint8_t state);
    std::uint8_t state() const { return m_state; }
    QGraphicsEllipseItem* halo() const { return m_halo; }
    QColor haloColour() const;
    int sceneId() const { return m_sceneId; }
    std::uint8_t sceneType() const { return m_type; }
    void select();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    void updateHalo();

    AbstractPlanItemCallback<VeskoPlanSceneItem>* m_callback;
    int m_sceneId = -1;
    std::uint8_t m_type = 255;
    int m_spaceId = -1;
    std::uint8_t m_state = 0;
    QGraphicsEllipseItem* m_halo;
};
