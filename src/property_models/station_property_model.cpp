/*
 * Presents the selected stations as one set of properties, fed from two sources: the archive,
 * through summarise(), and the nodes on the network, through summariseDevices(). update() runs
 * both after a selection change or commit, while node signals rerun the second alone. The matching
 * publish methods store differences before they notify, as value() and flags() read the stored
 * summaries. The orientation draws on both summaries. Edits never write to the summaries; they
 * push commands on the undo framework, and update() has to run before the panel shows the result.
 */
#include "property_models/station_property_model.h"

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/offset_station_position_command.h"
#include "commands/set_property_command.h"
#include "commands/set_station_position_command.h"
#include "commands/set_station_space_location_command.h"
#include "model/core/remote_device.h"
#include "model/stations/station.h"
#include "model/stations/touch_station.h"
#include "models/space_filter_model.h"
#include "node_network/node_controller.h"
#include "node_network/node_info.h"
#include "pellin_core/id_change_set.h"
#include "plan/geometry/geometry_cache.h"
#include "style/action_text.h"
#include "style/icons.h"

#include <QAction>

#include <memory>

namespace {

constexpr std::uint32_t StationSelectionArray = VeskoSelectionManager::Stations;
constexpr std::uint32_t StationDevicesArray = VeskoSelectionManager::RemoteDevices;
// Marks a station that has no device, and stands in for the space of a station that isn't found.
constexpr std::uint32_t NoStationObject = 0xFFFFFFFFu;
// Bits 0 and 1 of a node's flags: outside the subnet, firmware mismatch.
constexpr std::uint32_t NodeProblemBits = 0x3;

using BoolCommand = SetPropertyCommand<TouchStation, bool, bool>;
using OrientationCommand = SetPropertyCommand<TouchStation, Touch::Orientation, Touch::Orientation>;

// Shared by the three touch-station properties, which differ in value type, accessors and text.
// The caller names the command type, since it can't be deduced from the arguments.
template <class Command, class Getter, class Setter, class Value>
std::unique_ptr<ArchiveCommand> touchStationCommand(const Pellin::Bitvector& stations, Value value, Getter getter,
                                                    const QString& text, Setter setter)
{
    return std::make_unique<Command>(stations, value, getter, text, setter, &getArrayIdForType<TouchStation>, true,
                                     -1);
}

} // namespace

StationPropertyModel::StationPropertyModel(LateService<VeskoSelectionManager> selection, UndoFramework& undo,
                                           NodeController& nodes, GeometryCache& geometry, QObject* parent)
    : VeskoPropertyModel(parent)
    , m_selection(std::move(selection))
    , m_undo(undo)
    , m_nodes(nodes)
    , m_geometry(geometry)
{
    // Must come before retranslate(), which uses both actions.
    createActions();
    m_spaceFilter = new SpaceFilterModel(geometry, this);
    // The controller is captured by reference, here and in setNodeLookup(), so it has to outlive
    // the model.
    m_lookup = [&nodes](const NodeKey& key) { return nodes.nodeInfo(key); };
    // A node that appears, goes or is reconfigured can't alter what the archive says, so the slot
    // reads the devices again and leaves the station summary alone.
    for (auto signal : {&NodeController::nodeFound, &NodeController::nodeLost, &NodeController::nodeConfigChanged})
        connect(&nodes, signal, this, &StationPropertyModel::refreshConnectionState);
    retranslate();
}

StationPropertyModel::~StationPropertyModel() = default;

// An empty function brings back the lookup through the node controller. The devices are read again
// at once, because the answers of the new lookup may differ from those stored.
void StationPropertyModel::setNodeLookup(NodeLookup lookup)
{
    NodeController& nodes = m_nodes;
    m_lookup = lookup ? std::move(lookup) : NodeLookup([&nodes](const NodeKey& key) { return nodes.nodeInfo(key); });
    refreshConnectionState();
}

void StationPropertyModel::setSpaceSource(QAbstractItemModel* spaces)
{
    m_spaceFilter->setSourceModel(spaces);
}

// The service is asked on each call and the result refers to its live set. Code that calls out
// while walking the set should take a copy first.
const Pellin::Bitvector& StationPropertyModel::stations() const
{
    return m_selection().selection(StationSelectionArray);
}

// Actions.

