#include "helpers/cloud_connection_configurator.h"

#include "cloud/cloud_connection.h"
#include "cloud/online_cloud_provider_library.h"
#include "models/cloud_site_model.h"

#include <QAction>

CloudConnectionConfigurator::CloudConnectionConfigurator(const OnlineCloudProviderLibrary* providers, QObject* parent)
    : QObject(parent), m_providers(providers), m_siteModel(new CloudSiteModel(this))
{
    for (QAction*& action : m_actions)
        action = new QAction(this);
    connect(m_actions[ConnectAction], &QAction::triggered, this, [this] {
        ensureEditCopy();
        requestFlow(ConnectRequest);
    });
    connect(m_actions[LoginAction], &QAction::triggered, this, [this] {
        ensureEditCopy();
        requestFlow(LoginRequest);
    });
    connect(m_actions[ChangePortalAction], &QAction::triggered, this, [this] {
        ensureEditCopy();
        requestFlow(ConnectRequest);
    });
    connect(m_actions[ChangeSiteAction], &QAction::triggered, this, [this] {
        ensureEditCopy();
        requestFlow(ChangeSiteRequest);
    });
    connect(m_actions[LogoutAction], &QAction::triggered, this, [this] {
        replaceBaseByCopy();
        if (m_base)
            m_base->logout();
    });
    connect(m_actions[DisconnectAction], &QAction::triggered, this, [this] {
        replaceBaseByCopy();
        if (m_base)
            m_base->clear();
    });
    retranslate();
    updateActions();
}

CloudConnectionConfigurator::~CloudConnectionConfigurator() = default;

const std::shared_ptr<CloudConnection>& CloudConnectionConfigurator::currentConnection() const
{
    return m_edit ? m_edit : m_base;
}

void CloudConnectionConfigurator::setConnection(std::shared_ptr<CloudConnection> connection)
{
    if (!connection)
        return;
    // Held until rewired: dropping the copy may destroy it.
    const std::shared_ptr<CloudConnection> previous = currentConnection();
    m_base = std::move(connection);
    m_edit.reset();
    rewire(previous.get());
}

QByteArray CloudConnectionConfigurator::originDomain() const
{
    return currentConnection() ? currentConnection()->originDomain() : QByteArray();
}

bool CloudConnectionConfigurator::isKnownPortal(const QString& domain) const
{
    return m_providers && !domain.isEmpty() && m_providers->containsOrigin(domain);
}

QStringList CloudConnectionConfigurator::knownPortals() const
{
    QStringList domains;
    if (m_providers)
        for (const OnlineCloudProviderLibrary::Provider& provider : m_providers->providers())
            domains << provider.origin;
    return domains;
}

void CloudConnectionConfigurator::setPortal(const QString& domain)
{
    const auto& connection = currentConnection();
    if (!connection)
        return;
    connection->setOriginDomain(domain.toUtf8());
    connection->setApiDomain(m_providers ? m_providers->apiDomain(domain) : QString());
    if (m_state == SelectPortal)
        advance(1);
}

void CloudConnectionConfigurator::selectSite(const QString& siteId)
{
    const auto& connection = currentConnection();
    if (!connection)
        return;
    QString name;
    for (const Cloud::Site& site : m_sites)
        if (site.id == siteId)
            name = site.name;
    connection->setSite(siteId, name);
    advance(4);
}

int CloudConnectionConfigurator::portalPageButtons() const
{
    return m_request == ConnectRequest ? 10 : 0;
}

int CloudConnectionConfigurator::loginPageButtons() const
{
    return m_request == ConnectRequest ? 10 : m_request == LoginRequest ? 12 : 0;
}

int CloudConnectionConfigurator::sitePageButtons() const
{
    return m_request == ConnectRequest || m_request == ChangeSiteRequest ? 12 : 0;
}

void CloudConnectionConfigurator::cancel()
{
    const std::shared_ptr<CloudConnection> previous = currentConnection();
    m_edit.reset();
    rewire(previous.get());
    reset();
}

void CloudConnectionConfigurator::retranslate()
{
    m_actions[ConnectAction]->setText(tr("Connect to a Remote Site"));
    m_actions[LoginAction]->setText(tr("Login to %1").arg(m_portalName));
    m_actions[LogoutAction]->setText(tr("Logout"));
    m_actions[ChangePortalAction]->setText(tr("Change Portal"));
    m_actions[ChangeSiteAction]->setText(tr("Change Site"));
    m_actions[DisconnectAction]->setText(tr("Disconnect from Remote Site"));
}

void CloudConnectionConfigurator::ensureEditCopy()
{
    if (!m_base || m_edit)
        return;
    CloudConnection* previous = m_base.get();
    m_edit = std::shared_ptr<CloudConnection>(m_base->clone());
    rewire(previous);
}

