#include "io_modules/objects/iom_rdm.h"

#include "io_modules/objects/iom_net_lua.h"
#include "io_modules/objects/iom_rdm_discovery_response.h"
#include "io_modules/objects/iom_rdm_response.h"
#include "model/output/universe_key.h"
#include "script/lua_class.h"
#include "script/script_rdm_classes.h"

#include <utility>

namespace {

// The parameter identifiers of ANSI E1.20 by their standard names (the
// language one keeps the spelling scripts have always used).
constexpr std::pair<const char*, std::int32_t> parameterIds[] = {
    {"DISC_UNIQUE_BRANCH", 0x0001},
    {"DISC_MUTE", 0x0002},
    {"DISC_UN_MUTE", 0x0003},
    {"PROXIED_DEVICES", 0x0010},
    {"PROXIED_DEVICE_COUNT", 0x0011},
    {"QUEUED_MESSAGE", 0x0020},
    {"STATUS_MESSAGES", 0x0030},
    {"STATUS_ID_DESCRIPTION", 0x0031},
    {"CLEAR_STATUS_ID", 0x0032},
    {"SUB_DEVICE_STATUS_REPORT_THRESHOLD", 0x0033},
    {"SUPPORTED_PARAMETERS", 0x0050},
    {"PARAMETER_DESCRIPTION", 0x0051},
    {"DEVICE_INFO", 0x0060},
    {"PRODUCT_DETAIL_ID_LIST", 0x0070},
    {"DEVICE_MODEL_DESCRIPTION", 0x0080},
    {"MANUFACTURER_LABEL", 0x0081},
    {"DEVICE_LABEL", 0x0082},
    {"FACTORY_DEFAULTS", 0x0090},
    {"LANGUAGE_CAPABILITES", 0x00A0},
    {"LANGUAGE", 0x00B0},
    {"SOFTWARE_VERSION_LABEL", 0x00C0},
    {"BOOT_SOFTWARE_VERSION_ID", 0x00C1},
    {"BOOT_SOFTWARE_VERSION_LABEL", 0x00C2},
    {"DMX_PERSONALITY", 0x00E0},
    {"DMX_PERSONALITY_DESCRIPTION", 0x00E1},
    {"DMX_START_ADDRESS", 0x00F0},
    {"SLOT_INFO", 0x0120},
    {"SLOT_DESCRIPTION", 0x0121},
    {"DEFAULT_SLOT_VALUE", 0x0122},
    {"SENSOR_DEFINITION", 0x0200},
    {"SENSOR_VALUE", 0x0201},
    {"RECORD_SENSORS", 0x0202},
    {"DEVICE_HOURS", 0x0400},
    {"LAMP_HOURS", 0x0401},
    {"LAMP_STRIKES", 0x0402},
    {"LAMP_STATE", 0x0403},
    {"LAMP_ON_MODE", 0x0404},
    {"DEVICE_POWER_CYCLES", 0x0405},
    {"DISPLAY_INVERT", 0x0500},
    {"DISPLAY_LEVEL", 0x0501},
    {"PAN_INVERT", 0x0600},
    {"TILT_INVERT", 0x0601},
    {"PAN_TILT_SWAP", 0x0602},
    {"REAL_TIME_CLOCK", 0x0603},
    {"IDENTIFY_DEVICE", 0x1000},
    {"RESET_DEVICE", 0x1001},
    {"POWER_STATE", 0x1010},
    {"PERFORM_SELFTEST", 0x1020},
    {"SELF_TEST_DESCRIPTION", 0x1021},
    {"CAPTURE_PRESET", 0x1030},
    {"PRESET_PLAYBACK", 0x1031},
};

// No RDM service: every request answers nil whatever its arguments.
int noService(lua_State* state)
{
    lua_pushnil(state);
    return 1;
}

// The universe number of a key (API 2.7 on).
int keyUniverse(lua_State* state)
{
    return IoMNetLua::hostFunction(state, [state](Lua::CallError& error) {
        Rdm::UniverseKey* key = nullptr;
        if (!Lua::Stack<Rdm::UniverseKey*>::get(state, 1, key, error))
            return 0;
        lua_pushinteger(state, key->getNumber());
        return 1;
    });
}

} // namespace

std::shared_ptr<IoMRdmDiscoveryResponse> IoMRdm::discover()
{
    return nullptr;
}

std::shared_ptr<IoMRdmResponse> IoMRdm::get()
{
    return nullptr;
}

std::shared_ptr<IoMRdmResponse> IoMRdm::set()
{
    return nullptr;
}

void IoMRdm::registerNamespace(const Lua::Namespace& apiNamespace, const SoftwareVersion& apiVersion)
{
    if (apiVersion < SoftwareVersion(2, 3, 0))
        return;
    const Lua::Namespace rdm = apiNamespace.beginNamespace("rdm");
    for (const char* name : {"discover", "get", "set", "device_info"})
        rdm.addFunction(name, &noService);
    rdm.addConstant("TIMEOUT", 1)
        .addConstant("COLLISION", 2)
        .addConstant("INTERNAL_ERROR", 3)
        .addConstant("USER_CANCELLED", 4)
        .addConstant("LENGTH_INVALID", 5)
        .addConstant("CHECKSUM_INVALID", 6)
        .addConstant("STATUS_NONE", 0)
        .addConstant("STATUS_GET_LAST_MESSAGE", 1)
        .addConstant("STATUS_ADVISORY", 2)
        .addConstant("STATUS_WARNING", 3)
        .addConstant("STATUS_ERROR", 4);
    for (const auto& [name, value] : parameterIds)
        rdm.addConstant(name, value);

    rdm.beginClass<IoMRdmDiscoveryResponse>("DiscoveryResponse")
        .addProperty("started_handler", &IoMRdmDiscoveryResponse::getStartedHandler, &IoMRdmDiscoveryResponse::setStartedHandler)
        .addProperty("device_found_handler", &IoMRdmDiscoveryResponse::getDeviceFoundHandler,
                     &IoMRdmDiscoveryResponse::setDeviceFoundHandler)
        .addProperty("finished_handler", &IoMRdmDiscoveryResponse::getFinishedHandler, &IoMRdmDiscoveryResponse::setFinishedHandler)
        .addProperty("error_handler", &IoMRdmDiscoveryResponse::getErrorHandler, &IoMRdmDiscoveryResponse::setErrorHandler);
    rdm.beginClass<IoMRdmResponse>("Response")
        .addProperty("started_handler", &IoMRdmResponse::getStartedHandler, &IoMRdmResponse::setStartedHandler)
        .addProperty("rx_handler", &IoMRdmResponse::getRxHandler, &IoMRdmResponse::setRxHandler)
        .addProperty("finished_handler", &IoMRdmResponse::getFinishedHandler, &IoMRdmResponse::setFinishedHandler)
        .addProperty("error_handler", &IoMRdmResponse::getErrorHandler, &IoMRdmResponse::setErrorHandler);
    ScriptApi::registerDeviceIdClass(rdm, true);
    ScriptApi::registerUniverseKeyClass(rdm);
    if (apiVersion >= SoftwareVersion(2, 7, 0))
        rdm.beginClass<Rdm::UniverseKey>("UniverseKey").addProperty("universe", &keyUniverse);
}
