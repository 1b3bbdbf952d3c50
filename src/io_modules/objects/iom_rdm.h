#pragma once

// The `rdm` namespace of IO-module scripts (API 2.3 on): the RDM constants,
// the device id and universe key value classes, the response classes and
// the request functions. This system has no RDM transport behind them: `discover`,
// `get`, `set` and `device_info` answer nil at once, no response object is
// made and no handler runs.

#include "pellin_core/software_version.h"

#include <cstdint>
#include <memory>

class IoMRdmDiscoveryResponse;
class IoMRdmResponse;
struct lua_State;

namespace Lua {
class Namespace;
}

class IoMRdm
{
public:
    static void registerNamespace(const Lua::Namespace& apiNamespace, const SoftwareVersion& apiVersion);

    static std::shared_ptr<IoMRdmDiscoveryResponse> discover();
    static std::shared_ptr<IoMRdmResponse> get();
    static std::shared_ptr<IoMRdmResponse> set();
};
