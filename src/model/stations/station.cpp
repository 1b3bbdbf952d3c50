/*
 * Reads and writes the station records of an archive and builds the name shown for a station.
 * Station::load reads the user identification, then the location, then the model, whose own load
 * fills in what older archives lack. Both save functions write only the newest layout, so version
 * checks appear in the loads alone. getDisplayName works on ids and looks the station up in the
 * current database.
 */
#include "model/stations/station.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/stations/station_model.h"
#include "pellin_core/calendar_names.h"

#include <algorithm>

namespace {

// T alone decides how many bytes are consumed, so calling this and ignoring the result steps over
// a stored field.
template <class T>
T read(Archive::InStream& in)
{
    T value{};
    in >> value;
    return value;
}

} // namespace

// ---- StationModel ----

void StationModel::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    in >> name >> key;
    // The byte is cast unchecked, so a value without a named class is kept as it stands;
    // createStationForModel gives no station for it.
    modelClass = static_cast<StationModelClass>(read<quint8>(in));
    // Set before the version check because the object may already hold another model's size.
    screenSize = QSize(800, 480);
    if (v >= 388)
        in >> screenSize;
    hardwareType = 255;
    if (v >= 789)
        in >> hardwareType;
}

void StationModel::save(Archive::OutStream& out) const
{
    out << name << key << static_cast<quint8>(modelClass) << screenSize << hardwareType;
}

// ---- Station ----

void Station::load(Archive::InStream& in)
{
    Archive::readRecord(in, userId);
    Archive::readRecord(in, m_location);
    Archive::readRecord(in, m_model);
    // Version 789 holds both the model's hardware type and these two dropped values. They must
    // still be consumed, or whatever a derived load reads next would start 12 bytes too early.
    if (in.version <= 789) {
        read<quint32>(in);
        read<qint64>(in);
    }
}

void Station::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userId);
    Archive::writeRecord(out, m_location);
    Archive::writeRecord(out, m_model);
}

std::unique_ptr<Archive::ObjectBase> Station::clone() const
{
    // Edits work on clones, so even a plain station copies.
    return std::make_unique<Station>(*this);
}

QString Station::getDisplayName(std::uint32_t stationId, bool withNumber, bool* outUsedDefault)
{
    // The early returns leave `outUsedDefault` untouched, so a caller has to initialise it.
    if (stationId == 0xFFFFFFFFu || Archive::getCurrentDatabase() == Archive::NO_ID)
        return QString();
    Archive::ConstObjectPtr<Station> station;
    try {
        station = Archive::get(_getArrayId(), stationId);
    } catch (const Archive::archive_exception&) {
        return QString(); // the database has no station array
    }
    if (!station)
        return QString();

    QString text = station->getUserName();
    const bool usedDefault = text.isEmpty();
    if (usedDefault)
        // The model's name as its maker writes it; the number in the
        // locale's digits, as the program writes every number it shows.
        text = station->getModel().name + QLatin1Char(' ') + Pellin::numberText(int(station->getUserNumber()));
    if (outUsedDefault)
        *outUsedDefault = usedDefault;
    // With no user name, model name "Panel" and user number 7, the text is "Panel 7", and "7:
    // Panel 7" with the number.
    if (withNumber)
        text = Pellin::numberText(int(station->getUserNumber())) + QStringLiteral(": ") + text;
    return text;
}
