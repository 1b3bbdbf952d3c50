/*
 * Checks that trigger actions stored by older archive versions load correctly and are saved in the
 * form of version 791. The main test walks a table of byte recipes: a common head is followed by
 * the fields of one action type, the result is loaded at the case's version, and the saved bytes
 * are compared with an expected recipe. That output is then loaded, saved, sent through the text
 * form and cloned, so a field lost on one of these routes shows up. Further tests look at what the
 * byte comparison can't show: default values, references handed to the legacy load record,
 * accessors, copies and rejected input.
 */
#include "model/core/trigger_action.h"

#include "model/legacy_streamed_data.h"
#include "trigger_bytes.h"
#include "truncated_streams.h"
#include "legacy_load.h"

#include <gtest/gtest.h>

#include <functional>

using TestBytes::Bytes;
using namespace TriggerBytes;

namespace TriggerActionTestFile {

// Means that the saved target equals the stored 4. The targets that loading rewrites to are
// negative in the table, so this positive value can't be mistaken for one of them.
constexpr std::int32_t KeepTarget = 0x7777;

// Starts both the stored and the expected bytes, in the order trigger id, type, target. The id 21
// is fixed because the table test checks triggerId against it. The buffer is returned by value, so
// stored and saved bytes never share storage.
Bytes head(std::uint8_t type, std::int32_t target)
{
    return Bytes().u32(21).u8(type).i32(target);
}

using Fields = std::function<void(Bytes&)>;

// One load to check. The table fills it by position, so the order of the members matters: a case
// that sets savedType has to spell out KeepTarget before it.
struct Case
{
    std::uint8_t type;
    quint16 version;
    Fields stored;
    Fields saved;            // null: as stored
    std::int32_t target = KeepTarget;
    std::uint8_t savedType = 0xFF; // 0xFF: as stored
};

// For actions that have nothing after the head. It differs from a null function: as `saved`, null
// means that `stored` is used again, while a null `stored` would throw when the test calls it.
const Fields none = [](Bytes&) {};

// Writes fade, flags, group and the release-first byte with values that all differ from those in
// defaultRelease, so options that were read can't pass for options that were filled in.
void release(Bytes& b)
{
    b.u32(150).u8(0x0A).u32(3).u8(1);
}

// The block that loading fills in when the archive has no release options. Only the flags depend
// on the action type: 17 for type 0 and 18 for type 41.
void defaultRelease(Bytes& b, std::uint8_t flags)
{
    b.u32(200).u8(flags).u32(0xFFFFFFFF).u8(0);
}

// The fields of a content-target transition from its property on.
void transitionTail(Bytes& b)
{
    b.u16(1).i32(90 << 16).u16(0xFFFF).u16(3).u16(0xFFFF).i32(1000).u16(0xFFFF).i32(0).u16(0xFFFF).u8(1);
}

// Like the other helpers here, it appends to the buffer it is given. In a call such as
// rgbTail(b.u16(2)...) the chained writes run first and land before the tail, and later writes to
// b land after it.
void rgbTail(Bytes& b)
{
    b.u8(1).u8(2).u8(3).u16(0xFFFF).u16(0xFFFF).u16(1);
}

// Builds the table for types 0 to 58. Where a layout changed, cases often sit on both sides of the
// change, such as 461 and 460 for type 0, so moving a version check by one makes a case fail. When
// a field is added to the current form, the expected bytes of the older cases need its default
// too.
std::vector<Case> cases()
{
    std::vector<Case> c;
    c.push_back({0, 791, [](Bytes& b) { release(b.u32(1).u16(0xFFFF)); }, nullptr});
    c.push_back({0, 461, [](Bytes& b) { release(b.u32(1).u16(0xFFFF)); }, nullptr});
    // Version 460 ends after the timeline and its variable word, so the whole options block comes
    // from defaults.
    c.push_back({0, 460, [](Bytes& b) { b.u32(1).u16(0xFFFF); }, [](Bytes& b) { defaultRelease(b.u32(1).u16(0xFFFF), 17); }});
    for (std::uint8_t t : {1, 2})
        c.push_back({t, 791, [](Bytes& b) { b.u32(1).u16(2).u32(300); }, nullptr});
    c.push_back({3, 791, [](Bytes& b) { b.u32(100).u8(0x0A).u32(5); }, nullptr});
    c.push_back({3, 131, [](Bytes& b) { b.u32(100).u8(0x04).u32(5); }, nullptr});
    // Up to version 130 the two lowest flag bits are switched on while loading: 0x04 becomes 0x07
    // here, and 0x08 becomes 0x0B at version 10. Version 131 keeps 0x04 as it is.
    c.push_back({3, 130, [](Bytes& b) { b.u32(100).u8(0x04).u32(5); }, [](Bytes& b) { b.u32(100).u8(0x07).u32(5); }});
    c.push_back({3, 10, [](Bytes& b) { b.u32(100).u8(0x08); }, [](Bytes& b) { b.u32(100).u8(0x0B).u32(0xFFFFFFFF); }});
    // Version 8 has no flags byte at all. The result is then 1, not the 3 that the bits added at
    // version 10 would give for an empty byte.
    c.push_back({3, 8, [](Bytes& b) { b.u32(100); }, [](Bytes& b) { b.u32(100).u8(1).u32(0xFFFFFFFF); }});
    for (std::uint8_t t : {4, 5})
        c.push_back({t, 791, [](Bytes& b) { b.u32(1).u16(2); }, nullptr});
    for (std::uint8_t t : {6, 7, 12, 54, 55, 58})
        c.push_back({t, 791, none, nullptr});
    c.push_back({8, 791, [](Bytes& b) { b.u32(1).u16(0xFFFF).u32(0x8000).u16(3); }, nullptr});
    // Timeline positions: each kind with and without a variable.
    c.push_back({9, 791, [](Bytes& b) { b.u32(1).u16(0xFFFF).u8(0).u16(0xFFFF).u32(1500); }, nullptr});
    // With a variable set, the stored number is not kept. The 55 is replaced by the filler of its
    // kind: 0x7FFFFFFF for kind 0, 0xFFFF for kind 1 and 0xFFFFFFFF for kind 2.
    c.push_back({9, 791, [](Bytes& b) { b.u32(1).u16(0xFFFF).u8(0).u16(3).u32(55); },
                 [](Bytes& b) { b.u32(1).u16(0xFFFF).u8(0).u16(3).u32(0x7FFFFFFF); }});
    c.push_back({9, 791, [](Bytes& b) { b.u32(1).u16(0xFFFF).u8(1).u16(2).u32(55); },
                 [](Bytes& b) { b.u32(1).u16(0xFFFF).u8(1).u16(2).u32(0xFFFF); }});
    c.push_back({9, 791, [](Bytes& b) { b.u32(1).u16(0xFFFF).u8(2).u16(0xFFFF).u32(7); }, nullptr});
    c.push_back({9, 791, [](Bytes& b) { b.u32(1).u16(0xFFFF).u8(2).u16(1).u32(7); },
                 [](Bytes& b) { b.u32(1).u16(0xFFFF).u8(2).u16(1).u32(0xFFFFFFFF); }});
    // Kind 5 is not accepted as it stands. The position falls back to kind 0 with variable 0, so
    // the stored variable 1 and value 7 are both lost.
    c.push_back({9, 791, [](Bytes& b) { b.u32(1).u16(0xFFFF).u8(5).u16(1).u32(7); },
                 [](Bytes& b) { b.u32(1).u16(0xFFFF).u8(0).u16(0).u32(0x7FFFFFFF); }});
    // Version 584 has no kind byte and puts the value before the variable. It loads as kind 1, and
    // saving writes the variable first, so 0x4000 moves behind the 0xFFFF.
    c.push_back({9, 584, [](Bytes& b) { b.u32(1).u16(0xFFFF).u32(0x4000).u16(0xFFFF); },
                 [](Bytes& b) { b.u32(1).u16(0xFFFF).u8(1).u16(0xFFFF).u32(0x4000); }});
    c.push_back({10, 791, [](Bytes& b) { b.u32(5).u16(0xFFFF).u8(1).u8(1).u8(0).u8(1); }, nullptr});
    c.push_back({10, 692, [](Bytes& b) { b.u32(5).u16(0xFFFF).u8(1); },
                 [](Bytes& b) { b.u32(5).u16(0xFFFF).u8(1).u8(0).u8(0).u8(0); }});
    // The old form names the trigger by a 16-bit number, which can't be turned into an object id
    // during the load. The id is therefore saved as 0xFFFFFFFF, and the 12 goes to the load record
    // if there is one.
    c.push_back({10, 532, [](Bytes& b) { b.u16(12).u16(0xFFFF).u8(0); },
                 [](Bytes& b) { b.u32(0xFFFFFFFF).u16(0xFFFF).u8(0).u8(0).u8(0).u8(0); }});
    c.push_back({11, 791, [](Bytes& b) { b.u32(3).str("x()"); }, nullptr});
    // Version 525 has no string here, and the missing one is saved as a null string, not as an
    // empty one.
    c.push_back({11, 525, [](Bytes& b) { b.u32(0xFFFFFFFF); }, [](Bytes& b) { b.u32(0xFFFFFFFF).nullStr(); }});
    for (std::uint8_t t : {13, 14, 15}) {
        const Fields fields = [](Bytes& b) {
            b.u8(0).u32(5).u16(0xFFFF).u8(50).u16(0xFFFF).i32(1000).u16(0xFFFF).i32(0).u16(0xFFFF);
        };
        c.push_back({t, 791, fields, nullptr});
        // At versions 197 and 262 two extra words precede the fields. They are read and dropped,
        // and the target becomes -2; version 196 has neither effect. The lambda captures `fields`
        // by value because the cases run after this loop, and cases() itself, have ended.
        c.push_back({t, 262, [fields](Bytes& b) { fields(b.u16(1).u16(2)); }, fields, -2});
        c.push_back({t, 197, [fields](Bytes& b) { fields(b.u16(1).u16(2)); }, fields, -2});
        c.push_back({t, 196, fields, nullptr});
    }
    for (std::uint8_t t : {16, 17}) {
        c.push_back({t, 791, [](Bytes& b) { rgbTail(b.u16(2).u16(0xFFFF).u8(1).u32(5).u16(0xFFFF).i32(100).u16(0xFFFF).u16(2)); b.u8(4).u16(0xFFFF).u8(5).u16(0xFFFF).u8(0x1F); }, nullptr});
        // Going back through the versions, the record loses one part after another, and each lost
        // part has its own default. Version 187 lacks the leading pair, which becomes 0 and
        // 0xFFFF. Version 99 also lacks the second byte and variable after the colour tail,
        // version 15 the word before that tail, and version 8 both byte and variable pairs. The
        // last byte is stored in all of them and passes through unchanged.
        c.push_back({t, 187, [](Bytes& b) { rgbTail(b.u8(1).u32(5).u16(0xFFFF).i32(100).u16(0xFFFF).u16(2)); b.u8(4).u16(0xFFFF).u8(5).u16(0xFFFF).u8(0x1F); },
                     [](Bytes& b) { rgbTail(b.u16(0).u16(0xFFFF).u8(1).u32(5).u16(0xFFFF).i32(100).u16(0xFFFF).u16(2)); b.u8(4).u16(0xFFFF).u8(5).u16(0xFFFF).u8(0x1F); }});
        c.push_back({t, 99, [](Bytes& b) { rgbTail(b.u8(1).u32(5).u16(0xFFFF).i32(100).u16(0xFFFF).u16(2)); b.u8(4).u16(0xFFFF).u8(0x0F); },
                     [](Bytes& b) { rgbTail(b.u16(0).u16(0xFFFF).u8(1).u32(5).u16(0xFFFF).i32(100).u16(0xFFFF).u16(2)); b.u8(4).u16(0xFFFF).u8(0).u16(0xFFFF).u8(0x0F); }});
        c.push_back({t, 15, [](Bytes& b) { rgbTail(b.u8(1).u32(5).u16(0xFFFF).i32(100).u16(0xFFFF)); b.u8(4).u16(0xFFFF).u8(0x0F); },
                     [](Bytes& b) { rgbTail(b.u16(0).u16(0xFFFF).u8(1).u32(5).u16(0xFFFF).i32(100).u16(0xFFFF).u16(0)); b.u8(4).u16(0xFFFF).u8(0).u16(0xFFFF).u8(0x0F); }});
        c.push_back({t, 8, [](Bytes& b) { rgbTail(b.u8(1).u32(5).u16(0xFFFF).i32(100).u16(0xFFFF)); b.u8(0x07); },
                     [](Bytes& b) { rgbTail(b.u16(0).u16(0xFFFF).u8(1).u32(5).u16(0xFFFF).i32(100).u16(0xFFFF).u16(0)); b.u8(0).u16(0xFFFF).u8(0).u16(0xFFFF).u8(0x07); }});
    }
    c.push_back({18, 791, [](Bytes& b) { pattern(b).u16(0xFFFF).u16(1).str("Hello"); }, nullptr});
    c.push_back({19, 791, [](Bytes& b) { b.u8(100).u8(1).i32(5000); }, nullptr});
    c.push_back({20, 791, [](Bytes& b) { pattern(device(b, 100, 1).u8(1)); }, nullptr});
    c.push_back({21, 791, [](Bytes& b) { pattern(b.u8(1)).u32(0xC0A80001).str("host").u16(80).u16(0xFFFF).u16(0xFFFF).u8(1).u8(255); }, nullptr});
    c.push_back({21, 19, [](Bytes& b) { pattern(b.u8(1)).u32(0xC0A80001).u16(80).u16(0xFFFF).u16(0xFFFF).u8(0).u8(255); },
                 [](Bytes& b) { pattern(b.u8(1)).u32(0xC0A80001).nullStr().u16(80).u16(0xFFFF).u16(0xFFFF).u8(0).u8(255); }});
    c.push_back({22, 791, [](Bytes& b) { device(b, 100, 0).tag(6).u32(1).tag(163).u8(0xB0).u8(7).tag(6).u32(0); }, nullptr});
    c.push_back({23, 791, [](Bytes& b) { device(b, 101, 1).u8(2).u8(2).u16(0xFFFF).u16(1).u16(0xFFFF); }, nullptr});
    c.push_back({23, 255, [](Bytes& b) { device(b, 101, 1).u8(2).u8(1).u16(0xFFFF).u16(1).u16(0xFFFF); }, nullptr});
    // Besides the three words filled with 0xFFFF, the last argument of the device changes from 0
    // to 1, so the older record is not simply extended.
    c.push_back({23, 156, [](Bytes& b) { device(b, 101, 0).u8(2).u8(1); },
                 [](Bytes& b) { device(b, 101, 1).u8(2).u8(1).u16(0xFFFF).u16(0xFFFF).u16(0xFFFF); }});
    for (std::uint8_t t : {24, 25, 26, 27, 28, 40}) {
        // For these types the stored target 4 comes back as -5 even at version 791, so the rewrite
        // belongs to the type and not to old archives.
        c.push_back({t, 791, [](Bytes& b) { daliCommand(b, 2, 0x05, 200).u16(1).u16(2).u16(3).u16(4).u16(5).u16(6).u16(7).u16(8).u16(9).u8(0x18).u16(10); },
                     nullptr, -5});
        c.push_back({t, 658, [](Bytes& b) { daliCommand(b, 2, 0x05, 200).u16(1).u16(2).u16(3).u16(4).u16(5).u16(6).u16(7).u8(0x18).u16(10); },
                     [](Bytes& b) { daliCommand(b, 2, 0x05, 200).u16(1).u16(2).u16(3).u16(4).u16(5).u16(6).u16(7).u16(0xFFFF).u16(0xFFFF).u8(0x18).u16(10); }, -5});
        c.push_back({t, 257, [](Bytes& b) { b.tag(403).u8(2).u8(0).u8(0xFF).u8(0x05).u8(200).u16(1).u16(2).u16(3).u16(4).u16(5).u16(6).u16(7).u8(0x18); },
                     [](Bytes& b) { daliCommand(b, 2, 0x05, 200).u16(1).u16(2).u16(3).u16(4).u16(5).u16(6).u16(7).u16(0xFFFF).u16(0xFFFF).u8(0x18).u16(0xFFFF); }, -5});
        // Before the separate bytes, the command was packed. In 0x00050002 the lowest byte is the
        // 2 and bits 16 to 23 hold the 0x05, while the 200 follows as a 64-bit number. The byte
        // near the end isn't stored yet and becomes 8.
        c.push_back({t, 252, [](Bytes& b) { b.u32(0x00050002).u64(200).u16(1).u16(2).u16(3).u16(4).u16(5).u16(6).u16(7); },
                     [](Bytes& b) { daliCommand(b, 2, 0x05, 200).u16(1).u16(2).u16(3).u16(4).u16(5).u16(6).u16(7).u16(0xFFFF).u16(0xFFFF).u8(8).u16(0xFFFF); }, -5});
        c.push_back({t, 250, [](Bytes& b) { b.u32(0x00050002).u64(200).u16(1).u16(2); },
                     [](Bytes& b) { daliCommand(b, 2, 0x05, 200).u16(1).u16(2).u16(0xFFFF).u16(0xFFFF).u16(0xFFFF).u16(0xFFFF).u16(0xFFFF).u16(0xFFFF).u16(0xFFFF).u8(8).u16(0xFFFF); }, -5});
    }
    // Versions 176 and 119 differ only in how they pack the command, so they share this expected
    // result: words 1 and 2 are kept and the other words are 0xFFFF.
    const Fields daliOld = [](Bytes& b) {
        daliCommand(b, 2, 0x05, 200).u16(1).u16(2).u16(0xFFFF).u16(0xFFFF).u16(0xFFFF).u16(0xFFFF).u16(0xFFFF).u16(0xFFFF).u16(0xFFFF).u8(8).u16(0xFFFF);
    };
    // One 64-bit value holds the whole command: the low half 0x00050002 gives 2 and 0x05, and the
    // high half 0xC8 gives 200.
    c.push_back({24, 176, [](Bytes& b) { b.u64(0x000000C800050002ull).u16(1).u16(2); }, daliOld, -5});
    // Here 32 bits are enough: 0xC8050002 has 2 in the lowest byte, 0x05 in bits 16 to 23 and 200
    // in the top byte.
    c.push_back({24, 119, [](Bytes& b) { b.u32(0xC8050002u).u16(1).u16(2); }, daliOld, -5});
    c.push_back({29, 791, [](Bytes& b) { b.u8(3).u8(1); }, nullptr});
    c.push_back({30, 791, [](Bytes& b) { device(b, 104, 1).u16(0xFFFF).u8(0).u16(0xFFFF).u8(128).u16(0xFFFF).u8(6).u8(50).u8(1); }, nullptr});
    c.push_back({31, 791, [](Bytes& b) { device(pattern(b).u8(0).u16(0xFFFF).i32(75).u16(0xFFFF).u8(1), 110, 1).u16(2); }, nullptr});
    // Without a stored device, the record is saved with device 255, 0 and variable 0xFFFF. The
    // same filler is expected for the other types that have a case at version 617.
    c.push_back({31, 617, [](Bytes& b) { pattern(b).u8(0).u16(0xFFFF).i32(75).u16(0xFFFF).u8(1); },
                 [](Bytes& b) { device(pattern(b).u8(0).u16(0xFFFF).i32(75).u16(0xFFFF).u8(1), 255, 0).u16(0xFFFF); }});
    c.push_back({31, 51, [](Bytes& b) { pattern(b).u8(0).u16(0xFFFF).i32(75).u16(0xFFFF); },
                 [](Bytes& b) { device(pattern(b).u8(0).u16(0xFFFF).i32(75).u16(0xFFFF).u8(0), 255, 0).u16(0xFFFF); }});
    for (std::uint8_t t : {32, 33}) {
        c.push_back({t, 791, [](Bytes& b) { device(pattern(b).str("On").u16(0xFFFF), 110, 1).u16(0xFFFF); }, nullptr});
        c.push_back({t, 617, [](Bytes& b) { pattern(b).str("On").u16(0xFFFF); },
                     [](Bytes& b) { device(pattern(b).str("On").u16(0xFFFF), 255, 0).u16(0xFFFF); }});
    }
    c.push_back({34, 791, [](Bytes& b) { device(b.u16(3).u16(0xFFFF).u8(1), 110, 1).u16(0xFFFF); }, nullptr});
    c.push_back({34, 617, [](Bytes& b) { b.u16(3).u16(0xFFFF).u8(1); }, [](Bytes& b) { device(b.u16(3).u16(0xFFFF).u8(1), 255, 0).u16(0xFFFF); }});
    c.push_back({34, 149, [](Bytes& b) { b.u16(3).u16(0xFFFF); }, [](Bytes& b) { device(b.u16(3).u16(0xFFFF).u8(2), 255, 0).u16(0xFFFF); }});
    c.push_back({34, 64, [](Bytes& b) { b.u16(3).u16(0xFFFF); }, [](Bytes& b) { device(b.u16(3).u16(0xFFFF).u8(2), 255, 0).u16(0xFFFF); }});
    // The page field changed its width more than once: it has 16 bits at versions 59 and 64, but
    // 32 bits at 58 and 63. A 32-bit value refers to a page elsewhere, so 44 is not saved as the
    // page number, which becomes 0. A single version comparison can't cover this.
    c.push_back({34, 63, [](Bytes& b) { b.u32(44).u16(1); }, [](Bytes& b) { device(b.u16(0).u16(1).u8(2), 255, 0).u16(0xFFFF); }});
    c.push_back({34, 59, [](Bytes& b) { b.u16(3).u16(0xFFFF); }, [](Bytes& b) { device(b.u16(3).u16(0xFFFF).u8(2), 255, 0).u16(0xFFFF); }});
    c.push_back({34, 58, [](Bytes& b) { b.u32(0xFFFFFFFF).u16(1); }, [](Bytes& b) { device(b.u16(0).u16(1).u8(2), 255, 0).u16(0xFFFF); }});
    // At version 4 a pattern stands where the page is later. It has to be read to reach the
    // variable after it, but its content is dropped and the page becomes 0.
    c.push_back({34, 4, [](Bytes& b) { pattern(b).u16(1); }, [](Bytes& b) { device(b.u16(0).u16(1).u8(2), 255, 0).u16(0xFFFF); }});
    for (std::uint8_t t : {35, 37, 57}) {
        c.push_back({t, 791, [](Bytes& b) { device(b.u8(1), 110, 1).u16(0xFFFF); }, nullptr});
        if (t != 57)
            c.push_back({t, 617, [](Bytes& b) { b.u8(1); }, [](Bytes& b) { device(b.u8(1), 255, 0).u16(0xFFFF); }});
    }
    c.push_back({36, 791, [](Bytes& b) { device(b.u8(80).u16(0xFFFF), 110, 1).u16(0xFFFF).u16(500).u16(0xFFFF); }, nullptr});
    c.push_back({36, 617, [](Bytes& b) { b.u8(80).u16(0xFFFF); },
                 [](Bytes& b) { device(b.u8(80).u16(0xFFFF), 255, 0).u16(0xFFFF).u16(0).u16(0xFFFF); }});
    // 70000 doesn't fit in 16 bits, so a value cut short on the way in or out would be noticed. At
    // version 702 the same field is a single byte.
    c.push_back({38, 791, [](Bytes& b) { b.u8(1).u32(70000).u16(2); }, nullptr});
    c.push_back({38, 702, [](Bytes& b) { b.u8(1).u8(5); }, [](Bytes& b) { b.u8(1).u32(5).u16(0xFFFF); }});
    c.push_back({39, 791, [](Bytes& b) { b.u16(0x8005).u32(3).u16(0xFFFF).u32(1).u16(0xFFFF).u8(200).u16(0xFFFF).u32(20).u16(0xFFFF); }, nullptr});
    c.push_back({41, 791, [](Bytes& b) { release(b.u32(1).u16(0xFFFF)); }, nullptr});
    // The older form has a 32-bit word after the variable. It must be consumed although nothing is
    // kept of it, and the release options are then filled in.
    c.push_back({41, 460, [](Bytes& b) { b.u32(1).u16(0xFFFF).i32(-1); }, [](Bytes& b) { defaultRelease(b.u32(1).u16(0xFFFF), 18); }});
    c.push_back({41, 60, [](Bytes& b) { b.u32(1).u16(0xFFFF).i32(-1); }, [](Bytes& b) { defaultRelease(b.u32(1).u16(0xFFFF), 18); }, -2});
    for (std::uint8_t t : {42, 43}) {
        c.push_back({t, 791, [](Bytes& b) { b.u32(1).u16(2).u32(300); }, nullptr});
        c.push_back({t, 61, [](Bytes& b) { b.u32(1).u16(2).u32(300); }, nullptr});
        // The layout equals that of version 61, and only the target changes: version 60 turns it
        // into -2, while 61 keeps the 4.
        c.push_back({t, 60, [](Bytes& b) { b.u32(1).u16(2).u32(300); }, nullptr, -2});
    }
    c.push_back({44, 791, [](Bytes& b) { transitionTail(b.u16(2).u16(0xFFFF).u8(0)); }, nullptr});
    // The property decides what follows it. Property 1 has a 32-bit value and a variable,
    // properties 2 and 3 have a 16-bit value and a variable, and property 0 has neither, as in the
    // next case. A wrong width would shift all later fields.
    c.push_back({44, 791, [](Bytes& b) { b.u16(2).u16(0xFFFF).u8(1).u16(2).u16(0xFFF0).u16(0xFFFF).u16(1).u16(0xFFFF).i32(0).u16(0xFFFF).i32(0).u16(0xFFFF).u8(0); }, nullptr});
    c.push_back({44, 791, [](Bytes& b) { b.u16(2).u16(0xFFFF).u8(1).u16(0).u16(1).u16(0xFFFF).i32(0).u16(0xFFFF).i32(0).u16(0xFFFF).u8(0); }, nullptr});
    c.push_back({44, 100, [](Bytes& b) { transitionTail(b.u16(2).u16(0xFFFF).u8(0)); }, nullptr});
    // The words 8 and 9 exist only in the old layout and are dropped. They are unlike their
    // neighbours, so keeping them or skipping the wrong two would change the result.
    c.push_back({44, 99, [](Bytes& b) { b.u16(2).u16(0xFFFF).u8(0).u16(1).i32(90 << 16).u16(0xFFFF).u16(8).u16(9).u16(3).u16(0xFFFF).i32(1000).u16(0xFFFF).i32(0).u16(0xFFFF).u8(1); },
                 [](Bytes& b) { transitionTail(b.u16(2).u16(0xFFFF).u8(0)); }});
    // The 32-bit composition reference is saved as 0. The pair that transitionTail writes as 3 and
    // 0xFFFF isn't stored at this version and becomes 0 and 0, so its second word doesn't get the
    // usual 0xFFFF.
    c.push_back({44, 70, [](Bytes& b) { b.u32(0xFFFFFFFF).u16(0xFFFF).u8(0).u16(1).i32(90 << 16).u16(0xFFFF).u16(8).u16(9).i32(1000).u16(0xFFFF).i32(0).u16(0xFFFF).u8(1); },
                 [](Bytes& b) { b.u16(0).u16(0xFFFF).u8(0).u16(1).i32(90 << 16).u16(0xFFFF).u16(0).u16(0).i32(1000).u16(0xFFFF).i32(0).u16(0xFFFF).u8(1); }});
    c.push_back({44, 64, [](Bytes& b) { b.u32(0xFFFFFFFF).u16(0xFFFF).u8(0).u16(0).i32(1000).u16(0xFFFF).i32(0).u16(0xFFFF).u8(1); },
                 [](Bytes& b) { b.u16(0).u16(0xFFFF).u8(0).u16(0).u16(0).u16(0).i32(1000).u16(0xFFFF).i32(0).u16(0xFFFF).u8(1); }});
    // A 16-bit property value with the words archives 65 to 99 kept after it.
    c.push_back({44, 71, [](Bytes& b) { b.u32(0xFFFFFFFF).u16(0xFFFF).u8(0).u16(3).u16(0xFFF0).u16(0xFFFF).u16(8).u16(9).u16(1).u16(0xFFFF).i32(0).u16(0xFFFF).i32(0).u16(0xFFFF).u8(0); },
                 [](Bytes& b) { b.u16(0).u16(0xFFFF).u8(0).u16(3).u16(0xFFF0).u16(0xFFFF).u16(1).u16(0xFFFF).i32(0).u16(0xFFFF).i32(0).u16(0xFFFF).u8(0); }});
    // Type 48 is turned into type 44 on loading: its byte 7 is widened to 16 bits, and 253 is
    // inserted after the variable. This case combines that with the missing words of version 64,
    // and the one at version 100 shows it alone.
    c.push_back({48, 64, [](Bytes& b) { b.u8(7).u16(0xFFFF).u16(0).i32(1000).u16(0xFFFF).i32(0).u16(0xFFFF).u8(1); },
                 [](Bytes& b) { b.u16(7).u16(0xFFFF).u8(253).u16(0).u16(0).u16(0).i32(1000).u16(0xFFFF).i32(0).u16(0xFFFF).u8(1); }, KeepTarget, 44});
    c.push_back({45, 791, [](Bytes& b) { b.u16(2).u16(0xFFFF).u8(255).u16(30).u16(0xFFFF).i32(500).u16(0xFFFF).i32(0).u16(0xFFFF); }, nullptr});
    c.push_back({45, 84, [](Bytes& b) { b.u32(0xFFFFFFFF).u16(0xFFFF).u8(255).u16(30).u16(0xFFFF).i32(500).u16(0xFFFF).i32(0).u16(0xFFFF); },
                 [](Bytes& b) { b.u16(0).u16(0xFFFF).u8(255).u16(30).u16(0xFFFF).i32(500).u16(0xFFFF).i32(0).u16(0xFFFF); }});
    c.push_back({46, 791, [](Bytes& b) { ioModule(b); }, nullptr});
    // Same bytes as in the current form, but at version 141 the target is replaced by -7.
    c.push_back({46, 141, [](Bytes& b) { ioModule(b); }, nullptr, -7});
    c.push_back({47, 791, [](Bytes& b) { b.u16(2).u8(1); }, nullptr});
    c.push_back({48, 100, [](Bytes& b) { transitionTail(b.u8(7).u16(0xFFFF)); },
                 [](Bytes& b) { transitionTail(b.u16(7).u16(0xFFFF).u8(253)); }, KeepTarget, 44});
    c.push_back({49, 791, [](Bytes& b) { b.u8(60).u16(0xFFFF); }, nullptr});
    c.push_back({50, 791, [](Bytes& b) { pattern(b).u16(0xFFFF).u8(2); }, nullptr});
    c.push_back({51, 791, [](Bytes& b) { pattern(b).u8(1).u16(0xFFFF); }, nullptr});
    c.push_back({52, 791, [](Bytes& b) { pattern(b).str("task"); }, nullptr});
    c.push_back({53, 791, [](Bytes& b) { device(pattern(b).u8(1), 110, 1).u16(0xFFFF); }, nullptr});
    c.push_back({53, 617, [](Bytes& b) { pattern(b).u8(1); }, [](Bytes& b) { device(pattern(b).u8(1), 255, 0).u16(0xFFFF); }});
    c.push_back({56, 791, [](Bytes& b) { b.u32(1).i32(1).u8(5).u16(0xFFFF).u8(32).u8(2).u16(0xFFFF).u8(20); }, nullptr});
    return c;
}

// The message "caf\xE9" with a variable-length string wildcard after it.
Bytes& latin1Message(Bytes& b, bool utf8)
{
    b.tag(164).tag(6);
    if (utf8)
        b.u32(6).u8('c').u8('a').u8('f').u8(0xC3).u8(0xA9);
    else
        b.u32(5).u8('c').u8('a').u8('f').u8(0xE9);
    // The placeholder character of the wildcard. It counts towards the length: four or five bytes
    // of text plus this one.
    b.u8('?');
    return b.tag(6).u32(1).tag(168).u8(3).u16(4).u16(0xFFFF).u32(0).u16(1);
}

// Loads with a legacy record attached, as a project load does.
std::shared_ptr<LegacyStreamedData> loadWithLegacy(TriggerAction& action, const QByteArray& bytes, quint16 version,
                                                   std::uint32_t objectId)
{
    auto legacy = std::make_shared<LegacyStreamedData>();
    TestBytes::loadWithLegacy(action, bytes, version, objectId, legacy);
    return legacy;
}


TEST(TriggerAction, EveryTypeAtEachVersionGateSavesTheCurrentForm)
{
    for (const Case& c : cases()) {
        // The table shares one test body, so the trace is what tells which case failed. The cast
        // makes the type print as a number, since a std::uint8_t would be streamed as a character.
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " version " << c.version);
        Bytes stored = head(c.type, 4);
        c.stored(stored);
        Bytes saved = head(c.savedType == 0xFF ? c.type : c.savedType, c.target == KeepTarget ? 4 : c.target);
        (c.saved ? c.saved : c.stored)(saved);

        TriggerAction action;
        // A throw ends the whole test here, as the later checks would only compare a half-loaded
        // action.
        ASSERT_NO_THROW(TestBytes::loadFrom(action, stored.data, c.version));
        EXPECT_EQ(action.triggerId, 21u);
        EXPECT_EQ(TestBytes::saveToBytes(action).toHex(), saved.data.toHex());

        // The saved form must be stable: loaded at 791 and saved again, it gives the same bytes.
        // This also catches an expected recipe that is no valid current record.
        TriggerAction reloaded;
        TestBytes::loadFrom(reloaded, saved.data, 791);
        EXPECT_EQ(TestBytes::saveToBytes(reloaded), saved.data);
        TriggerAction text;
        TestBytes::textRoundTrip(action, text);
        EXPECT_EQ(text.getData(), reloaded.getData()); // the text form keeps no null strings
        // A clone carries the same data but no object id, so it doesn't pass for the object it was
        // made from.
        const auto copy = action.clone();
        EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
        EXPECT_EQ(static_cast<const TriggerAction&>(*copy).getData(), action.getData());
    }
}

