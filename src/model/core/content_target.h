#pragma once

// A target of a composition with up to eight instances (keys 0 to 7). Owners frame it with tag 253.

#include "archive/record_code.h"
#include "model/core/content_target_instance.h"
#include "model/core/hmz_target_base.h"
#include "model/core/user_object_id.h"

#include <cstdint>
#include <map>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class ContentTarget : public HmzTargetBase
{
public:
    ARCHIVE_RECORD_CODE(ContentTarget, 253)
    static constexpr int MaxInstances = 8;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    // The smallest free key, with a zero instance; -1 when all eight are used.
    int addInstance();
    // False when the key is used.
    bool insertInstance(int key, const ContentTargetInstance& instance);
    void removeInstance(int key);
    bool exists(int key) const;
    const ContentTargetInstance* getInstance(int key) const;
    ContentTargetInstance* getInstance(int key);
    const std::map<std::uint8_t, ContentTargetInstance>& getInstances() const { return instances; }

    // Keys in order; -1 when there is none.
    int find_first() const;
    int find_last() const;
    int find_next(int key) const;
    int find_prev(int key) const;

    bool firstSwitch = false;
    bool secondSwitch = false;
    std::uint32_t value = 0;
    std::uint8_t setting = 1;
    std::map<std::uint8_t, ContentTargetInstance> instances;
};
