#pragma once

// The kinds of value that archive streams keep inside QVariant values, in one
// list: the Qt value types that the project's own save paths put into
// variants (property values of IO modules and triggers, skin and theme values,
// welcome-page texts), and the project's own value types, entered by name by
// the layer that owns them. Streams read and write these and nothing else:
// Qt's generic variant reader restores types that were never meant to come
// from a file someone else made (an easing curve brings back a raw function
// pointer), so a stored type outside the list is an error of the file.

#include <QByteArray>
#include <QMetaType>

#include <cstdint>

namespace Archive {

// How the stream form of a stored type is read.
enum class StoredVariantForm : std::uint8_t {
    Invalid,    // an invalid QVariant: nothing follows the null flag
    Value,      // one value read by the type's own data-stream reader
    StringList, // a count, then the strings
    List,       // a count, then that many variants
    Map,        // a count, then that many string keys each followed by a variant
    User,       // the type's registered name, then the value
};

struct StoredVariantType
{
    // The type id as data-stream version 16 stores it (Qt 5 numbering).
    std::uint32_t storedId;
    // The Qt type made; QMetaType::UnknownType for Invalid and User.
    int metaType;
    StoredVariantForm form;
};

// The id under which every project value type is stored, followed by its name.
constexpr std::uint32_t StoredUserTypeId = 1024;

// The entry of a stored type id, or null for a type that streams never hold.
const StoredVariantType* findStoredVariantType(std::uint32_t storedId);

// Enters a project value type, which needs data-stream operators, under its
// registered Qt name. Safe to call again for the same type.
void registerStoredVariantType(QMetaType type);
template <class T>
void registerStoredVariantType()
{
    registerStoredVariantType(QMetaType::fromType<T>());
}

// The project value type stored under that name; an invalid type when the
// name was never entered.
QMetaType storedUserVariantType(const QByteArray& name);

// Whether a value of that type may be written: a listed Qt type or an
// entered project type. Lists and maps are checked element by element by
// the writer.
bool isStoredVariantType(QMetaType type);

} // namespace Archive
