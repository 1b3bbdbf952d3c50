/*
 * Shows the output settings of controller 0 and the project's secure sACN password, and turns
 * edits of them into undoable commands. An edit does not touch the copies held here: it is pushed
 * to the undo framework, and the copies follow when the change signals for the controller or the
 * project properties come back. Undo and redo therefore refresh the panel by the same path as a
 * fresh edit. The output type is the exception, stored directly in the model. activate() fills the
 * copies first, and the signal handlers then announce only what differs from them.
 */
#include "property_models/configure_outputs_property_model.h"

#include "appengine/services/undo_framework.h"
#include "archive/change_signals.h"
#include "archive/typed_access.h"
#include "commands/set_controller_vlan_tag_command.h"
#include "commands/set_dmx_mirrored_command.h"
#include "commands/set_property_command.h"
#include "model/core/project_properties.h"
#include "model/output/controller.h"
#include "pellin_core/network.h"

#include <QAction>

#include <memory>

// A snapshot of the controller's values in the form the panel shows them, so a change signal can
// be compared field by field. The defaults stand until activate() finds a controller.
struct ConfigureOutputsPropertyModel::Settings
{
    DmxRefreshRate refreshRate = DmxRefreshRate::Normal;
    bool useAlternateIp = false;
    std::uint32_t ipAddress = 0;
    std::uint32_t subnetMask = 0;
    std::uint16_t vlanTag = 0;
    bool dmxMirrored = false;
    bool artnetBroadcastDisabled = false;
    bool artPollEnabled = false;
    bool artSyncEnabled = false;
    bool kinetSyncEnabled = false;
};

ConfigureOutputsPropertyModel::ConfigureOutputsPropertyModel(UndoFramework& undo, CommandServicesSource commands,
                                                             QObject* parent)
    : VeskoPropertyModel(parent)
    , m_undo(undo)
    , m_commands(std::move(commands))
    , m_settings(std::make_unique<Settings>())
{
    m_fixAction = std::make_unique<QAction>();
    // Disabled until updateIpProblems() finds something to fix.
    m_fixAction->setEnabled(false);
    // The fix is to stop using the alternate address, not to correct it. The edit comes back
    // through onControllerChanged(), where updateIpProblems() then counts no problems and disables
    // the action again.
    connect(m_fixAction.get(), &QAction::triggered, this, [this] { setUseAlternateIp(false); });
    retranslate();
}

// The unique_ptr to Settings needs the full type to delete it, and that type is defined only in
// this source.
ConfigureOutputsPropertyModel::~ConfigureOutputsPropertyModel() = default;

// Used both by activate() and by the change handler, so the two cannot disagree on how a
// controller value is translated. A new setting has to be added here, in value() and in the
// handler's comparisons.
ConfigureOutputsPropertyModel::Settings ConfigureOutputsPropertyModel::read(const Controller& controller)
{
    Settings settings;
    settings.refreshRate = controller.getDmxOutputMode();
    settings.useAlternateIp = controller.getUseAlternateIp();
    settings.ipAddress = controller.getAlternateIpAddress();
    settings.subnetMask = controller.getAlternateSubnetMask();
    settings.vlanTag = controller.getVlanTag(0);
    settings.dmxMirrored = controller.getDmxMirrored();
    settings.artnetBroadcastDisabled = controller.getArtnetUnicastOnly();
    // The controller stores whether polling is off.
    settings.artPollEnabled = !controller.getArtnetPollDisabled();
    settings.artSyncEnabled = controller.getArtnetSync();
    settings.kinetSyncEnabled = controller.getKinetSync();
    return settings;
}

QVariant ConfigureOutputsPropertyModel::value(unsigned propertyId) const
{
    const Settings& s = *m_settings;
    switch (propertyId) {
    case OutputType: return QVariant::fromValue(m_outputType);
    case RefreshRate: return QVariant::fromValue(s.refreshRate);
    case UseAlternateIp: return s.useAlternateIp;
    // The stored number is in host order: 0xC0A80001 is shown as 192.168.0.1.
    case IpAddress: return QVariant::fromValue(QHostAddress(s.ipAddress));
    case SubnetMask: return QVariant::fromValue(QHostAddress(s.subnetMask));
    case IpProblems: return static_cast<unsigned>(m_ipProblems);
    case VlanTag: return int(s.vlanTag);
    case DmxMirrored: return s.dmxMirrored;
    case ArtnetBroadcastDisabled: return s.artnetBroadcastDisabled;
    case ArtPollEnabled: return s.artPollEnabled;
    case ArtSyncEnabled: return s.artSyncEnabled;
    case KinetSyncEnabled: return s.kinetSyncEnabled;
    case SecureSacnPassword: return m_password;
    default: return {};
    }
}

