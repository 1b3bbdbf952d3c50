/*
 * Offers one card for each Option and keeps the second in step with the shared location model,
 * whose every valueChanged leads to updateCustomItem.
 */
#include "helpers/set_location_helper_menu_page.h"

#include "property_models/location_property_model.h"

SetLocationHelperMenuPage::SetLocationHelperMenuPage(HelperWidget& helper, LocationPropertyModel& location)
    : HelperMenuPage(helper), m_location(location)
{
    setObjectName(QStringLiteral("setLocationMenuPage"));
    qRegisterMetaType<Option>("SetLocationHelperMenuPage::Option");
    // The cards start without texts; retranslate and updateCustomItem find them again by these
    // values, so the items must be set before either runs.
    setItems({HelperChoice{QString(), QString(), HelperChoiceKind::Navigation, QVariant::fromValue(ChooseCity)},
              HelperChoice{QString(), QString(), HelperChoiceKind::Navigation, QVariant::fromValue(CustomLocation)}});
    connect(&m_location, &AbstractPropertyModel::valueChanged, this, [this] { updateCustomItem(); });
    retranslate();
}

void SetLocationHelperMenuPage::retranslate()
{
    setTitle(tr("Select a location"));
    setSubtitle(tr("The location is used to calculate sunrise, sunset and daylight savings."));
    setItemText(QVariant::fromValue(ChooseCity), tr("Choose a city"));
    updateCustomItem();
}

void SetLocationHelperMenuPage::updateCustomItem()
{
    const QVariant custom = QVariant::fromValue(CustomLocation);
    const GeoCoord latitude = m_location.value(LocationPropertyModel::Latitude).value<GeoCoord>();
    // The latitude's hemisphere tells whether a location is held: while it is unset the card
    // invites the user to enter one, otherwise to edit it, with the summary as description.
    if (latitude.negative == GeoCoord::UnsetHemisphere)
        setItem(custom, tr("Enter a custom location"), QString());
    else
        setItem(custom, tr("Edit location"), m_location.value(LocationPropertyModel::Summary).toString());
}
