#include "helpers/location_property_widget.h"

#include "helpers/helper_page.h"
#include "pellin_core/calendar_names.h"
#include "pellin_core/daylight_saving_rule.h"
#include "pellin_widgets/input/geo_coord_edit_widget.h"
#include "property_models/location_property_model.h"
#include "scheduling/geo/time_zone_model.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {

GeoCoord coordinateOf(const QVariant& value)
{
    GeoCoord coord{255, 0, 0, 0};
    if (value.metaType() == QMetaType::fromType<GeoCoord>())
        return value.value<GeoCoord>();
    if (value.isValid())
        QMetaType::convert(value.metaType(), value.constData(), QMetaType::fromType<GeoCoord>(), &coord);
    return coord;
}

} // namespace

LocationPropertyWidget::LocationPropertyWidget(Scheduling::Geo::TimeZoneModel& zones, QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent)
{
    setObjectName(QStringLiteral("locationPropertyWidget"));
    m_latitudeCaption = new QLabel(this);
    m_longitudeCaption = new QLabel(this);
    m_timeZoneCaption = new QLabel(this);
    m_startCaption = new QLabel(this);
    m_endCaption = new QLabel(this);
    m_startText = new QLabel(this);
    m_endText = new QLabel(this);
    m_clockNote = new QLabel(this);
    m_clockNote->setObjectName(QStringLiteral("clockNoteLabel"));
    m_clockNote->setVisible(false);
    m_roundingNote = new QLabel(this);
    m_roundingNote->setObjectName(QStringLiteral("coordinateRoundingNote"));
    m_roundingNote->setVisible(false);
    for (QLabel* label :
         {m_latitudeCaption, m_longitudeCaption, m_timeZoneCaption, m_startText, m_endText, m_clockNote, m_roundingNote})
        label->setWordWrap(true);
    m_latitude = new GeoCoordEditWidget(GeoCoord::Latitude, this);
    m_latitude->setObjectName(QStringLiteral("latitudeField"));
    m_latitude->setRefusesOutOfRange(true);
    m_longitude = new GeoCoordEditWidget(GeoCoord::Longitude, this);
    m_longitude->setObjectName(QStringLiteral("longitudeField"));
    m_longitude->setRefusesOutOfRange(true);
    m_timeZone = new QComboBox(this);
    m_timeZone->setObjectName(QStringLiteral("timeZoneBox"));
    m_timeZone->setModel(&zones);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_latitudeCaption);
    layout->addWidget(m_latitude);
    layout->addItem(HelperPage::createSpacer());
    layout->addWidget(m_longitudeCaption);
    layout->addWidget(m_longitude);
    layout->addWidget(m_roundingNote);
    layout->addItem(HelperPage::createSpacer());
    layout->addWidget(m_timeZoneCaption);
    layout->addWidget(m_timeZone);
    layout->addItem(HelperPage::createSpacer());
    layout->addWidget(m_startCaption);
    layout->addWidget(m_startText);
    layout->addItem(HelperPage::createSpacer());
    layout->addWidget(m_endCaption);
    layout->addWidget(m_endText);
    layout->addItem(HelperPage::createSpacer());
    layout->addWidget(m_clockNote);
    layout->addStretch(1);
    // Each caption names the field under it: Alt with its letter goes there.
    m_latitudeCaption->setBuddy(m_latitude);
    m_longitudeCaption->setBuddy(m_longitude);
    m_timeZoneCaption->setBuddy(m_timeZone);
    setTabOrder(m_latitude, m_longitude);
    setTabOrder(m_longitude, m_timeZone);
    setFocusProxy(m_latitude);

    connect(m_latitude, &GeoCoordEditWidget::coordinateChanged, this, [this](const GeoCoord& coord) {
        setValue(LocationPropertyModel::Latitude, QVariant::fromValue(coord));
    });
    connect(m_longitude, &GeoCoordEditWidget::coordinateChanged, this, [this](const GeoCoord& coord) {
        setValue(LocationPropertyModel::Longitude, QVariant::fromValue(coord));
    });
    // The project keeps whole seconds: the field that rounded what was typed
    // says so below the fields until it is edited again.
    for (GeoCoordEditWidget* field : {m_latitude, m_longitude})
        connect(field, &GeoCoordEditWidget::roundingNoteChanged, this, [this](const QString& note) {
            const QString shown = note.isEmpty() ? (m_latitude->roundingNote().isEmpty() ? m_longitude->roundingNote()
                                                                                         : m_latitude->roundingNote())
                                                 : note;
            m_roundingNote->setText(shown);
            m_roundingNote->setVisible(!shown.isEmpty());
        });
    connect(m_timeZone, &QComboBox::activated, this, &LocationPropertyWidget::onTimeZoneActivated);
    retranslate();
}

