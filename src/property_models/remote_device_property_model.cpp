/*
 * Shows the selected remote devices as one merged summary and turns edits and actions into undo
 * commands or helper launches. A selection or node signal leads to refresh(), which has
 * summarise() join the project's device records with the live node table, then stores and
 * announces the fields that differ. value(), flags() and the action states read that stored
 * summary, so it has to be refreshed before they are right. Edits go the other way: they take the
 * current selection, push a command and leave the summary untouched.
 */
#include "property_models/remote_device_property_model.h"

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "archive/typed_access.h"
#include "commands/delete_remote_devices_command.h"
#include "commands/set_property_command.h"
#include "commands/set_remote_device_number_command.h"
#include "controller_messages/model_tables.h"
#include "model/core/remote_device.h"
#include "model/output/controller.h"
#include "model/output/node_key.h"
#include "node_network/node_controller.h"
#include "node_network/node_info.h"
#include "pellin_core/id_change_set.h"
#include "pellin_core/software_version.h"
#include "style/action_text.h"
#include "style/icons.h"

#include <QAction>

namespace {

constexpr std::uint32_t RemoteDeviceArray = RemoteDevice::_getArrayId();

// The variant's alternative is chosen by index, so the plain number cannot land in another
// alternative through a conversion.
NodeKey deviceKey(std::uint8_t type, const QString& serial)
{
    return NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, type), serial);
}

// The fourth byte holds two values: its top two bits are the kind, and the mask keeps the number.
// A byte of 0x85 gives kind 2.
SoftwareVersion deviceFirmware(const RemoteDevicePropertyModel::FirmwareBytes& bytes)
{
    return SoftwareVersion(bytes[0], bytes[1], bytes[2], static_cast<SoftwareVersion::Kind>(bytes[3] >> 6),
                           bytes[3] & SoftwareVersion::NumberMask);
}

// Merges one node record's firmware and address.
void mergeNode(RemoteDevicePropertyModel::Summary& summary, const NodeInfo& info)
{
    summary.firmware.merge(info.firmwareVersion);
    summary.address.merge(info.address.ip());
    ++summary.matchCount;
}

} // namespace

RemoteDevicePropertyModel::RemoteDevicePropertyModel(const PropertyEditServices& services, NodeController& nodes,
                                                     QObject* parent)
    : VeskoPropertyModel(parent)
    , m_services(services)
    , m_nodes(nodes)
{
    // The actions must exist before retranslate() sets their texts.
    createActions();
    // Found, lost and reconfigured nodes share one slot, because the summary is rebuilt as a whole
    // and the kind of change does not matter.
    connect(&nodes, &NodeController::nodeFound, this, &RemoteDevicePropertyModel::onNodesChanged);
    connect(&nodes, &NodeController::nodeLost, this, &RemoteDevicePropertyModel::onNodesChanged);
    connect(&nodes, &NodeController::nodeConfigChanged, this, &RemoteDevicePropertyModel::onNodesChanged);
    retranslate();
}

RemoteDevicePropertyModel::~RemoteDevicePropertyModel() = default;

void RemoteDevicePropertyModel::createActions()
{
    // The action ids are also the indexes into m_actions, so both have to stay in step when an
    // action is added.
    for (int id : {ChangeDeviceAction, ReloadFirmwareAction, ConfigureDeviceAction, DeleteAction}) {
        m_actions[std::size_t(id)] = new QAction(this);
        m_actions[std::size_t(id)]->setObjectName(QStringLiteral("remoteDeviceAction%1").arg(id));
    }
    connect(m_actions[ChangeDeviceAction], &QAction::triggered, this, [this] {
        // The selection is read when the action fires, not when it was enabled, and the launcher
        // may not have been set yet.
        if (const std::uint32_t device = singleDevice(); device != RemoteDevice::NoObject && m_launcher)
            m_launcher(Helper::AssignDevice, {QVariant::fromValue(device)});
    });
    connect(m_actions[ReloadFirmwareAction], &QAction::triggered, this,
            [this] { launchForOne(Helper::ReloadFirmware); });
    connect(m_actions[ConfigureDeviceAction], &QAction::triggered, this,
            [this] { launchForOne(Helper::ConfigureDevice); });
    m_actions[DeleteAction]->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    m_actions[DeleteAction]->setEnabled(false);
    connect(m_actions[DeleteAction], &QAction::triggered, this, [this] {
        // A copy of the ids, so the set stays whole even if the selection changes while the
        // command removes devices.
        const Pellin::Bitvector devices = m_services.selection().selection(RemoteDeviceArray);
        if (devices.none())
            return;
        // The command services are asked for at this moment, as they do not exist yet when the
        // actions are created.
        auto command = std::make_unique<DeleteRemoteDevicesCommand>(devices, m_services.commands());
        m_services.undo.push(command);
    });
}

