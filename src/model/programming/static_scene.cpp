/*
 * Reads a static scene from a field sequence that varies with the stream's version, and saves it
 * in the newest form only. The look sits in the middle: identity and playback group come before
 * it, while older data puts skew values, DALI elements or both behind it. Each branch has to
 * consume exactly the fields of its version, or whatever is read next starts at the wrong place.
 */
#include "model/programming/static_scene.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/container_io.h"
#include "model/programming/legacy_programming_data.h"

namespace {

// Archive versions at which the stored form changed.
constexpr quint16 FirstPlaybackGroupVersion = 11;
constexpr quint16 LastTrailingValueVersion = 18;
constexpr quint16 LastSkewAfterLookVersion = 91; // DALI elements follow the look from 92 on
constexpr quint16 LastOldSkewVersion = 183;
constexpr quint16 FirstUserIdRecordVersion = 300;
constexpr quint16 FirstExtraSettingVersion = 377;
constexpr quint16 LastDaliMapVersion = 501;

void readSkew(Archive::InStream& in, Look& look)
{
    in >> look.skewSteps >> look.skewGroupSize;
}

} // namespace

StaticScene::StaticScene()
{
    look.setFadeTime(0);
}

void StaticScene::load(Archive::InStream& in)
{
    const quint16 v = in.version;

    if (v >= FirstUserIdRecordVersion) {
        Archive::readRecord(in, userId);
    } else {
        QString name;
        quint16 number = 0;
        in >> name >> number;
        userId.userName = name;
        userId.userNumber = number;
    }

    if (v < FirstPlaybackGroupVersion) {
        // The value is dropped, but it must be read to bring the stream to the look.
        quint32 unused = 0;
        in >> unused;
    } else {
        in >> playbackGroup;
        if (v >= FirstExtraSettingVersion)
            in >> extraSetting;
        if (v <= LastTrailingValueVersion) {
            quint32 unused = 0;
            in >> unused;
        }
    }

    Archive::readRecord(in, look);

    // Up to version 91 the skew values end the data, so recordable keeps the value it had.
    if (v <= LastSkewAfterLookVersion) {
        readSkew(in, look);
        return;
    }
    if (v <= LastDaliMapVersion) {
        std::map<std::uint32_t, DaliEl> daliElements;
        Archive::readRecordMap(in, daliElements);
        // The map is read even when there is no legacy record, because the stream must get past
        // it; its elements are then dropped.
        if (const auto legacy = LegacyProgrammingData::fromStream(in))
            legacy->setStaticSceneDaliElements(LegacyCoreData::loadingObjectId(in), std::move(daliElements));
        if (v <= LastOldSkewVersion)
            readSkew(in, look);
        // Version 200 ends after the DALI map, while version 400 has this flag behind it.
        if (v >= FirstUserIdRecordVersion)
            in >> recordable;
        return;
    }
    in >> recordable;
}

void StaticScene::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userId);
    out << playbackGroup << extraSetting;
    Archive::writeRecord(out, look);
    out << recordable;
}

std::unique_ptr<Archive::ObjectBase> StaticScene::clone() const
{
    return std::make_unique<StaticScene>(*this);
}
