/*
 * Streams an IO module's definition with its nested key, contributor and package records, and
 * answers lookups between type keys and template indices. IoModule::load and save handle the outer
 * layout and pass the package and configuration on to their own records, so the read and write
 * order must match at each level. Loading accepts older layouts through version checks, while
 * saving writes just the newest one. The key-to-index and index-to-number maps are two views of
 * one mapping, which setTypeMapping and clearTypeMappings change together.
 */
#include "model/interfaces/io_module.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/interfaces/io_m_contributor.h"
#include "model/interfaces/io_m_package.h"
#include "model/interfaces/io_m_type_key.h"
#include "model/interfaces/io_module_paths.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

namespace {

// The least bytes that a string and a tag take in the stream. Both serve only to work out the
// smallest possible entry for readCount.
constexpr quint64 MinModuleString = 4;
constexpr quint64 MinModuleTag = 2;

// Each of the four bytes as a uint32.
void writeVersion(Archive::OutStream& out, const SoftwareVersion& version)
{
    const QByteArray bytes = version.toByteArray();
    // The step through uint8 matters where char is signed: byte 0xFF is written as 255, not as
    // 0xFFFFFFFF.
    for (char byte : bytes)
        out << static_cast<quint32>(static_cast<std::uint8_t>(byte));
}

// Only the low byte of each value counts, and a pre-release number without a
// kind reads as a release.
SoftwareVersion readVersion(Archive::InStream& in)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i) {
        quint32 value = 0;
        in >> value;
        // For example, a stored 258 (0x102) gives the byte 2.
        bytes[i] = static_cast<char>(value & 0xFF);
    }
    return SoftwareVersion::fromByteArray(bytes);
}

// For paths read from a stream: one that leaves the module's folder becomes empty, which means no
// file, and the rest of the package still loads.
QString confinedModulePathOrEmpty(const QString& path)
{
    return IoModulePaths::isConfined(path) ? path : QString();
}

// For paths set by a caller: a refused path leaves the field as it was. An empty path counts as
// confined, so it clears the field.
bool setConfined(QString& field, const QString& path)
{
    if (!IoModulePaths::isConfined(path))
        return false;
    field = path;
    return true;
}

IoMPropertyValues defaultValuesOf(const IoMPropertyTemplates& templates)
{
    IoMPropertyValues values;
    // Templates are taken in list order, so of two named "port" with defaults 80 and 9000 the
    // result holds 9000. A template without a default still gets an entry, with an invalid value.
    for (const IoMPropertyTemplate& property : templates)
        values.insert_or_assign(property.name, property.defaultValue());
    return values;
}

} // namespace

// ---- IoMTypeKey ----

void IoMTypeKey::load(Archive::InStream& in)
{
    in >> arrayId >> typeNumber;
}

void IoMTypeKey::save(Archive::OutStream& out) const
{
    // Four bytes and then two; the minimum entry sizes given to readCount for key maps, here and
    // in the tracker, count on this.
    out << arrayId << typeNumber;
}

// ---- IoMContributor ----

void IoMContributor::load(Archive::InStream& in)
{
    QByteArray encoded;
    in >> name >> email >> encoded;
    // Tolerant parsing lets an address with small encoding mistakes, such as a stray percent sign,
    // still load.
    url = QUrl::fromEncoded(encoded, QUrl::TolerantMode);
}

void IoMContributor::save(Archive::OutStream& out) const
{
    out << name << email << url.toEncoded(QUrl::FullyEncoded);
}

// ---- IoMPackage ----

bool IoMPackage::setConfig(const QString& path)
{
    return setConfined(m_config, path);
}

bool IoMPackage::setInstanceMain(const QString& path)
{
    return setConfined(m_instanceMain, path);
}

bool IoMPackage::setModuleMain(const QString& path)
{
    return setConfined(m_moduleMain, path);
}

