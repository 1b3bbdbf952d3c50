/*
 * Writes the running program's version, source revision and build date into the header data of a
 * database load, and reads the program version back from stored data. Both directions use the same
 * pinned stream settings and field order, so a change to one side must be matched on the other.
 */
#include "project_file/build_stamp.h"

#include "archive/database.h"
#include "project_file/build_info.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

namespace {

// The stamp is part of the file header and keeps its format.
void pinStampStream(QDataStream& stream)
{
    // Without a fixed version, QDataStream uses the default of the Qt in use, and the stored texts
    // could be encoded differently.
    stream.setVersion(QDataStream::Qt_5_4);
    stream.setByteOrder(QDataStream::BigEndian);
}

} // namespace

SoftwareVersion runningProgramVersion()
{
    return SoftwareVersion(2, 1, 1);
}

BuildStamp BuildStamp::current()
{
    BuildStamp stamp;
    stamp.programVersion = runningProgramVersion();
    stamp.sourceRevision = BuildInfo::commit();
    stamp.buildDate = BuildInfo::buildDate();
    return stamp;
}

QDataStream& writeBuildStamp(QDataStream& out, const BuildStamp& stamp)
{
    out << stamp.stampVersion << stamp.programVersion.toByteArray() << stamp.sourceRevision << stamp.buildDate;
    return out;
}

QDataStream& readBuildStamp(QDataStream& in, BuildStamp& stamp)
{
    in >> stamp.stampVersion;
    QByteArray version;
    in >> version;
    stamp.programVersion = SoftwareVersion::fromByteArray(version);
    // Older stamps end earlier: version 1 has a revision but no date, and buildDate then keeps its
    // previous value.
    if (stamp.stampVersion >= 1)
        in >> stamp.sourceRevision;
    if (stamp.stampVersion >= 2)
        in >> stamp.buildDate;
    return in;
}

void stampBuildInfo(Archive::OpenInitialiser& load)
{
    load.headerData.clear();
    QDataStream out(&load.headerData, QIODevice::WriteOnly);
    pinStampStream(out);
    writeBuildStamp(out, BuildStamp::current());
}

SoftwareVersion readStoredProgramVersion(const QByteArray& userData)
{
    QDataStream in(userData);
    pinStampStream(in);
    BuildStamp stamp;
    readBuildStamp(in, stamp);
    // Empty or cut-off data ends here with a default version instead of a partly read one.
    if (in.status() != QDataStream::Ok)
        return SoftwareVersion();
    return stamp.programVersion;
}