void RemoteDevicePropertyModel::launchForOne(Helper helper)
{
    // The helpers are handed the committed device, so one that is gone by
    // now starts nothing.
    const std::uint32_t device = singleDevice();
    if (device == RemoteDevice::NoObject || !m_launcher || !Archive::findObject<RemoteDevice>(device))
        return;
    m_launcher(helper, {QVariant::fromValue(device)});
}

std::uint32_t RemoteDevicePropertyModel::singleDevice() const
{
    const Pellin::Bitvector& devices = m_services.selection().selection(RemoteDeviceArray);
    // Both an empty and a multiple selection give NoObject: {4} yields 4, while {4, 9} yields
    // NoObject. Callers therefore need a single test.
    if (devices.count() != 1)
        return RemoteDevice::NoObject;
    return std::uint32_t(devices.find_first());
}

QAction* RemoteDevicePropertyModel::action(int index) const
{
    // The beacon action is not kept in m_actions, so it is answered before the range test. Other
    // ids outside the range give null.
    if (index == BeaconAction)
        return m_beacon;
    return index >= 0 && index <= DeleteAction ? m_actions[std::size_t(index)] : nullptr;
}

void RemoteDevicePropertyModel::retranslate()
{
    updateChangeDeviceText();
    setActionText(m_actions[ReloadFirmwareAction], tr("Reload firmware..."),
                  tr("Reload device firmware to match current software"));
    setActionText(m_actions[ConfigureDeviceAction], tr("Configure device..."), tr("View and manage device settings"));
    setActionText(m_actions[DeleteAction], tr("Delete"), tr("Delete the selected device"));
}

void RemoteDevicePropertyModel::updateIcons()
{
    const std::vector<Icons::Variant> pairs{{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}};
    m_actions[ReloadFirmwareAction]->setIcon(Icons::loadIcon(QStringLiteral("upload_firmware"), pairs));
    m_actions[ConfigureDeviceAction]->setIcon(Icons::loadIcon(QStringLiteral("configure_controller"), pairs));
    m_actions[DeleteAction]->setIcon(Icons::loadIcon(QStringLiteral("delete"), pairs));
}

void RemoteDevicePropertyModel::updateChangeDeviceText()
{
    // The text names the selected type, so it has to be set again after each refresh as well as
    // after a language change. A mixed or empty selection goes in as NoHardwareType.
    const QString type = nodeKeyValue().value<NodeKey>().visitType(0, false);
    setActionText(m_actions[ChangeDeviceAction], tr("Change device..."), tr("Select a different %1...").arg(type));
}

QString RemoteDevicePropertyModel::attachedHost(const RemoteDevice& device, const NodeController& nodes)
{
    // A device without a controller of its own goes with the project's
    // controller: the upload carries every station there, and a DALI unit
    // is joined to that controller's bus.
    const auto hostId = device.getController() == RemoteDevice::NoObject ? Controller::FirstControllerId
                                                                          : Archive::ObjectId(device.getController());
    const auto controller = Archive::findObject<Controller>(hostId);
    // Without a serial number there is no node to look up. The empty result means "not hosted",
    // and summarise() tests for exactly that.
    if (!controller || controller->getSerialNumber(0).isEmpty())
        return {};
    const NodeKey key = NodeController::keyOf(*controller);
    if (!nodes.hasAttachedDevice(key, device.getType(), device.getNumber()))
        return {};
    return key.displayName(nodes.nodeInfo(key).variant);
}

