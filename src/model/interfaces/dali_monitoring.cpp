/*
 * Streams the monitoring record and its ballast data, and turns status and flag bytes into display
 * texts. DaliMonitoring::load and save walk the same fields in the same order, with each container
 * between tags and led by its count, so a change to one needs the same change in the other. An
 * emergency ballast puts the shared base part before its own fields. The status byte and the
 * emergency mode are not in the stream, so the texts built from them depend on what was set after
 * loading.
 */
#include "model/interfaces/dali_monitoring.h"

#include "archive/member_io.h"
#include "archive/stream.h"

#include <QStringList>

namespace {

// The smallest stored entries: a null ballast (its tag), an address, a time.
constexpr quint64 MinBallastEntry = 2;
constexpr quint64 MinAddressEntry = 1;
constexpr quint64 MinTimeEntry = 2 + 7;

// Texts come out in table order, and a set bit without a table entry adds nothing: with entries
// for bits 0 and 2, the value 0x06 gives the text of bit 2 alone.
QStringList textsOfBits(std::uint8_t bits, const std::initializer_list<std::pair<int, const char*>>& texts)
{
    QStringList list;
    for (const auto& [bit, text] : texts) {
        if (bits & (1u << bit))
            list << QString::fromLatin1(text);
    }
    return list;
}

void readAddressSet(Archive::InStream& in, std::set<std::uint8_t>& addresses)
{
    // The inserts below would otherwise add to the old contents.
    addresses.clear();
    in.beginTag(Archive::TagSet);
    const quint32 count = in.readCount(MinAddressEntry);
    for (quint32 i = 0; i < count; ++i) {
        quint8 address = 0;
        in >> address;
        // A repeated address collapses into one, so a later save can write a smaller count than
        // was read.
        addresses.insert(address);
    }
    in.endTag(Archive::TagSet);
}

void writeAddressSet(Archive::OutStream& out, const std::set<std::uint8_t>& addresses)
{
    out.beginTag(Archive::TagSet, true);
    out << quint32(addresses.size());
    // The set iterates in ascending order, so equal sets give equal bytes.
    for (std::uint8_t address : addresses)
        out << quint8(address);
    out.endTag(Archive::TagSet);
}

} // namespace

// ---- ballast data ----

void DaliMonitoring::AbstractBallastData::load(Archive::InStream& in)
{
    in >> communicationError;
}

void DaliMonitoring::AbstractBallastData::save(Archive::OutStream& out) const
{
    out << communicationError;
}

QString DaliMonitoring::AbstractBallastData::baseStatusText() const
{
    // Returns before the status byte is looked at, so a value left in it does not show beside the
    // error.
    if (communicationError)
        return QStringLiteral("Communication Error");
    // Status 0x06 gives "Lamp Failure, Arc Power On". Bit 5 has no entry, so 0x20 alone gives an
    // empty text, which the callers take as nothing to report.
    return textsOfBits(status, {{0, "Control Gear Fault"},
                                {1, "Lamp Failure"},
                                {2, "Arc Power On"},
                                {3, "Arc Power Outside Limits"},
                                {4, "Fade Running"},
                                {6, "Missing Short Address"},
                                {7, "Awaiting Arc Power Command"}})
        .join(QStringLiteral(", "));
}

QString DaliMonitoring::BallastData::statusText() const
{
    const QString text = baseStatusText();
    return text.isEmpty() ? QStringLiteral("OK") : text;
}

void DaliMonitoring::EmergencyBallastData::load(Archive::InStream& in)
{
    // The base part must come first, as save writes it.
    AbstractBallastData::load(in);
    in >> firstTime >> secondTime >> failureFlags >> testFlags >> flagA >> valueA >> wordA >> valueB >> wordB
        >> valueC;
}

void DaliMonitoring::EmergencyBallastData::save(Archive::OutStream& out) const
{
    AbstractBallastData::save(out);
    out << firstTime << secondTime << quint8(failureFlags) << quint8(testFlags) << flagA << quint8(valueA)
        << quint16(wordA) << quint8(valueB) << quint16(wordB) << quint8(valueC);
}

