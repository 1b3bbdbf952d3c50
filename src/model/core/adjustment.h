/*
 * Joins an archived object, a target base and a user identity in one type; its own fields are
 * public and take values without checks.
 */
#pragma once

// A single target-shaped region of one controller with further adjustment values, object array 43.

#include "archive/object_base.h"
#include "model/core/hmz_target_base.h"
#include "model/core/project_arrays.h"
#include "model/core/user_identified.h"

#include <QPointF>

#include <array>
#include <cstdint>

class Adjustment : public Archive::ObjectBase, public HmzTargetBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(401)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Adjustment; }

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Starts at the largest 32-bit value, so a new object does not refer to controller 0.
    std::uint32_t controller = 0xFFFFFFFFu;
    QPointF point;
    std::array<float, 4> factors{1.0f, 1.0f, 1.0f, 1.0f};
    bool adjustmentSwitch = false;

private:
};
