/*
 * Turns the JSON object of a property editor into the typed parameter record of its kind. Each
 * parseObject reads its keys through the inherited readValue, which reports a problem itself and
 * returns a value that fails the type test after it, so a refused key mostly leaves its field as
 * the record had it. The two dropdown parsers share readItems, which must run before their default
 * is read because it sets the m_itemCount that bounds the default. Problems collect in the
 * caller's errors list while parsing goes on, so a record may be only partly filled when that list
 * has grown.
 */
#include "io_modules/packages/iom_editor_params_parsers.h"

#include "io_modules/packages/iom_bounded_regex.h"
#include "model/interfaces/io_m_property_template.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <limits>
#include <set>

namespace {

const SoftwareVersion specialValueTextVersion(2, 1, 0);
const SoftwareVersion baseVersion(2, 4, 0);

QJsonValue::Type expectedItemType(std::uint8_t propertyType)
{
    switch (propertyType) {
    case IoMPropertyTemplate::Int:
    case IoMPropertyTemplate::Double:
        return QJsonValue::Double;
    case IoMPropertyTemplate::String:
    case IoMPropertyTemplate::IpAddress:
        return QJsonValue::String;
    case IoMPropertyTemplate::Bool:
        return QJsonValue::Bool;
    default:
        return QJsonValue::Undefined;
    }
}

} // namespace

// Appends one item per entry whose text is a string and whose value has the expected JSON type;
// other entries give messages only. The prefix is extended for the messages of one entry and must
// be put back on each way out of the loop body, or later messages would name the wrong item.
template <class T>
void IoMDropdownParamsParserBase<T>::readItems(const QJsonObject& json, IoMDropdownItems& items, QStringList& errors)
{
    const QJsonValue value = this->readValue(json, "items", QJsonValue::Array, errors, false);
    if (!value.isArray())
        return;
    const QJsonArray entries = value.toArray();
    // Counting the array rather than the accepted items keeps a refused entry from shifting the
    // limit for the default. With three entries of which the second is refused, items holds two
    // but the count is 3, so a default of 3 still passes; the refusal is already in errors. The
    // cast cannot overflow, as readValue refuses arrays longer than maxArrayEntries.
    m_itemCount = static_cast<std::int32_t>(entries.size());
    const QString saved = this->prefix;
    std::set<QString> names;
    const QJsonValue::Type expected = expectedItemType(m_propertyType);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Numbered from 1, the same way the "default" key counts items.
        this->prefix = saved + this->tr("Item %1: ").arg(i + 1);
        if (!entries[i].isObject()) {
            this->addError(
                this->tr("This must be an object with a \"text\" key, and a value matching the type specified by "
                         "the property"),
                errors);
            this->prefix = saved;
            continue;
        }
        const QJsonObject entry = entries[i].toObject();
        const QJsonValue text = this->readValue(entry, "text", QJsonValue::String, errors, false);
        const QString name = text.toString();
        // A repeated name is reported, but the entry is still processed: its value is checked too,
        // and the item is appended if that value has the right type.
        if (!names.insert(name).second)
            this->addError(this->tr("This item name is already used"), errors);

        const QJsonValue itemValue = this->readValue(entry, "value", expected, errors, expected == QJsonValue::String);
        if (expected != QJsonValue::Undefined && itemValue.type() == expected) {
            // Stays an invalid QVariant when an Int value such as 1.5 fails checkInteger; the
            // message is recorded and the item is still appended.
            QVariant stored;
            if (m_propertyType == IoMPropertyTemplate::Int) {
                if (this->checkInteger(QStringLiteral("value"), itemValue.toDouble(), errors))
                    stored = QVariant(static_cast<int>(itemValue.toDouble()));
            } else if (m_propertyType == IoMPropertyTemplate::IpAddress) {
                stored = QVariant(this->checkIpAddress(itemValue.toString(), QStringLiteral("value"), errors));
            } else {
                stored = itemValue.toVariant();
            }
            if (text.isString())
                items.push_back(IoMDropdownItem{name, stored});
        } else if (expected == QJsonValue::Undefined) {
            this->addError(
                this->tr("Cannot check value is of the correct type as no type has been defined for this property"),
                errors);
        } else {
            this->addError(
                this->tr("Value is of type %1; %2 expected")
                    .arg(IoMJsonParserCore::jsonTypeName(itemValue.type()), IoMJsonParserCore::jsonTypeName(expected)),
                errors);
        }
        this->prefix = saved;
    }
    this->prefix = saved;
}

