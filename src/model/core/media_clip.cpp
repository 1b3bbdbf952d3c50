/*
 * Reads and writes media clips, and works out the beats and eighths of a bar from a time
 * signature. Loading steps through the forms of successive archive versions and has to consume
 * retired fields even when their values are dropped, while saving writes a single form.
 */
#include "model/core/media_clip.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/bar_structure.h"
#include "model/core/legacy_core_data.h"
#include "model/core/time_signature.h"

void MediaClip::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    if (v >= 300)
        Archive::readRecord(in, userId);
    else
        in >> userId.userName >> userId.userNumber;

    // Clips up to version 61 have no resource id or path in the stream, so both members stay as
    // they were.
    if (v <= 14) {
        QString ignored;
        in >> ignored;
    } else if (v <= 61) {
        quint32 key = 0;
        in >> key;
        if (key != 0xFFFFFFFFu) {
            bool ok = false;
            const uint clipId = in.getOOBData(Archive::OOBObjectId).toUInt(&ok);
            auto legacy = LegacyCoreData::fromStream(in);
            // The key is kept only when the stream supplies both a legacy record and an object id
            // to file it under.
            if (legacy && ok)
                legacy->addMediaClipResourceKey(clipId, key);
        }
    } else {
        in >> m_resource >> m_sourcePath;
    }

    // These values are read only to move the stream past them. Version 50 has two doubles and two
    // integers, version 100 also a string.
    if (v <= 107) {
        double first = 0;
        double second = 0;
        in >> first >> second;
        if (v >= 12) {
            quint32 a = 0;
            quint32 b = 0;
            in >> a >> b;
        }
        if (v >= 100) {
            QString ignored;
            in >> ignored;
        }
    }
}

void MediaClip::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userId);
    out << m_resource << m_sourcePath;
}

std::unique_ptr<Archive::ObjectBase> MediaClip::clone() const
{
    return std::make_unique<MediaClip>(*this);
}

namespace Music {

BarStructure::BarStructure(const TimeSignature& signature)
{
    // Packs both numbers into one ordered value: 3/4 gives 772, 4/4 gives 1028. The exact matches
    // are tested before the ranges that would include them.
    const int key = signature.numerator * 256 + signature.denominator;
    if (key == 3 * 256 + 4) {
        beatsPerBar = 3;
        eighthsPerBar = 6;
    } else if (key <= 5 * 256 + 3) {
        beatsPerBar = 4;
        eighthsPerBar = 8;
    } else if (key == 5 * 256 + 4) {
        beatsPerBar = 5;
        eighthsPerBar = 10;
    } else if (key <= 7 * 256 + 7) {
        // 6/8 gives 1544 and lands here, as two beats of three eighths.
        beatsPerBar = 2;
        eighthsPerBar = 6;
    } else if (key == 7 * 256 + 8) {
        // 7/8 gets no beat count, so code dividing by beatsPerBar has to expect 0.
        beatsPerBar = 0;
        beatFlag = 0;
        eighthsPerBar = 7;
    } else {
        // 12/8 gives 3080 and ends here, as four beats of three eighths.
        beatsPerBar = 4;
        eighthsPerBar = 12;
    }
}

} // namespace Music
