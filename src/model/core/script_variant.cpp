#include "model/core/script_variant.h"

#include <cstdio>
#include <cstring>

namespace ScriptApi {

namespace {

bool fail(const char** error, const char* text)
{
    if (error)
        *error = text;
    return false;
}

// Shifts in unsigned arithmetic so integers outside 16 bits wrap instead of
// being undefined.
std::int32_t shiftedToFixed(std::int32_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) << 16);
}

} // namespace

Variant::Variant(const Variant& other)
{
    copyFrom(other);
}

Variant& Variant::operator=(const Variant& other)
{
    if (this == &other)
        return *this;
    release();
    copyFrom(other);
    return *this;
}

Variant::~Variant()
{
    release();
}

void Variant::release()
{
    if (m_kind == String)
        delete[] m_value.text;
    m_value.text = nullptr;
}

void Variant::copyFrom(const Variant& other)
{
    m_kind = other.m_kind;
    m_range = other.m_range;
    m_value.text = nullptr;
    switch (m_kind) {
    case Int:
    case Real:
    case IpAddress:
        m_value.number = other.m_value.number;
        break;
    case String:
        if (other.m_value.text) {
            const std::size_t length = std::strlen(other.m_value.text);
            m_value.text = new char[length + 1];
            std::memcpy(m_value.text, other.m_value.text, length + 1);
        }
        break;
    default:
        break;
    }
}

void Variant::setInt(std::int32_t value, std::int32_t range)
{
    release();
    m_kind = Int;
    m_value.number = value;
    m_range = range;
}

void Variant::setReal(std::int32_t fixed)
{
    release();
    m_kind = Real;
    m_value.number = fixed;
    m_range = -1;
}

void Variant::setString(const char* text, std::int32_t length)
{
    // The source may be this value's own text: copy before releasing it.
    char* copy = nullptr;
    if (text) {
        const std::size_t count = length < 0 ? std::strlen(text) : static_cast<std::size_t>(length);
        copy = new char[count + 1];
        std::memcpy(copy, text, count);
        copy[count] = '\0';
    }
    release();
    m_kind = String;
    m_value.text = copy;
}

void Variant::setIpAddress(std::uint32_t address)
{
    release();
    m_kind = IpAddress;
    m_value.number = static_cast<std::int32_t>(address);
    m_range = -1;
}

bool Variant::toInt(std::int32_t& result, const char** error) const
{
    switch (m_kind) {
    case Int:
    case IpAddress:
        result = m_value.number;
        return true;
    case Real:
        result = m_value.number / 65536;
        return true;
    case String:
        return fail(error, "Can't convert string to integer");
    default:
        return fail(error, "Can't convert unknown type to integer");
    }
}

bool Variant::toReal(std::int32_t& result, const char** error) const
{
    switch (m_kind) {
    case Int:
        result = shiftedToFixed(m_value.number);
        return true;
    case Real:
    case IpAddress:
        result = m_value.number;
        return true;
    case String:
        return fail(error, "Can't convert string to real");
    default:
        return fail(error, "Can't convert unknown type to real");
    }
}

bool Variant::toFraction(std::int32_t& result, const char** error) const
{
    switch (m_kind) {
    case Int:
        if (m_range <= 0)
            return fail(error, "Can't convert unbound integer to fraction");
        result = shiftedToFixed(m_value.number) / m_range;
        return true;
    case Real:
        result = m_value.number;
        return true;
    case String:
        return fail(error, "Can't convert string to fraction");
    case IpAddress:
        return fail(error, "Can't convert ip address to fraction");
    default:
        return fail(error, "Can't convert unknown type to fraction");
    }
}

void formatFixed(std::int32_t fixed, char (&buffer)[12])
{
    const bool negative = fixed < 0;
    const bool hasFraction = (fixed & 0xffff) != 0;
    std::int32_t whole = fixed >> 16;
    if (negative && hasFraction)
        ++whole;
    const std::uint32_t magnitude = negative && hasFraction ? 0u - static_cast<std::uint32_t>(fixed)
                                                            : static_cast<std::uint32_t>(fixed);
    const std::uint32_t thousandths = ((magnitude & 0xffffu) * 1000u) >> 16;
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03u", thousandths);
    int length = 3;
    while (length > 1 && digits[length - 1] == '0')
        --length;
    digits[length] = '\0';
    const long wholeMagnitude = whole < 0 ? -static_cast<long>(whole) : whole;
    std::snprintf(buffer, sizeof buffer, "%s%ld.%s", negative ? "-" : "", wholeMagnitude, digits);
}

bool Variant::toString(const char*& result, const char** error) const
{
    // One buffer per kind and thread: the trigger manager, the IO-module
    // thread and the script interface convert at the same time.
    thread_local char intText[12];
    thread_local char realText[12];
    thread_local char addressText[16];
    switch (m_kind) {
    case Int:
        std::snprintf(intText, sizeof intText, "%d", m_value.number);
        result = intText;
        return true;
    case Real:
        formatFixed(m_value.number, realText);
        result = realText;
        return true;
    case String:
        result = m_value.text;
        return true;
    case IpAddress: {
        const auto address = static_cast<std::uint32_t>(m_value.number);
        std::snprintf(addressText, sizeof addressText, "%u.%u.%u.%u", address >> 24, (address >> 16) & 0xffu,
            (address >> 8) & 0xffu, address & 0xffu);
        result = addressText;
        return true;
    }
    default:
        return fail(error, "Can't convert unknown type to string");
    }
}

bool Variant::toIpAddress(std::uint32_t& result, const char** error) const
{
    switch (m_kind) {
    case Int:
    case IpAddress:
        result = static_cast<std::uint32_t>(m_value.number);
        return true;
    case Real:
        return fail(error, "Can't convert real to ip address");
    case String:
        return fail(error, "Can't convert string to ip address");
    default:
        return fail(error, "Can't convert unknown type to ip address");
    }
}

bool Variant::operator==(const Variant& other) const
{
    if (m_kind != other.m_kind || m_range != other.m_range)
        return false;
    switch (m_kind) {
    case Int:
    case Real:
    case IpAddress:
        return m_value.number == other.m_value.number;
    case String:
        if (!m_value.text || !other.m_value.text)
            return m_value.text == other.m_value.text;
        return std::strcmp(m_value.text, other.m_value.text) == 0;
    case None:
        return true;
    default:
        return false;
    }
}

} // namespace ScriptApi
