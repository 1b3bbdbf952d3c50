/*
 * Gives translated names for the numeric codes of commands, device types, instance types and
 * events. Codes that run on from 0 mostly sit in arrays read through fromTable, scattered ones in
 * maps read through fromMap. The tables hold source texts that are translated on lookup, except in
 * commandKindText, which keeps its translations. A value without an entry yields a fallback text,
 * so callers can pass numbers straight from the bus.
 */
#include "dali/dali_texts.h"

#include <QCoreApplication>

#include <array>
#include <map>
#include <utility>

namespace Dali {

namespace {

// The disambiguation lets one source text have several translations: "Off" is both a standard
// command and a motion command. Changing one of these strings cuts its texts off from their
// entries in the translation files.
QString tr(const char* text, const char* disambiguation = nullptr)
{
    return QCoreApplication::translate("Dali", text, disambiguation);
}

const QString& unknownMarks()
{
    // Built on the first call and returned by reference. The marks are not translated.
    static const QString marks = QStringLiteral("???");
    return marks;
}

template <std::size_t N>
QString fromTable(const std::array<const char*, N>& texts, std::uint32_t value, const char* disambiguation,
                  const QString& fallback)
{
    // The range test has to come before the index. The null test covers an array declared longer
    // than its list of texts, whose last entries would be null pointers.
    if (value < N && texts[value])
        return tr(texts[value], disambiguation);
    return fallback;
}

QString fromMap(const std::map<std::uint32_t, const char*>& texts, std::uint32_t value, const char* disambiguation,
                const QString& fallback)
{
    // Only an exact match counts, so callers have to pass the bare code without other bits.
    const auto it = texts.find(value);
    return it == texts.end() ? fallback : tr(it->second, disambiguation);
}

QString otherPart(std::uint32_t value, int base)
{
    // The part number is the base plus the value: type 9 with base 200 reads "Other (Part 209)".
    return tr("Other (Part %1)").arg(base + static_cast<int>(value));
}

} // namespace

QString commandKindText(std::uint32_t kind)
{
    static constexpr const char* Disambiguation = "TX Command";
    static const std::array<const char*, 11> texts = {
        "Direct Level",         "Recall Scene",        "Relative Level", "Light Sensor",
        "Motion Sensor",        "Start Emergency Test", "Stop Emergency Test", "Set XY Colour",
        "Set Colour Temperature", "Set RGBWA Colour",  "Timing"};
    // Translated once; later calls return the cached copies.
    static const std::array<QString, 11> cached = [] {
        // The translator must be installed before the first call, because a language chosen later
        // does not reach these copies.
        std::array<QString, 11> result;
        for (std::size_t i = 0; i < texts.size(); ++i)
            result[i] = tr(texts[i], Disambiguation);
        return result;
    }();
    // Kinds from 11 up fall outside the table; their "Unknown" is translated on each call.
    return kind < cached.size() ? cached[kind] : tr("Unknown", Disambiguation);
}

QString standardCommandText(std::uint32_t value)
{
    // The position is the command value, 0 for "Off" up to 8 for "Step up and on", so a text
    // inserted in the middle would rename those after it.
    static const std::array<const char*, 9> texts = {"Off",          "Fade up",     "Fade down",
                                                     "Step up",      "Step down",   "Step to max",
                                                     "Step to min",  "Step down and off", "Step up and on"};
    return fromTable(texts, value, "Dali Standard Command", tr("Unknown", "Dali Standard Command"));
}

QString lightSensorCommandText(std::uint32_t value)
{
    static constexpr const char* Disambiguation = "eDali Light Sensor Command";
    // The values between 112 and 117 have no entry: 113 gives "Unknown".
    static const std::map<std::uint32_t, const char*> texts = {
        {112, "Set light regulation point"},
        {117, "Send luminance values (enable)"},
        {118, "Send luminance values (disable)"},
    };
    return fromMap(texts, value, Disambiguation, tr("Unknown", Disambiguation));
}

QString motionCommandText(std::uint32_t value)
{
    static constexpr const char* Disambiguation = "eDali Motion Command";
    // 107 is listed, so it reads "unused" and not "Unknown" as 109 does.
    static const std::map<std::uint32_t, const char*> texts = {
        {101, "Off"},     {102, "On"},            {103, "On Delay"}, {104, "Fading to Minimum"},
        {105, "Minimum"}, {106, "Minimum Delay"}, {107, "unused"},   {108, "Motion Detected"},
    };
    return fromMap(texts, value, Disambiguation, tr("Unknown", Disambiguation));
}

QString motionSensorCommandText(std::uint32_t value)
{
    static constexpr const char* Disambiguation = "eDali Motion Sensor Command";
    // These codes follow on from 117 and 118 of the light sensor but are looked up apart: 117
    // gives "Unknown" here, so the caller must pick the function by the kind of sensor.
    static const std::map<std::uint32_t, const char*> texts = {
        {119, "Send motion events (enable)"},
        {120, "Send motion events (disable)"},
    };
    return fromMap(texts, value, Disambiguation, tr("Unknown", Disambiguation));
}

QString dimmingCurveText(std::uint32_t curve)
{
    // The same numbers as in applyDimmingCurve, so a new curve needs an entry in both places.
    // Curve 2 reads "Unknown" here.
    static const std::array<const char*, 2> texts = {"DALI Native", "Linear"};
    return fromTable(texts, curve, "Dimming Curve", tr("Unknown", "Dimming Curve"));
}

namespace Part102 {

QString deviceTypeText(std::uint32_t type)
{
    static const std::array<const char*, 9> texts = {"Fluorescent Lamps",
                                                     "Self Contained Emergency Lighting",
                                                     "Discharge Lamps",
                                                     "Low Voltage Halogen Lamps",
                                                     "Supply Voltage Controller For Incandescent Lamps",
                                                     "ConversionFromDigitalSignalIntoDcVoltage",
                                                     "LED Modules",
                                                     "Switching Function",
                                                     "Colour Control"};
    // 255 is caught before the lookup; as an ordinary value it would read "Other (Part 455)". Type
    // 6 is "LED Modules", and type 20 becomes "Other (Part 220)".
    if (type == 255)
        return unknownMarks();
    return fromTable(texts, type, "Part 102 Device Type", otherPart(type, 200));
}

} // namespace Part102

namespace Part103 {

QString featureTypeText(std::uint32_t type)
{
    // Feedback is the one feature type with a name; others are shown by part number, 33 as "Other
    // (Part 333)".
    if (type == 32)
        return tr("Feedback", "Part 103 Feature Type");
    return otherPart(type, 300);
}

QString instanceTypeText(std::uint32_t type)
{
    static const std::array<const char*, 7> texts = {"Generic",        "Push Button",  "Absolute Input Device",
                                                     "Occupancy Sensor", "Light Sensor", "Colour Sensor",
                                                     "General Purpose Sensor"};
    // As with device types, 255 would otherwise turn into a part number, here 555. Type 7, the
    // first after the table, reads "Other (Part 307)".
    if (type == 255)
        return unknownMarks();
    return fromTable(texts, type, "Part 103 Instance Type", otherPart(type, 300));
}

QString eventSchemeText(std::uint32_t scheme)
{
    static const std::array<const char*, 5> texts = {"Instance", "Device", "Device/instance", "Device group",
                                                     "Instance group"};
    // A scheme has no part number to fall back on, so 5 and above give the question marks.
    return fromTable(texts, scheme, "Part 103 Event Scheme", unknownMarks());
}

QString eventFilterText(std::uint32_t instanceType, std::uint32_t bit)
{
    // The bit is a position and not a mask: 3 names the double press filter, while the mask 8
    // would find nothing.
    if (instanceType == 1) {
        static const std::array<const char*, 8> texts = {
            "Button released event enabled",   "Button pressed event enabled",      "Short press event enabled",
            "Double press event enabled",      "Long press start event enabled",    "Long press repeat event enabled",
            "Long press stop event enabled",   "Button stuck/free event enabled"};
        return fromTable(texts, bit, "Part 301 Event Filter", unknownMarks());
    }
    if (instanceType == 3) {
        static const std::array<const char*, 5> texts = {"Occupied event enabled", "Vacant event enabled",
                                                         "Repeat event enabled", "Movement event enabled",
                                                         "No movement event enabled"};
        return fromTable(texts, bit, "Part 303 Event Filter", unknownMarks());
    }
    // Only bit 0 has a name for light sensors. The second test stops their other bits from
    // reaching the general text at the end, which is for instance types without names here.
    if (instanceType == 4 && bit == 0)
        return tr("Illuminance level event enabled", "Part 303 Event Bit");
    if (instanceType == 4)
        return unknownMarks();
    // The bit is shown as counted from 0, unlike short addresses.
    return tr("Event filter %1").arg(bit);
}

QString pushButtonEventText(std::uint32_t event)
{
    // Event codes are not filter bit positions: a double press is event 5 but filter bit 3, so the
    // two tables cannot be merged. Codes in the gaps, such as 3, give the question marks.
    static const std::map<std::uint32_t, const char*> texts = {
        {0, "Button released"},  {1, "Button pressed"},    {2, "Short press"},
        {5, "Double press"},     {9, "Long press start"},  {11, "Long press repeat"},
        {12, "Long press stop"}, {14, "Button free"},      {15, "Button stuck"},
    };
    return fromMap(texts, event, "Part 301 Event Information", unknownMarks());
}

QString movementEventText(std::uint32_t movement)
{
    static const std::array<const char*, 2> texts = {"No movement", "Movement"};
    return fromTable(texts, movement, "Part 303 Movement Event", unknownMarks());
}

QString occupancyEventText(std::uint32_t state)
{
    // The keys are even because the state is matched in place, without shifting: 2 is "Occupied",
    // but 3 finds nothing. Bit 0 must be cleared before the call.
    static const std::map<std::uint32_t, const char*> texts = {
        {0, "Vacant"}, {2, "Occupied"}, {4, "Still vacant"}, {6, "Still occupied"}};
    return fromMap(texts, state, "Part 303 Occupancy Event", unknownMarks());
}

QString sensorTypeText(std::uint32_t type)
{
    // Matched in place as well: the caller passes 8 for a movement sensor, not 1.
    static const std::map<std::uint32_t, const char*> texts = {{0, "Presence"}, {8, "Movement"}};
    return fromMap(texts, type, "Part 303 Sensor Type", unknownMarks());
}

QString illuminanceEventText()
{
    return tr("Illuminance level", "Illuminance Event");
}

QString feedbackCommandText(std::uint32_t opcode)
{
    // Queries do not follow the order of the setters: 19 sets the active brightness and 44 asks
    // for it, 20 sets the active colour and 43 asks for it. Opcodes in the gaps, 25 to 31 and 33
    // to 38, give the question marks.
    static const std::map<std::uint32_t, const char*> texts = {
        {16, "Start feedback"},
        {17, "Stop feedback"},
        {18, "Set feedback timing"},
        {19, "Set active feedback brightness"},
        {20, "Set active feedback colour"},
        {21, "Set inactive feedback brightness"},
        {22, "Set inactive feedback colour"},
        {23, "Set active feedback volume"},
        {24, "Set active feedback pitch"},
        {32, "Select feedback"},
        {39, "Query active feedback pitch"},
        {40, "Query active feedback volume"},
        {41, "Query inactive feedback colour"},
        {42, "Query inactive feedback brightness"},
        {43, "Query active feedback colour"},
        {44, "Query active feedback brightness"},
        {45, "Query feedback timing"},
        {46, "Query feedback active"},
        {47, "Query feedback capability"},
    };
    return fromMap(texts, opcode, "Part 332 Feedback Command", unknownMarks());
}

} // namespace Part103

} // namespace Dali
