#pragma once

// "Walkthroughs": the walkthrough list alone, opened from the home page.
// Choosing one closes the dialog and starts it over the main window.

#include "helpers/help_center/walkthrough_list_services.h"
#include "helpers/helper_widget.h"

class WalkthroughsPage;

class WalkthroughsHelper : public HelperWidget
{
    Q_OBJECT

public:
    explicit WalkthroughsHelper(const WalkthroughListServices& services, QWidget* parent = nullptr);
    ~WalkthroughsHelper() override;

    void retranslate() override;
    QString finishButtonText() const override;
    WalkthroughsPage* walkthroughsPage() const { return m_page; }

private:
    WalkthroughListServices m_services;
    WalkthroughsPage* m_page;
};
