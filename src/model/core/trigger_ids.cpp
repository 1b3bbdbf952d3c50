/*
 * Streams the id lists of the trigger payloads and edits them by position. writeIdList and
 * readIdList mirror each other: a list tag, a count, then 32-bit ids. insertId and removeId return
 * the position concerned, which removeId gets from indexOfId.
 */
#include "model/core/trigger_ids.h"

#include "archive/archive_error.h"
#include "archive/stream.h"
#include "model/core/legacy_core_data.h"

#include <algorithm>

namespace TriggerIo {

void readIdList(Archive::InStream& in, std::vector<std::uint32_t>& ids)
{
    ids.clear();
    in.beginTag(Archive::TagList);
    // 4 is the stored size in bytes of one id.
    const quint32 count = in.readCount(4);
    ids.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        quint32 id = 0;
        in >> id;
        ids.push_back(id);
    }
    in.endTag(Archive::TagList);
}

void writeIdList(Archive::OutStream& out, const std::vector<std::uint32_t>& ids)
{
    out.beginTag(Archive::TagList, true);
    out << static_cast<quint32>(ids.size());
    for (std::uint32_t id : ids)
        out << static_cast<quint32>(id);
    out.endTag(Archive::TagList);
}

void unknownType(const Archive::InStream& in, std::uint32_t arrayId)
{
    throw Archive::archive_exception(Archive::ArrayLoadError, LegacyCoreData::loadingObjectId(in), arrayId);
}

int insertId(std::vector<std::uint32_t>& ids, std::uint32_t id, int index)
{
    // With three ids, -1 and 3 both become 3 and append, while 1 inserts before the second id.
    if (index < 0 || static_cast<std::size_t>(index) >= ids.size())
        index = static_cast<int>(ids.size());
    ids.insert(ids.begin() + index, id);
    return index;
}

int removeId(std::vector<std::uint32_t>& ids, std::uint32_t id)
{
    const int index = indexOfId(ids, id);
    // Later duplicates stay in the list, one position further down.
    if (index >= 0)
        ids.erase(ids.begin() + index);
    return index;
}

int indexOfId(const std::vector<std::uint32_t>& ids, std::uint32_t id)
{
    const auto found = std::find(ids.begin(), ids.end(), id);
    return found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
}

} // namespace TriggerIo
