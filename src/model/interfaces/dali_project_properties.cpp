/*
 * Clones the settings object through its copy constructor and streams its one member, the test
 * settings, as a nested record in both directions.
 */
#include "model/interfaces/dali_project_properties.h"

#include "archive/member_io.h"
#include "archive/stream.h"

std::unique_ptr<Archive::ObjectBase> DaliProjectProperties::clone() const
{
    return std::make_unique<DaliProjectProperties>(*this);
}

void DaliProjectProperties::load(Archive::InStream& in)
{
    Archive::readRecord(in, m_testSettings);
}

void DaliProjectProperties::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, m_testSettings);
}