TEST(TriggerAction, StartTimelineBeforeReleaseOptions)
{
    TriggerAction action;
    TestBytes::loadFrom(action, head(0, -2).u32(1).u16(0xFFFF).data, 460);
    // Reads the defaults through the accessor, which ties the numbers of defaultRelease to named
    // fields. The pointer is null for types without release options, hence the assertion before it
    // is used.
    const ReleaseOptions* options = action.getData().releaseOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->releaseFade, 200u);
    EXPECT_EQ(options->releaseFlags, 17);
    EXPECT_EQ(options->releaseGroup, 0xFFFFFFFFu);
    EXPECT_FALSE(options->releaseFirst);
}

TEST(TriggerAction, Latin1MessagesBecomeUtf8)
{
    struct Case
    {
        std::uint8_t type;
        quint16 version;
        bool converted;
    };
    // The two types stop converting at different versions: type 50 is converted up to 753 and type
    // 51 up to 754. After that the text counts as UTF-8 already, and the byte 0xE9 is saved as it
    // was stored.
    for (const Case& c : {Case{50, 700, true}, Case{50, 753, true}, Case{50, 754, false}, Case{51, 754, true},
                          Case{51, 755, false}}) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " version " << c.version);
        Bytes stored = head(c.type, -2);
        latin1Message(stored, false);
        Bytes saved = head(c.type, -2);
        latin1Message(saved, c.converted);
        // The fields after the message come in opposite order for the two types: word then byte
        // for type 50, byte then word for type 51.
        if (c.type == 50) {
            stored.u16(0xFFFF).u8(1);
            saved.u16(0xFFFF).u8(1);
        } else {
            stored.u8(1).u16(0xFFFF);
            saved.u8(1).u16(0xFFFF);
        }
        TriggerAction action;
        TestBytes::loadFrom(action, stored.data, c.version);
        EXPECT_EQ(TestBytes::saveToBytes(action).toHex(), saved.data.toHex());
    }
}

