#pragma once

// The JSON forms of the partner proxy's records. Readers never throw: a
// missing or mistyped member leaves its field at the default.

#include "partner_integration/korv_import.h"
#include "partner_integration/korv_object.h"
#include "partner_integration/korv_pairing.h"
#include "partner_integration/korv_processor.h"
#include "partner_integration/korv_state.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

namespace Korv {

// Upper bounds on what one message may carry; the rest is dropped.
constexpr int MaxProcessors = 4096;
constexpr int MaxObjectsPerBatch = 100000;

QJsonObject processorToJson(const Processor& processor);
Processor processorFromJson(const QJsonObject& json);
QJsonArray processorsToJson(const ProcessorMap& processors);
// The first of two equal serials is kept.
ProcessorMap processorsFromJson(const QJsonArray& json);

QJsonObject authenticationToJson(const KorvAuthentication& authentication);
KorvAuthentication authenticationFromJson(const QJsonObject& json);
QJsonObject pairingInfoToJson(const KorvPairingInfo& info);
KorvPairingInfo pairingInfoFromJson(const QJsonObject& json);
QJsonObject pairingResultToJson(const KorvPairingResult& result);
KorvPairingResult pairingResultFromJson(const QJsonObject& json);
QJsonObject importProgressToJson(const KorvImportProgress& progress);
KorvImportProgress importProgressFromJson(const QJsonObject& json);

// The wire name; JSON null outside the table.
QJsonValue stateToJson(State state);
// Exact, case-sensitive; State::Unknown for any other text.
State stateFromJson(const QString& text);

// JSON null for a null object or a kind without a name.
QJsonValue objectToJson(const ObjectPtr& object);
// Null for a non-object, a missing or unknown "type".
ObjectPtr objectFromJson(const QJsonValue& json);
QJsonArray objectsToJson(const ObjectPtrVec& objects);
ObjectPtrVec objectsFromJson(const QJsonArray& json);

// Appends the compact JSON of the authentication; true.
bool writeAuthentication(const KorvAuthentication& authentication, QByteArray& out);
// False, with `out` untouched, for bytes that are not JSON; otherwise reads
// them and says whether the result is complete (key and both chains).
bool readAuthentication(const QByteArray& bytes, KorvAuthentication& out);

} // namespace Korv
