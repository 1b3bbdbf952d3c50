#include "appengine/walkthrough/walkthrough_seen.h"

#include "pellin_core/settings/versioned_settings.h"

#include <QUuid>

namespace {

QString seenKey(const QUuid& uuid)
{
    return QStringLiteral("Walkthrough/") + uuid.toString(QUuid::WithBraces) + QStringLiteral("/Seen");
}

} // namespace

void setWalkthroughSeen(VersionedSettings& settings, const QUuid& uuid)
{
    settings.setValue(seenKey(uuid), true);
}

bool isWalkthroughSeen(VersionedSettings& settings, const QUuid& uuid)
{
    return settings.value(seenKey(uuid), false).toBool();
}