void StationPropertyModel::createActions()
{
    m_editInterface = new QAction(this);
    m_previewInterface = new QAction(this);
    // Both start hidden and disabled, as nothing is known of the selection until updateActions()
    // runs.
    for (QAction* action : {m_editInterface, m_previewInterface}) {
        action->setEnabled(false);
        action->setVisible(false);
    }
    connect(m_editInterface, &QAction::triggered, this, &StationPropertyModel::editInterface);
    connect(m_previewInterface, &QAction::triggered, this, &StationPropertyModel::previewInterface);
}

void StationPropertyModel::retranslate()
{
    setActionText(m_editInterface, tr("Edit interface..."), tr("Configure the selected device"));
    setActionText(m_previewInterface, tr("Preview interface"),
                  tr("Open a preview of the device's interface in a new window"));
}

void StationPropertyModel::updateIcons()
{
    const std::vector<Icons::Variant> variants = {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}};
    m_editInterface->setIcon(Icons::loadIcon(QStringLiteral("edit"), variants));
    m_previewInterface->setIcon(Icons::loadIcon(QStringLiteral("media_play"), variants));
}

QAction* StationPropertyModel::action(int index) const
{
    switch (index) {
    case EditInterfaceAction: return m_editInterface;
    case PreviewInterfaceAction: return m_previewInterface;
    default: return nullptr;
    }
}

// Editing needs stations that lie in one space, previewing exactly one station. Stations 3 and 7
// both in space 2 set one bit and can be edited together; with 7 in space 5 there are two bits and
// editing is off.
void StationPropertyModel::updateActions()
{
    const VeskoSelectionManager& selection = m_selection();
    const Pellin::Bitvector& selected = selection.selection(StationSelectionArray);
    Pellin::Bitvector spaces(SpaceCapacity);
    std::size_t count = 0;
    for (auto id = selected.find_first(); id != Pellin::Bitvector::npos; id = selected.find_next(id)) {
        // Counts selected ids, found or not, unlike the summary's count, which leaves out stations
        // missing from the archive.
        ++count;
        const auto station = Archive::findObject<Station>(Archive::ObjectId(id));
        const std::uint32_t space = station ? station->getSpaceLocation().spaceId : NoStationObject;
        // Keeps set() within the size of the bit set.
        if (space < SpaceCapacity)
            spaces.set(space);
    }
    m_editInterface->setEnabled(count > 0 && spaces.count() == 1);
    m_previewInterface->setEnabled(count == 1);
    // The actions show while as many devices as stations are selected. Two stations with one
    // device hide them; with neither selected, 0 equals 0 and they are visible but disabled.
    const bool visible = selection.selection(StationDevicesArray).count() == count;
    m_editInterface->setVisible(visible);
    m_previewInterface->setVisible(visible);
}

void StationPropertyModel::editInterface()
{
    if (m_hooks.editInterface)
        m_hooks.editInterface(Pellin::Bitvector(stations()));
}

void StationPropertyModel::previewInterface()
{
    if (!m_hooks.showStation)
        return;
    // A copy, since showing a station may alter the selection and the loop would then walk a set
    // that changes under it.
    const Pellin::Bitvector selected = stations();
    for (auto id = selected.find_first(); id != Pellin::Bitvector::npos; id = selected.find_next(id))
        m_hooks.showStation(std::uint32_t(id));
}

// Values.

QVariant StationPropertyModel::orientationValue() const
{
    // The stored simulation orientation is shown unless all the touch stations follow their
    // physical panel. If they do, the panels' own report counts when all can be reached, the
    // simulation value when none can, and nothing is shown when some can and some can't.
    const CommonValue<bool>& uses = m_summary.usePhysicalOrientation;
    if (!uses.hasValue() || !uses.value())
        return m_summary.simulationOrientation.toVariant();
    const CommonValue<bool>& reachable = m_devices.reachable;
    if (!reachable.hasValue())
        return {};
    return reachable.value() ? m_devices.reportedOrientation.toVariant() : m_summary.simulationOrientation.toVariant();
}

QVariant StationPropertyModel::value(unsigned propertyId) const
{
    switch (propertyId) {
    case Count: return QVariant::fromValue(m_summary.count);
    case ModelClass: return m_summary.modelClass.toVariant();
    case Space: return m_summary.space.toVariant();
    case X: return m_summary.x.toVariant();
    case Y: return m_summary.y.toVariant();
    case LayoutSize: return m_layoutSize;
    case AllowMobilePairing: return m_summary.allowMobilePairing.toVariant();
    case Orientation: return orientationValue();
    case UsePhysicalOrientation: return m_summary.usePhysicalOrientation.toVariant();
    default: return {};
    }
}

