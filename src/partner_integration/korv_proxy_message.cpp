#include "partner_integration/korv_proxy_message.h"

#include "partner_integration/korv_json.h"
#include "pellin_core/diagnostics.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace {

using Json = QJsonValue::Type;

struct BodyKey
{
    std::int32_t id;
    const char* key;
    Json type;
};

// The body key each id must carry, with its JSON type.
constexpr BodyKey BodyKeys[] = {
    {KorvProxyMessage::Enable, "enable", Json::Bool},
    {KorvProxyMessage::SetPairingInfo, "pairing_info", Json::Object},
    {KorvProxyMessage::PairProcessor, "serial", Json::String},
    {KorvProxyMessage::Processors, "processors", Json::Array},
    {KorvProxyMessage::PairingResult, "pairing_result", Json::Object},
    {KorvProxyMessage::Objects, "korv_objects", Json::Array},
    {KorvProxyMessage::State, "state", Json::String},
    {KorvProxyMessage::PairingInfo, "pairing_info", Json::Object},
    {KorvProxyMessage::ImportProgress, "import_progress", Json::Object},
    {KorvProxyMessage::ImportResult, "import_result", Json::Bool},
};

const BodyKey* bodyKeyOf(std::int32_t id)
{
    for (const BodyKey& entry : BodyKeys) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

QJsonValue bodyToJson(std::int32_t id, const QVariant& body)
{
    switch (id) {
    case KorvProxyMessage::Enable:
    case KorvProxyMessage::ImportResult: return body.toBool();
    case KorvProxyMessage::SetPairingInfo:
    case KorvProxyMessage::PairingInfo: return Korv::pairingInfoToJson(body.value<KorvPairingInfo>());
    case KorvProxyMessage::Processors: return Korv::processorsToJson(body.value<Korv::ProcessorMap>());
    case KorvProxyMessage::PairingResult: return Korv::pairingResultToJson(body.value<KorvPairingResult>());
    case KorvProxyMessage::Objects: return Korv::objectsToJson(body.value<Korv::ObjectPtrVec>());
    case KorvProxyMessage::State:
        return Korv::stateToJson(body.canConvert<Korv::State>() ? body.value<Korv::State>()
                                                                 : static_cast<Korv::State>(body.toInt()));
    case KorvProxyMessage::ImportProgress: return Korv::importProgressToJson(body.value<KorvImportProgress>());
    default: return {};
    }
}

QVariant bodyFromJson(std::int32_t id, const QJsonValue& value)
{
    switch (id) {
    case KorvProxyMessage::Enable:
    case KorvProxyMessage::ImportResult: return value.toBool();
    case KorvProxyMessage::SetPairingInfo:
    case KorvProxyMessage::PairingInfo: return QVariant::fromValue(Korv::pairingInfoFromJson(value.toObject()));
    case KorvProxyMessage::Processors: return QVariant::fromValue(Korv::processorsFromJson(value.toArray()));
    case KorvProxyMessage::PairingResult: return QVariant::fromValue(Korv::pairingResultFromJson(value.toObject()));
    case KorvProxyMessage::Objects: return QVariant::fromValue(Korv::objectsFromJson(value.toArray()));
    case KorvProxyMessage::State: return QVariant::fromValue(Korv::stateFromJson(value.toString()));
    case KorvProxyMessage::ImportProgress:
        return QVariant::fromValue(Korv::importProgressFromJson(value.toObject()));
    default: return {};
    }
}

} // namespace

bool KorvProxyMessage::encode(const KorvProxyMessage& message, QByteArray& out)
{
    QJsonObject json{{QStringLiteral("id"), message.id}};
    if (message.id == PairProcessor) {
        const auto pairing = message.body.value<ProcessorPairingInfo>();
        json.insert(QStringLiteral("serial"), QString::fromUtf8(pairing.serial));
        if (!pairing.otp.isNull())
            json.insert(QStringLiteral("otp"), pairing.otp);
    } else if (const BodyKey* key = bodyKeyOf(message.id)) {
        json.insert(QLatin1String(key->key), bodyToJson(message.id, message.body));
    }
    out = QJsonDocument(json).toJson(QJsonDocument::Compact);
    out += "\r\n";
    return true;
}

KorvProxyMessage KorvProxyMessage::decode(QByteArray& buffer)
{
    const qsizetype end = buffer.indexOf("\r\n");
    if (end < 0)
        return {};
    const QByteArray line = buffer.left(end);
    buffer.remove(0, end + 2);

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError) {
        const QByteArray text = error.errorString().toUtf8().replace("%", "%%");
        _gDebugTrace(0, "Got JSON parse error %s\n", text.constData());
        return {};
    }
    const QJsonObject json = document.object();
    const QJsonValue id = json.value(QLatin1String("id"));
    if (!id.isDouble())
        return {};
    KorvProxyMessage message;
    message.id = id.toInt();
    if (message.id == None)
        return {};
    const BodyKey* key = bodyKeyOf(message.id);
    if (!key)
        return message;
    const QJsonValue body = json.value(QLatin1String(key->key));
    if (body.type() != key->type)
        return {};
    if (message.id == PairProcessor) {
        ProcessorPairingInfo pairing{body.toString().toUtf8(), QString()};
        const QJsonValue otp = json.value(QLatin1String("otp"));
        if (otp.isString())
            pairing.otp = otp.toString();
        message.body = QVariant::fromValue(pairing);
    } else {
        message.body = bodyFromJson(message.id, body);
    }
    return message;
}
