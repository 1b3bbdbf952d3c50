#pragma once

// Registers the network, RDM and e-mail objects of IO-module scripts in one
// versioned API namespace: `http` with `Response`, `net` with the sockets and
// servers (from 2.1.0 the SSL values, from 2.4.0 `ICMP`), `rdm` from 2.3 and
// `Mailgun`. `Stream` must be registered in the namespace first. None of
// these objects carries traffic in this system.

#include "pellin_core/software_version.h"

namespace Lua {
class Namespace;
}

namespace IoM {

void registerNetworkClasses(const Lua::Namespace& apiNamespace, const SoftwareVersion& apiVersion);

} // namespace IoM
