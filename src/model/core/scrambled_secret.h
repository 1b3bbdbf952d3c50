#pragma once

// A secret the project keeps (a broker's password, a pairing's credentials)
// in the byte scrambler's form: the bytes scrambled from a copy of the
// secret's own register, which never changes once drawn. The clear bytes
// exist only while a caller holds them; nothing here prints or logs them.
//
// Stored form. The secret stays in its record's own field and type (a string
// for a password, a byte array for credentials), so that a reader of the
// readable form parses the same layout. An empty field is no secret. A
// scrambled secret is the marker U+0001, then the register as 8 lowercase
// hex digits, then the scrambled bytes as lowercase hex, two digits a byte:
//     "\x01" "5a0c93e1" "4f9d07..."
// No page can produce the marker (a line edit takes no control character,
// typed or pasted; the pairing is JSON text): a field without it, or with it
// but not in that form, is a readable secret from an older file (or a copy
// for a controller), kept as it is and scrambled by the next save (its load
// asks the stream for the object to be rewritten). A stream
// told to write secrets readable (Archive::SecretForm::Readable: the copy a
// controller uses) gets the clear secret in the same field.

#include "archive/stream.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class ScrambledSecret
{
public:
    // The first character of the stored form of a scrambled secret.
    static constexpr char Marker = '\x01';
    // Hex digits of the register in the stored form.
    static constexpr qsizetype RegisterDigits = 8;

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

    // The stored form (see above); empty for no secret.
    QByteArray storedForm() const;

    // The secret as a string field, or as a byte array field, in the form
    // the stream asks for.
    void loadText(Archive::InStream& in);
    void saveText(Archive::OutStream& out) const;
    void loadBytes(Archive::InStream& in);
    void saveBytes(Archive::OutStream& out) const;

    bool operator==(const ScrambledSecret& other) const { return bytes() == other.bytes(); }

    // The scrambler's two directions from a copy of `reg`.
    static QByteArray scramble(const QByteArray& clear, std::uint32_t reg);
    static QByteArray unscramble(const QByteArray& scrambled, std::uint32_t reg);
    // A fresh register value from the operating system's random device, never 0.
    static std::uint32_t drawRegister();
    // Overwrites a buffer that held clear secret bytes before it is released.
    static void wipe(QByteArray& bytes);
    static void wipe(QString& text);

private:
    // Takes the stored form when `candidate` is one, else the readable
    // secret `clear`, for which the stream is asked to rewrite the object.
    void adopt(Archive::InStream& in, const QByteArray& candidate, const QByteArray& clear);
    // What a field of the stream gets: nothing, the stored form, or the clear
    // bytes for a stream that writes secrets readable.
    QByteArray fieldFor(const Archive::OutStream& out) const;

    std::uint32_t m_register;
    QByteArray m_scrambled;
};
