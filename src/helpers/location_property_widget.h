#pragma once

// The editor of a project location: latitude and longitude fields, the time
// zone, and the daylight-saving start and end rules of that zone (shown only
// for a zone with daylight saving). It edits a location property model;
// coordinates typed beyond the poles or the date line are refused.

#include "pellin_widgets/property/abstract_property_widget.h"
#include "pellin_widgets/translatable_widget.h"

class GeoCoordEditWidget;
class QComboBox;
class QLabel;
namespace Scheduling::Geo {
class TimeZoneModel;
struct TimeZoneKey;
} // namespace Scheduling::Geo

class LocationPropertyWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LocationPropertyWidget)

public:
    explicit LocationPropertyWidget(Scheduling::Geo::TimeZoneModel& zones, QWidget* parent = nullptr);

    void updateValue(unsigned propertyId, const QVariant& value) override;
    void updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags) override;
    void retranslate() override;

    GeoCoordEditWidget* latitudeField() const { return m_latitude; }
    GeoCoordEditWidget* longitudeField() const { return m_longitude; }
    // Whether the latitude or the longitude shows a refused text.
    bool hasRefusedText() const;
    QComboBox* timeZoneBox() const { return m_timeZone; }
    QLabel* startCaption() const { return m_startCaption; }
    QLabel* startText() const { return m_startText; }
    QLabel* endCaption() const { return m_endCaption; }
    QLabel* endText() const { return m_endText; }
    // Says on which dates the zone database keeps the site's clocks otherwise
    // than the rule used here.
    QLabel* clockNote() const { return m_clockNote; }

private:
    void onTimeZoneActivated(int row);
    // "(UTC+03:00) Kept from an earlier list, ..." for a zone no row names.
    QString keptZoneText(const Scheduling::Geo::TimeZoneKey& key) const;

    QLabel* m_roundingNote = nullptr;
    GeoCoordEditWidget* m_latitude = nullptr;
    GeoCoordEditWidget* m_longitude = nullptr;
    QComboBox* m_timeZone = nullptr;
    QLabel* m_latitudeCaption = nullptr;
    QLabel* m_longitudeCaption = nullptr;
    QLabel* m_timeZoneCaption = nullptr;
    QLabel* m_startCaption = nullptr;
    QLabel* m_endCaption = nullptr;
    QLabel* m_startText = nullptr;
    QLabel* m_endText = nullptr;
    QLabel* m_clockNote = nullptr;
};