void IoMPackage::load(Archive::InStream& in)
{
    // Filling a fresh package means that fields an older stream lacks end up with their defaults,
    // not with what this object held before.
    IoMPackage read;
    in >> read.uuid;
    read.version = readVersion(in);
    read.ioModuleApiVersion = readVersion(in);
    in >> read.controllerApiVersion >> read.name >> read.description;
    Archive::readRecord(in, read.author);

    in.beginTag(Archive::TagVector);
    // A contributor takes at least 14 bytes: its tag of 2, and 4 each for name, email and encoded
    // address.
    const quint32 count = in.readCount(MinModuleTag + 3 * MinModuleString);
    read.contributors.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        IoMContributor contributor;
        Archive::readRecord(in, contributor);
        read.contributors.push_back(std::move(contributor));
    }
    in.endTag(Archive::TagVector);

    QString config;
    QString instanceMain;
    in >> config >> instanceMain;
    read.m_config = confinedModulePathOrEmpty(config);
    read.m_instanceMain = confinedModulePathOrEmpty(instanceMain);
    // The checks follow the order of the fields in the stream, not that of the versions. A stream
    // of version 140 goes straight from the instance main path to the sources and ends there.
    if (in.version >= 150) {
        QString moduleMain;
        in >> moduleMain;
        read.m_moduleMain = confinedModulePathOrEmpty(moduleMain);
    }
    if (in.version >= 130) {
        in.beginTag(Archive::TagSet);
        const quint32 sourceCount = in.readCount(MinModuleString);
        for (quint32 i = 0; i < sourceCount; ++i) {
            QString source;
            in >> source;
            read.sources.insert(source);
        }
        in.endTag(Archive::TagSet);
    }
    if (in.version >= 300)
        in >> read.category >> read.status;
    *this = std::move(read);
}

void IoMPackage::save(Archive::OutStream& out) const
{
    // Every field is written whatever the version, so load reads the result back correctly only as
    // version 300 or later.
    out << uuid;
    writeVersion(out, version);
    writeVersion(out, ioModuleApiVersion);
    out << controllerApiVersion << name << description;
    Archive::writeRecord(out, author);
    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(contributors.size());
    for (const IoMContributor& contributor : contributors)
        Archive::writeRecord(out, contributor);
    out.endTag(Archive::TagVector);
    out << m_config << m_instanceMain << m_moduleMain;
    out.beginTag(Archive::TagSet, true);
    out << static_cast<quint32>(sources.size());
    for (const QString& source : sources)
        out << source;
    out.endTag(Archive::TagSet);
    out << category << status;
}

// ---- IoModule ----

void IoModule::load(Archive::InStream& in)
{
    // Read for every version, even where it is then cleared, because the package record follows it
    // in the stream.
    QString sourcePath;
    in >> sourcePath;
    // Paths of these early versions are not kept.
    if (in.version <= 138)
        sourcePath.clear();

    IoMPackage package;
    Archive::readRecord(in, package);
    IoMConfiguration configuration;
    Archive::readRecord(in, configuration);

    TypeIndexByKey typeIndexByKey;
    in.beginTag(Archive::TagMap);
    const quint32 keyCount = in.readCount(MinModuleTag + 4 + 2 + 2);
    for (quint32 i = 0; i < keyCount; ++i) {
        IoMTypeKey key;
        Archive::readRecord(in, key);
        quint16 index = 0;
        in >> index;
        typeIndexByKey.insert_or_assign(key, index);
    }
    in.endTag(Archive::TagMap);

    // The reverse direction has its own table in the stream and is taken as stored, not derived
    // from typeIndexByKey.
    TypeNumberByIndex typeNumberByIndex;
    in.beginTag(Archive::TagMap);
    // At least 10 bytes per class: the array id 4, then the inner map's tag 2 and count 4.
    const quint32 arrayCount = in.readCount(4 + MinModuleTag + 4);
    for (quint32 i = 0; i < arrayCount; ++i) {
        quint32 arrayId = 0;
        in >> arrayId;
        std::map<std::uint16_t, std::uint16_t> numbers;
        in.beginTag(Archive::TagMap);
        const quint32 numberCount = in.readCount(2 + 2);
        for (quint32 j = 0; j < numberCount; ++j) {
            quint16 index = 0;
            quint16 number = 0;
            in >> index >> number;
            numbers.insert_or_assign(index, number);
        }
        in.endTag(Archive::TagMap);
        typeNumberByIndex.insert_or_assign(arrayId, std::move(numbers));
    }
    in.endTag(Archive::TagMap);

    IoMPropertyValues values;
    if (in.version >= 150)
        IoModuleStreams::readPropertyValues(in, values);

    // No member has been touched up to here, so a read that throws leaves the module unchanged.
    // For streams before version 150 the values are empty, which also clears any the module held.
    m_sourcePath = std::move(sourcePath);
    m_package = std::move(package);
    m_configuration = std::move(configuration);
    m_typeIndexByKey = std::move(typeIndexByKey);
    m_typeNumberByIndex = std::move(typeNumberByIndex);
    m_modulePropertyValues = std::move(values);
}

