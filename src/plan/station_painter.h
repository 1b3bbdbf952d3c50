#pragma once

// The plan mode that puts stations (touch panels and other devices) on the
// plan: a station model chosen in the device library (by click, or by a
// drag that ends on the canvas) is placed by clicks; a station item dragged
// on the plan is moved, or copied with Alt. A single placement of a touch
// device hands the model and the place to the touch configuration helper,
// which creates the station; Control held creates it at once. Both ways
// first check that the project has room for one more station, remote device
// and touch device. Its title and tip are what the "StationPainter" mode
// shows.

#include "appengine/services/vesko_state_text.h"
#include "commands/abstract_create_station_command.h"
#include "plan/item_painter.h"
#include "plan/plan_edit_services.h"

#include <QUuid>

#include <cstdint>
#include <functional>
#include <memory>

class StationModel;
class StationModelLibrary;
class VeskoPlanStationItem;
class VeskoContextManager;

class StationPainter : public ItemPainter
{
    Q_OBJECT

public:
    // Runs the touch configuration helper that creates a new device of the
    // model at the location.
    using ConfigureNewStation = std::function<void(const QUuid& modelKey, const SpaceLocation& location)>;

    StationPainter(const PlanEditServices& services, VeskoContextManager& contexts, GeometryCache& geometry,
                   const StationModelLibrary& models, QObject* parent = nullptr);
    ~StationPainter() override;

    // Builds the preview for the plan; the painter paints nothing before.
    void attachPlan(PlanCanvas& canvas);
    // Takes the preview away before the plan goes.
    void detachPlan();
    // What creating and copying stations read besides the archive.
    void setCreationContext(const StationCreationContext& context) { m_creation = context; }
    void setConfigureNewStation(ConfigureNewStation configure) { m_configure = std::move(configure); }

    // Texts follow the language in use.
    void retranslate();
    VeskoStateText& stateText() { return m_stateText; }

    const QUuid& stationModelKey() const { return m_modelKey; }
    // A model button's click: clears the station selection first.
    void chooseStationModel(const QUuid& key);
    // A null key leaves the mode.
    void setStationModelKey(const QUuid& key);
    // A model button's drag: the mode runs while the drag does; a drag that
    // ended quickly counts as a click and leaves the mode running.
    void startDrag(const QUuid& key, QObject* source);
    // The plan starts dragging a station item.
    void startMoving(std::uint32_t stationId, const QPointF& planPoint, Qt::KeyboardModifiers modifiers);
    int movingStation() const { return m_movingStation; }
    bool isDragMode() const { return m_dragMode; }

    const VeskoPlanStationItem* preview() const { return m_preview.get(); }

signals:
    void stationModelKeyChanged(const QUuid& key);

protected:
    void finishMoving() override;
    bool canDrop() override;
    void setSpaceColour(QRgb colour) override;
    void createAt(const SpaceLocation& location, bool singleShot) override;
    void copyTo(const SpaceLocation& location) override;
    void moveTo(const SpaceLocation& location) override;
    void deactivate() override;

private:
    // Shows the model in the preview; takes the preview off the plan for an
    // unknown or null key.
    void showModel(const QUuid& key);
    bool hasRoomForTouchDevice();

    PlanEditServices m_services;
    VeskoContextManager& m_contexts;
    const StationModelLibrary& m_models;
    StationCreationContext m_creation;
    ConfigureNewStation m_configure;
    VeskoStateText m_stateText;
    QUuid m_modelKey;
    int m_movingStation = -1;
    bool m_dragMode = false;
    std::unique_ptr<VeskoPlanStationItem> m_preview;
};
