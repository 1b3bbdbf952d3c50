#pragma once

// One zone of the welcome page: what it shows and its text (the image's name for Image).

#include "archive/record_code.h"

#include <QVariant>

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

namespace Touch {

// What a zone of the welcome page shows, stored as one byte.
enum class WelcomePageZoneMode : std::uint8_t {
    Nothing = 0,
    Text = 1,
    TextAndTime = 2,
    Image = 3,
    ScenesPanel = 4,
    TagsPanel = 5,
};

} // namespace Touch

class WelcomePageZoneSettings
{
public:
    ARCHIVE_RECORD_CODE(WelcomePageZoneSettings, 555)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const WelcomePageZoneSettings&) const = default;

    Touch::WelcomePageZoneMode mode = Touch::WelcomePageZoneMode::Nothing;
    QVariant value;
};
