#pragma once

// A UDP port to listen on and an optional feedback destination.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"

#include <cstdint>

class SimpleEthernetApiSettings : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(553)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Misc; }
    static constexpr Archive::ObjectId SingletonId = 19;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    bool enabled = false;
    std::uint16_t listenPort = 1025;
    bool sendFeedback = false;
    // IPv4, first octet in the most significant byte, as the summary and
    // the configure command read and write it.
    std::uint32_t feedbackAddress = 0;
    std::uint16_t feedbackPort = 1025;
};
