#pragma once

// The badge of a station on the plan: the picture of its touch-device model
// fitted inside the tinted disc (types 111 to 113; other types an empty disc)
// and its display name as tool tip.

#include "plan/abstract_plan_item_callback.h"
#include "plan/vesko_plan_item.h"

#include <cstdint>

class QSvgRenderer;
class Station;
class StationModel;

class VeskoPlanStationItem : public VeskoPlanItem
{
public:
    static constexpr int Type = QGraphicsItem::UserType + 5;

    explicit VeskoPlanStationItem(AbstractPlanItemCallback<VeskoPlanStationItem>* callback,
                                  QGraphicsItem* parent = nullptr);
    // A preview with no store.
    explicit VeskoPlanStationItem(QGraphicsItem* parent = nullptr);
    ~VeskoPlanStationItem() override;

    int type() const override { return Type; }
    int storeKey() const { return m_stationId; }

    void update(const Station& station);
    using QGraphicsItem::update;
    void setHardwareType(const StationModel& model);
    void updatePosition() override;
    void placeIn(const QGraphicsScene* plan) override;
    int spaceId() const override { return m_spaceId; }
    bool isHovered() const override;
    void paintContent(QPainter* painter, const QRectF& content) override;
    std::uint8_t hardwareType() const { return m_hardwareType; }
    // The rectangle the picture is drawn into; empty without one.
    QRectF pictureRect(const QRectF& content) const;
    void select();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    // The picture of the station's model on the canvas the badge is in.
    QSvgRenderer* pictureRenderer() const;

    AbstractPlanItemCallback<VeskoPlanStationItem>* m_callback;
    int m_stationId = -1;
    int m_spaceId = -1;
    std::uint8_t m_hardwareType = 255;
};
