#include "controller_messages/login_digest.h"

#include "pellin_core/settings/versioned_settings.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cstring>

namespace {

// Both ends of the protocol fix these; they are not secrets of this program
// (every controller carries them) and guard nothing on their own.
constexpr char StandardA[] = "kvr.ctl.login.a";
constexpr char StandardB[] = "kvr.ctl.login.b";
static_assert(sizeof(StandardA) - 1 == LoginConstants::Size && sizeof(StandardB) - 1 == LoginConstants::Size);

LoginDigest resultOf(QCryptographicHash& hash)
{
    LoginDigest digest{};
    const QByteArrayView result = hash.resultView();
    std::memcpy(digest.data(), result.data(), std::min<std::size_t>(digest.size(), result.size()));
    return digest;
}

} // namespace

const LoginConstants& LoginConstants::standard()
{
    static const LoginConstants constants(QByteArray(StandardA, LoginConstants::Size),
                                          QByteArray(StandardB, LoginConstants::Size));
    return constants;
}

LoginConstants LoginConstants::fromSettings(VersionedSettings& settings)
{
    const auto decoded = [&](const char* key) {
        const QByteArray text = settings.value(QString::fromLatin1(key), QString()).toString().toLatin1();
        const auto result = QByteArray::fromHex(text);
        // fromHex skips what is not a digit: only a clean 30-digit text counts.
        return result.toHex() == text.toLower() ? result : QByteArray();
    };
    if (const auto pair = fromBytes(decoded(AKey), decoded(BKey)))
        return *pair;
    return standard();
}

std::optional<LoginConstants> LoginConstants::fromBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != static_cast<qsizetype>(Size) || b.size() != static_cast<qsizetype>(Size))
        return std::nullopt;
    return LoginConstants(a, b);
}

LoginDigest passwordDigest(const LoginConstants& constants, const QString& password)
{
    QByteArray utf8 = password.toUtf8();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(constants.a());
    hash.addData(utf8);
    hash.addData(constants.b());
    utf8.fill('\0'); // the clear password does not linger in freed memory
    return resultOf(hash);
}

LoginDigest loginAnswer(const LoginConstants& constants, const LoginDigest& digest, std::uint32_t challenge)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(constants.b());
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(digest.data()), qsizetype(digest.size())));
    hash.addData(QByteArray::number(challenge));
    hash.addData(constants.a());
    return resultOf(hash);
}

LoginDigest loginAnswerForPassword(const LoginConstants& constants, const QString& password,
                                   std::uint32_t challenge)
{
    LoginDigest digest = passwordDigest(constants, password);
    const LoginDigest answer = loginAnswer(constants, digest, challenge);
    wipeDigest(digest);
    return answer;
}

void wipeDigest(LoginDigest& digest)
{
    volatile std::uint8_t* bytes = digest.data();
    for (std::size_t i = 0; i < digest.size(); ++i)
        bytes[i] = 0;
}
