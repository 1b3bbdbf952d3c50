/*
 * Moves the project from one integration protocol to another by writing the enabled flag of their
 * settings objects. A switch asks UsageTracker which protocol is active, turns that one off,
 * records the new one and turns it on. Both flag writes go through setIntegrationEnabled, which
 * maps the protocol number to a settings type and object id.
 */
#include "commands/operations/integration_protocol_operations.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/ethernet_output_integration_settings.h"
#include "model/core/mqtt_integration_settings.h"
#include "model/core/simple_ethernet_api_settings.h"
#include "model/interfaces/dali_integration_settings.h"
#include "model/output/brisad_config_data.h"

namespace VeskoOperations {

namespace {

// The settings objects live in array 0 beside the project's properties.
template <class Settings>
void enable(Archive::ObjectId id, bool enabled)
{
    // Nothing is written when the typed pointer comes out null.
    if (const Archive::ObjectPtr<Settings> settings(Archive::getMod(0, id)); settings)
        settings->setEnabled(enabled);
}

} // namespace

void setIntegrationEnabled(std::uint32_t protocol, bool enabled)
{
    switch (protocol) {
    // These settings keep the flag in a plain member, so they cannot go through enable(), which
    // calls setEnabled().
    case 1:
        if (auto api = Archive::editObject<SimpleEthernetApiSettings>(SimpleEthernetApiSettings::SingletonId))
            api->enabled = enabled;
        break;
    case 2: enable<DaliIntegrationSettings>(DaliIntegrationSettings::SingleObjectId, enabled); break;
    case 3: enable<BrisadConfigData>(BrisadConfigData::ObjectId, enabled); break;
    case 4: enable<MqttIntegrationSettings>(24, enabled); break;
    case 5: enable<EthernetOutputIntegrationSettings>(25, enabled); break;
    default: break;
    }
}

void setIntegrationProtocol(std::uint32_t protocol)
{
    // Must be read before the new value is recorded, as it is the one pointer to the settings to
    // turn off. With 2 active and 4 requested, DALI goes off, 4 is recorded and MQTT comes on.
    const std::uint32_t active = UsageTracker::getActiveIntegration();
    if (protocol == active)
        return;
    setIntegrationEnabled(active, false);
    UsageTracker::setActiveIntegration(protocol);
    setIntegrationEnabled(protocol, true);
}

} // namespace VeskoOperations
