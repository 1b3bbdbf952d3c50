#include "appengine/app/application_translator.h"

#include "pellin_core/settings/preferences.h"

#include <QLocale>
#include <QTranslator>

bool loadApplicationTranslator(QTranslator& translator, QString language)
{
    const QString folder = QStringLiteral(":/i18n");
    language.replace(QLatin1Char('-'), QLatin1Char('_'));
    if (!language.isEmpty()
        && translator.load(QStringLiteral("lang.") + language, folder, QString(), QString()))
        return true;
    if (translator.load(QLocale(), QStringLiteral("lang"), QStringLiteral("."), folder, QString()))
        return true;
    return translator.load(QStringLiteral("lang.en_GB"), folder, QString(), QString());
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
