/*
 * Turns a manifest object into an IoMPackage record key by key, adding a message for what it
 * refuses and reading on, so one pass shows all the problems it can find. readValue fetches each
 * key, and the type is tested again before anything is stored, so a value of the wrong type leaves
 * the record's default in place. The API version has to be read before the script keys, because it
 * decides which of them are looked for. Persons go through a nested IoMContributorParser, whose
 * messages are merged into the caller's list.
 */
#include "io_modules/packages/iom_package_parser.h"

#include "io_modules/packages/iom_api_versions.h"
#include "model/interfaces/io_module_paths.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

namespace {

// First API version whose manifest names the instance and module scripts separately; 2.0.0 itself
// counts, as the test is >=.
const SoftwareVersion instanceMainVersion(2, 0, 0);

QString outsideMessage(const QString& key)
{
    return IoMJsonParserCore::tr("Key \"%1\" must name a file inside the IO module directory").arg(key);
}

} // namespace

// Only the name is required. The person is not reset here, so callers pass a newly built one.
void IoMContributorParser::parseObject(const QJsonObject& json, IoMContributor& person, QStringList& errors)
{
    QJsonValue value = readValue(json, "name", QJsonValue::String, errors, false);
    if (value.isString())
        person.name = value.toString();
    value = readValue(json, "email", QJsonValue::String, errors, true);
    if (value.isString())
        person.email = value.toString();
    value = readValue(json, "url", QJsonValue::String, errors, true);
    // TolerantMode lets QUrl repair common slips, such as a space that should be %20.
    if (value.isString())
        person.url = QUrl(value.toString(), QUrl::TolerantMode);
}

// The setter is passed as a member pointer so that one function serves the configuration and both
// script keys. A setter returning false has refused the path, and that becomes the message.
void IoMPackageParser::readPath(const QJsonObject& json, const char* key, bool optional,
                                bool (IoMPackage::*set)(const QString&), IoMPackage& package, QStringList& errors)
{
    const QJsonValue value = readValue(json, key, QJsonValue::String, errors, optional);
    if (value.isString() && !(package.*set)(value.toString()))
        addError(outsideMessage(QString::fromLatin1(key)), errors);
}

void IoMPackageParser::parseObject(const QJsonObject& json, IoMPackage& package, QStringList& errors)
{
    package = IoMPackage();

    QJsonValue value = readValue(json, "uuid", QJsonValue::String, errors, false);
    if (value.isString())
        package.uuid = parseUuid(value.toString(), QStringLiteral("uuid"), errors);

    value = readValue(json, "version", QJsonValue::String, errors, false);
    if (value.isString())
        package.version = parseVersion(value.toString(), QStringLiteral("version"), errors);

    value = readValue(json, "ioModuleApiVersion", QJsonValue::String, errors, false);
    if (value.isString()) {
        // An unsupported version is reported but still stored, so the script keys below are chosen
        // by it and their problems show up in the same pass.
        const SoftwareVersion version = parseVersion(value.toString(), QStringLiteral("ioModuleApiVersion"), errors);
        // Stands alone: it names the key, not a place in the file.
        if (!IoM::isApiVersionSupported(version))
            errors.append(tr("%1: version provided is unsupported.").arg(QStringLiteral("ioModuleApiVersion")));
        package.ioModuleApiVersion = version;
    }

    value = readValue(json, "controllerApiVersion", QJsonValue::Double, errors, false);
    // JSON numbers arrive as double, so the check has to pass before the cast; a refused number
    // leaves the default.
    if (value.isDouble() && checkUnsignedInteger(QStringLiteral("controllerApiVersion"), value.toDouble(), errors))
        package.controllerApiVersion = static_cast<std::uint16_t>(value.toDouble());

    value = readValue(json, "name", QJsonValue::String, errors, false);
    if (value.isString())
        package.name = value.toString();
    value = readValue(json, "description", QJsonValue::String, errors, true);
    if (value.isString())
        package.description = value.toString();

    // An author may be an object or a plain name, so the branches below sort out which one came
    // back.
    value = readValue(json, "author", QJsonValue::Object, errors, false, false);
    if (value.isObject()) {
        IoMContributorParser parser;
        parser.prefix = tr("Author: ");
        QStringList nested;
        IoMContributor person;
        parser.parse(value.toObject(), person, nested);
        addErrors(nested, errors);
        package.author = person;
    } else if (value.isString()) {
        // The plain string becomes the name; email and url keep their defaults.
        IoMContributor person;
        person.name = value.toString();
        package.author = person;
    } else if (!value.isNull() && !value.isUndefined()) {
        // A null or missing author does not get this message; the key was already asked for as
        // required.
        addError(
            tr("Author can be a name. Otherwise, it must be an object with a name, and optionally an email and url"),
            errors);
    }

    value = readValue(json, "contributors", QJsonValue::Array, errors, true);
    if (value.isArray()) {
        // Built aside and assigned at the end: an empty array assigns an empty list, while a
        // missing key leaves the field alone.
        std::vector<IoMContributor> contributors;
        const QJsonArray entries = value.toArray();
        for (qsizetype i = 0; i < entries.size(); ++i) {
            // Numbered by position in the array, so when entry 2 of 3 is refused the last is still
            // "Contributor 3: ".
            const QString label = tr("Contributor %1: ").arg(i + 1);
            if (!entries[i].isObject()) {
                addError(label + tr("This must be an object with a name, and optionally an email and url"), errors);
                continue;
            }
            IoMContributorParser parser;
            parser.prefix = label;
            QStringList nested;
            IoMContributor person;
            parser.parse(entries[i].toObject(), person, nested);
            addErrors(nested, errors);
            // Kept even when nested holds messages; the error list, not the record, tells whether
            // the manifest was good.
            contributors.push_back(person);
        }
        package.contributors = std::move(contributors);
    }

    readPath(json, "config", false, &IoMPackage::setConfig, package, errors);

    value = readValue(json, "category", QJsonValue::String, errors, true);
    if (value.isString())
        package.category = value.toString();
    value = readValue(json, "status", QJsonValue::String, errors, true);
    if (value.isString())
        package.status = value.toString();

    // With 1.9.0 the required key is "main"; with 2.0.0 it is "instanceMain", and "moduleMain" may
    // be added. Either main key ends up in setInstanceMain, so later code has one place to look.
    const bool splitMains = package.ioModuleApiVersion >= instanceMainVersion;
    readPath(json, splitMains ? "instanceMain" : "main", false, &IoMPackage::setInstanceMain, package, errors);
    if (splitMains)
        readPath(json, "moduleMain", true, &IoMPackage::setModuleMain, package, errors);

    value = readValue(json, "sources", QJsonValue::Array, errors, true);
    if (value.isArray()) {
        const QJsonArray entries = value.toArray();
        const QString saved = prefix;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            // The prefix is a member that addError relies on, so it is lengthened for one element
            // at a time.
            prefix = saved + tr("Source %1: ").arg(i + 1);
            if (!entries[i].isString())
                addError(tr("This must be a string"), errors);
            else if (!IoModulePaths::isConfined(entries[i].toString()))
                addError(outsideMessage(QStringLiteral("sources")), errors);
            else
                package.sources.insert(entries[i].toString());
            // Put back so that messages added later do not carry this element's number.
            prefix = saved;
        }
    }
}
