/*
 * Streams a map from node key to credentials as a tagged block: a count, then a key and an entry
 * for each pair. load accepts two forms of entry, chosen by the archive version, and save writes
 * the newer one.
 */
#include "model/media_playback/password_store.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/media_playback/credentials.h"

namespace Wyx {

void PasswordStore::load(Archive::InStream& in)
{
    m_entries.clear();
    in.beginTag(Archive::TagMap);
    // An entry is at least its key's tag, type and text and an empty text.
    const quint32 count = in.readCount(2 + 1 + 4 + 4);
    for (quint32 i = 0; i < count; ++i) {
        NodeKey key;
        Archive::readRecord(in, key);
        Credentials entry;
        // Each branch has to consume exactly one entry, or the next key would be read from the
        // wrong place. Archive 367 is the first to take the record form.
        if (in.version > 366) {
            Archive::readRecord(in, entry);
        } else {
            entry.userName = LegacyUserName;
            in >> entry.password;
        }
        // If a key is stored twice, the later entry wins.
        m_entries[key] = entry;
    }
    in.endTag(Archive::TagMap);
}

void PasswordStore::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagMap, true);
    out << quint32(m_entries.size());
    for (const auto& [key, entry] : m_entries) {
        Archive::writeRecord(out, key);
        Archive::writeRecord(out, entry);
    }
    out.endTag(Archive::TagMap);
}

std::unique_ptr<Archive::ObjectBase> PasswordStore::clone() const
{
    return std::make_unique<PasswordStore>(*this);
}

Credentials PasswordStore::credentials(const NodeKey& key) const
{
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? Credentials() : found->second;
}

} // namespace Wyx