QString DaliMonitoring::EmergencyBallastData::statusText() const
{
    QStringList texts;
    const QString base = baseStatusText();
    if (!base.isEmpty())
        texts << base;
    // A nonzero test byte keeps both "Emergency" and "OK" out of the text. Of the two running bits
    // the function test wins, while the pending bits are reported independently: 0x05 gives
    // "Function Test Running, Function Test Pending".
    if (testFlags != 0) {
        if (testFlags & 0x01)
            texts << QStringLiteral("Function Test Running");
        else if (testFlags & 0x02)
            texts << QStringLiteral("Duration Test Running");
        if (testFlags & 0x04)
            texts << QStringLiteral("Function Test Pending");
        if (testFlags & 0x08)
            texts << QStringLiteral("Duration Test Pending");
    } else if (emergencyMode & 0x04) {
        texts << QStringLiteral("Emergency");
    } else if (texts.isEmpty()) {
        // Reached with no test flag and no emergency bit; "OK" is added only if the base text was
        // empty too.
        texts << QStringLiteral("OK");
    }
    return texts.join(QStringLiteral(", "));
}

QString DaliMonitoring::EmergencyBallastData::failedTestText() const
{
    // Bits 2 to 6 are masked off here and belong to failureText, so 0x24 gives "Unknown" here and
    // "Circuit, Lamp" there.
    switch (failureFlags & 0x03) {
    case 0x03:
        return QStringLiteral("Function/Duration");
    case 0x01:
        return QStringLiteral("Function");
    case 0x02:
        return QStringLiteral("Duration");
    default:
        return QStringLiteral("Unknown");
    }
}

QString DaliMonitoring::EmergencyBallastData::failureText() const
{
    return textsOfBits(failureFlags,
                       {{2, "Circuit"}, {3, "Battery Duration"}, {4, "Battery"}, {5, "Lamp"}, {6, "Unit"}})
        .join(QStringLiteral(", "));
}

// ---- the record ----

DaliMonitoring::DaliMonitoring()
{
    // Fills the vector with null pointers: each short address has a slot, but no ballast yet.
    ballasts.resize(ShortAddressCount);
}

std::set<std::uint8_t> DaliMonitoring::ballastsOfKind(int kind) const
{
    std::set<std::uint8_t> addresses;
    // The size is whatever the last load stored, not necessarily 64. The cap keeps the cast to a
    // byte from wrapping, as index 256 would become address 0.
    for (std::size_t index = 0; index < ballasts.size() && index <= 0xFF; ++index) {
        if (ballasts[index] && ballasts[index]->ballastKind() == kind)
            addresses.insert(static_cast<std::uint8_t>(index));
    }
    return addresses;
}

void DaliMonitoring::load(Archive::InStream& in)
{
    ballasts.clear();
    timeLog.clear();

    in.beginTag(Archive::TagVector);
    const quint32 count = in.readCount(MinBallastEntry);
    ballasts.reserve(count);
    // Null entries are pushed as well, because the position in the vector is the short address.
    for (quint32 i = 0; i < count; ++i)
        ballasts.push_back(Archive::readMember<AbstractBallastData>(in));
    in.endTag(Archive::TagVector);

    readAddressSet(in, firstAddressSet);
    readAddressSet(in, secondAddressSet);
    in >> functionTestEnabled >> durationTestEnabled;
    Archive::readRecord(in, functionTestSchedule);
    Archive::readRecord(in, durationTestSchedule);
    // No count is stored for this array, so changing its length would shift the reading of
    // everything after it.
    for (DateTime& stamp : timeStamps)
        in >> stamp;
    in >> byteA >> byteB >> byteC >> flagB >> byteD >> lastTime;

    in.beginTag(Archive::TagList);
    const quint32 times = in.readCount(MinTimeEntry);
    timeLog.reserve(times);
    for (quint32 i = 0; i < times; ++i) {
        DateTime time;
        in >> time;
        timeLog.push_back(time);
    }
    in.endTag(Archive::TagList);
}

void DaliMonitoring::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagVector, true);
    out << quint32(ballasts.size());
    for (const std::unique_ptr<AbstractBallastData>& ballast : ballasts)
        Archive::writeMember(out, ballast.get());
    out.endTag(Archive::TagVector);

    writeAddressSet(out, firstAddressSet);
    writeAddressSet(out, secondAddressSet);
    out << functionTestEnabled << durationTestEnabled;
    Archive::writeRecord(out, functionTestSchedule);
    Archive::writeRecord(out, durationTestSchedule);
    for (const DateTime& stamp : timeStamps)
        out << stamp;
    out << quint8(byteA) << quint8(byteB) << quint8(byteC) << flagB << quint8(byteD) << lastTime;

    out.beginTag(Archive::TagList, true);
    out << quint32(timeLog.size());
    for (const DateTime& time : timeLog)
        out << time;
    out.endTag(Archive::TagList);
}
