#pragma once

// Short mappings from a value to the text users see, used by the trigger,
// condition and action descriptions, the browsers and the cloud upload.
// Translated in the context "QObject". The folder names are with the other
// names in text_utils.h (`TextUtils::folderName`).

#include <QString>

#include <cstdint>

namespace TextUtils {

// 0 "Low", 1 "High", 2 "Low Held", 3 "Low Repeat", 4 "Clicked"; empty for any
// other value.
QString buttonEventName(std::uint32_t event);

// State 1 "Signal found"; state 0 "Signal lost" with `lost`, else "No
// signal"; empty for any other state. In lower case unless `capitalised`.
QString signalStateText(std::uint32_t state, bool lost, bool capitalised);

// 0 "None", 1 "Rotation", 2 "X Position", 3 "Y Position", 4 "Blur", any
// other "Unknown". Translated once, on the first call, and kept for the life
// of the process.
QString contentTargetPropertyName(std::int32_t property);

// 0 "Groups", 1 "Pixel Matrix", 2 "Scene", 3 "DALI", 4 the name of hardware
// type 4 for the brand; empty for any other value.
QString targetKindName(std::uint32_t kind, std::uint8_t brand);

// An event of a touch-interface control (array 26).
struct ControlEvent
{
    std::uint32_t controlId = 0xFFFFFFFFu;
    std::uint32_t event = 0;
};
// The control's name, then " pressed" (event 1), " increment" (2) or
// " decrement" (3); the name alone for another event; empty when the control
// is absent.
QString controlEventText(const ControlEvent& controlEvent);

// The name of a controller's project copy for a cloud upload: ".", the
// serial number of its primary unit (else its display name) made safe as a
// file name, ".upload." and the extension. Empty when the controller is absent.
QString controllerUploadFileName(std::uint32_t controllerId, const QString& extension);

} // namespace TextUtils
