#pragma once

// The sites of the signed-in account, one checkable card each, the current
// site checked; the checked site is taken when the user finishes the page.
// A site list that could not be fetched says so above the list, so that an
// empty list is not mistaken for an account without sites.

#include "helpers/helper_list_page.h"

class CheckedItemDelegate;
class CloudConnectionConfigurator;

class SelectCloudSitePage : public HelperListPage
{
    Q_OBJECT

public:
    SelectCloudSitePage(HelperWidget& helper, CloudConnectionConfigurator& configurator);
    ~SelectCloudSitePage() override;

    void onActivated() override;
    bool isComplete() const override;
    void retranslate() override;
    void styleChanged() override;

    // Makes the checked site the connection's site.
    void accept();

private:
    void updateError();

    CloudConnectionConfigurator& m_configurator;
    CheckedItemDelegate* m_delegate;
};
