/*
 * Streams one cue as a look, its macros and its time, in that fixed order. Loading picks one of
 * two macro layouts by archive version, while saving writes the tagged one.
 */
#include "model/programming/cue.h"

#include "archive/member_io.h"
#include "archive/stream.h"

Cue::Cue()
{
    look.setFadeTime(200);
}

void Cue::load(Archive::InStream& in)
{
    Archive::readRecord(in, look);
    // Both branches below append, so a cue that already holds macros must be emptied first.
    macros.clear();
    if (in.version >= 91) {
        in.beginTag(Archive::TagVector);
        // Tag 274, uint16 kind and a uint32: 8 bytes at least.
        const std::uint32_t count = in.readCount(8);
        for (std::uint32_t i = 0; i < count; ++i) {
            CueMacro macro;
            Archive::readRecord(in, macro);
            macros.push_back(std::move(macro));
        }
        in.endTag(Archive::TagVector);
    } else {
        // The dropped word has no member, but it must be read so that the count is taken from the
        // right place.
        std::int32_t dropped = 0;
        std::uint16_t count = 0;
        in >> dropped >> count;
        // Each pair takes six bytes, two for the kind and four for the word.
        in.checkCount(count, 6);
        for (std::uint16_t i = 0; i < count; ++i) {
            std::uint16_t kind = 0;
            std::uint32_t word = 0;
            in >> kind >> word;
            macros.push_back(CueMacro::fromKindAndWord(kind, word));
        }
    }
    in >> time;
}

void Cue::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, look);
    out.beginTag(Archive::TagVector, true);
    out << static_cast<std::uint32_t>(macros.size());
    for (const CueMacro& macro : macros)
        Archive::writeRecord(out, macro);
    out.endTag(Archive::TagVector);
    out << time;
}
