#pragma once

// A gzip-compressed tar built entry by entry, so that names and kinds a
// well-behaved packer never writes (absolute or climbing names, links) can be
// tried on every reader of packed bodies.

#include <QByteArray>

#include <vector>

#include <archive.h>
#include <archive_entry.h>

namespace TestSupport {

class HostileTar
{
public:
    void file(const QByteArray& name, const QByteArray& data) { m_entries.push_back({name, AE_IFREG, data, {}, {}}); }
    void symlink(const QByteArray& name, const QByteArray& target)
    {
        m_entries.push_back({name, AE_IFLNK, {}, target, {}});
    }
    void hardlink(const QByteArray& name, const QByteArray& target)
    {
        m_entries.push_back({name, AE_IFREG, {}, {}, target});
    }
    // A device, fifo or other kind without data.
    void special(const QByteArray& name, unsigned type) { m_entries.push_back({name, type, {}, {}, {}}); }
    // A file whose header announces `size` bytes; the packer fills them with zeros.
    void announced(const QByteArray& name, qint64 size) { m_entries.push_back({name, AE_IFREG, {}, {}, {}, size}); }

    QByteArray bytes() const
    {
        qsizetype capacity = 1 << 20;
        for (const Entry& e : m_entries)
            capacity += e.data.size() + 1024;
        QByteArray buffer(capacity, '\0');
        size_t used = 0;
        archive* writer = archive_write_new();
        archive_write_add_filter_gzip(writer);
        archive_write_set_format_pax_restricted(writer);
        archive_write_open_memory(writer, buffer.data(), size_t(buffer.size()), &used);
        for (const Entry& e : m_entries) {
            archive_entry* entry = archive_entry_new();
            archive_entry_set_pathname(entry, e.name.constData());
            archive_entry_set_filetype(entry, e.type);
            archive_entry_set_perm(entry, 0644);
            if (!e.symlinkTarget.isEmpty())
                archive_entry_set_symlink(entry, e.symlinkTarget.constData());
            if (!e.hardlinkTarget.isEmpty())
                archive_entry_set_hardlink(entry, e.hardlinkTarget.constData());
            archive_entry_set_size(entry, e.announcedSize >= 0 ? e.announcedSize : e.data.size());
            archive_write_header(writer, entry);
            if (!e.data.isEmpty())
                archive_write_data(writer, e.data.constData(), size_t(e.data.size()));
            archive_entry_free(entry);
        }
        archive_write_close(writer);
        archive_write_free(writer);
        buffer.truncate(qsizetype(used));
        return buffer;
    }

private:
    struct Entry
    {
        QByteArray name;
        unsigned type;
        QByteArray data;
        QByteArray symlinkTarget;
        QByteArray hardlinkTarget;
        qint64 announcedSize = -1;
    };
    std::vector<Entry> m_entries;
};

} // namespace TestSupport
