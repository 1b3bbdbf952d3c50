/*
 * Converts processors, pairing data, import progress, states and imported objects to Qt JSON and
 * back. Objects go through a table with one reader and one writer per kind, picked by the "type"
 * member. Readers do not throw or report which member was bad: a missing or mistyped member mostly
 * leaves a default, and an object of unknown kind is dropped. The key names, the state names and
 * the numeric enum values form the exchanged format, so a change on the writing side needs the
 * same change on the reading side.
 */
#include "partner_integration/korv_json.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <array>
#include <functional>
#include <set>

namespace {

// Gives a null string when the member is absent or not a string.
QString stringOf(const QJsonObject& json, const char* key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

// Leaves the field as it was when the member is absent or not a string, so the defaults of a fresh
// object survive.
void readString(const QJsonObject& json, const char* key, QString& field)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isString())
        field = value.toString();
}

// Tests presence only; a member holding JSON null counts as present.
bool has(const QJsonObject& json, const char* key)
{
    return json.contains(QLatin1String(key));
}

// Joins the PEM blocks into one text, which QSslCertificate::fromData() splits into a list again
// on reading. PEM is plain ASCII, so Latin-1 loses nothing.
QString pemText(const QList<QSslCertificate>& certificates)
{
    QByteArray text;
    for (const QSslCertificate& certificate : certificates)
        text += certificate.toPem();
    return QString::fromLatin1(text);
}

// Algorithm and type are stored as Qt's enum numbers, which keyFromJson() casts back. The PEM is
// written without a passphrase, matching the empty one passed there.
QJsonObject keyToJson(const QSslKey& key)
{
    return QJsonObject{{QStringLiteral("algorithm"), static_cast<int>(key.algorithm())},
                       {QStringLiteral("type"), static_cast<int>(key.type())},
                       {QStringLiteral("bytes"), QString::fromLatin1(key.toPem())}};
}

QSslKey keyFromJson(const QJsonObject& json)
{
    if (!has(json, "algorithm") || !has(json, "type") || !has(json, "bytes"))
        return {};
    const int algorithm = json.value(QLatin1String("algorithm")).toInt();
    const int type = json.value(QLatin1String("type")).toInt();
    QByteArray bytes = json.value(QLatin1String("bytes")).toString().toLatin1();
    // Text without a PEM header is taken as Base64 around the PEM text; the decoded bytes are
    // still parsed as PEM below.
    if (!bytes.startsWith("-----BEGIN "))
        bytes = QByteArray::fromBase64(bytes);
    // The ranges cover Qt's key algorithms (0 to 4) and key types (0 to 1). They are checked
    // before the casts, and anything outside gives a null key.
    if (algorithm < 0 || algorithm > 4 || type < 0 || type > 1)
        return {};
    return QSslKey(bytes, static_cast<QSsl::KeyAlgorithm>(algorithm), QSsl::Pem, static_cast<QSsl::KeyType>(type),
                   QByteArray());
}

// ---- one record per object kind: its members read and written.

template <typename T>
T& as(Korv::Object& object)
{
    return static_cast<T&>(object);
}

template <typename T>
const T& as(const Korv::Object& object)
{
    return static_cast<const T&>(object);
}

// The area key differs by kind: areas and area scenes use "parent_area_ref", while zones, stations
// and devices use "assoc_area_ref".
void readNamed(QString& name, QString& area, const QJsonObject& json, const char* areaKey)
{
    readString(json, "name", name);
    readString(json, areaKey, area);
}

void writeNamed(QJsonObject& json, const QString& name, const QString& area, const char* areaKey)
{
    json.insert(QStringLiteral("name"), name);
    json.insert(QLatin1String(areaKey), area);
}

// The reader fills an object that was already created with the matching kind. The writer adds to
// JSON that already holds "ref" and "type", so it must not reuse those keys.
struct KindCodec
{
    Korv::ObjectType type;
    std::function<void(Korv::Object&, const QJsonObject&)> read;
    std::function<void(const Korv::Object&, QJsonObject&)> write;
};

