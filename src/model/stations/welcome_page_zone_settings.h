#pragma once

// One zone of the welcome page: what it shows and its text (the image's name for Image).

#include "archive/record_code.h"
#include "model/stations/touch_enumerations.h"

#include <QVariant>

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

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
