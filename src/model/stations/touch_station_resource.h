#pragma once

// One project resource a touch station holds.

#include "archive/record_code.h"
#include "model/core/user_object_id.h"
#include "model/stations/page_set.h"

#include <QString>
#include <QUuid>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class TouchStationResource
{
public:
    ARCHIVE_RECORD_CODE(TouchStationResource, 571)

    // Stream form: the resource id, then the name.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const TouchStationResource&) const = default;

    QUuid resourceId;
    QString name;
};