// Works from its arguments alone and builds a new summary, which lets refresh() compare it with
// the stored one field by field.
RemoteDevicePropertyModel::Summary RemoteDevicePropertyModel::summarise(const Pellin::Bitvector& devices,
                                                                        const NodeController& nodes)
{
    Summary summary;
    for (auto id = devices.find_first(); id != Pellin::Bitvector::npos; id = devices.find_next(id)) {
        const auto device = Archive::findObject<RemoteDevice>(Archive::ObjectId(id));
        // Ids whose device is gone are skipped and not counted: three selected ids with one
        // missing give a count of 2.
        if (!device)
            continue;
        const std::uint8_t type = device->getType();
        summary.type.merge(type);
        summary.number.merge(device->getNumber());
        // Numbers up to the type's maximum can be shared by several units, while a larger one
        // marks a device known by its serial number. If the maximum were 15, number 15 would be
        // looked up by number and 16 by serial.
        if (device->getNumber() > RemoteDevice::getMaximumSharedNumber(type)) {
            // Identified by its serial number.
            const QString serial = device->getSerialNumber(0);
            summary.serial.merge(serial);
            // A station counts as such just while it has no serial number; once it has one, it is
            // looked up like any other node.
            const bool station = serial.isEmpty() && device->getStationId() >= 0;
            const QString host = station ? attachedHost(*device, nodes) : QString();
            // Devices that are not stations leave the host alone, so they do not disturb the host
            // shown for the stations selected with them.
            if (station)
                summary.host.merge(host);
            if (!host.isEmpty()) {
                // Reached through the controller that hosts it: online and
                // where the project expects it, with no node of its own.
                summary.known.merge(true);
                summary.addressed.merge(true);
            } else {
                const NodeKey key = deviceKey(type, serial);
                const NodeInfo info = nodes.nodeInfo(key);
                // A device the table does not hold is neither known nor
                // addressed: nothing says it is where the project expects it.
                const bool present = nodes.hasNode(key);
                // Being in the table is not enough: the node also needs an IP address or a cloud
                // id to count as known.
                summary.known.merge(present && (!info.address.ip().isNull() || !info.cloudDeviceId.isEmpty()));
                // A node that is present but flagged as outside the subnet may be known and still
                // not be addressed correctly.
                summary.addressed.merge(present && !(info.flags & OutsideSubnet));
                mergeNode(summary, info);
            }
        } else {
            // Addressed by its bus number: every node of that type and number.
            const auto found = nodes.nodesOfType(type, device->getNumber());
            // A unit on a controller's bus (a DALI unit behind the
            // controller) has no node of its own: the controller's status
            // reports it attached.
            const QString host = found.isEmpty() ? attachedHost(*device, nodes) : QString();
            summary.host.merge(host);
            // Either route will do: a node of its own or a controller that reports the unit
            // attached.
            summary.known.merge(!found.isEmpty() || !host.isEmpty());
            summary.addressed.merge(!found.isEmpty() || !host.isEmpty());
            // An empty serial still goes into the merge. Otherwise a device without a node would
            // vanish from the result, and another device's serial would appear to hold for the
            // whole selection.
            if (found.isEmpty())
                summary.serial.merge(QString());
            // Two nodes that answer to the same number add 2 to the match count for one device,
            // and their differing serials are merged together.
            for (const auto& [serial, info] : found) {
                summary.serial.merge(serial);
                mergeNode(summary, info);
            }
        }
        // The setting is read for DMX nodes alone; other types contribute false, so one of them
        // next to an enabled DMX node does not give a uniform true.
        summary.holdLastLook.merge(type == DmxNodeType && device->getJdzHoldLastLookEnabled());
        ++summary.count;
    }
    return summary;
}

