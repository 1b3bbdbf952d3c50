#include "pellin_core/corner.h"

namespace {

// Known by name to the meta-type system, so queued connections and variants can carry it.
[[maybe_unused]] const int registeredCornerType = qRegisterMetaType<Pellin::Corner>("Pellin::Corner");

} // namespace
