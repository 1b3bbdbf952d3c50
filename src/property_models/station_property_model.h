#pragma once

// The properties of the selected stations (the devices on the plan): their
// count, model class, space and position in it, the plan's size, and three
// settings of touch stations (mobile pairing, the desktop simulation's
// orientation and whether it follows the orientation the physical panel
// reports). Whether a station's panel is reachable on the network and the
// orientation it reports follow the node table, so the orientation shown
// changes while panels come and go. Edits are one undo command each over
// the selection. Actions: 0 "Edit interface..." (the touch configuration
// helper for the selection), 1 "Preview interface" (the desktop simulation
// window of the one selected station); both are shown only while as many
// remote devices as stations are selected.

#include "appengine/services/late_services.h"
#include "model/stations/station_model.h"
#include "model/stations/touch_enumerations.h"
#include "pellin_core/id_set.h"
#include "property_models/common_value.h"
#include "property_models/vesko_property_model.h"

#include <QPointF>
#include <QSize>

#include <cstdint>
#include <functional>
#include <optional>

class GeometryCache;
class NodeKey;
class QAbstractItemModel;
class QAction;
class SpaceFilterModel;
class UndoFramework;
class NodeController;
class UndoFramework;
class VeskoSelectionManager;
struct NodeInfo;

class StationPropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    enum Property : unsigned {
        Count = 0,
        ModelClass = 1,
        Space = 2,
        X = 3,
        Y = 4,
        LayoutSize = 5,
        AllowMobilePairing = 6,
        Orientation = 7,
        UsePhysicalOrientation = 8,
    };
    enum ActionIndex : int {
        EditInterfaceAction = 0,
        PreviewInterfaceAction = 1,
    };
    static constexpr std::size_t SpaceCapacity = 30;

    // What the model reaches above its layer: the touch configuration helper
    // and the station simulation windows. Either may be empty.
    struct Hooks
    {
        std::function<void(const Pellin::Bitvector& stations)> editInterface;
        std::function<void(std::uint32_t stationId)> showStation;
    };
    // The node table's record of a key; the node controller's by default
    // (and when an empty one is set).
    using NodeLookup = std::function<NodeInfo(const NodeKey& key)>;

    struct Summary
    {
        unsigned count = 0;
        CommonValue<StationModelClass> modelClass;
        CommonValue<unsigned> space;
        CommonValue<double> x;
        CommonValue<double> y;
        CommonValue<bool> allowMobilePairing;
        CommonValue<Touch::Orientation> simulationOrientation;
        CommonValue<bool> usePhysicalOrientation;
    };
    struct DeviceSummary
    {
        CommonValue<bool> reachable;
        CommonValue<Touch::Orientation> reportedOrientation;
    };

    // The selection (built after the model) names the stations; the undo
    // framework takes the edits; the controllers found on the network say
    // how each station's panel is reached.
    StationPropertyModel(LateService<VeskoSelectionManager> selection, UndoFramework& undo, NodeController& nodes,
                         GeometryCache& geometry, QObject* parent = nullptr);
    ~StationPropertyModel() override;

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    // The orientation a station's panel reports, while the panel is on the
    // network and without problems; empty otherwise.
    static std::optional<Touch::Orientation> panelOrientation(std::uint32_t stationId, const NodeLookup& lookup);
    void setNodeLookup(NodeLookup lookup);
    // Sets one station's simulation orientation as one undo step (the
    // preview's Rotate), as the property sets it for the selection.
    static bool setStationOrientation(UndoFramework& undo, std::uint32_t stationId, Touch::Orientation orientation);
    // The spaces the space chooser offers; the filter keeps those holding
    // every selected station.
    void setSpaceSource(QAbstractItemModel* spaces);
    SpaceFilterModel& spaceFilterModel() const { return *m_spaceFilter; }

    QVariant value(unsigned propertyId) const override;
    bool setValue(unsigned propertyId, const QVariant& value) override;
    bool offsetValue(unsigned propertyId, const QVariant& offset) override;
    Flags flags(unsigned propertyId) const override;
    QAction* action(int index) const override;
    std::vector<unsigned> propertyIds() const override;
    void retranslate() override;
    void updateIcons() override;

    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override;
    // After a commit touching stations: reads them again while any is selected.
    void refreshSelection() override;
    // Project activation: the layout's size (read only then) and the
    // selected stations again.
    void reload();
    void updateLayoutSize();
    // The remote devices changed, or a node came, went or reported anew.
    void refreshConnectionState();
    // Reads the selected stations and their devices again.
    void update();

private:
    void createActions();
    void updateActions();
    Summary summarise(const Pellin::Bitvector& stations) const;
    void publish(const Summary& next);
    DeviceSummary summariseDevices(const Pellin::Bitvector& stations) const;
    void publishDevices(const DeviceSummary& next);
    QVariant orientationValue() const;
    const Pellin::Bitvector& stations() const;

    bool setSpace(unsigned spaceId);
    bool setPosition(std::optional<double> x, std::optional<double> y);
    bool stepPosition(const QPointF& offset);
    bool setAllowMobilePairing(bool allowed);
    bool setSimulationOrientation(Touch::Orientation orientation);
    bool setUsePhysicalOrientation(bool uses);
    void editInterface();
    void previewInterface();

    LateService<VeskoSelectionManager> m_selection;
    UndoFramework& m_undo;
    NodeController& m_nodes;
    GeometryCache& m_geometry;
    Hooks m_hooks;
    NodeLookup m_lookup;
    QSize m_layoutSize{-1, -1};
    Summary m_summary;
    DeviceSummary m_devices;
    QAction* m_editInterface = nullptr;
    QAction* m_previewInterface = nullptr;
    SpaceFilterModel* m_spaceFilter = nullptr;
};
