#pragma once

// Whether the user has seen a walkthrough, kept in the walkthrough settings
// store under "Walkthrough/{uuid}/Seen" (false when absent; a value of an
// older program version counts).

#include <QString>

class QUuid;
class VersionedSettings;

QString walkthroughSeenKey(const QUuid& uuid);
void markWalkthroughSeen(VersionedSettings& settings, const QUuid& uuid);
bool isWalkthroughSeen(VersionedSettings& settings, const QUuid& uuid);
// Forgets every seen flag, of this version and of the older ones, so that
// the first-run tour starts again.
void resetWalkthroughsSeen(VersionedSettings& settings);
