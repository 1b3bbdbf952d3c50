#pragma once

// Asks for the domain of the Remote Site portal to connect to. Only a domain
// the portal list knows, spelled exactly as listed, lets the user go on: the
// log-in that follows sends the user's password to that portal's service.

#include "helpers/helper_page.h"

class CloudConnectionConfigurator;
class QLabel;
class QLineEdit;
class VeskoTitleLabel;

class SelectCloudPortalPage : public HelperPage
{
    Q_OBJECT

public:
    static constexpr const char* LastOriginDomainKey = "Cloud/LastOriginDomain";

    SelectCloudPortalPage(HelperWidget& helper, CloudConnectionConfigurator& configurator);
    ~SelectCloudPortalPage() override;

    void onActivated() override;
    bool isComplete() const override;
    bool canLeave(HelperLeaveReason reason) override;
    void retranslate() override;

    // Takes the typed domain as the connection's portal.
    void accept();

    QLineEdit* domainEdit() const { return m_domain; }

signals:
    void activated();

private:
    CloudConnectionConfigurator& m_configurator;
    VeskoTitleLabel* m_title;
    QLabel* m_prompt;
    QLineEdit* m_domain;
};
