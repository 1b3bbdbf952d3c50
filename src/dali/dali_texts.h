#pragma once

// The texts users see for DALI values: command kinds and their parameters,
// dimming curves, and the IEC 62386 vocabulary of device types, instance
// types, event schemes, event filters, input events and feedback commands.
// Translated in the context "Dali"; a value outside a table gives "Unknown"
// (command tables) or "???" (the IEC tables) unless a row says otherwise.

#include <QString>

#include <cstdint>

namespace Dali {

QString commandKindText(std::uint32_t kind);
QString standardCommandText(std::uint32_t value);
QString lightSensorCommandText(std::uint32_t value);
QString motionCommandText(std::uint32_t value);
QString motionSensorCommandText(std::uint32_t value);
QString dimmingCurveText(std::uint32_t curve);

namespace Part102 {
// 0-8 named; 255 "???"; others "Other (Part 2nn)".
QString deviceTypeText(std::uint32_t type);
} // namespace Part102

namespace Part103 {
QString featureTypeText(std::uint32_t type);
QString instanceTypeText(std::uint32_t type);
QString eventSchemeText(std::uint32_t scheme);
QString eventFilterText(std::uint32_t instanceType, std::uint32_t bit);
QString pushButtonEventText(std::uint32_t event);
QString movementEventText(std::uint32_t movement);
QString occupancyEventText(std::uint32_t state);
QString sensorTypeText(std::uint32_t type);
QString illuminanceEventText();
QString feedbackCommandText(std::uint32_t opcode);
} // namespace Part103

} // namespace Dali
