/*
 * Relays RDM traffic between a NodeController and the users of one universe. Requests carry the
 * watcher's node key and m_universe; both setters announce the new value as soon as the request is
 * sent, without waiting for the device to confirm it. Device reports pass only when both keys
 * match, whereas descriptions are accepted from any controller because they are keyed by device
 * variant. They are stored as raw bytes and turned into text on each read.
 */
#include "rdm/rdm_universe_comms_interface.h"

#include "controller_messages/rdm_messages.h"
#include "node_network/node_controller.h"
#include "node_network/node_watcher.h"
#include "pellin_core/log_message.h"

namespace {

// Description fields are zero-filled: the text ends at the first zero byte.
QString descriptionText(const QByteArray& bytes)
{
    // Without a zero byte indexOf gives -1 and the whole field is text; a leading zero byte gives
    // an empty text.
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
}

} // namespace

// The watcher is a child of this object and is deleted with it; the controller is only referenced
// and must outlive the link.
RdmUniverseCommsInterface::RdmUniverseCommsInterface(NodeController& controller, QObject* parent)
    : QObject(parent), m_controller(controller), m_watcher(new NodeWatcher(controller, this))
{
    connect(m_watcher, &NodeWatcher::nodeChanged, this, &RdmUniverseCommsInterface::nodeChanged);
    connect(&controller, &NodeController::rdmDeviceFound, this, &RdmUniverseCommsInterface::onDeviceFound);
    connect(&controller, &NodeController::rdmParamDescriptionUpdated, this, &RdmUniverseCommsInterface::onDescription);
}

RdmUniverseCommsInterface::~RdmUniverseCommsInterface() = default;

const NodeKey& RdmUniverseCommsInterface::nodeKey() const
{
    return m_watcher->nodeKey();
}

void RdmUniverseCommsInterface::setNodeKey(const NodeKey& key)
{
    m_watcher->setNodeKey(key);
}

bool RdmUniverseCommsInterface::startDiscovery()
{
    if (!m_universe.isValid())
        return false;
    return m_controller.sendRdmDiscovery(nodeKey(), m_universe, true);
}

bool RdmUniverseCommsInterface::stopDiscovery()
{
    return m_controller.sendRdmDiscovery(nodeKey(), m_universe, false);
}

bool RdmUniverseCommsInterface::identify(const Rdm::DeviceId& device, bool on)
{
    return m_controller.sendRdmFlag(nodeKey(), m_universe, device, on);
}

bool RdmUniverseCommsInterface::setStartAddress(const Rdm::DeviceId& device, std::uint16_t address)
{
    // A DMX universe has 512 channels; anything else would be sent as an
    // address the device cannot take.
    if (address >= 512)
        return false;
    // Address 0 becomes 1 and 511 becomes 512. The signal carries this one-based value too, so
    // listeners must not add 1 again.
    const std::uint16_t oneBased = static_cast<std::uint16_t>(address + 1);
    if (!m_controller.sendRdmStartAddress(nodeKey(), m_universe, device, oneBased))
        return false;
    emit deviceStartAddressChanged(device, oneBased);
    return true;
}

bool RdmUniverseCommsInterface::setPersonality(const Rdm::DeviceId& device, std::uint8_t personality)
{
    if (!m_controller.sendRdmPersonality(nodeKey(), m_universe, device, personality))
        return false;
    emit devicePersonalityChanged(device, personality);
    return true;
}

QString RdmUniverseCommsInterface::cachedText(const Rdm::VariantDescriptionKey& key) const
{
    const auto found = m_descriptions.find(key);
    return found == m_descriptions.end() ? QString() : descriptionText(found->second);
}

QString RdmUniverseCommsInterface::modelDescription(const Rdm::DeviceVariant& variant) const
{
    return cachedText({variant, Rdm::VariantDescriptionKey::DeviceModelDescription, std::nullopt});
}

QString RdmUniverseCommsInterface::personalityDescription(const Rdm::DeviceVariant& variant, unsigned personality) const
{
    // Checked before the cast, since 256 would wrap to 0 and fetch another personality's text. An
    // empty cached text counts as missing and falls back to the number.
    if (personality <= 0xFF) {
        const QString text = cachedText(
            {variant, Rdm::VariantDescriptionKey::PersonalityDescription, static_cast<std::uint8_t>(personality)});
        if (!text.isEmpty())
            return text;
    }
    return QString::number(personality);
}

void RdmUniverseCommsInterface::onDeviceFound(const NodeKey& key, const Rdm::UniverseKey& universe,
                                              const Rdm::DeviceInfo& device)
{
    // A null key is refused first, so that it cannot match a link whose own key is still unset.
    if (key.isNull() || !(key == nodeKey()) || universe != m_universe)
        return;
    emit deviceDiscovered(device);
}

void RdmUniverseCommsInterface::onDescription(const RdmParameterDescription& description)
{
    const Rdm::VariantDescriptionKey key{
        {description.manufacturer, description.deviceModel, description.softwareVersion},
        description.parameterId,
        description.personality};
    const bool personalityParameter = key.parameterId == Rdm::VariantDescriptionKey::PersonalityDescription;
    // The last emit dereferences the personality, so a personality description without one must
    // not get past this point.
    if (personalityParameter && !key.personality) {
        logMessage(LogCategory::ControllerApi, LogLevel::Normal,
                   "RDM personality description of %04x/%04x without personality number dropped",
                   unsigned(key.variant.manufacturer), unsigned(key.variant.deviceModel));
        return;
    }
    auto found = m_descriptions.find(key);
    if (found == m_descriptions.end()) {
        // The limit stops new keys only; descriptions already cached can still be updated when the
        // cache is full.
        if (m_descriptions.size() >= MaxCachedDescriptions) {
            logMessage(LogCategory::ControllerApi, LogLevel::Normal,
                       "RDM description cache full: description of %04x/%04x dropped",
                       unsigned(key.variant.manufacturer), unsigned(key.variant.deviceModel));
            return;
        }
        // The empty entry is filled below, so a new key is announced even when its description is
        // empty, while a repeat of known bytes ends silently.
        found = m_descriptions.emplace(key, QByteArray()).first;
    } else if (found->second == description.description) {
        return;
    }
    // Stored before the signals, so a slot that reads the description back gets the new text.
    // Other parameters are cached without a signal.
    found->second = description.description;
    if (key.parameterId == Rdm::VariantDescriptionKey::DeviceModelDescription)
        emit deviceModelDescriptionChanged(key.variant);
    else if (personalityParameter)
        emit devicePersonalityDescriptionChanged(key.variant, *key.personality);
}
