#pragma once

// Five read-only sentences about the open project, shown when nothing else is
// selected: how many tags, tagged scenes, scheduled events and interactions
// it has, and where it is. The texts stay through a deactivation until the
// next activation counts again.

#include "appengine/services/late_services.h"
#include "property_models/vesko_property_model.h"

#include <QString>

namespace Archive {
class ObjectChangeSignal;
} // namespace Archive
class LocationData;
namespace Scheduling::Geo {
class CityModel;
} // namespace Scheduling::Geo

class ProjectSummaryPropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    enum Property : unsigned {
        Tags = 0,
        TaggedScenes = 1,
        Events = 2,
        Location = 3,
        Interactions = 4,
    };

    // The city list names the location; it is built after the model.
    explicit ProjectSummaryPropertyModel(LateService<Scheduling::Geo::CityModel> cities, QObject* parent = nullptr);
    ~ProjectSummaryPropertyModel() override;

    QVariant value(unsigned propertyId) const override;
    std::vector<unsigned> propertyIds() const override;

    // Every text from the current database, the location from its committed
    // project properties.
    void updateAll();
    // Each count sets its text and announces it when it changed.
    void updateTags();
    void updateTaggedScenes();
    void updateEvents();
    void updateInteractions();
    void updateLocation(const LocationData& location);
    // The location of the changed properties; a removed object leaves it.
    void onProjectPropertiesChanged(const Archive::ObjectChangeSignal& signal);

private:
    void setText(Property property, const QString& text);

    LateService<Scheduling::Geo::CityModel> m_cities;
    QString m_texts[5];
};
