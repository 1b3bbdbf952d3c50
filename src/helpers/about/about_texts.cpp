#include "helpers/about/about_texts.h"

#include "appengine/services/application_identity.h"
#include "pellin_core/calendar_names.h"
#include "pellin_core/date_formats.h"
#include "pellin_core/software_version.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QTime>
#include <QRegularExpression>

namespace AboutTexts {

QString yearText(const QString& buildDate)
{
    static const QRegularExpression form(QStringLiteral("^[A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}([0-9]{2})$"));
    const QRegularExpressionMatch match = form.match(buildDate);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString versionLine(const SoftwareVersion& version, const QString& commit)
{
    // The version's numbers in the locale's digits; the revision is the
    // source's own name for it, quoted as the source writes it.
    return Pellin::digitsText(version.toString(false))
           + QCoreApplication::translate("AboutPage", " (Revision %1)").arg(commit);
}

QDate compilerDate(const QString& buildDate)
{
    if (yearText(buildDate).isEmpty())
        return QDate();
    // The compiler writes English month names, as QDate reads them.
    return QDate::fromString(buildDate.simplified(), QStringLiteral("MMM d yyyy"));
}

QString buildLine(const QString& buildTime, const QString& buildDate)
{
    // Written as the program writes every date and time, in the locale's
    // form and digits, not in the compiler's English ("Jan  5 2027").
    const QDate date = compilerDate(buildDate);
    const QTime time = QTime::fromString(buildTime, QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid())
        return QCoreApplication::translate("AboutPage", "Built on %1 %2")
            .arg(Pellin::digitsText(buildTime), Pellin::digitsText(buildDate));
    return QCoreApplication::translate("AboutPage", "Built on %1 %2")
        .arg(QLocale().toString(time, Pellin::minutesTimeFormat()), Pellin::dateWithNames(date, Pellin::shortDateFormat()));
}

QString copyrightLine(const QString& buildDate)
{
    return Pellin::digitsText(QCoreApplication::translate("AboutPage", "Copyright \u00a9 2012-%1 %2. All rights reserved.")
                                  .arg(yearText(buildDate), VeskoIdentity::organisationName));
}

QString licencesSentence(const QString& buildDate)
{
    return QCoreApplication::translate("LicenceDocument",
                                       "%1 includes the open-source components listed below, each used under "
                                       "the licence that follows it. This collection \u00a9 2012-%2 %3.")
        .arg(VeskoIdentity::fullProductName, yearText(buildDate), VeskoIdentity::organisationName);
}

} // namespace AboutTexts
