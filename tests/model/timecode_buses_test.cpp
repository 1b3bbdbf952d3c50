/*
 * Checks a table of twelve timecode buses through its byte form, its text form, clones and its
 * claim and free calls. One helper builds the expected bytes by hand, so loading and saving are
 * each compared with a form written independently of the model code. The misuse test collects
 * diagnostics in a shared list, which fills only while its sink is installed.
 */
#include "model/core/timecode_bus_settings.h"
#include "model/core/timecode_buses.h"

#include "pellin_core/diagnostics.h"
#include "stream_bytes.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TestBytes::Bytes;

namespace TimecodeBusesTestFile {

std::vector<std::string> g_printed;

void capture(const char* text)
{
    g_printed.emplace_back(text);
}

QByteArray table(const std::vector<TimecodeBusSettings>& entries)
{
    Bytes bytes;
    bytes.tag(6).u32(static_cast<std::uint32_t>(entries.size()));
    for (const TimecodeBusSettings& entry : entries)
        bytes.tag(117).u8(entry.isUsed ? 1 : 0).u16(entry.freewheelFrames).u16(entry.resyncFrames);
    return bytes.data;
}


TEST(TimecodeBuses, NewObjectHoldsTwelveFreeBuses)
{
    const TimecodeBuses buses;
    EXPECT_EQ(buses.getSettings(), std::vector<TimecodeBusSettings>(12));
    EXPECT_EQ(TestBytes::saveToBytes(buses), table(std::vector<TimecodeBusSettings>(12)));
}

TEST(TimecodeBuses, ShortAndLongTables)
{
    std::vector<TimecodeBusSettings> three(3);
    three[1] = {true, 25, 4};
    three[2] = {false, 0, 9};
    TimecodeBuses buses;
    TestBytes::loadFrom(buses, table(three), 791);
    ASSERT_EQ(buses.getSettings().size(), 12u);
    EXPECT_TRUE(buses.isUsed(1));
    EXPECT_EQ(buses.getFreewheelFrames(1), 25);
    EXPECT_EQ(buses.getResyncFrames(2), 9);
    for (std::uint32_t i = 3; i < 12; ++i)
        EXPECT_EQ(buses.getSettings()[i], TimecodeBusSettings());

    std::vector<TimecodeBusSettings> fourteen(14);
    // Entry 12 is stored as not used, so isUsed(12) returning true below shows that the answer
    // comes from the range check and not from the entry.
    fourteen[12] = {false, 3, 3};
    fourteen[13] = {true, 7, 8};
    TimecodeBuses longer;
    TestBytes::loadFrom(longer, table(fourteen), 791);
    ASSERT_EQ(longer.getSettings().size(), 14u);
    EXPECT_TRUE(longer.isUsed(12)); // beyond the twelve buses: reads as used
    // Calls on entries past the twelve change nothing: entry 13 stays used and entry 12 keeps its
    // 3, so the saved bytes equal the loaded ones.
    longer.markFree(13);
    longer.setFreewheelFrames(12, 99);
    EXPECT_EQ(longer.getFreewheelFrames(12), 0);
    EXPECT_EQ(TestBytes::saveToBytes(longer), table(fourteen));

    TimecodeBuses text;
    TestBytes::textRoundTrip(longer, text);
    EXPECT_EQ(text.getSettings(), fourteen);
    const auto copy = longer.clone();
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(static_cast<const TimecodeBuses&>(*copy).getSettings(), fourteen);

    TestBytes::expectEveryTruncationFails<TimecodeBuses>(table(three), 791);
    TimecodeBuses huge;
    // The count promises 0x7FFFFFFF entries and none follow, so the load has to end in an
    // exception.
    EXPECT_THROW(TestBytes::loadFrom(huge, Bytes().tag(6).u32(0x7FFFFFFF).data, 791), std::exception);
}

TEST(TimecodeBuses, ClaimingAndFreeingReportsMisuse)
{
    g_printed.clear();
    const Pellin::DebugPrintSink previous = Pellin::setDebugPrintSink(&capture);
    TimecodeBuses buses;
    buses.markUsed(4);
    EXPECT_TRUE(g_printed.empty());
    buses.markUsed(4);
    EXPECT_TRUE(buses.isUsed(4));
    buses.markFree(5);
    EXPECT_FALSE(buses.isUsed(5));
    buses.markUsed(200);
    // The old sink goes back before the assertions, since a failing ASSERT leaves the function at
    // once and would keep capture installed.
    Pellin::setDebugPrintSink(previous);

    // The two messages belong to the second claim of 4 and the freeing of 5, so the claim of index
    // 200 printed nothing.
    ASSERT_EQ(g_printed.size(), 2u);
    EXPECT_NE(g_printed[0].find("Error Logic error: 'settings[index].isUsed' is TRUE at line "), std::string::npos);
    EXPECT_NE(g_printed[0].find(" in file timecode_buses"), std::string::npos);
    EXPECT_NE(g_printed[1].find("Logic error: 'settings[index].isUsed' is FALSE"), std::string::npos);

    EXPECT_TRUE(buses.isUsed(200));
    EXPECT_EQ(buses.getFreewheelFrames(200), 0);
    buses.setResyncFrames(11, 12);
    EXPECT_EQ(buses.getResyncFrames(11), 12);
}

} // namespace TimecodeBusesTestFile