void LocationPropertyWidget::onTimeZoneActivated(int row)
{
    const QModelIndex index = m_timeZone->model()->index(row, 0);
    const Scheduling::Geo::TimeZoneKey key{index.data(Scheduling::Geo::TimeZoneModel::OffsetMinutesRole).toInt(),
                                           index.data(Scheduling::Geo::TimeZoneModel::RuleNameRole).toString()};
    setValue(LocationPropertyModel::TimeZone, QVariant::fromValue(key));
}

void LocationPropertyWidget::updateValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case LocationPropertyModel::Latitude:
    case LocationPropertyModel::Longitude: {
        GeoCoordEditWidget* field = propertyId == LocationPropertyModel::Latitude ? m_latitude : m_longitude;
        const QSignalBlocker blocker(field);
        field->setCoordinate(coordinateOf(value));
        break;
    }
    case LocationPropertyModel::TimeZone: {
        const auto* zones = static_cast<const Scheduling::Geo::TimeZoneModel*>(m_timeZone->model());
        const QSignalBlocker blocker(m_timeZone);
        const auto key = value.value<Scheduling::Geo::TimeZoneKey>();
        const QModelIndex row = zones->indexOfKey(key);
        // A zone chosen from an earlier list that no row names any more is
        // still the project's: the field names it rather than standing empty.
        m_timeZone->setPlaceholderText(row.isValid() || !value.isValid() ? QString() : keptZoneText(key));
        m_timeZone->setCurrentIndex(row.row());
        break;
    }
    case LocationPropertyModel::DaylightSavingStart:
    case LocationPropertyModel::DaylightSavingEnd: {
        QLabel* text = propertyId == LocationPropertyModel::DaylightSavingStart ? m_startText : m_endText;
        text->setText(value.isValid() ? value.value<DaylightSavingRule>().toString() : QString());
        break;
    }
    case LocationPropertyModel::ClockNote:
        m_clockNote->setText(value.toString());
        m_clockNote->setVisible(!value.toString().isEmpty());
        break;
    default:
        break;
    }
}

QString LocationPropertyWidget::keptZoneText(const Scheduling::Geo::TimeZoneKey& key) const
{
    const QString kept = key.ruleName.isEmpty()
                             ? tr("Kept from an earlier list, without daylight saving")
                             : tr("Kept from an earlier list, daylight saving by the %1 rule").arg(key.ruleName);
    return Scheduling::Geo::TimeZoneModel::displayText(key.offsetMinutes, kept);
}

void LocationPropertyWidget::updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags)
{
    const bool visible = flags.testFlag(AbstractPropertyModel::Visible);
    if (propertyId == LocationPropertyModel::DaylightSavingStart) {
        m_startCaption->setVisible(visible);
        m_startText->setVisible(visible);
    } else if (propertyId == LocationPropertyModel::DaylightSavingEnd) {
        m_endCaption->setVisible(visible);
        m_endText->setVisible(visible);
    }
}

void LocationPropertyWidget::retranslate()
{
    const QChar degree(0x00B0);
    const QChar prime(0x2032);
    const QChar doublePrime(0x2033);
    // The examples written as the locale writes numbers (29,2 where a
    // decimal comma is written).
    // The degrees and minutes in the same digits as the decimals (۵۱° ۳۰′).
    const QLocale here = locale();
    const auto whole = [&here](int number) { return Pellin::numberText(number, here); };
    m_latitudeCaption->setText(tr("Set the latitude e.g. %6%1 %7%2 %4%3 N or %5")
                                   .arg(degree)
                                   .arg(prime)
                                   .arg(doublePrime)
                                   .arg(here.toString(29.2, 'f', 1), here.toString(51.508113, 'f', 6), whole(51),
                                        whole(30)));
    m_longitudeCaption->setText(tr("Set the longitude e.g. %6%1 %7%2 %4%3 W or %5")
                                    .arg(degree)
                                    .arg(prime)
                                    .arg(doublePrime)
                                    .arg(here.toString(33.4, 'f', 1), here.toString(-0.075951, 'f', 6), whole(0),
                                         whole(0) + whole(4)));
    m_timeZoneCaption->setText(tr("Set the time zone"));
    m_startCaption->setText(tr("Daylight saving start"));
    m_endCaption->setText(tr("Daylight saving end"));
}

bool LocationPropertyWidget::hasRefusedText() const
{
    return m_latitude->hasRefusedText() || m_longitude->hasRefusedText();
}