namespace {

// The same object that activate() reads and onControllerChanged() listens for. The three must
// agree, or an edit would not come back to the panel.
constexpr std::uint32_t ControllerObject = 0;

// Builds the undoable edit of one controller field from its getter and setter. Value is deduced
// from the value, the getter and the setter alike, so all three must name exactly the same type.
// The result is the undo framework's answer, which setValue() passes on.
template <class Value>
bool pushControllerSetting(UndoFramework& undo, Value value, Value (Controller::*getter)() const,
                           void (Controller::*setter)(Value), const QString& text, bool mergeable = false)
{
    using Command = SetPropertyCommand<Controller, Value, Value>;
    auto command = std::make_unique<Command>(ControllerObject, value, getter, text, setter,
                                             [](const Controller*) { return unsigned(Controller::_getArrayId()); },
                                             mergeable, -1);
    return undo.push(command);
}

// An IPv4 address in any of the forms the panel hands over; false for
// anything else, so a typing error never becomes address 0.0.0.0.
bool ipv4Of(const QVariant& value, std::uint32_t& address)
{
    QHostAddress host = value.canConvert<QHostAddress>() && value.userType() == qMetaTypeId<QHostAddress>()
                            ? value.value<QHostAddress>()
                            : QHostAddress(value.toString().trimmed());
    bool ok = false;
    // The output is written even when the conversion fails, so a caller must test the result
    // before using the address.
    address = host.toIPv4Address(&ok);
    return ok;
}

} // namespace

// For a project setting, true means that the undo framework took the command; the new value is
// announced later, by the change handlers. OutputType leaves the switch and is handled below it.
bool ConfigureOutputsPropertyModel::setValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case VlanTag:
    case DmxMirrored: return pushControllerEdit(propertyId, value);
    case RefreshRate: return setRefreshRate(value.value<DmxRefreshRate>());
    case UseAlternateIp: return setUseAlternateIp(value.toBool());
    case IpAddress: {
        std::uint32_t address = 0;
        // The order matters: the setter runs only once the text has proved to be an address, so
        // half-typed input pushes nothing.
        return ipv4Of(value, address) && setIpAddress(address);
    }
    case SubnetMask: {
        std::uint32_t mask = 0;
        return ipv4Of(value, mask) && setSubnetMask(mask);
    }
    case ArtnetBroadcastDisabled:
        // Unlike polling below, this flag is passed on without being turned round: broadcast
        // disabled is stored as unicast only.
        return pushControllerSetting(m_undo, value.toBool(), &Controller::getArtnetUnicastOnly,
                                     &Controller::setArtnetUnicastOnly, tr("Set Art-Net Broadcast Disabled"));
    case ArtPollEnabled:
        // The controller stores whether polling is off.
        return pushControllerSetting(m_undo, !value.toBool(), &Controller::getArtnetPollDisabled,
                                     &Controller::setArtnetPollDisabled, tr("Set ArtPoll Enabled"));
    case ArtSyncEnabled:
        return pushControllerSetting(m_undo, value.toBool(), &Controller::getArtnetSync, &Controller::setArtnetSync,
                                     tr("Set ArtSync Enabled"));
    case KinetSyncEnabled:
        return pushControllerSetting(m_undo, value.toBool(), &Controller::getKinetSync, &Controller::setKinetSync,
                                     tr("Set KiNET Sync Enabled"));
    case SecureSacnPassword: return setSecureSacnPassword(value.toString());
    case OutputType: break;
    default: return false;
    }
    // Reached only for OutputType. The choice is kept in the model alone, so it makes no undo step
    // and is announced right here instead of by a change signal.
    const auto type = value.value<OutputDriverType>();
    if (type == m_outputType)
        return false;
    m_outputType = type;
    notifyValueChanged(OutputType);
    notifyFlagsChanged(SecureSacnPassword);
    return true;
}

