#include "node_network/settings_node_login_store.h"

#include "pellin_core/log_message.h"
#include "pellin_core/settings/versioned_settings.h"

#include <QFile>
#include <QStringList>
#include <QUrl>

#include <limits>

namespace {

constexpr QChar LoginSeparator = QLatin1Char(';');
constexpr qsizetype LoginFields = 6;
// Longer texts are no credential of ours: a serial and a user name are short.
constexpr qsizetype MaxLoginEntryLength = 512;

QString loginEscaped(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString loginUnescaped(const QString& text)
{
    return QUrl::fromPercentEncoding(text.toLatin1());
}

} // namespace

QString SettingsNodeLoginStore::encode(const KeptLogin& login)
{
    const auto* type = std::get_if<0>(&login.key.getType());
    const QByteArray digest(reinterpret_cast<const char*>(login.digest.data()), qsizetype(login.digest.size()));
    return QStringList{QString::number(type ? *type : NodeKey::NoHardwareType), loginEscaped(login.key.getSerialNumber()),
                       loginEscaped(login.userName), QString::fromLatin1(digest.toHex()), login.host.toString(),
                       QString::number(login.port)}
        .join(LoginSeparator);
}

std::optional<KeptLogin> SettingsNodeLoginStore::decode(const QString& text)
{
    if (text.size() > MaxLoginEntryLength)
        return std::nullopt;
    const QStringList fields = text.split(LoginSeparator);
    if (fields.size() != LoginFields)
        return std::nullopt;
    bool typeOk = false;
    bool portOk = false;
    const uint type = fields[0].toUInt(&typeOk);
    const uint port = fields[5].toUInt(&portOk);
    // A type beyond a byte is no type of ours: cut to a byte it would name
    // another controller's (263 read as 7).
    if (!typeOk || type > std::numeric_limits<std::uint8_t>::max())
        return std::nullopt;
    const QByteArray digest = QByteArray::fromHex(fields[3].toLatin1());
    KeptLogin login;
    login.key = NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(type)), loginUnescaped(fields[1]));
    login.userName = loginUnescaped(fields[2]);
    login.host = QHostAddress(fields[4]);
    login.port = std::uint16_t(port);
    // fromHex skips what is not a digit: only a clean text of the digest's length counts.
    if (!typeOk || !portOk || port == 0 || port > 65535 || !login.key.hasControllerType()
        || login.key.getSerialNumber().isEmpty() || login.host.isNull()
        || digest.size() != qsizetype(login.digest.size()) || digest.toHex() != fields[3].toLatin1().toLower())
        return std::nullopt;
    std::copy(digest.begin(), digest.end(), login.digest.begin());
    return login;
}

std::vector<KeptLogin> SettingsNodeLoginStore::load()
{
    std::vector<KeptLogin> logins;
    const QStringList texts = m_settings.value(QString::fromLatin1(LoginsKey), QStringList()).toStringList();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (logins.size() == MaxKept)
            break;
        if (auto login = decode(texts[i]))
            logins.push_back(std::move(*login));
        else
            // Said without the entry's text: it may hold a credential.
            logMessage(LogCategory::System, LogLevel::Normal,
                       "Kept log-in %d in the settings is malformed or out of range: left out", int(i + 1));
    }
    return logins;
}

void SettingsNodeLoginStore::save(const std::vector<KeptLogin>& logins)
{
    QStringList texts;
    for (const KeptLogin& login : logins) {
        if (std::size_t(texts.size()) == MaxKept)
            break;
        texts.append(encode(login));
    }
    if (texts.isEmpty())
        m_settings.remove(QString::fromLatin1(LoginsKey));
    else
        m_settings.setValue(QString::fromLatin1(LoginsKey), texts);
    // Written now: a program killed later still finds it at its next start.
    m_settings.sync();
    if (!texts.isEmpty() && !m_settings.fileName().isEmpty())
        QFile::setPermissions(m_settings.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
