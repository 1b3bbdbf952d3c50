/*
 * Stores one flag per walkthrough under a key built from its UUID. Marking and asking share
 * walkthroughSeenKey, and the reset removes the common "Walkthrough" prefix, so that prefix must
 * stay the same in both places.
 */
#include "appengine/walkthrough/walkthrough_seen.h"

#include "pellin_core/settings/versioned_settings.h"

#include <QUuid>

QString walkthroughSeenKey(const QUuid& uuid)
{
    return QStringLiteral("Walkthrough/") + uuid.toString(QUuid::WithBraces) + QStringLiteral("/Seen");
}

void markWalkthroughSeen(VersionedSettings& settings, const QUuid& uuid)
{
    settings.setValue(walkthroughSeenKey(uuid), true);
}

bool isWalkthroughSeen(VersionedSettings& settings, const QUuid& uuid)
{
    return settings.value(walkthroughSeenKey(uuid), false, true).toBool();
}

void resetWalkthroughsSeen(VersionedSettings& settings)
{
    settings.remove(QStringLiteral("Walkthrough"), true);
}