TEST(TriggerAction, LegacyReferencesGoToTheLoadRecord)
{
    TriggerAction enqueue;
    // Object 40 names trigger number 12. The pair is kept in the record, and the action itself
    // holds the invalid id.
    auto legacy = loadWithLegacy(enqueue, head(10, -2).u16(12).u16(0xFFFF).u8(1).data, 532, 40);
    EXPECT_EQ(legacy->getEnqueuedTriggerNumbers(), (std::map<Archive::ObjectId, std::uint16_t>{{40, 12}}));
    EXPECT_EQ(enqueue.getData().as<TriggerActions::EnqueueTriggerAction>()->enqueuedTriggerId, 0xFFFFFFFFu);

    TriggerAction page;
    legacy = loadWithLegacy(page, head(34, -2).u32(77).u16(0xFFFF).data, 62, 41);
    EXPECT_EQ(legacy->getTouchPanelPageReferences(), (std::map<Archive::ObjectId, std::uint32_t>{{41, 77}}));
    EXPECT_EQ(page.getData().as<TriggerActions::WjxPageAction>()->page, 0);
    TriggerAction noPage;
    // 0xFFFFFFFF stands for no page, so no entry may appear. Each load gets a new record, which
    // means the entry for object 41 can't show up here.
    legacy = loadWithLegacy(noPage, head(34, -2).u32(0xFFFFFFFF).u16(0xFFFF).data, 40, 42);
    EXPECT_TRUE(legacy->getTouchPanelPageReferences().empty());

    TriggerAction blur;
    legacy = loadWithLegacy(
        blur, head(45, -2).u32(9).u16(0xFFFF).u8(0).u16(5).u16(0xFFFF).i32(0).u16(0xFFFF).i32(0).u16(0xFFFF).data, 84,
        43);
    EXPECT_EQ(legacy->getCompositionReferences(), (std::map<Archive::ObjectId, std::uint32_t>{{43, 9}}));
    EXPECT_EQ(blur.getData().as<TriggerActions::ContentBlurAction>()->composition, 0);

    // Without a load record (a plain stream) the reference is read and dropped.
    TriggerAction plain;
    EXPECT_NO_THROW(TestBytes::loadFrom(plain, head(10, -2).u16(12).u16(0xFFFF).u8(1).data, 532));
}

