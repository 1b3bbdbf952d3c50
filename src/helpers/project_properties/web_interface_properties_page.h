#pragma once

// "Configure the controller's web interface": the certificate editor's
// widget under the page title.

#include "helpers/helper_page.h"

class VeskoTitleLabel;
class WebInterfacePropertiesEditor;
class WebInterfacePropertiesWidget;

class WebInterfacePropertiesPage : public HelperPage
{
    Q_OBJECT

public:
    WebInterfacePropertiesPage(HelperWidget& helper, WebInterfacePropertiesEditor& editor);

    void retranslate() override;
    WebInterfacePropertiesWidget* widget() const { return m_widget; }

private:
    VeskoTitleLabel* m_title = nullptr;
    WebInterfacePropertiesWidget* m_widget = nullptr;
};
