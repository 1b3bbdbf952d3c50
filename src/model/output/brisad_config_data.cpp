#include "model/output/brisad_config_data.h"

#include "archive/access.h"
#include "archive/collection_io.h"
#include "archive/stream.h"
#include "model/output/controller.h"

namespace {

// The smallest stored entry: a string's length, an empty set's tag and count.
constexpr quint64 MinKeySetEntry = 4 + 2 + 4;

void readKeySets(Archive::InStream& in, BrisadConfigData::KeySets& sets)
{
    sets.clear();
    in.beginTag(Archive::TagMap);
    const quint32 count = in.readCount(MinKeySetEntry);
    for (quint32 i = 0; i < count; ++i) {
        QString key;
        in >> key;
        std::set<std::uint32_t> ids;
        Archive::readSet(in, ids);
        sets[key] = std::move(ids); // a repeated key keeps the set read last
    }
    in.endTag(Archive::TagMap);
}

void writeKeySets(Archive::OutStream& out, const BrisadConfigData::KeySets& sets)
{
    out.beginTag(Archive::TagMap, true);
    out << quint32(sets.size());
    for (const auto& [key, ids] : sets) {
        out << key;
        Archive::writeSet(out, ids);
    }
    out.endTag(Archive::TagMap);
}

} // namespace

void BrisadConfigData::load(Archive::InStream& in)
{
    m_enabled = false;
    m_processorSerialNumber.clear();
    if (in.version >= 786)
        in >> m_enabled;
    in >> m_processorKey;
    m_pairingInfo.loadBytes(in);
    if (in.version >= 354)
        in >> m_processorSerialNumber;
    readKeySets(in, m_keySetsA);
    readKeySets(in, m_keySetsB);
    readKeySets(in, m_keySetsC);
}

void BrisadConfigData::save(Archive::OutStream& out) const
{
    out << m_enabled << m_processorKey;
    m_pairingInfo.saveBytes(out);
    out << m_processorSerialNumber;
    writeKeySets(out, m_keySetsA);
    writeKeySets(out, m_keySetsB);
    writeKeySets(out, m_keySetsC);
}

std::unique_ptr<Archive::ObjectBase> BrisadConfigData::clone() const
{
    return std::make_unique<BrisadConfigData>(*this);
}

bool BrisadConfigData::isPaired() const
{
    return !m_processorKey.isEmpty() || !m_processorSerialNumber.isEmpty();
}

QString BrisadConfigData::pairedProcessorSerial(Archive::DatabaseId databaseId) const
{
    if (!m_processorSerialNumber.isEmpty())
        return m_processorSerialNumber;
    if (m_processorKey.isEmpty())
        return QString(); // unpaired
    Archive::ConstObjectPtr<Controller> controller;
    try {
        controller = Archive::get(Controller::_getArrayId(), Controller::FirstControllerId, databaseId);
    } catch (const Archive::archive_exception&) {
        return QString();
    }
    return controller ? controller->getSerialNumber(0) : QString();
}

bool BrisadConfigData::pairingDiffers(const BrisadConfigData& other) const
{
    return m_processorKey != other.m_processorKey || !(m_pairingInfo == other.m_pairingInfo)
           || m_processorSerialNumber != other.m_processorSerialNumber;
}