// Each pair is [number, reference]. A missing or mistyped list reads as an empty array and adds
// nothing; a pair that is too short yields 0 or an empty string for the part it lacks, as
// QJsonArray::at() returns an undefined value past the end.
void readStationDevices(Korv::ControlStation& station, const QJsonObject& json)
{
    const QJsonArray pairs = json.value(QLatin1String("assoc_devices")).toArray();
    for (const QJsonValue& pair : pairs) {
        const QJsonArray entry = pair.toArray();
        station.devices.emplace(entry.at(0).toInt(), entry.at(1).toString());
    }
}

// A station with device "12" under number 1 is written as [[1,"12"]]. Pairs are used because JSON
// object keys could not hold the number as a number.
void writeStationDevices(const Korv::ControlStation& station, QJsonObject& json)
{
    QJsonArray pairs;
    for (const auto& [number, reference] : station.devices)
        pairs.append(QJsonArray{number, reference});
    json.insert(QStringLiteral("assoc_devices"), pairs);
}

// Built once on first use and kept for the whole run, which codecOf() relies on when it hands out
// pointers into it. The array size must equal the number of rows: a spare element would hold empty
// functions that throw when called.
const std::array<KindCodec, 7>& codecs()
{
    using namespace Korv;
    static const std::array<KindCodec, 7> table{{
        {ObjectType::Area,
         [](Object& o, const QJsonObject& j) {
             auto& area = as<Area>(o);
             readNamed(area.name, area.parentAreaReference, j, "parent_area_ref");
             // Only a real boolean replaces the default of the object.
             if (j.value(QLatin1String("is_leaf")).isBool())
                 area.isLeaf = j.value(QLatin1String("is_leaf")).toBool();
         },
         [](const Object& o, QJsonObject& j) {
             const auto& area = as<Area>(o);
             writeNamed(j, area.name, area.parentAreaReference, "parent_area_ref");
             j.insert(QStringLiteral("is_leaf"), area.isLeaf);
         }},
        {ObjectType::Zone,
         [](Object& o, const QJsonObject& j) { readNamed(as<Zone>(o).name, as<Zone>(o).areaReference, j, "assoc_area_ref"); },
         [](const Object& o, QJsonObject& j) { writeNamed(j, as<Zone>(o).name, as<Zone>(o).areaReference, "assoc_area_ref"); }},
        {ObjectType::ControlStation,
         [](Object& o, const QJsonObject& j) {
             auto& station = as<ControlStation>(o);
             readNamed(station.name, station.areaReference, j, "assoc_area_ref");
             readStationDevices(station, j);
         },
         [](const Object& o, QJsonObject& j) {
             const auto& station = as<ControlStation>(o);
             writeNamed(j, station.name, station.areaReference, "assoc_area_ref");
             writeStationDevices(station, j);
         }},
        {ObjectType::Device,
         [](Object& o, const QJsonObject& j) { readNamed(as<Device>(o).name, as<Device>(o).areaReference, j, "assoc_area_ref"); },
         [](const Object& o, QJsonObject& j) {
             writeNamed(j, as<Device>(o).name, as<Device>(o).areaReference, "assoc_area_ref");
         }},
        {ObjectType::Button,
         [](Object& o, const QJsonObject& j) {
             auto& button = as<Button>(o);
             // toInt() accepts whole numbers only: 3 gives 3, but 2.5 gives 0. A value that is not
             // a number leaves the default.
             if (j.value(QLatin1String("number")).isDouble())
                 button.number = j.value(QLatin1String("number")).toInt();
             readString(j, "name", button.name);
             readString(j, "parent", button.parentReference);
         },
         [](const Object& o, QJsonObject& j) {
             const auto& button = as<Button>(o);
             j.insert(QStringLiteral("number"), button.number);
             j.insert(QStringLiteral("name"), button.name);
             j.insert(QStringLiteral("parent"), button.parentReference);
         }},
        {ObjectType::ButtonGroup,
         [](Object& o, const QJsonObject& j) {
             auto& group = as<ButtonGroup>(o);
             readString(j, "parent", group.parentReference);
             // These references are only carried along here; the configuration index links buttons
             // through each button's own parent reference instead.
             for (const QJsonValue& href : j.value(QLatin1String("button_hrefs")).toArray())
                 group.buttonReferences.insert(href.toString());
         },
         [](const Object& o, QJsonObject& j) {
             const auto& group = as<ButtonGroup>(o);
             j.insert(QStringLiteral("parent"), group.parentReference);
             QJsonArray hrefs;
             for (const QString& href : group.buttonReferences)
                 hrefs.append(href);
             j.insert(QStringLiteral("button_hrefs"), hrefs);
         }},
        {ObjectType::AreaScene,
         [](Object& o, const QJsonObject& j) {
             readNamed(as<AreaScene>(o).name, as<AreaScene>(o).parentAreaReference, j, "parent_area_ref");
         },
         [](const Object& o, QJsonObject& j) {
             writeNamed(j, as<AreaScene>(o).name, as<AreaScene>(o).parentAreaReference, "parent_area_ref");
         }},
    }};
    return table;
}

