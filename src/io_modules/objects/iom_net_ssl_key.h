#pragma once

// `SslKey` of IO-module scripts: one public or private key as a plain value.
// Data that does not parse, or a key protected by a pass phrase, gives a null
// key, never an error.

#include <QSslKey>

#include <cstdint>

struct lua_State;

namespace Lua {
class Namespace;
}

class IoMNetSslKey
{
public:
    enum KeyType : std::int32_t { PRIVATE = 0, PUBLIC = 1 };
    enum Algorithm : std::int32_t { RSA = 0, DSA = 1, EC = 2 };

    IoMNetSslKey() = default;
    explicit IoMNetSslKey(QSslKey key)
        : m_key(std::move(key))
    {
    }

    static void registerClass(const Lua::Namespace& net);
    // `SslKey.new(data, algorithm, encoding, type)`: each missing or
    // non-number argument counts as 0 (RSA, PEM, PRIVATE).
    static int luaNew(lua_State* state);

    const QSslKey& key() const { return m_key; }
    bool isNull() const { return m_key.isNull(); }
    std::int32_t getType() const;
    std::int32_t getAlgorithm() const;

private:
    QSslKey m_key;
};