// Each field is stored before its notice goes out, so a listener that reads the value back gets
// the new one. Fields further down still hold their old values at that point.
void RemoteDevicePropertyModel::refresh()
{
    const Summary next = summarise(m_services.selection().selection(RemoteDeviceArray), m_nodes);
    Summary& s = m_summary;
    if (next.count != s.count) {
        s.count = next.count;
        notifyValueChanged(DeviceCount);
        // The flags of these rows depend on whether exactly one device is selected, so a new count
        // can change them even when the values stay equal.
        for (unsigned id : {DeviceNumber, SingleDeviceRow, SerialNumber})
            notifyFlagsChanged(id);
    }
    if (next.matchCount != s.matchCount) {
        s.matchCount = next.matchCount;
        notifyValueChanged(MatchCount);
    }
    if (storeChanged(s.number, next.number))
        notifyValueChanged(DeviceNumber);
    if (storeChanged(s.type, next.type)) {
        notifyValueChanged(HardwareType);
        // The node key is made from type and serial together, so it is announced here and again
        // below when the serial changes.
        notifyValueChanged(DeviceNodeKey);
        // The serial row is hidden for the touch app, and the firmware warning compares against
        // the type, so both sets of flags depend on it.
        notifyFlagsChanged(SerialNumber);
        notifyFlagsChanged(Firmware);
    }
    if (storeChanged(s.serial, next.serial)) {
        notifyValueChanged(SerialNumber);
        notifyValueChanged(DeviceNodeKey);
    }
    if (storeChanged(s.known, next.known))
        notifyValueChanged(Known);
    if (storeChanged(s.addressed, next.addressed))
        notifyValueChanged(AddressedCorrectly);
    if (storeChanged(s.firmware, next.firmware)) {
        notifyValueChanged(Firmware);
        notifyFlagsChanged(Firmware);
    }
    if (storeChanged(s.address, next.address))
        notifyValueChanged(IpAddress);
    if (storeChanged(s.holdLastLook, next.holdLastLook))
        notifyValueChanged(HoldLastLook);
    if (storeChanged(s.host, next.host))
        notifyValueChanged(HostController);
}

bool RemoteDevicePropertyModel::isTouchApp() const
{
    // A mixed or missing type gives false, so actions are hidden just when the whole selection is
    // of this type.
    return m_summary.type.hasValue() && m_summary.type.value() == TouchAppType;
}

bool RemoteDevicePropertyModel::isSerialIdentified() const
{
    // Both fields need one agreed value before value() is read, and the number is then measured
    // against that type's maximum as in summarise().
    return m_summary.type.hasValue() && m_summary.number.hasValue()
           && m_summary.number.value() > RemoteDevice::getMaximumSharedNumber(m_summary.type.value());
}

void RemoteDevicePropertyModel::update()
{
    // The action states below are worked out from the stored summary, so it must be brought up to
    // date first.
    refresh();
    // Another device can be chosen for a single one that is identified by serial number. One
    // addressed by a shared number has no such link to change.
    const bool changeable = exactlyOne() && !isTouchApp() && isSerialIdentified();
    m_actions[ChangeDeviceAction]->setEnabled(changeable);
    m_actions[ChangeDeviceAction]->setVisible(changeable);
    // Visibility and enabling differ on purpose of the two tests: several devices leave these
    // actions visible but disabled, while the touch app hides them.
    for (int id : {ReloadFirmwareAction, ConfigureDeviceAction}) {
        m_actions[std::size_t(id)]->setEnabled(exactlyOne());
        m_actions[std::size_t(id)]->setVisible(!isTouchApp());
    }
    m_actions[DeleteAction]->setEnabled(m_summary.count > 0);
    updateChangeDeviceText();
}

void RemoteDevicePropertyModel::onNodesChanged()
{
    refresh();
    // A node can bring a new serial and so a new key for the text. The enabled and visible states
    // rest on count, type and number, which come from the project and not from the nodes, so they
    // are not set again.
    updateChangeDeviceText();
}

void RemoteDevicePropertyModel::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    // Deselection matters as much as selection: when the last device is deselected, the summary
    // must be emptied and the actions disabled.
    if (deselected.containsArray(RemoteDeviceArray) || selected.containsArray(RemoteDeviceArray))
        update();
}

void RemoteDevicePropertyModel::refreshSelection()
{
    // With no device selected there is nothing to recount, and the stored summary stays as it is.
    if (m_services.selection().selection(RemoteDeviceArray).any())
        update();
}

QVariant RemoteDevicePropertyModel::nodeKeyValue() const
{
    // A key is built even without an agreed type or serial, with NoHardwareType or an empty serial
    // in the gaps, so callers get a NodeKey in every case.
    const std::uint8_t type = m_summary.type.hasValue() ? m_summary.type.value() : NodeKey::NoHardwareType;
    const QString serial = m_summary.serial.hasValue() ? m_summary.serial.value() : QString();
    return QVariant::fromValue(deviceKey(type, serial));
}

