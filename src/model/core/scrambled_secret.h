#pragma once

// A secret the project keeps (a broker's password, a pairing's credentials)
// in the byte scrambler's form: the bytes scrambled from a copy of the
// secret's own register, which never changes once drawn. The clear bytes
// exist only while a caller holds them; nothing here prints or logs them.
//
// Stream form: uint32 register, then the scrambled bytes as a byte array.

#include "archive/stream.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// The first archive version that stores the project's integration secrets
// (the MQTT broker's password, the partner processor's pairing credentials)
// scrambled; older streams hold them readable, as the controllers still read
// them.
inline constexpr quint16 ScrambledSecretsVersion = 792;

class ScrambledSecret
{
public:
    // Draws a fresh register from the system's random device.
    ScrambledSecret();

    QByteArray bytes() const;
    // An empty array clears the stored bytes.
    void setBytes(const QByteArray& clear);
    // The bytes as UTF-8 text (invalid sequences decoded as the decoder does).
    QString text() const { return QString::fromUtf8(bytes()); }
    void setText(const QString& text) { setBytes(text.toUtf8()); }
    bool isEmpty() const { return m_scrambled.isEmpty(); }

    const QByteArray& scrambled() const { return m_scrambled; }
    std::uint32_t getRegister() const { return m_register; }

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const ScrambledSecret& other) const { return bytes() == other.bytes(); }

    // The scrambler's two directions from a copy of `reg`.
    static QByteArray scramble(const QByteArray& clear, std::uint32_t reg);
    static QByteArray unscramble(const QByteArray& scrambled, std::uint32_t reg);
    // A fresh register value from the operating system's random device, never 0.
    static std::uint32_t drawRegister();
    // Overwrites a buffer that held clear secret bytes before it is released.
    static void wipe(QByteArray& bytes);

private:
    std::uint32_t m_register;
    QByteArray m_scrambled;
};
