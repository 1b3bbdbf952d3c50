/*
 * Writes and reads the record field by field through the archive streams, and packs a fresh one in
 * memory as an archive member. Reader and writer must keep the same field order.
 */
#include "project_file/migration_record.h"

#include "archive/binary_stream.h"
#include "pellin_core/io/file_archive.h"

#include <QBuffer>

void writeMigrationRecord(Archive::OutStream& out, const MigrationRecord& record)
{
    // The constant goes out as the version, so a record read as version 0 is written back as
    // version 1, whatever its own version field says.
    out << MigrationRecord::Magic << MigrationRecord::CurrentVersion << record.firstValue << record.secondValue;
}

void readMigrationRecord(Archive::InStream& in, MigrationRecord& record)
{
    std::uint32_t magic = 0;
    in >> magic;
    if (magic != MigrationRecord::Magic || in.hasFailed()) {
        record.valid = false;
        return;
    }
    in >> record.version;
    if (record.version > 1 || in.hasFailed()) {
        record.valid = false;
        return;
    }
    in >> record.firstValue;
    record.secondValue = 0;
    if (record.version == 1)
        in >> record.secondValue;
    record.valid = !in.hasFailed();
}

bool writeMigrationMember(FileArchive& archive, std::int32_t controllerId, std::int32_t secondValue)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The stream lives in its own scope, so it is gone before the buffer's bytes are handed to
        // the archive.
        Archive::BinaryOutStream out;
        out.setDevice(&buffer);
        MigrationRecord record;
        record.firstValue = controllerId;
        record.secondValue = secondValue;
        writeMigrationRecord(out, record);
    }
    return archive.addData(buffer.data(), QStringLiteral(".migration"));
}
