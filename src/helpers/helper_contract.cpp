/*
 * Logs a broken rule as critical, then aborts if NDEBUG is undefined and fatalInDebug is set;
 * otherwise the caller carries on.
 */
#include "helpers/helper_contract.h"

#include <cstdlib>

Q_LOGGING_CATEGORY(helperLog, "kivorra.helper")

namespace HelperContract {

bool fatalInDebug = true;

void broken(const char* rule, const char* where)
{
    qCCritical(helperLog, "Broken helper call order: %s (%s)", rule, where);
#ifndef NDEBUG
    if (fatalInDebug)
        std::abort();
#endif
}

} // namespace HelperContract
