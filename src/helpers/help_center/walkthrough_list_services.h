#pragma once

// What the walkthrough list needs of the application: the walkthrough
// library's list, the settings that keep which walkthroughs were seen, and
// the object a chosen walkthrough's start is posted to (whoever runs
// walkthroughs), so that it starts from the event loop once the dialog has closed.

class QAbstractItemModel;
class QObject;
class QUuid;
class VersionedSettings;

struct WalkthroughListServices
{
    QAbstractItemModel& walkthroughs;
    VersionedSettings& settings;
    QObject& starter;
};

// Posts the start of the walkthrough to the starter.
void postWalkthroughStart(const WalkthroughListServices& services, const QUuid& uuid);
