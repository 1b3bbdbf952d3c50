/*
 * Turns counts and the location of the project into ready sentences and stores them by property
 * id. Each update method recounts from the database, builds its sentence and passes it to
 * setText(), which alone writes the store and sends the notice. updateAll() runs them all, while
 * the single methods serve a change of one kind.
 */
#include "property_models/project_summary_property_model.h"

#include "archive/access.h"
#include "archive/change_signals.h"
#include "archive/typed_access.h"
#include "model/core/project_properties.h"
#include "model/programming/scene.h"
#include "scheduling/geo/city_model.h"
#include "style/location_summary_generator.h"

#include <QCoreApplication>

namespace {

// The helper below is a free function without tr(), so it names the translation context itself. It
// has to equal the class name under which the texts are looked up.
const char* const Context = "ProjectSummaryPropertyModel";

// The zero text without a number, the other with the plural number.
QString countText(int count, const char* none, const char* some)
{
    if (count <= 0)
        return QCoreApplication::translate(Context, none);
    // The count fills %n and selects the plural form: 3 gives "3 tag(s)" when no translation is
    // loaded.
    return QCoreApplication::translate(Context, some, nullptr, count);
}

int objectCount(Archive::ArrayId array)
{
    return static_cast<int>(Archive::getArrayObjectCount(array, 0));
}

} // namespace

ProjectSummaryPropertyModel::ProjectSummaryPropertyModel(LateService<Scheduling::Geo::CityModel> cities,
                                                         QObject* parent)
    : VeskoPropertyModel(parent)
    , m_cities(std::move(cities))
{
}

ProjectSummaryPropertyModel::~ProjectSummaryPropertyModel() = default;

QVariant ProjectSummaryPropertyModel::value(unsigned propertyId) const
{
    // The id is unsigned, so this one test keeps the index within the five texts.
    if (propertyId > Interactions)
        return {};
    return m_texts[propertyId];
}

std::vector<unsigned> ProjectSummaryPropertyModel::propertyIds() const
{
    return {Tags, TaggedScenes, Events, Location, Interactions};
}

void ProjectSummaryPropertyModel::setText(Property property, const QString& text)
{
    if (m_texts[property] == text)
        return;
    m_texts[property] = text;
    notifyValueChanged(property);
}

void ProjectSummaryPropertyModel::updateAll()
{
    updateTags();
    updateTaggedScenes();
    updateEvents();
    updateInteractions();
    // Without project properties a default location is used, so that no place from an earlier
    // project remains on show.
    if (const auto properties = Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId, 0))
        updateLocation(properties->getLocationData());
    else
        updateLocation(LocationData());
}

void ProjectSummaryPropertyModel::updateTags()
{
    setText(Tags, countText(objectCount(47), "There are no tags", "%n tag(s)"));
}

void ProjectSummaryPropertyModel::updateTaggedScenes()
{
    int tagged = 0;
    auto scenes = Archive::ObjectIterator<Scene>::begin(0);
    // next() comes before the first access, as the iterator does not yet stand on a scene after
    // begin().
    while (scenes.next()) {
        // A scene counts once however many tags it has: scenes with 3, 0 and 1 tags give 2.
        if (scenes->getTags().any())
            ++tagged;
    }
    setText(TaggedScenes, countText(tagged, "No scenes are tagged", "%n scene(s) tagged"));
}

void ProjectSummaryPropertyModel::updateEvents()
{
    setText(Events, countText(objectCount(52), "There are no events", "%n event(s)"));
}

void ProjectSummaryPropertyModel::updateInteractions()
{
    setText(Interactions, countText(objectCount(53), "There are no interactions", "%n interaction(s)"));
}

void ProjectSummaryPropertyModel::updateLocation(const LocationData& location)
{
    // The city list is asked for at each call and not held from the constructor, so it must exist
    // by the time the first location is set.
    setText(Location, LocationSummaryGenerator::summary(location.latitude, location.longitude, m_cities()));
}

void ProjectSummaryPropertyModel::onProjectPropertiesChanged(const Archive::ObjectChangeSignal& signal)
{
    const Archive::ConstObjectPtr<ProjectProperties> properties(signal.getAfter());
    if (properties)
        updateLocation(properties->getLocationData());
}