TEST(TriggerAction, PositionsDeviceVariablesAndPayloads)
{
    // Asking a position for a value it doesn't hold gives the filler of the kind asked for. This
    // applies to positions with a variable and to those of another kind, such as the relative
    // value of a time.
    EXPECT_EQ(TimelinePosition::fromTimeVariable(3).getTime(), 0x7FFFFFFFu);
    EXPECT_EQ(TimelinePosition::fromTime(1500).getTime(), 1500u);
    EXPECT_EQ(TimelinePosition::fromTime(1500).getRelative(), 0xFFFFu);
    EXPECT_EQ(TimelinePosition::fromRelative(0x8000).getRelative(), 0x8000u);
    EXPECT_EQ(TimelinePosition::fromRelativeVariable(1).getRelative(), 0xFFFFu);
    EXPECT_EQ(TimelinePosition::fromFlagVariable(1).positionValue, 0xFFFFFFFFu);
    EXPECT_EQ(TimelinePosition::fromFlag(9).positionVar, 0xFFFF);

    TriggerAction action;
    // A new action has no type yet: it reports ACTION_NUM_TYPES, targets -2 and has no device
    // variable to read or edit.
    EXPECT_EQ(action.getData().getType(), ACTION_NUM_TYPES);
    EXPECT_EQ(action.getData().targetController, -2);
    EXPECT_FALSE(action.getData().getDeviceVar().has_value());
    EXPECT_EQ(action.editData().editDeviceVar(), nullptr);
    // Setting the type also selects the fields that exist, so the edit accessor now gives a
    // pointer. The 4 written through it must be visible to the reading accessor.
    action.editData().setType(ACTION_LOCK_WJX);
    *action.editData().editDeviceVar() = 4;
    EXPECT_EQ(action.getData().getDeviceVar(), std::optional<std::uint16_t>(4));
    EXPECT_EQ(action.getData().releaseOptions(), nullptr);
    action.editData().setType(ACTION_RELEASE_ALL);
    ASSERT_NE(action.editData().editReleaseOptions(), nullptr);

    EXPECT_EQ(action.getDaliInterface(), -1);
    action.editData().setType(ACTION_DALI_COMMAND);
    // Becoming a DALI command isn't enough to have an interface; it stays -1 until one is set. The
    // second DALI type uses 5, so a 3 left over from the first can't pass.
    EXPECT_EQ(action.getDaliInterface(), -1);
    action.setDaliInterface(3);
    EXPECT_EQ(action.getDaliInterface(), 3);
    action.editData().setType(ACTION_DALI2_SET_FEEDBACK);
    action.setDaliInterface(5);
    EXPECT_EQ(action.getDaliInterface(), 5);

    action.editData().setType(ACTION_IO_MODULE);
    action.setIoModuleInstance(6);
    action.editData().scratchList = {1, 2};
    // The copy must own its fields: giving it instance 7 leaves the original at 6. The scratch
    // list has to be copied along with them.
    TriggerAction copy(action);
    copy.setIoModuleInstance(7);
    EXPECT_EQ(action.getIoModuleInstance(), 6);
    EXPECT_EQ(copy.getData().scratchList, (std::vector<std::int32_t>{1, 2}));
    action.editData().setType(ACTION_PAUSE_ALL);
    EXPECT_EQ(action.getIoModuleTypeKey(), 0xFFFF);
    action.editData().setTargetController(-6);
    EXPECT_EQ(action.getData().targetController, -6);

    TriggerAction unknown;
    // The first type number after those in the table. An unknown type has to stop the load,
    // because the length of its fields can't be known.
    EXPECT_THROW(TestBytes::loadFrom(unknown, head(59, -2).data, 791), Archive::archive_exception);

    // A complete current DALI record, chosen for its many fields. Cut off at any point, it must
    // fail to load and not yield an action with missing values.
    Bytes full = head(24, -5);
    daliCommand(full, 2, 0x05, 200).u16(1).u16(2).u16(3).u16(4).u16(5).u16(6).u16(7).u16(8).u16(9).u8(0x18).u16(10);
    TestBytes::expectEveryTruncationFails<TriggerAction>(full.data, 791);
}

} // namespace TriggerActionTestFile
