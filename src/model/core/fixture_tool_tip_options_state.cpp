/*
 * Streams the tool tip options; load must read the fields in the order save writes them, with the
 * texts before the codes.
 */
#include "model/core/fixture_tool_tip_options_state.h"

#include "archive/stream.h"
#include "model/core/container_io.h"

void FixtureToolTipOptionsState::load(Archive::InStream& in)
{
    in >> m_enabled;
    Archive::readStringSet(in, m_texts);
    Archive::readSet(in, m_optionCodes);
}

void FixtureToolTipOptionsState::save(Archive::OutStream& out) const
{
    out << m_enabled;
    Archive::writeStringSet(out, m_texts);
    Archive::writeSet(out, m_optionCodes);
}
