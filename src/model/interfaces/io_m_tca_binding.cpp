#include "model/interfaces/io_m_tca_binding.h"

#include "archive/member_io.h"
#include "archive/stream.h"

void IoMTcaBinding::load(Archive::InStream& in)
{
    quint16 number = 0;
    quint32 instance = 0;
    IoMPropertyValues values;
    in >> number >> instance;
    IoModuleStreams::readPropertyValues(in, values);
    typeNumber = number;
    instanceId = instance;
    propertyValues = std::move(values);
}

void IoMTcaBinding::save(Archive::OutStream& out) const
{
    out << typeNumber << instanceId;
    IoModuleStreams::writePropertyValues(out, propertyValues);
}
