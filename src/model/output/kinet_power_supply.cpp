/*
 * Reads and writes a supply's archive record. Loading branches on the archive version, while
 * saving writes only the newest layout, so a field added to one must take the same place in the
 * other.
 */
#include "model/output/kinet_power_supply.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/output/legacy_output_data.h"

void KinetPowerSupply::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    if (v >= 100) {
        in >> m_typeName >> m_portCount >> m_protocolVersion >> m_chromasic;
    } else {
        // The number is read even without a legacy record, since the address follows it in the
        // stream. The model fields keep their values here.
        quint32 legacyType = 0;
        in >> legacyType;
        if (auto legacy = LegacyOutputData::fromStream(in))
            legacy->setKinetPowerSupplyType(LegacyCoreData::loadingObjectId(in), legacyType);
    }
    in >> m_ipAddress;
    if (v >= 300) {
        Archive::readRecord(in, userId);
    } else {
        quint16 number = 0;
        in >> number >> userId.userName;
        userId.userNumber = number;
    }
    in >> m_notes;
}

void KinetPowerSupply::save(Archive::OutStream& out) const
{
    out << m_typeName << static_cast<quint32>(m_portCount) << static_cast<quint8>(m_protocolVersion) << m_chromasic
        << static_cast<quint32>(m_ipAddress);
    Archive::writeRecord(out, userId);
    out << m_notes;
}

std::unique_ptr<Archive::ObjectBase> KinetPowerSupply::clone() const
{
    return std::make_unique<KinetPowerSupply>(*this);
}

void KinetPowerSupply::setNotes(const QString& notes)
{
    m_notes = Tarnel::sanitisedUserString(notes);
}
