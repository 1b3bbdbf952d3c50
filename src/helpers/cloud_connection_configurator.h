#pragma once

// Changes to the project's Remote Site connection made on private copies:
// the user's six actions (connect, log in, log out, change portal, change
// site, disconnect) and the small flow that strings portal, login, site
// query and site choice together. A flow works on an edit copy that is taken
// over only when the flow ends and dropped by cancel; the host's own
// connection never changes here.

#include "cloud/cloud_site.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CloudConnection;
class CloudSiteModel;
class OnlineCloudProviderLibrary;
class QAction;

class CloudConnectionConfigurator : public QObject
{
    Q_OBJECT

public:
    enum State { Idle = 0, SelectPortal = 1, Login = 2, GettingSites = 3, SelectSite = 4 };
    Q_ENUM(State)
    enum Request { NoRequest = 0, ConnectRequest = 1, LoginRequest = 2, ChangeSiteRequest = 3 };
    enum ActionId { ConnectAction, LoginAction, LogoutAction, ChangePortalAction, ChangeSiteAction, DisconnectAction };

    explicit CloudConnectionConfigurator(const OnlineCloudProviderLibrary* providers, QObject* parent = nullptr);
    ~CloudConnectionConfigurator() override;

    void setConnection(std::shared_ptr<CloudConnection> connection);
    const std::shared_ptr<CloudConnection>& currentConnection() const;

    QString portalName() const { return m_portalName; }
    QByteArray originDomain() const;
    // Exact text: a domain that differs from a listed portal only in letter
    // case is another (unknown) domain.
    bool isKnownPortal(const QString& domain) const;
    // The domains of the listed portals, in the list's order.
    QStringList knownPortals() const;
    void setPortal(const QString& domain);
    void selectSite(const QString& siteId);

    CloudSiteModel* siteModel() const { return m_siteModel; }
    const std::vector<Cloud::Site>& sites() const { return m_sites; }
    // The error of the last site query; empty when it succeeded.
    const QString& siteError() const { return m_siteError; }

    int portalPageButtons() const;
    int loginPageButtons() const;
    int sitePageButtons() const;

    State state() const { return m_state; }
    int request() const { return m_request; }
    bool hasEditCopy() const { return m_edit != nullptr; }
    QAction* action(ActionId id) const { return m_actions[id]; }

    void cancel();
    void retranslate();

signals:
    void stateChanged(CloudConnectionConfigurator::State state);
    // A site query failed; the flow goes on with what it delivered.
    void siteQueryFailed(const QString& error);

private:
    void ensureEditCopy();
    void requestFlow(int request);
    void advance(int step);
    void commit();
    void reset();
    void setState(State state);
    void querySites();
    void onSitesReceived(const std::vector<Cloud::Site>& sites, const QString& error);
    void rewire(CloudConnection* previous);
    void updateActions();
    void updatePortalName();
    void onConnectedChanged();
    void replaceBaseByCopy();

    const OnlineCloudProviderLibrary* m_providers;
    std::shared_ptr<CloudConnection> m_base;
    std::shared_ptr<CloudConnection> m_edit;
    CloudSiteModel* m_siteModel;
    QString m_portalName;
    std::vector<Cloud::Site> m_sites;
    QString m_siteError;
    State m_state = Idle;
    int m_request = NoRequest;
    QAction* m_actions[6] = {};
};
