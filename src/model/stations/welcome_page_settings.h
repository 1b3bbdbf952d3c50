#pragma once

// The two zones of the welcome page. Stream form: each zone in its own tagged record.

#include "archive/record_code.h"
#include "model/stations/welcome_page_zone_settings.h"

#include <QMetaType>

#include <array>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

namespace Touch {

class WelcomePageSettings
{
public:
    ARCHIVE_RECORD_CODE(WelcomePageSettings, 554)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const WelcomePageSettings&) const = default;

    std::array<WelcomePageZoneSettings, 2> zones;
};

} // namespace Touch

Q_DECLARE_METATYPE(Touch::WelcomePageSettings)
