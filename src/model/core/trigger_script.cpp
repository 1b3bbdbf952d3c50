/*
 * Streams a script's user id and source text; load tells the older layouts apart by archive
 * version, while save writes the current one alone.
 */
#include "model/core/trigger_script.h"

#include "archive/member_io.h"
#include "archive/stream.h"

#include <QByteArray>

namespace {

constexpr quint16 UserObjectIdVersion = 300;
constexpr quint16 LastCompiledFormVersion = 69;

} // namespace

void TriggerScript::load(Archive::InStream& in)
{
    if (in.version >= UserObjectIdVersion) {
        Archive::readRecord(in, userId);
    } else {
        in >> userId.userName >> userId.userNumber;
    }
    in >> source;
    // Version 69 still carries this block, 70 does not. Reading it into a local moves the stream
    // past it.
    if (in.version <= LastCompiledFormVersion) {
        // Compiled code is never loaded: bytecode from a file could do
        // anything the interpreter allows.
        QByteArray compiled;
        in >> compiled;
    }
}

void TriggerScript::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userId);
    out << source;
}

std::unique_ptr<Archive::ObjectBase> TriggerScript::clone() const
{
    return std::make_unique<TriggerScript>(*this);
}
