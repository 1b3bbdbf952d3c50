#pragma once

// The login digests of controllers: how a password becomes the 32-byte digest a
// controller stores, and how a login proves knowledge of it against a session's
// challenge. The digest is unsalted per user and therefore as good as the
// password for logging in to the controllers: it is never logged or shown,
// and written out only to the store of kept log-ins the node table is given
// (a file readable by its owner alone), never the password itself.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class VersionedSettings;

// 32 bytes of SHA-256: a password digest or a login answer. Deliberately has no
// text form.
using LoginDigest = std::array<std::uint8_t, 32>;

// The two 15-byte constants that both ends of the protocol put around the
// password and the answer. Controllers in the field use the standard pair; a
// setting may give another pair for interoperation with other firmware.
class LoginConstants
{
public:
    static constexpr std::size_t Size = 15;

    // The pair controllers use.
    static const LoginConstants& standard();
    // A pair from two texts of exactly 15 bytes each; none otherwise.
    static std::optional<LoginConstants> fromBytes(const QByteArray& a, const QByteArray& b);
    // The pair the settings give under AKey and BKey (30 hexadecimal digits
    // each), for controllers whose firmware uses another pair; the standard pair
    // when either is missing or malformed.
    static LoginConstants fromSettings(VersionedSettings& settings);
    static constexpr const char* AKey = "Controllers/LoginConstantA";
    static constexpr const char* BKey = "Controllers/LoginConstantB";

    const QByteArray& a() const { return m_a; }
    const QByteArray& b() const { return m_b; }

private:
    LoginConstants(QByteArray a, QByteArray b) : m_a(std::move(a)), m_b(std::move(b)) {}

    QByteArray m_a;
    QByteArray m_b;
};

// SHA-256 over constant A, the password's UTF-8 bytes and constant B.
LoginDigest passwordDigest(const LoginConstants& constants, const QString& password);
// SHA-256 over constant B, the digest, the challenge in unsigned decimal digits
// and constant A.
LoginDigest loginAnswer(const LoginConstants& constants, const LoginDigest& digest, std::uint32_t challenge);
LoginDigest loginAnswerForPassword(const LoginConstants& constants, const QString& password,
                                   std::uint32_t challenge);

// Overwrites a digest that is no longer needed.
void wipeDigest(LoginDigest& digest);
