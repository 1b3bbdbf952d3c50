/*
 * Streams one module instance and looks up its property values by name. load also accepts two
 * older layouts, while save writes only the newest, which load reads back correctly as version 300
 * or later.
 */
#include "model/interfaces/io_module_instance.h"

#include "archive/member_io.h"
#include "archive/stream.h"

void IoMInstance::load(Archive::InStream& in)
{
    quint32 moduleId = 0;
    in >> moduleId;
    // Streams before version 142 hold no such value and get the default.
    qint32 auxValue = DefaultAuxValue;
    if (in.version >= 142) {
        quint32 stored = 0;
        in >> stored;
        // The value travels as unsigned: -4 is stored as 4294967292 and becomes -4 again here.
        auxValue = static_cast<qint32>(stored);
    }
    IoMPropertyValues values;
    IoModuleStreams::readPropertyValues(in, values);
    UserObjectId id;
    if (in.version >= 300) {
        Archive::readRecord(in, id);
    } else {
        // Early streams hold the name, then the number.
        QString name;
        quint16 number = 0;
        in >> name >> number;
        // The constructor takes the number first, the reverse of the stream order.
        id = UserObjectId(number, name);
    }
    m_moduleId = moduleId;
    m_auxValue = auxValue;
    m_propertyValues = std::move(values);
    userId = std::move(id);
}

void IoMInstance::save(Archive::OutStream& out) const
{
    out << m_moduleId << static_cast<quint32>(m_auxValue);
    IoModuleStreams::writePropertyValues(out, m_propertyValues);
    Archive::writeRecord(out, userId);
}

QVariant IoMInstance::propertyValue(const QString& name) const
{
    const auto it = m_propertyValues.find(name);
    return it == m_propertyValues.end() ? QVariant() : it->second;
}

void IoMInstance::setPropertyValue(const QString& name, const QVariant& value)
{
    m_propertyValues.insert_or_assign(name, value);
}
