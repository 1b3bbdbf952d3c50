#pragma once

// What the panels read of the project's remote-site (cloud) connection:
// whether one is held, whether it names a site, what to call a site, and the
// action that configures the connection. The cloud facade implements it, so
// that models below the facade's layer follow the connection without
// reaching the facade or the engine.

#include <QObject>
#include <QString>

class QAction;

class RemoteSiteStatus : public QObject
{
    Q_OBJECT

public:
    explicit RemoteSiteStatus(QObject* parent = nullptr);
    ~RemoteSiteStatus() override;

    // A connection to a remote site is held.
    virtual bool isConnectedToSite() const = 0;
    // That connection is established and names a site.
    virtual bool hasSiteId() const = 0;
    // The connection's site name when the id is its site's; else a generic
    // name.
    virtual QString cloudSiteName(const QString& siteId) const = 0;
    // "Configure remote site..."; owned by the implementation.
    virtual QAction* configureAction() const = 0;

signals:
    void connectedToSiteChanged(bool connected);
};