QVariant RemoteDevicePropertyModel::value(unsigned propertyId) const
{
    const Summary& s = m_summary;
    // Known must be an agreed true. If one of two devices is offline the field is mixed, and the
    // firmware and address below stay blank.
    const bool known = s.known.hasValue() && s.known.value();
    switch (propertyId) {
    case DeviceCount: return unsigned(s.count);
    case DeviceNumber: return s.number.hasValue() ? QVariant(unsigned(s.number.value())) : QVariant();
    case HardwareType: return s.type.hasValue() ? QVariant(unsigned(s.type.value())) : QVariant();
    case SerialNumber: return s.serial.toVariant();
    case DeviceNodeKey: return isTouchApp() ? QVariant() : nodeKeyValue();
    case MatchCount: return unsigned(s.matchCount);
    case Known: return s.known.toVariant();
    case AddressedCorrectly: return s.addressed.toVariant();
    case Firmware:
        return known && s.firmware.hasValue() ? QVariant::fromValue(deviceFirmware(s.firmware.value())) : QVariant();
    case IpAddress: return known && s.address.hasValue() ? QVariant(s.address.value().toString()) : QVariant();
    case HoldLastLook: return s.holdLastLook.toVariant();
    case HostController: return s.host.toVariant();
    default: return {};
    }
}

AbstractPropertyModel::Flags RemoteDevicePropertyModel::flags(unsigned propertyId) const
{
    const Flags shown(Enabled | Visible);
    switch (propertyId) {
    // The number row stays visible but disabled for several devices, while the two rows below keep
    // Enabled and lose Visible, which hides them.
    case DeviceNumber: return exactlyOne() ? shown : Flags(Visible);
    case SingleDeviceRow: return exactlyOne() ? shown : Flags(Enabled);
    case SerialNumber: return exactlyOne() && !isTouchApp() ? shown : Flags(Enabled);
    case Firmware: {
        const Summary& s = m_summary;
        const bool known = s.known.hasValue() && s.known.value();
        // An unknown device gets no warning, as its firmware is not shown either. Mixed firmware
        // warns without a comparison, since there is no single version to hand to
        // firmwareMatches().
        if (known && s.type.hasValue()
            && (s.firmware.isMixed()
                || (s.firmware.hasValue() && !ControllerModels::firmwareMatches(s.type.value(), s.firmware.value()))))
            return shown | Warning;
        return shown;
    }
    default: return shown;
    }
}

std::vector<unsigned> RemoteDevicePropertyModel::propertyIds() const
{
    return {DeviceCount, DeviceNumber, HardwareType, SerialNumber, DeviceNodeKey, Known, Firmware, IpAddress, HostController};
}

bool RemoteDevicePropertyModel::setValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    // Number and hold last look are the two editable properties; other ids are refused.
    case DeviceNumber: return setNumber(value.toUInt());
    case HoldLastLook: return setHoldLastLook(value.toBool());
    default: return false;
    }
}

bool RemoteDevicePropertyModel::setNumber(unsigned number)
{
    // The target is read from the selection at the time of the edit, so a selection that has
    // become empty or multiple refuses the number.
    const std::uint32_t device = singleDevice();
    if (device == RemoteDevice::NoObject)
        return false;
    auto command = std::make_unique<SetRemoteDeviceNumberCommand>(device, number);
    return m_services.undo.push(command);
}

bool RemoteDevicePropertyModel::setHoldLastLook(bool hold)
{
    // The whole selection goes into one command, so a single undo reverts the setting on all of
    // these devices.
    const Pellin::Bitvector devices = m_services.selection().selection(RemoteDeviceArray);
    using Command = SetPropertyCommand<RemoteDevice, bool, bool>;
    auto command = std::make_unique<Command>(
        devices, hold, &RemoteDevice::getJdzHoldLastLookEnabled, tr("Set hold last look enabled"),
        &RemoteDevice::setJdzHoldLastLookEnabled, [](const RemoteDevice*) { return unsigned(RemoteDeviceArray); },
        false, -1);
    return m_services.undo.push(command);
}
