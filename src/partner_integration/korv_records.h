#pragma once

// Registers the partner proxy's records with Qt's meta types, under the
// names their signals are written with, so they travel through queued
// connections and message bodies. Safe to call any number of times.

#include "partner_integration/korv_import.h"
#include "partner_integration/korv_pairing.h"
#include "partner_integration/korv_processor.h"
#include "partner_integration/korv_proxy_message.h"
#include "partner_integration/korv_state.h"

namespace Korv {

void registerMetaTypes();

} // namespace Korv