bool ConfigureOutputsPropertyModel::setRefreshRate(DmxRefreshRate rate)
{
    return pushControllerSetting(m_undo, rate, &Controller::getDmxOutputMode, &Controller::setDmxOutputMode,
                                 tr("Set Refresh Rate"));
}

// Also run by the fix action, so the fix can be undone like an edit made by hand.
bool ConfigureOutputsPropertyModel::setUseAlternateIp(bool use)
{
    return pushControllerSetting(m_undo, use, &Controller::getUseAlternateIp, &Controller::setUseAlternateIp,
                                 tr("Use Alternate IP Address"));
}

bool ConfigureOutputsPropertyModel::setIpAddress(std::uint32_t address)
{
    // Typing an address is many small edits: they make one undo step.
    return pushControllerSetting(m_undo, address, &Controller::getAlternateIpAddress,
                                 &Controller::setAlternateIpAddress, tr("Set IP Address"), true);
}

// Merges like the address, since a mask is typed the same way.
bool ConfigureOutputsPropertyModel::setSubnetMask(std::uint32_t mask)
{
    return pushControllerSetting(m_undo, mask, &Controller::getAlternateSubnetMask, &Controller::setAlternateSubnetMask,
                                 tr("Set Subnet Mask"), true);
}

bool ConfigureOutputsPropertyModel::setSecureSacnPassword(const QString& password)
{
    // The text reaches the archive only through the setter, which keeps it
    // scrambled; the command is never described with the password itself.
    using Command = SetPropertyCommand<ProjectProperties, QString, const QString&, QString>;
    // pushControllerSetting() does not fit here: it edits only the controller and needs one type
    // for getter and setter, while this getter returns a QString and the setter takes a const
    // reference. The command is not mergeable, so separate password edits stay separate undo
    // steps.
    auto command = std::make_unique<Command>(
        std::uint32_t(ProjectProperties::SingletonId), password, &ProjectProperties::getSecureSacnPassword,
        tr("Set secure sACN password"), &ProjectProperties::setSecureSacnPassword,
        [](const ProjectProperties*) { return unsigned(ProjectProperties::_getArrayId()); }, false, -1);
    return m_undo.push(command);
}

// Takes the two settings that have commands of their own. Anything but DmxMirrored is treated as
// the VLAN tag, so a further property sent here needs its own branch before that.
bool ConfigureOutputsPropertyModel::pushControllerEdit(unsigned propertyId, const QVariant& value)
{
    UndoFramework& undo = m_undo;
    if (propertyId == DmxMirrored) {
        if (!value.canConvert<bool>())
            return false;
        // The services are asked for at the moment of the edit, not kept from construction.
        auto command = std::make_unique<SetDmxMirroredCommand>(value.toBool(), m_commands());
        return undo.push(command);
    }
    // The panel offers the tag only while the alternate address is in use.
    if (!m_settings->useAlternateIp)
        return false;
    // Text that is no number converts to 0, so without this check a typing error such as "12a"
    // would be pushed as tag 0.
    bool isNumber = false;
    const int tag = value.toInt(&isNumber);
    if (!isNumber)
        return false;
    auto command = std::make_unique<SetControllerVlanTagCommand>(tag);
    return undo.push(command);
}

// Reads the copies, so when useAlternateIp or the problem bits change, the flags that depend on
// them must be announced as well; onControllerChanged() and updateIpProblems() do that.
AbstractPropertyModel::Flags ConfigureOutputsPropertyModel::flags(unsigned propertyId) const
{
    switch (propertyId) {
    case IpAddress:
    case SubnetMask:
    case VlanTag:
        // Shown always, editable only while the alternate address is in use.
        return m_settings->useAlternateIp ? Flags(Enabled | Visible) : Flags(Visible);
    case IpProblems: return m_ipProblems != 0 ? Flags(Enabled | Visible) : Flags(Enabled);
    default: return Flags(Enabled | Visible);
    }
}

std::vector<unsigned> ConfigureOutputsPropertyModel::propertyIds() const
{
    // The problems are shown with the address, not as a property of their own.
    return {OutputType, RefreshRate, UseAlternateIp, IpAddress, SubnetMask, VlanTag, DmxMirrored,
            ArtnetBroadcastDisabled, ArtPollEnabled, ArtSyncEnabled, KinetSyncEnabled, SecureSacnPassword};
}