// readItems is defined here and not in the header, so a further record type used from another
// source file needs its own instantiation line, or linking fails.
template class IoMDropdownParamsParserBase<IoMDropdownParams>;
template class IoMDropdownParamsParserBase<IoMMultipleDropdownParams>;

// The JSON default counts from 1 and the stored index from 0: with three items, 3 becomes
// defaultIndex 2, while 0 and 4 are refused and leave defaultIndex alone. When "items" is missing,
// the count of a fresh parser is still 0 and no default passes.
void IoMDropdownParamsParser::parseObject(const QJsonObject& json, IoMDropdownParams& params, QStringList& errors)
{
    readItems(json, params.items, errors);
    const QJsonValue value = readValue(json, "default", QJsonValue::Double, errors, true);
    if (value.isDouble() && checkInteger(QStringLiteral("default"), value.toDouble(), errors)) {
        const int index = static_cast<int>(value.toDouble());
        if (index < 1 || index > m_itemCount)
            addError(tr("The default must be no less than 1 and no greater than the number of items"), errors);
        else
            params.defaultIndex = index - 1;
    }
}

void IoMMultipleDropdownParamsParser::parseObject(const QJsonObject& json, IoMMultipleDropdownParams& params,
                                                  QStringList& errors)
{
    readItems(json, params.items, errors);
    QJsonValue value = readValue(json, "default", QJsonValue::Array, errors, true);
    if (value.isArray()) {
        const QJsonArray defaults = value.toArray();
        // Too long a list is reported, but its entries are still read; the range test in the loop
        // is what keeps the positions within the item count.
        if (defaults.size() > m_itemCount)
            addError(tr("Number of defaults must be no greater than the number of items"), errors);
        // Each number is shifted to start at 0: [1, 3] with four items sets positions 0 and 2. A
        // repeated number sets the same position again.
        params.defaultSelection = Pellin::Bitvector(static_cast<std::size_t>(m_itemCount));
        for (const QJsonValue& entry : defaults) {
            // An entry that is no number reads as 0, which passes checkInteger and is then refused
            // by the range test, so a text entry gets the range message.
            const double number = entry.toDouble(0.0);
            // Either refusal ends the loop: numbers before the bad entry stay selected and those
            // after it are not read.
            if (!checkInteger(QStringLiteral("default"), number, errors))
                break;
            const int n = static_cast<int>(number);
            if (n < 1 || n > m_itemCount) {
                addError(tr("Defaults must be no less than 1 and no greater than the number of items"), errors);
                break;
            }
            params.defaultSelection.set(static_cast<std::size_t>(n - 1));
        }
    }
    value = readValue(json, "placeholder", QJsonValue::String, errors, true);
    // Written even when the key is absent or refused, so an earlier placeholder in the record does
    // not survive; allowAny likewise falls back to false.
    params.placeholder = value.isString() ? value.toString() : QString();
    value = readValue(json, "allow_any", QJsonValue::Bool, errors, true);
    params.allowAny = value.toBool(false);
}

void IoMSpinboxParamsParser::parseObject(const QJsonObject& json, IoMSpinboxParams& params, QStringList& errors)
{
    // Writes the field only after both tests, so an absent key or a value such as 2.5 leaves what
    // the record held before.
    const auto readInt = [&](const char* key, std::int32_t& field) {
        const QJsonValue value = readValue(json, key, QJsonValue::Double, errors, true);
        if (value.isDouble() && checkInteger(QString::fromLatin1(key), value.toDouble(), errors))
            field = static_cast<std::int32_t>(value.toDouble());
    };
    readInt("min", params.min);
    readInt("max", params.max);
    readInt("step", params.step);
    QJsonValue value = readValue(json, "suffix", QJsonValue::String, errors, true);
    if (value.isString())
        params.suffix = value.toString();
    readInt("default", params.defaultValue);
    // For a lower API version the key is not looked up at all, so even a value of the wrong type
    // gives no message.
    if (m_apiVersion >= specialValueTextVersion) {
        value = readValue(json, "specialValueText", QJsonValue::String, errors, true);
        if (value.isString())
            params.specialValueText = value.toString();
    }
    if (m_apiVersion >= baseVersion) {
        value = readValue(json, "base", QJsonValue::Double, errors, true);
        if (value.isDouble()) {
            const double number = value.toDouble();
            // The range is tested before the cast, since converting a double outside int's range
            // is undefined behaviour.
            const bool whole = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()
                               && number - std::trunc(number) == 0.0;
            const int base = whole ? static_cast<int>(number) : 0;
            params.base = static_cast<std::uint8_t>(base & 0xFF);
        }
    }
}

