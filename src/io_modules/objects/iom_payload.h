#pragma once

// `Payload` of IO-module scripts: the body a request sends, either a string
// or a Lua table of byte values. Its device is an in-memory buffer over those
// bytes, built on first use and kept until the payload changes; it comes back
// closed when newly built, and the payload owns it.

#include "script/lua_ref.h"

#include <QBuffer>

#include <cstdint>
#include <memory>
#include <string>

struct lua_State;

namespace Lua {
class Namespace;
}

class IoMPayload
{
public:
    enum Type : std::int32_t { STRING = 0, BYTE_TABLE = 1 };

    IoMPayload();
    ~IoMPayload();
    IoMPayload(const IoMPayload&) = delete;
    IoMPayload& operator=(const IoMPayload&) = delete;

    static void registerClass(const Lua::Namespace& apiNamespace);
    // `Payload.new()`: an empty STRING payload.
    static int luaNew(lua_State* state);

    std::int32_t getType() const { return m_type; }
    const std::string& getString() const { return m_string; }
    // Clears the table and the device, stores the text and sets STRING.
    void setString(const std::string& text);
    Lua::Ref getBytes() const { return m_bytes; }
    // Clears the payload; a table is then stored and sets BYTE_TABLE, while
    // anything else leaves it an empty STRING payload.
    void setBytes(Lua::Ref bytes);
    // An empty STRING payload: no text, no table, no device.
    void clear();

    // The bytes of the string, or the table's elements 1, 2, ... while they
    // are numbers, one byte each (the low 8 bits). The elements are read as
    // a script reads them, through the table's metamethods, so building the
    // device of a byte table may run script code: it throws
    // std::runtime_error with the script's error ("number has no integer
    // representation" for an element such as 1.5) and builds nothing.
    QIODevice* device();
    // The device as it was last built, or null; never runs script code.
    QIODevice* cachedDevice() const { return m_device.get(); }

private:
    QByteArray readByteTable();

    Type m_type = STRING;
    std::string m_string;
    Lua::Ref m_bytes;
    std::unique_ptr<QBuffer> m_device;
    // Counts the changes, so that a read during which a metamethod changed
    // the payload is not kept as its device.
    unsigned m_changes = 0;
};
