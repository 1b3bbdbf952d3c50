/*
 * Leads the user through a menu, a city page and a properties page that work on one shared
 * LocationPropertyModel. The model starts with the project's committed location, is replaced when
 * a city is picked and emptied by the city page's "Custom..." button. The project itself is not
 * written until canFinish pushes a command, and canCancel compares the model with the committed
 * location to see whether an edit would be lost.
 */
#include "helpers/set_location/set_location_helper.h"

#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "commands/set_property_command.h"
#include "helpers/choose_city_helper_page.h"
#include "helpers/location_properties_helper_page.h"
#include "helpers/set_location_helper_menu_page.h"
#include "model/core/project_properties.h"
#include "property_models/location_property_model.h"
#include "scheduling/astro/location_data.h"

#include <memory>
#include <optional>

namespace {

std::optional<LocationData> projectLocation()
{
    // Read afresh on each call, so canCancel compares with what the project holds at that moment
    // and not with a copy from construction. Empty when there is no committed properties object.
    if (const auto properties = Archive::findCommittedObject<ProjectProperties>(0))
        return properties->getLocationData();
    return std::nullopt;
}

} // namespace

SetLocationHelper::SetLocationHelper(const Sources& sources, QWidget* parent)
    : HelperWidget(parent), m_undo(sources.undo)
{
    setObjectName(QStringLiteral("setLocationHelper"));
    m_location = new LocationPropertyModel(sources.cities, this);
    if (const std::optional<LocationData> location = projectLocation())
        m_location->setLocation(*location);
    // The model has to exist and be filled by now, because the pages take a reference to it;
    // retranslate comes after, since it uses m_city.
    createPages(sources);
    retranslate();
    goToPage(MenuPage);
}

SetLocationHelper::~SetLocationHelper() = default;

void SetLocationHelper::createPages(const Sources& sources)
{
    m_menu = new SetLocationHelperMenuPage(*this, *m_location);
    m_menu->setButtonMask(HelperNavigation::Cancel);
    m_city = new ChooseCityHelperPage(*this, sources.cities);
    m_city->setButtonMask(HelperNavigation::Back | HelperNavigation::Next | HelperNavigation::Cancel);
    // Next on this page means "Custom..." and starts from an empty location, whereas the menu's
    // CustomLocation goes to the same page with whatever the model holds.
    m_city->setNextHandler([this] {
        m_location->setLocation(LocationData());
        goToPage(PropertiesPage);
    });
    m_properties = new LocationPropertiesHelperPage(*this, sources.zones, *m_location);
    m_properties->setButtonMask(HelperNavigation::Back | HelperNavigation::Finish | HelperNavigation::Cancel);
    addPage(MenuPage, m_menu);
    addPage(CityPage, m_city);
    addPage(PropertiesPage, m_properties);
    connect(m_menu, &HelperMenuPage::activated, this, &SetLocationHelper::onMenuActivated);
    connect(m_city, &ChooseCityHelperPage::citySelected, this, &SetLocationHelper::onCitySelected);
}

void SetLocationHelper::retranslate()
{
    setWindowTitle(tr("Set the location of the project"));
    setTitle(tr("Set the location of the project"));
    m_city->setNextButtonText(tr("Custom..."));
    HelperWidget::retranslate();
}

QString SetLocationHelper::finishButtonText() const
{
    return tr("Commit");
}

void SetLocationHelper::onMenuActivated(const QVariant& value)
{
    // A value of a foreign type could turn into option 0, which is ChooseCity, so it is dropped
    // before the conversion.
    if (value.metaType() != QMetaType::fromType<SetLocationHelperMenuPage::Option>())
        return;
    switch (value.value<SetLocationHelperMenuPage::Option>()) {
    case SetLocationHelperMenuPage::ChooseCity: goToPage(CityPage); break;
    case SetLocationHelperMenuPage::CustomLocation: goToPage(PropertiesPage); break;
    }
}

void SetLocationHelper::onCitySelected(const LocationData& data)
{
    m_location->setLocation(data);
    goToPage(PropertiesPage);
}

bool SetLocationHelper::start()
{
    // Without committed properties there is no location to edit and no object to write to.
    return projectLocation().has_value();
}

bool SetLocationHelper::canFinish()
{
    using Command = SetPropertyCommand<ProjectProperties, LocationData, const LocationData&>;
    // The command carries the location as one value, so undo brings back all its parts together.
    // It addresses object 0, the one projectLocation reads.
    auto command = std::make_unique<Command>(0u, m_location->locationData(), &ProjectProperties::getLocationData,
                                             tr("Set Location"), &ProjectProperties::setLocationData,
                                             &getArrayIdForType<ProjectProperties>, false, -1);
    // An unchanged location makes no command: nothing to push, and the helper closes.
    m_undo.push(command);
    return true;
}

bool SetLocationHelper::canCancel()
{
    const std::optional<LocationData> stored = projectLocation();
    // Values are compared, not edits counted: a location changed and then changed back closes
    // without a question.
    if (!stored || *stored == m_location->locationData())
        return true;
    return confirmDiscardChanges();
}
