/*
 * Places the certificate widget under a title label and translates only that title, since the
 * widget sets its own texts. The editor is passed through to the widget and not kept here.
 */
#include "helpers/project_properties/web_interface_properties_page.h"

#include "helpers/helper_widget.h"
#include "helpers/project_properties/web_interface_properties_widget.h"
#include "helpers/titled_page_layout.h"
#include "style/vesko_title_label.h"

WebInterfacePropertiesPage::WebInterfacePropertiesPage(HelperWidget& helper, WebInterfacePropertiesEditor& editor)
    : HelperPage(helper)
{
    setObjectName(QStringLiteral("webInterfacePage"));
    m_title = new VeskoTitleLabel(this);
    m_widget = new WebInterfacePropertiesWidget(editor, this);
    TitledPageLayout::apply(*this, m_title, m_widget);
    retranslate();
}

void WebInterfacePropertiesPage::retranslate()
{
    m_title->setText(tr("Configure the controller's web interface"));
}
