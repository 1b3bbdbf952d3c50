/*
 * Defines the category once; messages appear under the name kivorra.upgrade.
 */
#include "upgrade/upgrade_log.h"

Q_LOGGING_CATEGORY(upgradeLog, "kivorra.upgrade")
