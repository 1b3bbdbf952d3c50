#pragma once

// The small tagged value that carries one script-level datum between parts of
// the engine that share no richer type: values captured by triggers and handed
// to conditions and actions, script-interface arguments and results, IO-module
// handler variables and controller message values. It knows nothing of Lua.
// Conversions report failure through their result and a fixed text; nothing
// throws.

#include <cstdint>

namespace ScriptApi {

class Variant
{
public:
    enum Kind : std::int32_t { Int = 0, Real = 1, String = 2, IpAddress = 3, None = 4 };

    Variant() = default;
    Variant(const Variant& other);
    Variant& operator=(const Variant& other);
    ~Variant();

    void setInt(std::int32_t value, std::int32_t range);
    // A 16.16 fixed-point number: 65536 is 1.0.
    void setReal(std::int32_t fixed);
    // Copies length bytes (up to the first NUL when length is -1) and a NUL;
    // a null text leaves the value a String without text. Keeps the range.
    void setString(const char* text, std::int32_t length = -1);
    // First octet in the most significant byte.
    void setIpAddress(std::uint32_t address);

    Kind kind() const { return m_kind; }
    bool isInt() const { return m_kind == Int; }
    bool isReal() const { return m_kind == Real; }
    bool isString() const { return m_kind == String; }
    bool isIpAddress() const { return m_kind == IpAddress; }
    std::int32_t getRange() const { return m_range; }

    // Each writes the result and returns true, or returns false, leaves the
    // result untouched and, when error is not null, points it at a fixed text.
    bool toInt(std::int32_t& result, const char** error = nullptr) const;
    bool toReal(std::int32_t& result, const char** error = nullptr) const;
    // An Int scaled by its range (range means 1.0); unbound integers fail.
    bool toFraction(std::int32_t& result, const char** error = nullptr) const;
    // Numbers are written into a buffer of this thread, one per kind, valid
    // until the next conversion of that kind on this thread; a String returns
    // its own text (null when it has none).
    bool toString(const char*& result, const char** error = nullptr) const;
    bool toIpAddress(std::uint32_t& result, const char** error = nullptr) const;

    // Same kind, same range and same content. Two Strings without text are
    // equal; one without text differs from one with text.
    bool operator==(const Variant& other) const;

private:
    void release();
    void copyFrom(const Variant& other);

    Kind m_kind = None;
    union {
        std::int32_t number;
        char* text;
    } m_value {.text = nullptr};
    std::int32_t m_range = -1;
};

// The text of a 16.16 number: sign, integer part, a point and the truncated
// thousandths without trailing zeros (at least one digit). Writes at most 12
// bytes including the NUL.
void formatFixed(std::int32_t fixed, char (&buffer)[12]);

} // namespace ScriptApi
