#pragma once

// Panoramas of the media-playback project, the content placed on them, the
// override settings and what the media-playback views showed last.

#include "archive/object_base.h"
#include "model/core/abstract_plan_state.h"
#include "model/core/locale_location.h"
#include "model/core/user_object_id.h"
#include "model/media_playback/wyx_project.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QUuid>

#include <array>
#include <cstdint>
#include <map>

namespace Wyx {

// A canvas of a pixel size on which content is placed; array 2.
class Panorama : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(351)
    static constexpr Archive::ArrayId _getArrayId() { return MediaArrays::Panorama; }

    // Before archive 300 the identity is a name then a number, untagged. A
    // stored numberA of 0 loads as 1.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // The panorama's user name, else "Panorama <number>"; empty for the none
    // id or no panorama under the id in the current database.
    static QString displayName(std::uint32_t id);

    UserObjectId userObjectId;
    QSize size{1920, 1080};
    std::uint32_t refId = 0xFFFFFFFFu;
    QUuid refUuid;
    QString refText;
    std::int32_t byteSetting = 0; // streamed as uint8
    bool flagA = true;
    std::uint32_t colour = 0xFFA0A0A4u;
    std::uint32_t numberA = 24;
    std::uint32_t numberB = 4;
};

// One content item placed on a panorama; array 8.
class PanoramaContentInstance : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(363)
    static constexpr Archive::ArrayId _getArrayId() { return MediaArrays::PanoramaContent; }

    // The identifier from archive 152, the flag from 300.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    std::array<std::uint32_t, 4> references{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    QUuid contentUuid;
    std::uint8_t contentKind = 254;
    QPoint position;
    std::array<std::uint16_t, 4> shortValues{};
    std::int32_t numberA = 0;
    bool flagA = false;
};

// The override settings of the media-playback project.
class OverrideProperties : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(382)

    // byteC from archive 170, the reference group from 171, byteD from 187 and
    // the colour from 196, which stands before byteD in the stream.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    std::uint8_t byteA = 3;
    std::uint8_t byteB = 4;
    std::uint8_t byteC = 10;
    std::uint32_t numberA = 15;
    std::uint32_t numberB = 18;
    bool flagA = true;
    std::uint32_t refId = 0xFFFFFFFFu;
    QUuid refUuid;
    QString refText;
    std::uint32_t colour = 0xFF000000u;
    std::int32_t byteD = 0; // streamed as uint8
};

// What the project view showed last.
class ProjectViewState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(353)

    // A map of uint16 keys to int32 values, then numberA and flagA.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // -1 when the key has no value.
    std::int32_t value(std::uint16_t key) const;
    void setValue(std::uint16_t key, std::int32_t value) { values[key] = value; }

    std::map<std::uint16_t, std::int32_t> values;
    std::uint16_t numberA = 1;
    bool flagA = true;
};

// What the panorama view showed last: the plan state of the plan views.
class PanoramaViewState : public AbstractPlanState
{
public:
    ARCHIVE_TYPE_CODE(352)

    void load(Archive::InStream& in) override { loadPlanState(in); }
    void save(Archive::OutStream& out) const override { savePlanState(out); }
    std::unique_ptr<Archive::ObjectBase> clone() const override;
};

// What the schedule view showed last: its location.
class ScheduleViewState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(379)

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    LocationData location;
};

} // namespace Wyx
