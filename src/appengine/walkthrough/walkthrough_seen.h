#pragma once

// Whether the user has seen a walkthrough, kept in the walkthrough settings
// store under "Walkthrough/{uuid}/Seen" (false when absent).

class QUuid;
class VersionedSettings;

void setWalkthroughSeen(VersionedSettings& settings, const QUuid& uuid);
bool isWalkthroughSeen(VersionedSettings& settings, const QUuid& uuid);
