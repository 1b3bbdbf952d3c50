#pragma once

// The Ethernet output device's address, port and transport protocol as
// properties: every edit is one undoable command at once, edits of one field
// in a row merge into one undo step, and the values follow the committed
// settings (after an undo anywhere, too) without pushing anything.

#include "pellin_widgets/property/abstract_property_model.h"

#include <cstdint>
#include <memory>

class UndoFramework;
namespace Archive {
class ObjectTransponder;
} // namespace Archive

class EthernetOutputIntegrationDeviceEditor : public AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property : unsigned {
        IpAddress = 0,
        Port = 1,
        TransportProtocol = 2,
    };

    explicit EthernetOutputIntegrationDeviceEditor(UndoFramework& undo, QObject* parent = nullptr);
    ~EthernetOutputIntegrationDeviceEditor() override;

    std::vector<unsigned> propertyIds() const override;
    // The address as unsigned int (first octet most significant), the port and
    // the transport protocol (0 UDP, 1 TCP) as int.
    QVariant value(unsigned propertyId) const override;
    // Pushes the command of the property; false when nothing changed or the
    // push was refused.
    bool setValue(unsigned propertyId, const QVariant& value) override;

    bool setIpAddress(std::uint32_t address);
    bool setPort(std::uint16_t port);
    bool setTransportProtocol(std::uint8_t protocol);

    // Reads the committed settings; announces each value that changed.
    void refresh();

private:
    UndoFramework& m_undo;
    std::uint32_t m_ipAddress = 0;
    std::uint16_t m_port = 1024;
    std::uint8_t m_transportProtocol = 0;
    std::unique_ptr<Archive::ObjectTransponder> m_transponder;
};
