#pragma once

// The look element: one packed 20-byte value that sets one parameter of one
// fixture element, or refers to other programmed content (a static scene, a
// frame array, a look sequence). Looks hold many thousands of them in one
// contiguous vector, so the record carries no heap data and no padding.
//
// Word A (64 bits): elementId 0-15, layer 16-27, crossfadePath 28-31,
//   parameterId 32-39, type 40-43, fxStyle 44-47, value 48-63.
// Word B (32 bits): flags 0-4, fxShots 5-7, fxTable 8-12, fxExponent 13-15,
//   text amplitude low nibble 16-19, fxPeriod mantissa 20-31.
// Word C (32 bits), by type: amplitude 0-7, offset mantissa 8-19, size
//   mantissa 20-31; or two 16-bit settings, four bytes or one 32-bit setting.
// Then the fade and the delay time as packed times (packed_time.h); pixel
// media and DMX recording elements keep their frame array id in the second.

#include "archive/record_code.h"

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

enum LkelType : std::uint8_t {
    LKEL_VALUE = 0,
    LKEL_RELEASE = 1,
    LKEL_REFERENCE = 2,
    LKEL_FRAME_REF = 3,
    LKEL_LIVE_VIDEO = 4,
    LKEL_SEQUENCE_REF = 5,
    LKEL_FLICKER = 6,
    LKEL_FLICKER_COLOUR = 7,
    LKEL_TRANSPARENCY = 8,
    LKEL_TEXT_TRANSPARENCY = 9,
    LKEL_TEXT = 10,
    LKEL_PIXEL_MEDIA = 11,
    LKEL_DMX_RECORDING = 12,
};

class Lkel
{
public:
    ARCHIVE_RECORD_CODE(Lkel, 171)

    // The flags of word B, bits 0 to 4.
    enum Flag : std::uint32_t {
        FxMirror = 1,    // the effect's contribution is negated
        FxReverse = 2,   // the effect phase runs backwards
        FxBounce = 4,    // the direction reverses at the end of every cycle
        FxAtEnd = 8,     // the active part of a cycle lies at its end
        SnapRelease = 16 // a release drops the effect amplitude at once
    };

    Lkel() = default;

    // A reference to a whole static scene: no single fixture element, parameter 255.
    static Lkel makeSceneReference(std::uint16_t sceneId);

    std::uint64_t getWordA() const { return (std::uint64_t(m_aHigh) << 32) | m_aLow; }
    void setWordA(std::uint64_t a)
    {
        m_aLow = static_cast<std::uint32_t>(a);
        m_aHigh = static_cast<std::uint32_t>(a >> 32);
    }
    std::uint32_t getWordB() const { return m_wordB; }
    void setWordB(std::uint32_t b) { m_wordB = b; }
    std::uint32_t getWordC() const { return m_wordC; }
    void setWordC(std::uint32_t c) { m_wordC = c; }

    // ---- word A ----
    std::uint16_t getElementId() const { return static_cast<std::uint16_t>(m_aLow); }
    void setElementId(std::uint16_t id) { m_aLow = (m_aLow & 0xFFFF0000u) | id; }
    std::uint16_t getLayer() const { return (m_aLow >> 16) & 0xFFF; }
    void setLayer(std::uint16_t layer) { m_aLow = (m_aLow & 0xF000FFFFu) | (std::uint32_t(layer & 0xFFF) << 16); }
    std::uint8_t getCrossfadePath() const { return static_cast<std::uint8_t>(m_aLow >> 28); }
    void setCrossfadePath(std::uint8_t path) { m_aLow = (m_aLow & 0x0FFFFFFFu) | (std::uint32_t(path & 0xF) << 28); }
    std::uint8_t getParameterId() const { return static_cast<std::uint8_t>(m_aHigh); }
    void setParameterId(std::uint8_t id) { m_aHigh = (m_aHigh & 0xFFFFFF00u) | id; }
    std::uint8_t getType() const { return (m_aHigh >> 8) & 0xF; }
    void setType(std::uint8_t type) { m_aHigh = (m_aHigh & 0xFFFFF0FFu) | (std::uint32_t(type & 0xF) << 8); }
    // The stored style nibble, whatever the type uses it for.
    std::uint8_t getFxStyleNibble() const { return (m_aHigh >> 12) & 0xF; }
    void setFxStyle(std::uint8_t style) { m_aHigh = (m_aHigh & 0xFFFF0FFFu) | (std::uint32_t(style & 0xF) << 12); }
    // The stored value word, whatever the type uses it for.
    std::uint16_t getRawValue() const { return static_cast<std::uint16_t>(m_aHigh >> 16); }
    void setValue(std::uint16_t value) { m_aHigh = (m_aHigh & 0x0000FFFFu) | (std::uint32_t(value) << 16); }

