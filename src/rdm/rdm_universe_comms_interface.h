#pragma once

// The link of one universe of one controller to the controller connections
// for RDM: sends discovery, identify, start-address and personality requests
// for that controller and universe, passes on only the device reports of that
// controller and universe, and caches the model and personality descriptions
// the controller reads from the devices. Reports are outside input: a
// malformed one is dropped with a log line, and the cache is bounded.

#include "model/output/node_key.h"
#include "model/output/rdm_device_id.h"
#include "model/output/rdm_device_info.h"
#include "model/output/universe_key.h"
#include "rdm/rdm_device_variant.h"
#include "rdm/variant_description_key.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <map>

class NodeController;
class NodeWatcher;
struct RdmParameterDescription;

class RdmUniverseCommsInterface : public QObject
{
    Q_OBJECT

public:
    // Descriptions of more distinct keys than this are not cached: a
    // controller cannot make the desktop grow without end.
    static constexpr std::size_t MaxCachedDescriptions = 4096;

    explicit RdmUniverseCommsInterface(NodeController& controller, QObject* parent = nullptr);
    ~RdmUniverseCommsInterface() override;

    NodeWatcher& watcher() const { return *m_watcher; }
    const NodeKey& nodeKey() const;
    void setNodeKey(const NodeKey& key);
    const Rdm::UniverseKey& universeKey() const { return m_universe; }
    void setUniverseKey(const Rdm::UniverseKey& universe) { m_universe = universe; }

    // Each returns whether the request went out to the controller.
    bool startDiscovery();
    bool stopDiscovery();
    bool identify(const Rdm::DeviceId& device, bool on);
    // Zero-based address (0-511); the device is told address + 1. The change
    // is reported (deviceStartAddressChanged) only when the request went out.
    bool setStartAddress(const Rdm::DeviceId& device, std::uint16_t address);
    // Reported (devicePersonalityChanged) only when the request went out.
    bool setPersonality(const Rdm::DeviceId& device, std::uint8_t personality);

    // The cached model description, or an empty text.
    QString modelDescription(const Rdm::DeviceVariant& variant) const;
    // The cached description of the personality, or its number in decimal.
    QString personalityDescription(const Rdm::DeviceVariant& variant, unsigned personality) const;
    std::size_t cachedDescriptionCount() const { return m_descriptions.size(); }

signals:
    void nodeChanged();
    void deviceDiscovered(const Rdm::DeviceInfo& device);
    void deviceStartAddressChanged(const Rdm::DeviceId& uid, uint address);
    void devicePersonalityChanged(const Rdm::DeviceId& uid, uint personality);
    void devicePersonalityDescriptionChanged(const Rdm::DeviceVariant& variant, uint personality);
    void deviceModelDescriptionChanged(const Rdm::DeviceVariant& variant);

private:
    void onDeviceFound(const NodeKey& key, const Rdm::UniverseKey& universe, const Rdm::DeviceInfo& device);
    void onDescription(const RdmParameterDescription& description);
    QString cachedText(const Rdm::VariantDescriptionKey& key) const;

    NodeController& m_controller;
    NodeWatcher* m_watcher = nullptr;
    Rdm::UniverseKey m_universe;
    std::map<Rdm::VariantDescriptionKey, QByteArray> m_descriptions;
};
