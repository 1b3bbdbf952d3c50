#pragma once

// What a discovered DALI control device is, in one short text: "Application
// Controller + Occupancy Sensor + Push Button", from its capabilities and the
// types of its input instances. Texts are cached for the life of the program;
// called on the GUI thread only.

#include <QString>

class DaliDeviceInstances;

namespace TextUtils {

// "Application Controller" first when the device is one, then the names of
// its distinct instance types sorted alphabetically, joined with " + ";
// "Unknown" when there is nothing to name. The reference stays valid until
// the program ends.
const QString& daliDeviceInstancesText(const DaliDeviceInstances& description);

} // namespace TextUtils
