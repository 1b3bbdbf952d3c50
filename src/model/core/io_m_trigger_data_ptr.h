#pragma once

// How a payload record holds its IO-module part: a copy gets an object of its
// own (an existing one is overwritten, a null source clears the copy), so two
// records never share one; equal when both are null or both hold equal data.

#include "model/core/io_m_trigger_data.h"

#include <memory>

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
