#include "project_file/build_info.h"

#include <QRegularExpression>

// The build system defines these (see src/CMakeLists.txt); a build without
// them falls back to the compiler's date and time of this file.
#ifndef KIVORRA_BUILD_DATE
#define KIVORRA_BUILD_DATE __DATE__
#endif
#ifndef KIVORRA_BUILD_TIME
#define KIVORRA_BUILD_TIME __TIME__
#endif
#ifndef KIVORRA_SOURCE_REVISION
#define KIVORRA_SOURCE_REVISION ""
#endif

namespace BuildInfo {

QString buildDate()
{
    return QStringLiteral(KIVORRA_BUILD_DATE);
}

QString buildTime()
{
    return QStringLiteral(KIVORRA_BUILD_TIME);
}

QString commit()
{
    static const QString revision = [] {
        const QString given = QStringLiteral(KIVORRA_SOURCE_REVISION).trimmed().toLower();
        static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{7,40}$"));
        return hex.match(given).hasMatch() ? given.left(7) : QStringLiteral("0000000");
    }();
    return revision;
}

} // namespace BuildInfo
