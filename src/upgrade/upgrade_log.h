#pragma once

// The log category of the conversions of older projects: what a conversion
// skips (a reference to an object that is gone, an object of another class)
// is told here, so that a support engineer can see why a converted project
// lacks something.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(upgradeLog)
