/*
 * Checks how MIDI messages, stored as a kind, a channel and data bytes, are written out as
 * hexadecimal text. Data bytes with the top bit set act as wildcard markers, shown in angle
 * brackets with or without their variable number. Single messages are tested first, then lists of
 * them.
 */
#include "text_utils/midi_message_texts.h"

#include "model/core/midi_message.h"
#include "model/core/trigger_event_records.h"

#include <gtest/gtest.h>

namespace MidiMessageTextsTestFile {

// The channel also serves kind 7 as the low half of the status byte: channel 8 gives F8, and
// channel 0 opens a system exclusive message closed by F7.
MidiMessage message(std::uint8_t kind, std::uint8_t channel, std::vector<std::uint8_t> data)
{
    MidiMessage m;
    m.kind = kind;
    m.channel = channel;
    m.data = std::move(data);
    return m;
}

TEST(MidiMessageTexts, StatusDataWildcardsAndSystemExclusive)
{
    struct Case
    {
        MidiMessage message;
        const char* shown;
        const char* hidden;
    };
    // A marker packs the variable less one in bits 0 to 2, the count of further bytes in bits 3
    // and 4 and the letter in bits 5 and 6. So 0xBA holds 2, 3 and 1: variable 3, four bytes,
    // letter d, "<3,4d>". A length of one is not written.
    const Case cases[] = {
        {message(1, 0, {0x3C, 0x7F}), "90 3C 7F", "90 3C 7F"},
        {message(1, 255, {0x3C, 0x7F}), "9? 3C 7F", "9? 3C 7F"},
        {message(3, 5, {0x07}), "B5 07", "B5 07"},
        {message(6, 15, {}), "EF", "EF"},
        {message(7, 8, {}), "F8", "F8"},
        {message(7, 15, {}), "FF", "FF"},
        {message(8, 0, {0x01}), "FF 01", "FF 01"},
        // 0x89: variable 1, one further byte, kind c; the covered byte is skipped.
        {message(1, 0, {0x89, 0x10, 0x7F}), "90 <2,2c> 7F", "90 <2c> 7F"},
        {message(1, 0, {0xE0}), "90 <1,>", "90 <>"},
        {message(3, 1, {0x07, 0xBA}), "B1 07 <3,4d>", "B1 07 <4d>"},
        {message(3, 1, {0xC7}), "B1 <8,x>", "B1 <x>"},
        // A marker that claims more bytes than follow.
        {message(3, 1, {0x9F}), "B1 <8,4c>", "B1 <4c>"},
        {message(7, 0, {0x7F, 0x01, 0x02, 0x90}), "F0 7F 01 02 ?? F7", "F0 7F 01 02 ?? F7"},
        {message(7, 0, {0x7E, 0x01, 0x02, 0x90}), "F0 7E 01 02 <1,3c> F7", "F0 7E 01 02 <3c> F7"},
        {message(7, 0, {}), "F0 F7", "F0 F7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextUtils::midiMessageText(c.message, false), c.shown);
        EXPECT_EQ(TextUtils::midiMessageText(c.message, true), c.hidden);
    }
}

TEST(MidiMessageTexts, ListsAreJoinedAndTrimmed)
{
    TriggerEvents::MidiInputEvent event;
    EXPECT_EQ(TextUtils::midiMessagesText(event.midiMessages, true, false), QString());
    // 0xA1 covers one byte, so its text has no length. The two calls below flip both flags
    // together, and neither result ends in a separator.
    event.midiMessages = {message(1, 0, {0x3C, 0xA1}), message(7, 0, {0x7F})};
    EXPECT_EQ(TextUtils::midiMessagesText(event.midiMessages, true, false), "90 3C <d> F0 7F F7");
    EXPECT_EQ(TextUtils::midiMessagesText(event.midiMessages, false, true), "90 3C <2,d>\nF0 7F F7");
}

} // namespace MidiMessageTextsTestFile
