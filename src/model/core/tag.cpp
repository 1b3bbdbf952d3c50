#include "model/core/tag.h"

#include "archive/collection_io.h"
#include "archive/member_io.h"
#include "archive/stream.h"

#include <atomic>

namespace {

// Tags of these versions carried one more uint32 that nothing reads.
constexpr quint16 LastTrailingValueVersion = 375;
// Event links are stored from this version on; older tags get new events.
constexpr quint16 FirstEventIdVersion = 363;

QDate localToday()
{
    return QDate::currentDate();
}

std::atomic<Tag::TodayFunction> todayFunction{&localToday};

} // namespace

QDate Tag::today()
{
    return todayFunction.load()();
}

Tag::TodayFunction Tag::setTodayFunction(TodayFunction function)
{
    return todayFunction.exchange(function ? function : &localToday);
}

void Tag::readEventId(Archive::InStream& in, std::uint32_t& eventId)
{
    if (in.version >= FirstEventIdVersion)
        in >> eventId;
}

void Tag::load(Archive::InStream& in)
{
    Archive::readRecord(in, userId);
    in >> extraText;
    if (in.version <= LastTrailingValueVersion) {
        quint32 unused = 0;
        in >> unused;
    }
}

void Tag::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userId);
    out << extraText;
}

std::unique_ptr<Archive::ObjectBase> Tag::clone() const
{
    return std::make_unique<Tag>(*this);
}
