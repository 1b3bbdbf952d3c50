#include "appengine/app/application_translator.h"

#include "pellin_core/settings/preferences.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <utility>

bool loadApplicationTranslator(QTranslator& translator, QString language)
{
    const QString folder = QStringLiteral(":/i18n");
    language.replace(QLatin1Char('-'), QLatin1Char('_'));
    if (!language.isEmpty() && translator.load(QStringLiteral("lang.") + language, folder, QString(), QString()))
        return true;
    if (translator.load(QLocale(), QStringLiteral("lang"), QStringLiteral("."), folder, QString()))
        return true;
    return translator.load(QStringLiteral("lang.en_GB"), folder, QString(), QString());
}

namespace {

// "English (United Kingdom)": a locale as the user reads it.
QString localeName(const QLocale& locale)
{
    return QStringLiteral("%1 (%2)").arg(QLocale::languageToString(locale.language()),
                                         QLocale::territoryToString(locale.territory()));
}

// The catalogue the texts come from; none: the texts as written.
QString catalogueLanguage(const QTranslator& loaded)
{
    // The texts as written are English; every other language has a
    // catalogue of its own, or none.
    return loaded.language().isEmpty() ? QStringLiteral("en_US") : loaded.language();
}

} // namespace

QString unknownLanguageNotice(const QString& asked, const QTranslator& loaded)
{
    if (asked.isEmpty())
        return QString();
    QString catalogue = asked;
    catalogue.replace(QLatin1Char('-'), QLatin1Char('_'));
    const QLocale usedLocale(catalogueLanguage(loaded));
    // English of any country reads the English texts: only its formats
    // differ, and those follow the language asked for.
    if (QLocale(catalogue).language() == usedLocale.language())
        return QString();
    return QCoreApplication::translate("VeskoApp",
                                       "The program has no texts in the language \u201c%1\u201d: its texts are in "
                                       "%2, its formats those of %3.")
        .arg(QString(asked).replace(QLatin1Char('_'), QLatin1Char('-')), localeName(usedLocale),
             localeName(formatLocaleFor(asked)));
}

QString languageInUseLine(const QTranslator& loaded, const QLocale& formats)
{
    const QString texts = catalogueLanguage(loaded);
    return QStringLiteral("The program's texts are in %1 (%2), its formats those of %3 (%4)")
        .arg(texts, QLocale::languageToString(QLocale(texts).language()), formats.name(), localeName(formats));
}

void applyLanguageFormats(const QString& language)
{
    // Without a language the default is the system's already, unless a
    // language chosen before made it another.
    static bool chosenBefore = false;
    if (language.isEmpty() && !std::exchange(chosenBefore, false))
        return;
    const QLocale chosen = formatLocaleFor(language);
    chosenBefore = !language.isEmpty();
    if (chosen != QLocale())
        QLocale::setDefault(chosen);
}

QString systemLanguageNotice(const QLocale& system, const QTranslator& loaded)
{
    if (system.language() == QLocale::C || system.language() == QLocale::English)
        return QString();
    return unknownLanguageNotice(system.name(), loaded);
}

void reloadOnLanguageChange(Preferences& preferences, QObject* receiver, std::function<void()> reload)
{
    constexpr uint LanguagePreference = 1;
    QObject::connect(&preferences, &Preferences::valueChanged, receiver,
                     [reload = std::move(reload)](uint id, const QVariant&) {
                         if (id == LanguagePreference)
                             reload();
                     });
}
