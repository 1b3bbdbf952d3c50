#include "helpers/location_properties_helper_page.h"

#include "helpers/location_property_widget.h"
#include "property_models/location_property_model.h"
#include "style/vesko_title_label.h"

#include <QVBoxLayout>

LocationPropertiesHelperPage::LocationPropertiesHelperPage(HelperWidget& helper,
                                                           Scheduling::Geo::TimeZoneModel& zones,
                                                           LocationPropertyModel& location)
    : HelperPage(helper)
{
    setObjectName(QStringLiteral("locationPropertiesPage"));
    m_title = new VeskoTitleLabel;
    m_editor = new LocationPropertyWidget(zones);
    m_editor->setModel(&location);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_editor, 1);
    setFocusProxy(m_editor);
    retranslate();
}

void LocationPropertiesHelperPage::retranslate()
{
    m_title->setText(tr("Configure the project's location"));
}
