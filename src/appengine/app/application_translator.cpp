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

QString unknownLanguageNotice(const QString& asked, const QTranslator& loaded)
{
    if (asked.isEmpty())
        return QString();
    QString catalogue = asked;
    catalogue.replace(QLatin1Char('-'), QLatin1Char('_'));
    // The texts as written are American English; every other language has a
    // catalogue of its own, or none.
    const QString writtenIn = QStringLiteral("en_US");
    const QString used = loaded.language().isEmpty() ? writtenIn : loaded.language();
    if (catalogue == used || (catalogue == writtenIn && loaded.isEmpty()))
        return QString();
    const QLocale usedLocale(used);
    const QString name = QStringLiteral("%1 (%2)").arg(QLocale::languageToString(usedLocale.language()),
                                                       QLocale::territoryToString(usedLocale.territory()));
    return QCoreApplication::translate("VeskoApp",
                                       "The program has no texts in the language \u201c%1\u201d: it uses %2.")
        .arg(QString(asked).replace(QLatin1Char('_'), QLatin1Char('-')), name);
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
