#include "archive/stored_variant_types.h"

#include "archive/archive_data_stream.h"

#include <QDataStream>
#include <QIODevice>
#include <QVariant>

#include <map>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <stdexcept>

namespace Archive {

namespace {

// Every Qt type a stored variant may hold. Booleans, integers, doubles and
// texts are the property-editor defaults, script property values and skin and
// theme values; unsigned and 64-bit integers come from theme fields and
// package manifests; lists and maps are multiple-choice values and nested
// script tables; string lists are lists of names.
constexpr StoredVariantType builtInTypes[] = {
    {0, QMetaType::UnknownType, StoredVariantForm::Invalid},
    {1, QMetaType::Bool, StoredVariantForm::Value},
    {2, QMetaType::Int, StoredVariantForm::Value},
    {3, QMetaType::UInt, StoredVariantForm::Value},
    {4, QMetaType::LongLong, StoredVariantForm::Value},
    {5, QMetaType::ULongLong, StoredVariantForm::Value},
    {6, QMetaType::Double, StoredVariantForm::Value},
    {8, QMetaType::QVariantMap, StoredVariantForm::Map},
    {9, QMetaType::QVariantList, StoredVariantForm::List},
    {10, QMetaType::QString, StoredVariantForm::Value},
    {11, QMetaType::QStringList, StoredVariantForm::StringList},
    {StoredUserTypeId, QMetaType::UnknownType, StoredVariantForm::User},
};

struct UserTypes
{
    std::shared_mutex lock;
    std::map<QByteArray, QMetaType> byName;
    std::set<int> ids;
};

// The name Qt writes before a value of the type, which may differ from the
// type's own name (the name given to Q_DECLARE_METATYPE is the one written).
QByteArray storedNameOf(QMetaType type)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        configureArchiveDataStream(out);
        out << QVariant(type);
    }
    QDataStream in(bytes);
    configureArchiveDataStream(in);
    quint32 storedId = 0;
    qint8 isNull = 0;
    char* name = nullptr;
    uint size = 0;
    in >> storedId >> isNull;
    in.readBytes(name, size);
    QByteArray stored = size > 0 ? QByteArray(name, size - 1) : QByteArray();
    delete[] name;
    if (in.status() != QDataStream::Ok || storedId != StoredUserTypeId || stored.isEmpty())
        throw std::logic_error("A stored variant type must be a project type with data-stream operators");
    return stored;
}

UserTypes& userTypes()
{
    static UserTypes types;
    return types;
}

} // namespace

const StoredVariantType* findStoredVariantType(std::uint32_t storedId)
{
    for (const StoredVariantType& type : builtInTypes) {
        if (type.storedId == storedId)
            return &type;
    }
    return nullptr;
}

void registerStoredVariantType(QMetaType type)
{
    // Qt's own types are stored under their own ids, which the list above names.
    if (!type.isValid() || type.id() < QMetaType::User || !type.hasRegisteredDataStreamOperators())
        throw std::logic_error("A stored variant type must be a project type with data-stream operators");
    const QByteArray name = storedNameOf(type);
    UserTypes& types = userTypes();
    std::unique_lock write(types.lock);
    types.byName.emplace(name, type);
    types.ids.insert(type.id());
}

QMetaType storedUserVariantType(const QByteArray& name)
{
    UserTypes& types = userTypes();
    std::shared_lock read(types.lock);
    auto it = types.byName.find(name);
    return it == types.byName.end() ? QMetaType() : it->second;
}

bool isStoredVariantType(QMetaType type)
{
    if (!type.isValid())
        return true;
    for (const StoredVariantType& listed : builtInTypes) {
        if (listed.metaType != QMetaType::UnknownType && listed.metaType == type.id())
            return true;
    }
    UserTypes& types = userTypes();
    std::shared_lock read(types.lock);
    return types.ids.count(type.id()) != 0;
}

} // namespace Archive
