#pragma once

// The state the controller's partner proxy reports. Unknown means no state is
// known: the proxy named none yet, or a name outside the table.

#include <QMetaType>

#include <cstdint>
#include <limits>

namespace Korv {

enum class State : std::int32_t {
    Uninitialised = 0,
    CheckKvpCert = 1,
    ProductCertMissing = 2,
    LeafCertMissing = 3,
    NetworkDisconnected = 4,
    CheckPairing = 5,
    SelectPairProc = 6,
    ConnectKvpServer = 7,
    ConfirmPhysAccess = 8,
    OtpValidation = 9,
    Pairing = 10,
    DiscoverPairProc = 11,
    ConnectKorvServer = 12,
    SetApiVersion = 13,
    DownloadProj = 14,
    // The only state in which an import may start.
    Ready = 15,
    Unknown = std::numeric_limits<std::int32_t>::max(),
};

} // namespace Korv

Q_DECLARE_METATYPE(Korv::State)
