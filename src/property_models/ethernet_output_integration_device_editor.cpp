/*
 * Offers the Ethernet output settings singleton as three editable properties. A setter pushes an
 * undoable command and leaves the cached members as they are; the transponder's callback then runs
 * refresh(), which reads the settings, updates the cache and announces the fields that differ.
 * value() answers from that cache, so it shows what refresh() last read, not what a setter was
 * just given.
 */
#include "property_models/ethernet_output_integration_device_editor.h"

#include "appengine/services/undo_framework.h"
#include "archive/transponders.h"
#include "archive/typed_access.h"
#include "commands/set_property_command.h"
#include "model/core/ethernet_output_integration_settings.h"

namespace {

using Settings = EthernetOutputIntegrationSettings;

unsigned settingsArray(const Settings*)
{
    return Settings::_getArrayId();
}

// The shared path of the three setters. Value is one type for the value, the getter and the setter
// of a field, such as std::uint16_t for the port.
template <class Value>
bool pushSet(UndoFramework& undo, const QString& text, Value value, Value (Settings::*getter)() const,
             void (Settings::*setter)(Value))
{
    using Command = SetPropertyCommand<Settings, Value, Value>;
    auto command = std::make_unique<Command>(Settings::SingletonId, value, getter, text, setter, &settingsArray, true, -1);
    return undo.push(command);
}

} // namespace

EthernetOutputIntegrationDeviceEditor::EthernetOutputIntegrationDeviceEditor(UndoFramework& undo, QObject* parent)
    : AbstractPropertyModel(parent)
    , m_undo(undo)
    , m_transponder(std::make_unique<Archive::ObjectTransponder>(0, Settings::SingletonId, 0))
{
    // The callback is in place before the first read, and that read is needed because the callback
    // reports changes, not the values already stored. It holds `this`; the transponder is a
    // member, so it goes with the editor.
    m_transponder->callback = [this](const Archive::ObjectChangeSignal&) { refresh(); };
    refresh();
}

// Defined here because the header only forward-declares Archive::ObjectTransponder, and deleting
// it through the unique_ptr needs the complete type.
EthernetOutputIntegrationDeviceEditor::~EthernetOutputIntegrationDeviceEditor() = default;

std::vector<unsigned> EthernetOutputIntegrationDeviceEditor::propertyIds() const
{
    return {IpAddress, Port, TransportProtocol};
}

QVariant EthernetOutputIntegrationDeviceEditor::value(unsigned propertyId) const
{
    switch (propertyId) {
    // Unsigned, since a first octet of 128 or more gives 2147483648 or higher, past the range of
    // int.
    case IpAddress: return QVariant::fromValue(uint(m_ipAddress));
    case Port: return int(m_port);
    case TransportProtocol: return int(m_transportProtocol);
    default: return {};
    }
}

bool EthernetOutputIntegrationDeviceEditor::setValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case IpAddress: return setIpAddress(value.toUInt());
    case Port: return setPort(std::uint16_t(value.toUInt()));
    case TransportProtocol: {
        bool ok = false;
        const uint protocol = value.toUInt(&ok);
        // Anything that is not a protocol is taken as UDP.
        return setTransportProtocol(ok && protocol == Settings::Tcp ? Settings::Tcp : Settings::Udp);
    }
    default: return false;
    }
}

bool EthernetOutputIntegrationDeviceEditor::setIpAddress(std::uint32_t address)
{
    return pushSet<std::uint32_t>(m_undo, tr("Set Ethernet Output Device Address"), address,
                                  &Settings::getDeviceAddress, &Settings::setDeviceAddress);
}

bool EthernetOutputIntegrationDeviceEditor::setPort(std::uint16_t port)
{
    return pushSet<std::uint16_t>(m_undo, tr("Set Ethernet Output Device Port"), port, &Settings::getDevicePort,
                                  &Settings::setDevicePort);
}

bool EthernetOutputIntegrationDeviceEditor::setTransportProtocol(std::uint8_t protocol)
{
    return pushSet<std::uint8_t>(m_undo, tr("Set Ethernet Output Transport Protocol"), protocol,
                                 &Settings::getTransportProtocol, &Settings::setTransportProtocol);
}

void EthernetOutputIntegrationDeviceEditor::refresh()
{
    const auto settings = Archive::findObject<Settings>(Settings::SingletonId);
    if (!settings)
        return;
    // Each member is stored before its notice, so a listener that calls value() at once gets the
    // new one.
    if (settings->getDeviceAddress() != m_ipAddress) {
        m_ipAddress = settings->getDeviceAddress();
        notifyValueChanged(IpAddress);
    }
    if (settings->getDevicePort() != m_port) {
        m_port = settings->getDevicePort();
        notifyValueChanged(Port);
    }
    if (settings->getTransportProtocol() != m_transportProtocol) {
        m_transportProtocol = settings->getTransportProtocol();
        notifyValueChanged(TransportProtocol);
    }
}
