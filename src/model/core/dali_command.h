#pragma once

// A DALI command as a project stores it: the DALI interface it goes to, the
// ballasts it addresses, what it does and its fade time. Trigger actions and
// conditions hold one; owners frame its archive form with tag 403.

#include <array>
#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

namespace Dali {

// Thirteen bytes: interface (0xFF none), address byte (bits 6-7 the address
// kind: 0 none, 1 short, 2 group, 3 broadcast), kind (0xFF none), fade-time
// code (0xFF keeps the ballasts' own), dimming curve, then parameter bytes
// laid out by the kind (multi-byte values in host order).
class Command
{
public:
    enum Kind : std::uint8_t {
        DirectLevel = 0,
        RecallScene = 1,
        RelativeLevel = 2,
        LightSensor = 3,
        MotionSensor = 4,
        StartEmergencyTest = 5,
        StopEmergencyTest = 6,
        XyColour = 7,
        ColourTemperature = 8,
        RgbwaColour = 9,
        Timing = 10,
        NoKind = 0xFF,
    };

    Command() { reset(); }

    // Header bytes 0xFF, dimming curve 0, byte 5 0xFF; other bytes stay.
    void reset();
    // The header and the parameter bytes the source's kind defines; the others stay.
    void assign(const Command& source);
    // The header and the parameter bytes the kind defines.
    bool operator==(const Command& other) const;

    std::uint8_t interface() const { return bytes[0]; }
    void setInterface(std::uint8_t value) { bytes[0] = value; }
    std::uint8_t addressByte() const { return bytes[1]; }
    void setAddressByte(std::uint8_t value) { bytes[1] = value; }
    std::uint8_t kind() const { return bytes[2]; }
    void setKind(std::uint8_t value) { bytes[2] = value; }
    std::uint8_t fadeTimeCode() const { return bytes[3]; }
    void setFadeTimeCode(std::uint8_t value) { bytes[3] = value; }
    std::uint8_t dimmingCurve() const { return bytes[4]; }
    void setDimmingCurve(std::uint8_t value) { bytes[4] = value; }
    // The one parameter byte of kinds 0 to 6.
    std::uint8_t value() const { return bytes[5]; }
    void setValue(std::uint8_t v) { bytes[5] = v; }

    // The level byte of kinds 0 and 8 (byte 5), 7 (byte 9) and 9 (byte 10);
    // 0 for other kinds, where setLevel does nothing.
    std::uint8_t level() const;
    void setLevel(std::uint8_t level);

    // Kind 7.
    std::uint16_t x() const { return get16(5); }
    std::uint16_t y() const { return get16(7); }
    // Does nothing for other kinds.
    void setXy(std::uint16_t x, std::uint16_t y);
    // Kinds 7 (bytes 10-12) and 9 (bytes 5-7); 0 and no change for others.
    std::uint8_t red() const { return colourByte(0); }
    std::uint8_t green() const { return colourByte(1); }
    std::uint8_t blue() const { return colourByte(2); }
    void setRed(std::uint8_t value) { setColourByte(0, value); }
    void setGreen(std::uint8_t value) { setColourByte(1, value); }
    void setBlue(std::uint8_t value) { setColourByte(2, value); }
    // Kind 9, bytes 8 and 9 (no kind test).
    std::uint8_t white() const { return bytes[8]; }
    std::uint8_t amber() const { return bytes[9]; }
    void setWhite(std::uint8_t value) { bytes[8] = value; }
    void setAmber(std::uint8_t value) { bytes[9] = value; }
    void setXyColour(std::uint16_t x, std::uint16_t y, std::uint8_t level, std::uint8_t red, std::uint8_t green,
                     std::uint8_t blue);
    // Kind 8: form 0 stores an 8-bit value, form 1 a 32-bit one, other forms none.
    void setColourTemperature(std::uint8_t level, std::uint32_t value, std::uint8_t form);
    std::uint8_t temperatureForm() const { return bytes[6]; }
    std::uint8_t temperature8() const { return bytes[7]; }
    std::uint32_t temperature32() const;
    void setTemperature8(std::uint8_t value);
    void setTemperature32(std::uint32_t value);
    // Kind 9.
    void setRgbwaColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t white,
                        std::uint8_t amber, std::uint8_t level);
    // Kind 9 with white = min(red, green, blue) and amber = min(red, green);
    // with subtractWhite the white is taken out of red, green and blue.
    void setRgbwaFromRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t level,
                         bool subtractWhite);

    // The archive form: interface, kind, fade-time code, address byte,
    // dimming curve, then the kind's parameters.
    void write(Archive::OutStream& out) const;
    // Up to archive version 254 the packed pair form; later the archive form
    // (the dimming curve from version 534 on).
    void read(Archive::InStream& in);

    // The packed forms of older archives.
    static Command fromPacked32(std::uint32_t word);
    static Command fromPacked64(std::uint64_t word);
    static Command fromPackedPair(std::uint32_t header, std::uint64_t parameters);

    std::array<std::uint8_t, 13> bytes{};

private:
    std::uint16_t get16(int offset) const;
    std::uint8_t colourByte(int component) const;
    void setColourByte(int component, std::uint8_t value);
    void set16(int offset, std::uint16_t value);
    void setHeader(std::uint32_t word);
};

// White and amber of an RGB colour: amber = min(red, green), white =
// min(red, green, blue), both from the inputs; with subtractWhite a white
// above 0 is taken out of red, green and blue.
void extractWhite(std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue, std::uint8_t& white,
                  std::uint8_t& amber, bool subtractWhite);

} // namespace Dali
