#pragma once

// The application-wide holder of the partner processor's configuration index;
// empty at start and again after every project.

#include "partner_integration/korv_integration_configuration.h"

#include <QObject>

class KorvConfigurationManager : public QObject
{
    Q_OBJECT

public:
    explicit KorvConfigurationManager(QObject* parent = nullptr);
    ~KorvConfigurationManager() override;

    const KorvIntegration::Configuration& configuration() const { return m_configuration; }
    // Announced once when it differs from the current one.
    void setConfiguration(KorvIntegration::Configuration configuration);
    // Exchanges the two; announced when they differ.
    void swapConfiguration(KorvIntegration::Configuration& configuration);
    // A new, empty configuration, without an announcement.
    void clear();

    // The queries of the current configuration; results stay valid until it
    // changes.
    const KorvIntegration::Entry* find(const KorvIntegration::HRef& href) const { return m_configuration.find(href); }
    KorvIntegration::Configuration::EntryRefs entriesAt(const KorvIntegration::HPath& path) const
    {
        return m_configuration.entriesAt(path);
    }
    KorvIntegration::Configuration::EntryRefs entries() const { return m_configuration.entries(); }
    KorvIntegration::Configuration::EntryRefs buttonsOfDevice(const KorvIntegration::HRef& device) const
    {
        return m_configuration.buttonsOfDevice(device);
    }
    const KorvIntegration::Entry* deviceOfButton(const KorvIntegration::HRef& button) const
    {
        return m_configuration.deviceOfButton(button);
    }

signals:
    void configurationChanged();

private:
    KorvIntegration::Configuration m_configuration;
};
