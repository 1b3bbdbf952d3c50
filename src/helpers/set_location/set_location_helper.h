#pragma once

// "Set the location of the project": the user picks a city or enters the
// coordinates, time zone and daylight-saving rules by hand; Commit writes the
// whole location into the project properties as one undo step "Set
// Location" (none when nothing changed). Cancel asks before dropping changes.
// The helper needs an open project.

#include "helpers/helper_widget.h"

class ChooseCityHelperPage;
class LocationData;
class LocationPropertiesHelperPage;
class LocationPropertyModel;
class SetLocationHelperMenuPage;
class UndoFramework;
namespace Scheduling::Geo {
class CityModel;
class TimeZoneModel;
} // namespace Scheduling::Geo

class SetLocationHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId { MenuPage = 0, CityPage = 1, PropertiesPage = 2 };

    struct Sources
    {
        Scheduling::Geo::CityModel& cities;
        Scheduling::Geo::TimeZoneModel& zones;
        UndoFramework& undo;
    };

    explicit SetLocationHelper(const Sources& sources, QWidget* parent = nullptr);
    ~SetLocationHelper() override;

    void retranslate() override;
    QString finishButtonText() const override;
    bool start() override;
    bool canFinish() override;
    bool canCancel() override;

    LocationPropertyModel& location() const { return *m_location; }
    SetLocationHelperMenuPage* menuPage() const { return m_menu; }
    ChooseCityHelperPage* cityPage() const { return m_city; }
    LocationPropertiesHelperPage* propertiesPage() const { return m_properties; }

private:
    void createPages(const Sources& sources);
    void onMenuActivated(const QVariant& value);
    void onCitySelected(const LocationData& data);

    UndoFramework& m_undo;
    LocationPropertyModel* m_location = nullptr;
    SetLocationHelperMenuPage* m_menu = nullptr;
    ChooseCityHelperPage* m_city = nullptr;
    LocationPropertiesHelperPage* m_properties = nullptr;
};
