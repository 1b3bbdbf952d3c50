#pragma once

// The controller hardware an IO-module instance names: a serial port, a
// digital input or output, an analog input. A resource key is two bytes: the
// device (100 the controller itself, 255 none, else the hardware type of a
// remote device) and its number or port. Inputs and outputs add a signed
// number. The records are values that scripts hand to bind, that the IO
// registry and the serial manager key their tables by, and that travel in a
// QVariant with their stream form.

#include <QDataStream>
#include <QMetaType>

#include <cstdint>

struct lua_State;
class QVariant;

namespace IoM {

// The two key bytes, as the streams carry them: one signed 16-bit value,
// high byte first.
struct ResourceKey
{
    std::uint8_t device = 255;
    std::uint8_t index = 0;

    std::int16_t packed() const { return static_cast<std::int16_t>((device << 8) | index); }
    static ResourceKey unpacked(std::int16_t value)
    {
        const auto bits = static_cast<std::uint16_t>(value);
        return {static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits & 0xFF)};
    }
    bool operator==(const ResourceKey&) const = default;
    bool operator<(const ResourceKey& other) const
    {
        return device != other.device ? device < other.device : index < other.index;
    }
};

// An input or output of a device. Stream form (6 bytes): the number, then
// the packed key. Ordered by key, then by the number taken as unsigned, so
// negative numbers sort last; two records are the same resource when neither
// is less than the other.
template <class Derived>
class NumberedResource
{
public:
    NumberedResource() = default;
    NumberedResource(ResourceKey key, std::int32_t number) : m_key(key), m_number(number) {}

    ResourceKey getKey() const { return m_key; }
    std::int32_t getNumber() const { return m_number; }

    friend bool operator<(const Derived& a, const Derived& b)
    {
        if (!(a.m_key == b.m_key))
            return a.m_key < b.m_key;
        return static_cast<std::uint32_t>(a.m_number) < static_cast<std::uint32_t>(b.m_number);
    }
    friend QDataStream& operator<<(QDataStream& out, const Derived& resource)
    {
        return out << static_cast<qint32>(resource.m_number) << static_cast<qint16>(resource.m_key.packed());
    }
    // The stream's status is the caller's to check: a failed read leaves
    // number 0 and key 0, 0.
    friend QDataStream& operator>>(QDataStream& in, Derived& resource)
    {
        resource = Derived();
        qint32 number = 0;
        qint16 key = 0;
        in >> number >> key;
        resource.m_number = number;
        resource.m_key = ResourceKey::unpacked(key);
        return in;
    }

private:
    ResourceKey m_key;
    std::int32_t m_number = 0;
};

} // namespace IoM

class DigitalInputResource : public IoM::NumberedResource<DigitalInputResource>
{
public:
    using NumberedResource::NumberedResource;
};

class DigitalOutputResource : public IoM::NumberedResource<DigitalOutputResource>
{
public:
    using NumberedResource::NumberedResource;
};

class AnalogInputResource : public IoM::NumberedResource<AnalogInputResource>
{
public:
    using NumberedResource::NumberedResource;
};

// A serial port: the key alone. Stream form (2 bytes): the packed key.
class SerialResource
{
public:
    SerialResource() = default;
    explicit SerialResource(IoM::ResourceKey key) : m_key(key) {}

    IoM::ResourceKey getKey() const { return m_key; }
    void setKey(IoM::ResourceKey key) { m_key = key; }
    bool isEmpty() const { return m_key == IoM::ResourceKey(); }

    bool operator==(const SerialResource& other) const { return m_key == other.m_key; }
    bool operator!=(const SerialResource& other) const { return !(*this == other); }
    bool operator<(const SerialResource& other) const { return m_key < other.m_key; }

    friend QDataStream& operator<<(QDataStream& out, const SerialResource& resource)
    {
        return out << static_cast<qint16>(resource.m_key.packed());
    }
    friend QDataStream& operator>>(QDataStream& in, SerialResource& resource)
    {
        qint16 key = 0;
        in >> key;
        resource.m_key = IoM::ResourceKey::unpacked(key);
        return in;
    }

private:
    IoM::ResourceKey m_key;
};

Q_DECLARE_METATYPE(DigitalInputResource)
Q_DECLARE_METATYPE(DigitalOutputResource)
Q_DECLARE_METATYPE(AnalogInputResource)
Q_DECLARE_METATYPE(SerialResource)

namespace IoM {

// Registers the four records as Qt meta-types under their class names, with
// their comparisons and stream operators. Safe to call more than once.
void registerResourceMetaTypes();

// Instance property values between QVariant and Lua: a variant holding one of
// the four records is pushed as its script class (the state must have the
// classes registered) and true returned; anything else pushes nothing.
bool pushResource(lua_State* state, const QVariant& value);
// The record at the index as a variant; an invalid variant for anything else.
QVariant resourceAt(lua_State* state, int index);

} // namespace IoM