// Null when the table has no row for the kind; both callers test for that before using the codec.
const KindCodec* codecOf(Korv::ObjectType type)
{
    for (const KindCodec& codec : codecs()) {
        if (codec.type == type)
            return &codec;
    }
    return nullptr;
}

// The position of a name is the numeric value of its state, so the order must follow the State
// enum. A state added to the enum needs its name at the same position and a larger array size.
constexpr std::array<const char*, 16> StateNames{
    "uninitialised",       "check_kvp_cert",     "product_cert_missing", "leaf_cert_missing",
    "network_disconnected", "check_pairing",     "select_pair_proc",     "connect_kvp_server",
    "confirm_phys_access", "perform_otp_validation", "perform_pairing",  "discover_pair_proc",
    "connect_korv_server", "set_api_version",    "download_proj",        "ready"};

} // namespace

namespace Korv {

QJsonObject processorToJson(const Processor& processor)
{
    return QJsonObject{{QStringLiteral("processor_serial"), processor.serial},
                       {QStringLiteral("mac_address"), processor.macAddress},
                       {QStringLiteral("ip_address"), processor.ipAddress},
                       {QStringLiteral("device_type"), static_cast<int>(processor.deviceType)}};
}

// Members that are missing or of the wrong type keep the defaults of a new Processor, so even an
// empty object gives a result.
Processor processorFromJson(const QJsonObject& json)
{
    Processor processor;
    readString(json, "processor_serial", processor.serial);
    readString(json, "mac_address", processor.macAddress);
    readString(json, "ip_address", processor.ipAddress);
    const QJsonValue type = json.value(QLatin1String("device_type"));
    if (type.isDouble())
        processor.deviceType = static_cast<NodeDeviceType>(type.toInt());
    return processor;
}

// The map's key is not written, because processorsFromJson() takes it again from each processor's
// own serial.
QJsonArray processorsToJson(const ProcessorMap& processors)
{
    QJsonArray json;
    for (const auto& [serial, processor] : processors)
        json.append(processorToJson(processor));
    return json;
}

ProcessorMap processorsFromJson(const QJsonArray& json)
{
    ProcessorMap processors;
    // The limit counts array elements from the front; those beyond MaxProcessors are not looked
    // at.
    const int count = std::min(static_cast<int>(json.size()), MaxProcessors);
    for (int i = 0; i < count; ++i) {
        Processor processor = processorFromJson(json.at(i).toObject());
        // Copied before the move, so the key never depends on a processor that has been moved
        // from.
        const QString serial = processor.serial;
        processors.emplace(serial, std::move(processor));
    }
    return processors;
}

QJsonObject authenticationToJson(const KorvAuthentication& authentication)
{
    return QJsonObject{{QStringLiteral("client_private_key"), keyToJson(authentication.clientPrivateKey)},
                       {QStringLiteral("client_certificates"), pemText(authentication.clientCertificates)},
                       {QStringLiteral("server_certificates"), pemText(authentication.serverCertificates)}};
}

// All three members must be present, or a default authentication is returned. Presence does not
// mean the contents parsed: the key can still be null and the lists empty, which
// readAuthentication() tests afterwards.
KorvAuthentication authenticationFromJson(const QJsonObject& json)
{
    KorvAuthentication authentication;
    if (!has(json, "client_private_key") || !has(json, "client_certificates") || !has(json, "server_certificates"))
        return authentication;
    authentication.clientPrivateKey = keyFromJson(json.value(QLatin1String("client_private_key")).toObject());
    authentication.clientCertificates =
        QSslCertificate::fromData(json.value(QLatin1String("client_certificates")).toString().toLatin1(), QSsl::Pem);
    authentication.serverCertificates =
        QSslCertificate::fromData(json.value(QLatin1String("server_certificates")).toString().toLatin1(), QSsl::Pem);
    return authentication;
}

QJsonObject pairingInfoToJson(const KorvPairingInfo& info)
{
    return QJsonObject{{QStringLiteral("processor_serial"), QString::fromUtf8(info.processorSerial)},
                       {QStringLiteral("authentication"), authenticationToJson(info.authentication)}};
}

// Without both members the result is a default pairing info rather than a partly filled one.
KorvPairingInfo pairingInfoFromJson(const QJsonObject& json)
{
    if (!has(json, "processor_serial") || !has(json, "authentication"))
        return {};
    return KorvPairingInfo{stringOf(json, "processor_serial").toUtf8(),
                           authenticationFromJson(json.value(QLatin1String("authentication")).toObject())};
}

// Success and failure share the serial but differ in the other member: "authentication" for a
// pairing, "error_message" for an error. The reader tells them apart by that.
QJsonObject pairingResultToJson(const KorvPairingResult& result)
{
    if (!result.isError())
        return pairingInfoToJson(result.pairingInfo());
    return QJsonObject{{QStringLiteral("processor_serial"), QString::fromUtf8(result.processorSerial())},
                       {QStringLiteral("error_message"), result.errorMessage()}};
}

KorvPairingResult pairingResultFromJson(const QJsonObject& json)
{
    // Tested first, so JSON holding both "authentication" and "error_message" is read as a
    // pairing.
    if (has(json, "authentication"))
        return KorvPairingResult(pairingInfoFromJson(json));
    if (has(json, "processor_serial") && has(json, "error_message"))
        return KorvPairingResult(
            KorvPairingError{stringOf(json, "processor_serial").toUtf8(), stringOf(json, "error_message")});
    // JSON that fits neither form becomes an error with default contents, so it cannot pass for a
    // pairing.
    return KorvPairingResult(KorvPairingError{});
}

// The "type" member is left out both when the progress names no kind and when the kind has no
// name.
QJsonObject importProgressToJson(const KorvImportProgress& progress)
{
    QJsonObject json{{QStringLiteral("value"), progress.value}, {QStringLiteral("total"), progress.total}};
    if (progress.type) {
        if (const auto name = objectTypeName(*progress.type))
            json.insert(QStringLiteral("type"), *name);
    }
    return json;
}

KorvImportProgress importProgressFromJson(const QJsonObject& json)
{
    KorvImportProgress progress;
    // Value and total count only together; if either is absent, the default progress is returned
    // and the type is not read.
    if (!has(json, "value") || !has(json, "total"))
        return progress;
    progress.value = json.value(QLatin1String("value")).toInt();
    progress.total = json.value(QLatin1String("total")).toInt();
    progress.type = objectTypeFromName(stringOf(json, "type"));
    return progress;
}

// Value 0 gives "uninitialised" and 15 gives "ready". Values below 0 or from 16 up have no name
// and become JSON null, since indexing the table with them would read outside it.
QJsonValue stateToJson(State state)
{
    const auto value = static_cast<std::int32_t>(state);
    if (value < 0 || value >= static_cast<std::int32_t>(StateNames.size()))
        return QJsonValue(QJsonValue::Null);
    return QString::fromLatin1(StateNames[static_cast<std::size_t>(value)]);
}

// The reverse lookup is an exact, case-sensitive match: "ready" gives the state with value 15,
// while "Ready" gives Unknown.
State stateFromJson(const QString& text)
{
    for (std::size_t i = 0; i < StateNames.size(); ++i) {
        if (text == QLatin1String(StateNames[i]))
            return static_cast<State>(i);
    }
    return State::Unknown;
}

// JSON null stands for an object that cannot be written: a null pointer, or a kind without a name
// or codec. objectsToJson() filters these out.
QJsonValue objectToJson(const ObjectPtr& object)
{
    if (!object)
        return QJsonValue(QJsonValue::Null);
    const auto name = objectTypeName(object->kind());
    const KindCodec* codec = codecOf(object->kind());
    if (!name || !codec)
        return QJsonValue(QJsonValue::Null);
    QJsonObject json{{QStringLiteral("ref"), object->reference}, {QStringLiteral("type"), *name}};
    codec->write(*object, json);
    return json;
}

ObjectPtr objectFromJson(const QJsonValue& value)
{
    const QJsonObject json = value.toObject();
    const QJsonValue type = json.value(QLatin1String("type"));
    // The kind must be known first, as it decides which class is created and which codec reads the
    // rest. A value that is not an object turns into an empty one, has no type and ends as null.
    const auto kind = type.isString() ? objectTypeFromName(type.toString()) : std::nullopt;
    if (!kind)
        return nullptr;
    ObjectPtr object = makeObject(*kind);
    const KindCodec* codec = codecOf(*kind);
    if (!object || !codec)
        return nullptr;
    readString(json, "ref", object->reference);
    codec->read(*object, json);
    return object;
}

// Objects that cannot be written are skipped, so the array may be shorter than the input and
// positions need not match.
QJsonArray objectsToJson(const ObjectPtrVec& objects)
{
    QJsonArray json;
    for (const ObjectPtr& object : objects) {
        const QJsonValue value = objectToJson(object);
        if (value.isObject())
            json.append(value);
    }
    return json;
}

ObjectPtrVec objectsFromJson(const QJsonArray& json)
{
    ObjectPtrVec objects;
    // The limit applies to elements examined, not objects kept: five elements of which two have an
    // unknown type give three objects. It also bounds the memory reserved below, whatever the
    // array's length.
    const int count = std::min(static_cast<int>(json.size()), MaxObjectsPerBatch);
    objects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (ObjectPtr object = objectFromJson(json.at(i)))
            objects.push_back(std::move(object));
    }
    return objects;
}

// Appends to the buffer without clearing it. readAuthentication() expects a single document, so
// start with an empty buffer if it is to read the result.
bool writeAuthentication(const KorvAuthentication& authentication, QByteArray& out)
{
    out += QJsonDocument(authenticationToJson(authentication)).toJson(QJsonDocument::Compact);
    return true;
}

// On a parse error the output stays untouched. After that it is overwritten, even when false is
// returned for incomplete contents, so the caller must go by the result.
bool readAuthentication(const QByteArray& bytes, KorvAuthentication& out)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    out = authenticationFromJson(document.object());
    // Usable means a key that parsed and at least one certificate on each side, the first of them
    // not null. The isEmpty() tests must stay ahead of first(), which may not be called on an
    // empty list.
    return !out.clientPrivateKey.isNull() && !out.clientCertificates.isEmpty() &&
           !out.serverCertificates.isEmpty() && !out.clientCertificates.first().isNull() &&
           !out.serverCertificates.first().isNull();
}

} // namespace Korv
