#pragma once

// Callbacks kept under small numeric ids: a buffer or a clock tells its
// listeners, each with the value it was added with. Ids are the lowest free
// 16-bit numbers; the free set grows 32 ids at a time up to the registry's
// maximum, and 65535 means none.

#include <cstdint>
#include <functional>
#include <vector>

class ListenerRegistry
{
public:
    using Callback = std::function<void(std::uint32_t value)>;
    static constexpr std::uint16_t NoId = 65535;

    // At most `maximum` ids (0 to maximum - 1; never above 65535).
    explicit ListenerRegistry(std::uint32_t maximum = NoId);

    // The new listener's id, or NoId when the registry is full or the
    // callback is empty.
    std::uint16_t add(Callback callback, std::uint32_t value);
    void remove(std::uint16_t id);
    // Calls every listener with its value, in id order.
    void callAll() const;
    std::size_t size() const;

private:
    struct Entry
    {
        Callback callback;
        std::uint32_t value = 0;
    };
    std::uint32_t m_maximum;
    std::vector<Entry> m_entries;
};
