#include "helpers/location_properties_helper_page.h"

#include "helpers/helper_widget.h"
#include "helpers/location_property_widget.h"
#include "pellin_widgets/input/geo_coord_edit_widget.h"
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
    for (GeoCoordEditWidget* field : {m_editor->latitudeField(), m_editor->longitudeField()})
        connect(field, &GeoCoordEditWidget::refusedTextChanged, this, &HelperPage::validityChanged);
    retranslate();
}

bool LocationPropertiesHelperPage::isComplete() const
{
    return !m_editor->hasRefusedText();
}

void LocationPropertiesHelperPage::retranslate()
{
    m_title->setText(tr("Configure the project's location"));
}
