#pragma once

// The texts of the About page and the licences: the version and build lines
// and the copyright line, made from the build's identity. Widget-free, so
// that any build's values can be checked.

#include <QString>

class QDate;
class SoftwareVersion;

namespace AboutTexts {

// The last two digits of the year of a build date in the compiler's form
// ("Mar  5 2031" gives "31"); empty for a date not in that form.
QString yearText(const QString& buildDate);
// "2.1.1 (Revision 1a2b3c4)": the version with a blank before a pre-release kind.
QString versionLine(const SoftwareVersion& version, const QString& commit);
// The date of a build date in the compiler's form ("Mar  5 2031"); invalid
// for a date not in that form.
QDate compilerDate(const QString& buildDate);
// "Built on 14:07 05/03/2031" from the compiler's "14:07:09" and
// "Mar  5 2031": the time first, both as the locale writes them.
QString buildLine(const QString& buildTime, const QString& buildDate);
// "Copyright © 2012-31 Lumeri Controls. All rights reserved."
QString copyrightLine(const QString& buildDate);
// The licences' opening sentence, with the same years.
QString licencesSentence(const QString& buildDate);

} // namespace AboutTexts
