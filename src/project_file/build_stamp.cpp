#include "project_file/build_stamp.h"

#include "archive/database.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

#ifndef KIVORRA_SOURCE_REVISION
#define KIVORRA_SOURCE_REVISION "unknown"
#endif
// The build system gives the build's date (see the top-level CMakeLists.txt);
// a build without it falls back to the compiler's date of this file.
#ifndef KIVORRA_BUILD_DATE
#define KIVORRA_BUILD_DATE __DATE__
#endif

namespace {

void pin(QDataStream& stream)
{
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
    stamp.sourceRevision = QStringLiteral(KIVORRA_SOURCE_REVISION);
    stamp.buildDate = QStringLiteral(KIVORRA_BUILD_DATE);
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
    pin(out);
    writeBuildStamp(out, BuildStamp::current());
}

SoftwareVersion readStoredProgramVersion(const QByteArray& userData)
{
    QDataStream in(userData);
    pin(in);
    BuildStamp stamp;
    readBuildStamp(in, stamp);
    if (in.status() != QDataStream::Ok)
        return SoftwareVersion();
    return stamp.programVersion;
}