AbstractPropertyModel::Flags StationPropertyModel::flags(unsigned propertyId) const
{
    const Flags both = Flags(Enabled | Visible);
    switch (propertyId) {
    case X:
    case Y:
        // Shown always; editable only while every station lies in one space.
        return m_summary.space.hasValue() ? both : Flags(Visible);
    // Enabled without Visible hides the property for other or mixed model classes.
    case AllowMobilePairing: {
        const CommonValue<StationModelClass>& kind = m_summary.modelClass;
        return kind.hasValue() && kind.value() == StationModelClass::TouchPanel ? both : Flags(Enabled);
    }
    case Orientation: {
        const CommonValue<bool>& uses = m_summary.usePhysicalOrientation;
        const CommonValue<bool>& reachable = m_devices.reachable;
        // Editable when the stations agree on not following the panel, or when no panel can be
        // reached to follow. If they do follow and one of two panels answers, reachable has no
        // common value and the field is read-only.
        const bool free = (uses.hasValue() && !uses.value()) || (reachable.hasValue() && !reachable.value());
        return free ? both : Flags(Visible);
    }
    default: return both;
    }
}

// The model class and the layout size are left out here, though value() answers for both and
// changes to them are notified.
std::vector<unsigned> StationPropertyModel::propertyIds() const
{
    return {Count, Space, X, Y, AllowMobilePairing, Orientation, UsePhysicalOrientation};
}

// Summaries.

StationPropertyModel::Summary StationPropertyModel::summarise(const Pellin::Bitvector& selected) const
{
    Summary next;
    for (auto id = selected.find_first(); id != Pellin::Bitvector::npos; id = selected.find_next(id)) {
        const auto station = Archive::findObject<Station>(Archive::ObjectId(id));
        // A selected id may no longer have a station behind it; it adds nothing, not even to the
        // count.
        if (!station)
            continue;
        const SpaceLocation& location = station->getSpaceLocation();
        next.modelClass.merge(station->getModel().modelClass);
        next.space.merge(location.spaceId);
        next.x.merge(location.position.x());
        next.y.merge(location.position.y());
        // Other kinds of station have none of these three properties. Among one touch station and
        // one of another kind, the touch station alone decides the value shown.
        if (const auto* touch = dynamic_cast<const TouchStation*>(station.get())) {
            next.allowMobilePairing.merge(touch->allowsMobilePairing());
            next.simulationOrientation.merge(touch->getSimulationOrientation());
            next.usePhysicalOrientation.merge(touch->simulationUsesPhysicalOrientation());
        }
        ++next.count;
    }
    return next;
}

// Besides its own value, a field may govern the flags of another property, and those are notified
// with it: the model class for mobile pairing, the space for both coordinates.
void StationPropertyModel::publish(const Summary& next)
{
    if (next.count != m_summary.count) {
        m_summary.count = next.count;
        notifyValueChanged(Count);
    }
    if (storeChanged(m_summary.modelClass, next.modelClass)) {
        notifyValueChanged(ModelClass);
        notifyFlagsChanged(AllowMobilePairing);
    }
    if (storeChanged(m_summary.space, next.space)) {
        notifyValueChanged(Space);
        notifyFlagsChanged(X);
        notifyFlagsChanged(Y);
    }
    if (storeChanged(m_summary.x, next.x))
        notifyValueChanged(X);
    if (storeChanged(m_summary.y, next.y))
        notifyValueChanged(Y);
    if (storeChanged(m_summary.allowMobilePairing, next.allowMobilePairing))
        notifyValueChanged(AllowMobilePairing);
    if (storeChanged(m_summary.simulationOrientation, next.simulationOrientation))
        notifyValueChanged(Orientation);
    // This switch decides both where orientationValue() reads from and whether the orientation can
    // be edited, so all three notifications belong together.
    if (storeChanged(m_summary.usePhysicalOrientation, next.usePhysicalOrientation)) {
        notifyValueChanged(UsePhysicalOrientation);
        notifyValueChanged(Orientation);
        notifyFlagsChanged(Orientation);
    }
}