    // The typed readings of the value word; each one is a programming error
    // on an element of another type.
    std::uint16_t getValue() const;
    std::uint16_t getReferenceId() const;
    std::uint16_t getFrameRefId() const;
    std::uint16_t getSequenceRefId() const;

    // ---- word B ----
    bool getFlag(Flag flag) const { return (m_wordB & flag) != 0; }
    void setFlag(Flag flag, bool on) { m_wordB = on ? (m_wordB | flag) : (m_wordB & ~std::uint32_t(flag)); }
    // 0 for flicker and text elements, which use the bits otherwise.
    int getFxShots() const;
    void setFxShots(std::uint8_t shots) { m_wordB = (m_wordB & ~0xE0u) | (std::uint32_t(shots & 7) << 5); }
    // 0 for text elements; for pixel media the mapping mode.
    int getFxTable() const;
    void setFxTable(std::uint8_t table) { m_wordB = (m_wordB & ~0x1F00u) | (std::uint32_t(table & 0x1F) << 8); }
    std::uint8_t getFxExponent() const { return (m_wordB >> 13) & 7; }
    // 0 for flicker and text elements.
    int getFxStyle() const;

    // ---- effect amplitude and timing ----
    // Text elements keep the amplitude in the style nibble (high) and word B
    // bits 16-19 (low); every other type in word C bits 0-7.
    std::uint8_t getFxAmplitude() const;
    void setFxAmplitude(std::uint8_t amplitude);
    // Stores the three values (non-negative) as 12-bit mantissas with one
    // shared decimal exponent; which of them take part depends on the type.
    void setFxTiming(std::int32_t period, std::int32_t offset, std::int32_t size);
    // Mantissa x 10^exponent, saturated at the largest int the result may reach.
    std::int32_t getFxPeriod() const;
    std::int32_t getFxOffset() const;
    std::int32_t getFxSize() const;

    // ---- word C as settings ----
    std::uint16_t getWordCLow() const { return static_cast<std::uint16_t>(m_wordC); }
    std::uint16_t getWordCHigh() const { return static_cast<std::uint16_t>(m_wordC >> 16); }
    void setWordCHalves(std::uint16_t low, std::uint16_t high) { m_wordC = low | (std::uint32_t(high) << 16); }
    // Byte i (0-3) is bits 8i to 8i + 7.
    std::uint8_t getWordCByte(int i) const { return static_cast<std::uint8_t>(m_wordC >> (8 * (i & 3))); }
    void setWordCByte(int i, std::uint8_t v)
    {
        const int shift = 8 * (i & 3);
        m_wordC = (m_wordC & ~(0xFFu << shift)) | (std::uint32_t(v) << shift);
    }

    // ---- times, in hundredths of a second ----
    std::int32_t getFadeTime() const;
    std::uint16_t setFadeTime(std::int32_t hundredths);
    std::int32_t getDelayTime() const;
    std::uint16_t setDelayTime(std::int32_t hundredths);
    std::uint16_t getFadeCode() const { return m_fade; }
    void setFadeCode(std::uint16_t code) { m_fade = code; }
    // For pixel media and DMX recording elements: the id of the frame array played.
    std::uint16_t getDelayCode() const { return m_delay; }
    void setDelayCode(std::uint16_t code) { m_delay = code; }
    void copyTimes(const Lkel& other)
    {
        m_fade = other.m_fade;
        m_delay = other.m_delay;
    }

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const Lkel&) const = default;

private:
    // Word A as two halves keeps the record 4-byte aligned and 20 bytes long.
    std::uint32_t m_aLow = 0;
    std::uint32_t m_aHigh = 0;
    std::uint32_t m_wordB = 0;
    std::uint32_t m_wordC = 0;
    std::uint16_t m_fade = 0;
    std::uint16_t m_delay = 0;
};

static_assert(sizeof(Lkel) == 20, "a look element is 20 bytes without padding");
