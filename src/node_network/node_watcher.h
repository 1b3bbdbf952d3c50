#pragma once

// Follows one node of the node table for a page, panel or the plan's beacon:
// a cached copy of what the interface needs of the node, refreshed when the
// table reports a change for its key, and the status and text questions the
// interface asks about it.

#include "controller_messages/controller_settings.h"
#include "controller_messages/display_settings.h"
#include "model/output/node_key.h"
#include "node_network/node_info.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUuid>

#include <cstdint>

class NodeController;

class NodeWatcher : public QObject
{
    Q_OBJECT

public:
    explicit NodeWatcher(NodeController& controller, QObject* parent = nullptr);

    const NodeKey& nodeKey() const { return m_key; }
    // A new key refreshes the cache and emits nodeKeyChanged and nodeChanged.
    void setNodeKey(const NodeKey& key);

    NodeInfo nodeInfo() const;
    bool isDirectlyConnected() const;
    bool isOnline() const;
    bool isInCloudSite() const;
    bool isConnected() const;
    // Its session is up and the unit has not named itself on it yet (see
    // NodeController::awaitsIdentity): nothing of it is judged meanwhile.
    bool awaitsIdentity() const;
    bool hasProject() const;
    bool isLoggedIn() const;
    // The remembered login is on its way (see NodeController).
    bool isRememberedLoginUnderWay() const;
    // False while the controller reports that its security was never set up.
    bool isInitialised() const { return !(m_cache.flags & Uninitialised); }
    bool isInTestMode() const;
    bool isBusy() const;
    bool firmwareOk() const { return m_firmwareOk; }
    bool insideSubnet() const { return m_insideSubnet; }
    std::uint8_t variant() const;
    QString typeName() const;
    QString displayName() const;
    bool isRunningProject(const QUuid& project) const;
    // Runs the project and reports overrides made on site for it that this
    // run has not applied: an upload would lose them.
    bool hasUnappliedOverrides(const QUuid& project) const;
    QString cloudSiteId() const;
    bool mayUploadViaCloud() const;
    int userCount() const;
    int adminCount() const;
    std::uint32_t userGroups(const QString& name) const;
    bool isAdmin(const QString& name) const;
    std::uint32_t guestGroups() const;
    bool hasUser(const QString& name) const;
    bool isLoggedInAs(const QString& name) const;
    // Why a transfer with the node ended as it did, in words: for a broken
    // connection the socket's own cause when the node's session recorded one
    // (refused, timed out, closed by the node; for a transfer cut in the
    // middle, the cause of the cut), else the result's text.
    QString transferFailureText(int result) const;
    // The last transfer ended because the node's session was lost while it ran.
    bool wasTransferCut() const { return nodeInfo().transferCut; }
    // The node is not online, and what the user can check.
    QString offlineText() const;

    QDateTime nodeTimeUtc() const;
    QDateTime nodeLocalTime() const;
    QDateTime toNodeLocalTime(const QDateTime& time) const;
    bool isClockInSync(std::int64_t seconds) const;
    static QString timeFormat();
    static QString dateText(const QDate& date);
    static QString timeText(const QTime& time);
    QString dateTimeText(const QDateTime& time) const;
    QString nodeLocalTimeText() const;
    QString currentNodeTimeText() const;

    const ControllerSettings& networkSettings() const { return m_settings; }
    const DisplaySettings& settingsBlock() const { return m_settingsBlock; }
    // The node's last status as the watcher holds it (users, guest groups).
    const ControllerStatus& cachedStatus() const { return m_cache.status; }

    NodeController& controller() const { return m_controller; }

signals:
    void nodeKeyChanged(const NodeKey& key);
    void nodeChanged();

protected:
    // Called after a key change refreshed the cache, before the signals.
    virtual void keyChanged() {}
    void setNetworkSettings(const ControllerSettings& settings) { m_settings = settings; }

private:
    void refresh();
    void onNodeChanged(const NodeKey& key);
    void onAuthenticationChanged(const NodeKey& key);

    NodeController& m_controller;
    NodeKey m_key;
    bool m_firmwareOk = false;
    bool m_insideSubnet = false;
    NodeInfo m_cache;
    ControllerSettings m_settings;
    DisplaySettings m_settingsBlock;
};