// The two kinds of "don't know" are kept apart: nullopt means that no usable panel was found,
// Unspecified that a panel answered with an orientation outside 0 and 1.
std::optional<Touch::Orientation> StationPropertyModel::panelOrientation(std::uint32_t stationId,
                                                                       const NodeLookup& lookup)
{
    const std::uint32_t deviceId = UsageTracker::getRemoteDeviceOfStation(stationId);
    const auto device = deviceId == NoStationObject ? Archive::ConstObjectPtr<RemoteDevice>()
                                                    : Archive::findObject<RemoteDevice>(Archive::ObjectId(deviceId));
    // Covers a station without a device, a device id with no object behind it, and an empty
    // lookup, which could not be called.
    if (!device || !lookup)
        return std::nullopt;
    const NodeInfo info =
        lookup(NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, device->getType()), device->getSerialNumber(0)));
    // A node with no address, or with one of the two problem bits, counts as unreachable. Flags of
    // 2 are refused, flags of 4 pass, because other bits don't matter here.
    if (info.discoveredAddress.ip().isNull() || (info.flags & NodeProblemBits) != 0)
        return std::nullopt;
    // Only the two orientations a panel can report; anything else is unknown.
    return info.settingsBlock.orientation <= 1 ? Touch::Orientation(info.settingsBlock.orientation)
                                               : Touch::Orientation::Unspecified;
}

// Every selected id is merged, including those without a panel, so one missing panel among several
// is enough to make reachable mixed.
StationPropertyModel::DeviceSummary StationPropertyModel::summariseDevices(const Pellin::Bitvector& selected) const
{
    DeviceSummary next;
    for (auto id = selected.find_first(); id != Pellin::Bitvector::npos; id = selected.find_next(id)) {
        const std::optional<Touch::Orientation> reported = panelOrientation(std::uint32_t(id), m_lookup);
        next.reachable.merge(reported.has_value());
        next.reportedOrientation.merge(reported.value_or(Touch::Orientation::Unspecified));
    }
    return next;
}

// Both fields affect the orientation property alone, so one comparison guards the pair and a node
// signal that changes neither stays silent.
void StationPropertyModel::publishDevices(const DeviceSummary& next)
{
    if (next.reachable == m_devices.reachable && next.reportedOrientation == m_devices.reportedOrientation)
        return;
    m_devices = next;
    notifyValueChanged(Orientation);
    notifyFlagsChanged(Orientation);
}

// Following the project.

void StationPropertyModel::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    // Selected devices matter here for the visibility of the actions alone, so a change to them
    // skips both summaries.
    if (deselected.containsArray(StationSelectionArray) || selected.containsArray(StationSelectionArray))
        update();
    else if (deselected.containsArray(StationDevicesArray) || selected.containsArray(StationDevicesArray))
        updateActions();
}

// With no station selected, a commit can't change what is shown. Emptying the selection itself
// arrives through onSelectionChanged().
void StationPropertyModel::refreshSelection()
{
    if (m_selection().selection(StationSelectionArray).any())
        update();
}

// The order counts between the first two summaries: a listener told of the orientation in
// publish() may still see the old device state, and publishDevices() then notifies again if that
// state differs.
void StationPropertyModel::update()
{
    const Pellin::Bitvector& selected = stations();
    m_spaceFilter->setStations(selected);
    publish(summarise(selected));
    publishDevices(summariseDevices(selected));
    updateActions();
}

void StationPropertyModel::refreshConnectionState()
{
    publishDevices(summariseDevices(stations()));
}

// The size belongs to the project and not to the selection, so update() leaves it out and reload()
// fetches it.
void StationPropertyModel::updateLayoutSize()
{
    const QSize size = projectLayoutSize();
    if (size != m_layoutSize) {
        m_layoutSize = size;
        notifyValueChanged(LayoutSize);
    }
}

void StationPropertyModel::reload()
{
    updateLayoutSize();
    update();
}

// Edits.

bool StationPropertyModel::setValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case Space: {
        QVariant space = value;
        // The conversion is checked because toUInt() alone would turn unreadable text into 0, and
        // the stations would be sent to the space with that id.
        if (!space.convert(QMetaType::fromType<unsigned>()))
            return false;
        return setSpace(space.toUInt());
    }
    // The other axis is passed as absent, so typing an X keeps each station's own Y.
    case X: return setPosition(value.toDouble(), std::nullopt);
    case Y: return setPosition(std::nullopt, value.toDouble());
    case AllowMobilePairing: return setAllowMobilePairing(value.toBool());
    case Orientation: {
        // Takes the enum itself or a plain integer. The range check comes before the cast, and its
        // upper end is inclusive, so Unspecified may be written too.
        const int orientation = value.metaType() == QMetaType::fromType<Touch::Orientation>()
                                    ? int(value.value<Touch::Orientation>())
                                    : value.toInt();
        if (orientation < 0 || orientation > int(Touch::Orientation::Unspecified))
            return false;
        return setSimulationOrientation(Touch::Orientation(orientation));
    }
    case UsePhysicalOrientation: return setUsePhysicalOrientation(value.toBool());
    default: return false;
    }
}

