#pragma once

// The IO-module part of a trigger, condition or action: which module type and
// instance it concerns, and the property values the module's template asks for.

#include <QString>
#include <QVariant>

#include <cstdint>
#include <map>
#include <memory>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

// Stream form: uint16 type key, uint32 instance, then section 8 of the
// properties (uint32 count, a string key and a variant value per entry).
class IoMTriggerData
{
public:
    static constexpr std::uint16_t NoTypeKey = 0xFFFF;
    static constexpr std::int32_t NoInstance = -1;

    // The properties are replaced.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const IoMTriggerData&) const = default;

    std::uint16_t typeKey = NoTypeKey;
    std::int32_t instance = NoInstance;
    std::map<QString, QVariant> properties;
};

// How a payload record holds its IO-module part: a copy gets an object of its
// own (an existing one is overwritten, a null source clears the copy), so two
// records never share one; equal when both are null or both hold equal data.
class IoMTriggerDataPtr
{
public:
    IoMTriggerDataPtr() = default;
    IoMTriggerDataPtr(const IoMTriggerDataPtr& other)
        : m_data(other.m_data ? std::make_shared<IoMTriggerData>(*other.m_data) : nullptr)
    {
    }
    IoMTriggerDataPtr& operator=(const IoMTriggerDataPtr& other)
    {
        if (this == &other)
            return *this;
        if (!other.m_data)
            m_data.reset();
        else if (m_data)
            *m_data = *other.m_data;
        else
            m_data = std::make_shared<IoMTriggerData>(*other.m_data);
        return *this;
    }

    bool operator==(const IoMTriggerDataPtr& other) const
    {
        return m_data && other.m_data ? *m_data == *other.m_data : !m_data && !other.m_data;
    }

    void create() { m_data = std::make_shared<IoMTriggerData>(); }
    void reset() { m_data.reset(); }
    IoMTriggerData* get() const { return m_data.get(); }
    IoMTriggerData* operator->() const { return m_data.get(); }
    explicit operator bool() const { return m_data != nullptr; }

private:
    std::shared_ptr<IoMTriggerData> m_data;
};
