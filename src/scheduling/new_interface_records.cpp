/*
 * Reads and writes the remembered look of a new touch interface. load and save go through the
 * fields in the same order, so a field added to one needs its match in the other, with a version
 * check in load.
 */
#include "scheduling/new_interface_records.h"

#include "archive/collection_io.h"
#include "archive/member_io.h"
#include "archive/stream.h"

namespace {

// The first archive version that stores the two 16-bit values.
constexpr quint16 TwoValuesVersion = 373;

// A stored page is at least its begin tag.
constexpr quint64 MinStoredPageSize = 2;

} // namespace

NewInterfaceData::NewInterfaceData()
    : pages(1)
{
}

void NewInterfaceData::load(Archive::InStream& in)
{
    in >> name >> settingByte;
    if (in.version >= TwoValuesVersion) {
        in >> firstValue >> secondValue;
    } else {
        // The object may have been in use before, so older data must reset both values.
        firstValue = 0;
        secondValue = 0;
    }
    in >> firstText >> secondText >> thirdText;

    in.beginTag(Archive::TagVector);
    const quint32 pageCount = in.readCount(MinStoredPageSize);
    // Replaces the constructor's default page too, so a stored count of 0 leaves no pages.
    pages.assign(pageCount, NewInterfacePageData());
    for (NewInterfacePageData& page : pages)
        Archive::readRecord(in, page);
    in.endTag(Archive::TagVector);

    Archive::readSet(in, ids);
}

void NewInterfaceData::save(Archive::OutStream& out) const
{
    out << name << settingByte << firstValue << secondValue << firstText << secondText << thirdText;
    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(pages.size());
    for (const NewInterfacePageData& page : pages)
        Archive::writeRecord(out, page);
    out.endTag(Archive::TagVector);
    Archive::writeSet(out, ids);
}
