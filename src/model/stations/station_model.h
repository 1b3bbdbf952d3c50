#pragma once

// What kind of device a station is.

#include "archive/record_code.h"
#include "model/core/user_object_id.h"
#include "model/stations/page_set.h"

#include <QSize>
#include <QString>
#include <QUuid>

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

// The class of a station model, stored as one byte.
enum class StationModelClass : std::uint8_t {
    TouchPanel = 0,
    MobileTouchDevice = 1,
    None = 255,
};

class StationModel
{
public:
    ARCHIVE_RECORD_CODE(StationModel, 450)

    // The screen size is stored from archive version 388 on (older: 800 x
    // 480), the hardware type from 789 on (older: none).
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const StationModel&) const = default;

    QString name;
    QUuid key;
    StationModelClass modelClass = StationModelClass::None;
    QSize screenSize{-1, -1};
    std::uint8_t hardwareType = 255; // of the controller model tables; 255 none
};