QAction* ConfigureOutputsPropertyModel::action(int index) const
{
    return index == FixAlternateIpAction ? m_fixAction.get() : nullptr;
}

void ConfigureOutputsPropertyModel::retranslate()
{
    m_fixAction->setText(tr("Fix the alternate IP"));
}

// Takes the current state over without announcing the settings or the password, so a view has to
// read them after this call. Only a change in the address problems is announced. With no
// controller found the earlier settings stay, while missing project properties give an empty
// password.
void ConfigureOutputsPropertyModel::activate()
{
    if (const auto controller = Archive::findObject<Controller>(0, 0))
        *m_settings = read(*controller);
    const auto properties = Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId, 0);
    m_password = properties ? properties->getSecureSacnPassword() : QString();
    updateIpProblems();
}

void ConfigureOutputsPropertyModel::onControllerChanged(const Archive::ObjectChangeSignal& signal)
{
    // Controller 0 is never removed from an open project; should it go, the
    // panel keeps what it showed.
    const Archive::ConstObjectPtr<Controller> controller(signal.getAfter());
    // The object after the change is null when it was removed, and signals about other controllers
    // do not concern this panel.
    if (!controller || signal.getObjectId() != 0)
        return;
    const Settings now = read(*controller);
    Settings& s = *m_settings;
    // Stores before announcing, so a listener that reads the value back gets the new one. The
    // result tells whether the field changed, for fields that others depend on.
    auto take = [this](auto& stored, const auto& changed, unsigned id) {
        if (stored == changed)
            return false;
        stored = changed;
        notifyValueChanged(id);
        return true;
    };
    take(s.refreshRate, now.refreshRate, RefreshRate);
    // Switching the alternate address on or off also unlocks or locks the three fields below it,
    // though their values stay the same.
    if (take(s.useAlternateIp, now.useAlternateIp, UseAlternateIp)) {
        for (unsigned id : {IpAddress, SubnetMask, VlanTag})
            notifyFlagsChanged(id);
    }
    take(s.ipAddress, now.ipAddress, IpAddress);
    take(s.subnetMask, now.subnetMask, SubnetMask);
    take(s.vlanTag, now.vlanTag, VlanTag);
    take(s.dmxMirrored, now.dmxMirrored, DmxMirrored);
    take(s.artnetBroadcastDisabled, now.artnetBroadcastDisabled, ArtnetBroadcastDisabled);
    take(s.artPollEnabled, now.artPollEnabled, ArtPollEnabled);
    take(s.artSyncEnabled, now.artSyncEnabled, ArtSyncEnabled);
    take(s.kinetSyncEnabled, now.kinetSyncEnabled, KinetSyncEnabled);
    // Comes last because the check uses the switch, address and mask just stored; any earlier it
    // would judge the old ones.
    updateIpProblems();
}

void ConfigureOutputsPropertyModel::onProjectPropertiesChanged(const Archive::ObjectChangeSignal& signal)
{
    const Archive::ConstObjectPtr<ProjectProperties> properties(signal.getAfter());
    if (!properties)
        return;
    const QString password = properties->getSecureSacnPassword();
    // The signal covers the whole properties object, so it also arrives when something else in it
    // changed. Comparing keeps the password field from being refreshed for that.
    if (password == m_password)
        return;
    m_password = password;
    notifyValueChanged(SecureSacnPassword);
}

void ConfigureOutputsPropertyModel::updateIpProblems()
{
    std::uint32_t problems = 0;
    // An alternate address that is not in use has no problems to report, whatever its numbers are,
    // so the bits stay 0.
    if (m_settings->useAlternateIp) {
        // The panel has no gateway setting, so the check is given 0 in its place.
        std::uint32_t noGateway = 0;
        Network::validateIpSettings(m_settings->ipAddress, m_settings->subnetMask, noGateway, &problems);
    }
    // The notices and the action's state depend only on these bits, so equal bits leave nothing to
    // update.
    if (problems == m_ipProblems)
        return;
    m_ipProblems = problems;
    notifyValueChanged(IpProblems);
    // IpProblems is visible only while its bits are not 0, so its flags can change along with its
    // value.
    notifyFlagsChanged(IpProblems);
    m_fixAction->setEnabled(problems != 0);
}
