#pragma once

// A remote-site connection a test sets by hand: connected or not, with or
// without a named site; each change of the connection is announced as the
// cloud facade announces it.

#include "appengine/services/remote_site_status.h"

#include <QAction>
#include <QString>

namespace AppTest {

class FakeRemoteSite : public RemoteSiteStatus
{
public:
    FakeRemoteSite() { m_action.setText(QStringLiteral("Configure remote site...")); }

    bool isConnectedToSite() const override { return m_connected; }
    bool hasSiteId() const override { return m_connected && !m_siteId.isEmpty(); }
    QString cloudSiteName(const QString& siteId) const override
    {
        return m_connected && siteId == m_siteId && !m_siteName.isEmpty() ? m_siteName : QStringLiteral("Remote Site");
    }
    QAction* configureAction() const override { return &m_action; }

    void setConnection(bool connected, const QString& siteId = {}, const QString& siteName = {})
    {
        const bool was = m_connected;
        m_connected = connected;
        m_siteId = siteId;
        m_siteName = siteName;
        if (was != connected)
            emit connectedToSiteChanged(connected);
    }

private:
    bool m_connected = false;
    QString m_siteId;
    QString m_siteName;
    mutable QAction m_action;
};

} // namespace AppTest
