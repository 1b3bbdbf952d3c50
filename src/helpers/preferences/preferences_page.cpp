#include "helpers/preferences/preferences_page.h"

#include "helpers/helper_widget.h"
#include "helpers/preferences/preferences_property_widget.h"
#include "helpers/titled_page_layout.h"
#include "style/vesko_title_label.h"

PreferencesPage::PreferencesPage(HelperWidget& helper, PreferencesPropertyWidget* widget) : HelperPage(helper)
{
    setObjectName(QStringLiteral("preferencesPage"));
    m_title = new VeskoTitleLabel(this);
    widget->setParent(this);
    TitledPageLayout::apply(*this, m_title, widget);
    retranslate();
}

void PreferencesPage::retranslate()
{
    m_title->setText(tr("Preferences"));
}