void IoModule::save(Archive::OutStream& out) const
{
    out << m_sourcePath;
    Archive::writeRecord(out, m_package);
    Archive::writeRecord(out, m_configuration);

    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(m_typeIndexByKey.size());
    for (const auto& [key, index] : m_typeIndexByKey) {
        Archive::writeRecord(out, key);
        out << index;
    }
    out.endTag(Archive::TagMap);

    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(m_typeNumberByIndex.size());
    for (const auto& [arrayId, numbers] : m_typeNumberByIndex) {
        out << arrayId;
        out.beginTag(Archive::TagMap, true);
        out << static_cast<quint32>(numbers.size());
        for (const auto& [index, number] : numbers)
            out << index << number;
        out.endTag(Archive::TagMap);
    }
    out.endTag(Archive::TagMap);

    IoModuleStreams::writePropertyValues(out, m_modulePropertyValues);
}

QString IoModule::getModuleFilePath(const QString& relativePath) const
{
    // An empty relative path counts as confined and needs its own test; without it the result
    // would be the module's folder.
    if (m_sourcePath.isEmpty() || relativePath.isEmpty() || !IoModulePaths::isConfined(relativePath))
        return QString();
    // The source path names a file, so its folder is the base: "/p/mod/package.json" and
    // "img/a.svg" give "/p/mod/img/a.svg".
    return QDir::cleanPath(QFileInfo(m_sourcePath).path() + QLatin1Char('/') + relativePath);
}

std::uint16_t IoModule::templateIndex(const IoMTypeKey& key) const
{
    const auto it = m_typeIndexByKey.find(key);
    return it == m_typeIndexByKey.end() ? IoMTypeKey::NoTypeNumber : it->second;
}

std::uint16_t IoModule::typeNumber(std::uint32_t arrayId, std::uint16_t index) const
{
    const auto array = m_typeNumberByIndex.find(arrayId);
    if (array == m_typeNumberByIndex.end())
        return IoMTypeKey::NoTypeNumber;
    const auto it = array->second.find(index);
    return it == array->second.end() ? IoMTypeKey::NoTypeNumber : it->second;
}

std::uint16_t IoModule::setTypeMapping(const IoMTypeKey& key, std::uint16_t index)
{
    // Key (16, 5) with index 2 is stored as (16, 5) to 2 here and, under class 16, as 2 to 5 in
    // the next line. An entry already there for the same key, or for the same class and index, is
    // overwritten.
    m_typeIndexByKey.insert_or_assign(key, index);
    m_typeNumberByIndex[key.arrayId].insert_or_assign(index, key.typeNumber);
    return key.typeNumber;
}

void IoModule::clearTypeMappings()
{
    // Only the module's own maps are emptied; the owners and free numbers in IoMTypeTracker stay
    // as they are.
    m_typeIndexByKey.clear();
    m_typeNumberByIndex.clear();
}

const IoMTriggerConditionActionTemplate& IoModule::templateForKey(const IoMTypeKey& key) const
{
    // An unknown key yields index 65535, and a class without templates yields an empty list, so
    // at() does the checking for both. The reference points into m_configuration and does not
    // outlive a change of its template lists.
    return m_configuration.templatesFor(key.arrayId).at(templateIndex(key));
}

QVariant IoModule::modulePropertyValue(const QString& name) const
{
    const auto it = m_modulePropertyValues.find(name);
    // There is no fallback to the template's default; defaultModulePropertyValues supplies those
    // separately.
    return it == m_modulePropertyValues.end() ? QVariant() : it->second;
}

void IoModule::setModulePropertyValue(const QString& name, const QVariant& value)
{
    m_modulePropertyValues.insert_or_assign(name, value);
}

IoMPropertyValues IoModule::defaultInstancePropertyValues() const
{
    return defaultValuesOf(m_configuration.instanceProperties);
}

IoMPropertyValues IoModule::defaultModulePropertyValues() const
{
    return defaultValuesOf(m_configuration.moduleProperties);
}
