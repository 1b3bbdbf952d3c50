#pragma once

// Asks for the domain of the Remote Site portal to connect to. Only a domain
// the portal list knows, spelled exactly as listed, lets the user go on: the
// log-in that follows sends the user's password to that portal's service.
// A domain typed that the list does not know is named as such, with the
// portals it knows, so that a disabled Next never goes unexplained.

#include "helpers/helper_page.h"

class CloudConnectionConfigurator;
class QLabel;
class QLineEdit;
class VersionedSettings;
class VeskoTitleLabel;

class SelectCloudPortalPage : public HelperPage
{
    Q_OBJECT

public:
    static constexpr const char* LastOriginDomainKey = "Cloud/LastOriginDomain";

    // The domain gone on with is remembered in settings.
    SelectCloudPortalPage(HelperWidget& helper, CloudConnectionConfigurator& configurator, VersionedSettings& settings);
    ~SelectCloudPortalPage() override;

    void onActivated() override;
    bool isComplete() const override;
    bool canLeave(HelperLeaveReason reason) override;
    void retranslate() override;

    // Takes the typed domain as the connection's portal.
    void accept();

    QLineEdit* domainEdit() const { return m_domain; }
    // Why Next is disabled; hidden while the domain is empty or known.
    QLabel* problemLabel() const { return m_problem; }

signals:
    void activated();

private:
    void updateProblem();

    CloudConnectionConfigurator& m_configurator;
    VersionedSettings& m_settings;
    VeskoTitleLabel* m_title;
    QLabel* m_prompt;
    QLineEdit* m_domain;
    QLabel* m_problem;
};