// Steps are relative: stations at X 1 and 4 moved by 0.5 aim for 1.5 and 4.5, where setValue()
// would give both the same X.
bool StationPropertyModel::offsetValue(unsigned propertyId, const QVariant& offset)
{
    switch (propertyId) {
    case X: return stepPosition(QPointF(offset.toDouble(), 0));
    case Y: return stepPosition(QPointF(0, offset.toDouble()));
    default: return false;
    }
}

bool StationPropertyModel::setSpace(unsigned spaceId)
{
    // Each station keeps its place on the plan, in the new space's terms.
    std::vector<TarnelOperations::StationRelocation> records;
    const Pellin::Bitvector& selected = stations();
    for (auto id = selected.find_first(); id != Pellin::Bitvector::npos; id = selected.find_next(id)) {
        const auto station = Archive::findObject<Station>(Archive::ObjectId(id));
        // Stations already in the target space need no record. With station 3 in space 2 and
        // station 7 in space 5, moving to 5 relocates station 3 alone.
        if (station && station->getSpaceLocation().spaceId != spaceId)
            records.push_back({std::uint32_t(id), m_geometry.relocate(station->getSpaceLocation(), spaceId)});
    }
    // Without this an empty step would go to the undo framework when all stations are there
    // already.
    if (records.empty())
        return false;
    auto command = std::make_unique<SetStationSpaceLocationCommand>(records, tr("Set Device Position"));
    return m_undo.push(command);
}

bool StationPropertyModel::setPosition(std::optional<double> x, std::optional<double> y)
{
    // The zeros merely fill the parameter of an absent axis; the flag next to each tells the
    // command whether the number counts.
    auto command = std::make_unique<SetStationPositionCommand>(stations(), x.value_or(0), x.has_value(),
                                                               y.value_or(0), y.has_value());
    // A typed position is taken whole or not at all: no station lands
    // somewhere the user did not type. Steps still stop at the outline.
    if (command->stopped())
        return false;
    return m_undo.push(command);
}

// Unlike setPosition(), this doesn't ask whether the command was stopped, so a shortened step is
// pushed as well.
bool StationPropertyModel::stepPosition(const QPointF& offset)
{
    auto command = std::make_unique<OffsetStationPositionCommand>(stations(), offset);
    return m_undo.push(command);
}

bool StationPropertyModel::setAllowMobilePairing(bool allowed)
{
    auto command = touchStationCommand<BoolCommand>(stations(), allowed, &TouchStation::allowsMobilePairing,
                                                    tr("Set Device Allows Mobile Pairing"),
                                                    &TouchStation::setMobilePairingAllowed);
    return m_undo.push(command);
}

bool StationPropertyModel::setSimulationOrientation(Touch::Orientation orientation)
{
    auto command = touchStationCommand<OrientationCommand>(
        stations(), orientation, &TouchStation::getSimulationOrientation, tr("Set Device Simulation Orientation"),
        &TouchStation::setSimulationOrientation);
    return m_undo.push(command);
}

// Static, so that one station's orientation can be set without a model and whatever the selection
// is.
bool StationPropertyModel::setStationOrientation(UndoFramework& undo, std::uint32_t stationId,
                                                 Touch::Orientation orientation)
{
    const std::size_t capacity = Archive::getArrayCapacity(getArrayIdForType<TouchStation>(nullptr));
    // The id is used as an index into a set of this capacity: with room for 100, id 99 passes and
    // 100 is refused before set() could go past the end.
    if (stationId >= capacity)
        return false;
    Pellin::Bitvector one(capacity);
    one.set(stationId);
    auto command = touchStationCommand<OrientationCommand>(one, orientation, &TouchStation::getSimulationOrientation,
                                                           tr("Set Device Simulation Orientation"),
                                                           &TouchStation::setSimulationOrientation);
    return undo.push(command);
}

// Once this is committed and update() has run, orientationValue() changes its source, so the shown
// orientation can change though no orientation was written.
bool StationPropertyModel::setUsePhysicalOrientation(bool uses)
{
    auto command = touchStationCommand<BoolCommand>(stations(), uses, &TouchStation::simulationUsesPhysicalOrientation,
                                                    tr("Set Simulation Orientation Uses Device Orientation"),
                                                    &TouchStation::setSimulationUsesPhysicalOrientation);
    return m_undo.push(command);
}