void IoMDoubleSpinboxParamsParser::parseObject(const QJsonObject& json, IoMDoubleSpinboxParams& params,
                                               QStringList& errors)
{
    // Takes any JSON number as it is, without the whole-number test that readInt makes for the
    // integer spin box.
    const auto readDouble = [&](const char* key, double& field) {
        const QJsonValue value = readValue(json, key, QJsonValue::Double, errors, true);
        if (value.isDouble())
            field = value.toDouble();
    };
    readDouble("min", params.min);
    readDouble("max", params.max);
    readDouble("step", params.step);
    QJsonValue value = readValue(json, "suffix", QJsonValue::String, errors, true);
    if (value.isString())
        params.suffix = value.toString();
    value = readValue(json, "decimals", QJsonValue::Double, errors, true);
    if (value.isDouble() && checkInteger(QStringLiteral("decimals"), value.toDouble(), errors))
        params.decimals = static_cast<std::int32_t>(value.toDouble());
    readDouble("default", params.defaultValue);
    if (m_apiVersion >= specialValueTextVersion) {
        value = readValue(json, "specialValueText", QJsonValue::String, errors, true);
        if (value.isString())
            params.specialValueText = value.toString();
    }
}

void IoMIpAddressParamsParser::parseObject(const QJsonObject& json, IoMIpAddressParams& params, QStringList& errors)
{
    const QJsonValue value = readValue(json, "default", QJsonValue::String, errors, true);
    // A malformed address does not keep the old default: the null text that checkIpAddress returns
    // after its message is stored.
    if (value.isString())
        params.defaultValue = checkIpAddress(value.toString(), QStringLiteral("default"), errors);
}

void IoMToggleParamsParser::parseObject(const QJsonObject& json, IoMToggleParams& params, QStringList& errors)
{
    const QJsonValue value = readValue(json, "default", QJsonValue::Bool, errors, true);
    if (value.isBool())
        params.defaultValue = value.toBool();
}

// The validator is settled before the default, because it decides whether the default is accepted.
void IoMLineEditParamsParser::parseObject(const QJsonObject& json, IoMLineEditParams& params, QStringList& errors)
{
    QJsonValue value = readValue(json, "placeholder", QJsonValue::String, errors, true);
    if (value.isString())
        params.placeholder = value.toString();
    value = readValue(json, "validator", QJsonValue::String, errors, true);
    if (value.isString() && checkRegex(value.toString(), QStringLiteral("validator"), errors))
        params.validator = value.toString();
    value = readValue(json, "default", QJsonValue::String, errors, true);
    if (!value.isString())
        return;
    // Without a validator the default is taken unchecked. This also happens after checkRegex
    // refused the pattern, as that was never stored, provided the record came without one.
    if (params.validator.isEmpty()) {
        params.defaultValue = value.toString();
        return;
    }
    switch (IoM::matchWholeBounded(params.validator, value.toString())) {
    case IoM::BoundedMatch::Match:
        params.defaultValue = value.toString();
        break;
    case IoM::BoundedMatch::NoMatch:
        addError(tr("The default value does not pass the validator"), errors);
        break;
    // A pattern can compile and be short enough for checkRegex, yet run into the limit on a given
    // text. Then neither pattern nor default is kept, whereas NoMatch keeps the pattern and leaves
    // out only the default.
    case IoM::BoundedMatch::Exceeded:
        addError(tr("Value for key \"%1\" is not a valid regex: %2")
                     .arg(QStringLiteral("validator"), tr("matching ran into its limit")),
                 errors);
        params.validator.clear();
        break;
    }
}
