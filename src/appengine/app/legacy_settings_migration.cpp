#include "appengine/app/legacy_settings_migration.h"

#include "appengine/services/application_identity.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_core/software_version.h"

#include <QSettings>

LegacySettingsStores programSettingsStores()
{
    return {VeskoIdentity::organisationName, VeskoIdentity::settingsApplicationName,
            QStringLiteral("MorvathSystem"), QStringLiteral("Morvath")};
}

bool migrateLegacySettings(const LegacySettingsStores& stores, const SoftwareVersion& version)
{
    {
        QSettings current(stores.organisation, stores.current);
        if (!current.allKeys().isEmpty())
            return false;
        const QSettings legacy(stores.organisation, stores.legacy);
        for (const QString& key : legacy.allKeys())
            current.setValue(key, legacy.value(key));
        current.sync();
    }
    {
        VersionedSettings legacyVersioned(stores.organisation, stores.legacyVersioned, version);
        // The versioned keys go into the current store too: a copy into any
        // other store would leave the current one empty, so the copy would run
        // again at every start and overwrite what the user changed since.
        VersionedSettings current(stores.organisation, stores.current, version);
        for (const char* group : {"File", "Geometry", "NewProject", "Preference", "Walkthrough"}) {
            const QString name = QString::fromLatin1(group);
            for (const QString& key : legacyVersioned.allKeys(name, VersionedSettings::Merge))
                current.setValue(key, legacyVersioned.value(key, QVariant(), true));
        }
        current.sync();
    }
    QSettings legacyVersioned(stores.organisation, stores.legacyVersioned);
    legacyVersioned.remove(version.toString(true));
    legacyVersioned.sync();
    return true;
}