void CloudConnectionConfigurator::replaceBaseByCopy()
{
    const auto& current = currentConnection();
    if (!current)
        return;
    const std::shared_ptr<CloudConnection> previous = current;
    m_base = std::shared_ptr<CloudConnection>(current->clone());
    m_edit.reset();
    rewire(previous.get());
}

void CloudConnectionConfigurator::requestFlow(int request)
{
    // The same action again while its flow runs does nothing more.
    if (request == m_request)
        return;
    m_request = request;
    if (m_state == Idle)
        advance(0);
}

void CloudConnectionConfigurator::advance(int step)
{
    switch (m_state) {
    case Idle:
        if (step != 0)
            return;
        if (m_request == ConnectRequest)
            setState(SelectPortal);
        else if (m_request == LoginRequest)
            setState(Login);
        else if (m_request == ChangeSiteRequest)
            querySites();
        return;
    case SelectPortal:
        if (step == 1)
            setState(Login);
        return;
    case Login:
        if (step == 2 && (m_request == ConnectRequest || m_request == LoginRequest))
            querySites();
        return;
    case GettingSites:
        if (step != 3)
            return;
        if (m_request == ConnectRequest || m_request == ChangeSiteRequest) {
            setState(SelectSite);
        } else if (m_request == LoginRequest) {
            commit();
            reset();
        }
        return;
    case SelectSite:
        if (step == 4 && (m_request == ConnectRequest || m_request == ChangeSiteRequest)) {
            commit();
            reset();
        }
        return;
    }
}

void CloudConnectionConfigurator::commit()
{
    // The edit copy stays the current object, so nothing is rewired.
    if (m_edit)
        m_base = std::move(m_edit);
}

void CloudConnectionConfigurator::reset()
{
    m_request = NoRequest;
    setState(Idle);
}

void CloudConnectionConfigurator::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void CloudConnectionConfigurator::querySites()
{
    const auto& connection = currentConnection();
    if (!connection)
        return;
    m_siteError.clear();
    connection->queryCloudSites()->then(
        this, [this](const std::vector<Cloud::Site>& sites, const QString& error) { onSitesReceived(sites, error); });
    setState(GettingSites);
}

void CloudConnectionConfigurator::onSitesReceived(const std::vector<Cloud::Site>& sites, const QString& error)
{
    // A list that arrives after the user left the wait is stale.
    if (m_state != GettingSites)
        return;
    m_sites = sites;
    m_siteModel->setSites(sites);
    if (currentConnection())
        m_siteModel->setCurrentSite(currentConnection()->siteId());
    m_siteError = error;
    if (!error.isEmpty())
        emit siteQueryFailed(error);
    advance(3);
}

void CloudConnectionConfigurator::rewire(CloudConnection* previous)
{
    CloudConnection* current = currentConnection().get();
    if (previous == current)
        return;
    if (previous)
        disconnect(previous, nullptr, this, nullptr);
    if (current) {
        connect(current, &CloudConnection::originDomainChanged, this, [this] {
            updateActions();
            updatePortalName();
        });
        connect(current, &CloudConnection::connectedChanged, this, &CloudConnectionConfigurator::onConnectedChanged);
        connect(current, &CloudConnection::siteChanged, this, [this](const QString& siteId) {
            updateActions();
            m_siteModel->setCurrentSite(siteId);
        });
        m_siteModel->setCurrentSite(current->siteId());
    }
    updateActions();
    updatePortalName();
}

void CloudConnectionConfigurator::updateActions()
{
    const auto& connection = currentConnection();
    const bool site = connection && !connection->siteId().isEmpty();
    const bool loggedIn = connection && connection->isConnected();
    m_actions[ConnectAction]->setVisible(!site);
    m_actions[LoginAction]->setVisible(site && !loggedIn);
    m_actions[LogoutAction]->setVisible(site && loggedIn);
    m_actions[ChangePortalAction]->setVisible(site);
    m_actions[ChangeSiteAction]->setVisible(site && loggedIn);
    m_actions[DisconnectAction]->setVisible(site);
}

void CloudConnectionConfigurator::updatePortalName()
{
    const QString origin = QString::fromUtf8(originDomain());
    m_portalName = m_providers ? m_providers->displayName(origin) : QString();
    m_actions[LoginAction]->setText(tr("Login to %1").arg(m_portalName));
}

void CloudConnectionConfigurator::onConnectedChanged()
{
    updateActions();
    const auto& connection = currentConnection();
    if (connection && connection->isConnected()) {
        if (m_state == Login && (m_request == ConnectRequest || m_request == LoginRequest))
            advance(2);
    } else {
        m_sites.clear();
        m_siteModel->setSites({});
    }
}
