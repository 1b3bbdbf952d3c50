/*
 * Holds one process-wide table of type entries, found by code or by name, and makes objects from
 * them. Registration copies an entry into the table; lookups then hand out references to that
 * copy, and creation checks the entry before running its factory and wraps the result in an owner
 * that knows how to destroy it. A separate, locked cache remembers which entries make which
 * classes, so that the exception-based probe is seldom repeated. Failed lookups and refused
 * creations throw std::runtime_error, while a duplicate code throws std::logic_error.
 */
#include "archive/type_registry.h"

#include "archive/directory.h"
#include "archive/object_base.h"

#include <map>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <typeindex>

namespace Archive {

namespace {

struct Registry
{
    // Owns the entries. Map nodes never move and nothing erases them, so pointers and references
    // to an entry stay valid as more are added.
    std::map<std::uint32_t, TypeEntry> byCode;
    std::map<QString, const TypeEntry*> byName;
    // Counts every code registered under a name, including those byName does not point to.
    std::map<QString, int> nameCounts;
    // The name of each family's root class, from the entry that makes the root itself.
    std::map<std::type_index, QString> familyNames;

    // The duplicate check precedes any change, so a refused entry leaves all four maps as they
    // were.
    void add(const TypeEntry& entry)
    {
        if (byCode.count(entry.code))
            throw std::logic_error(
                QStringLiteral("Duplicate registration for code %1").arg(entry.code).toStdString());
        // byName must point at the stored copy, because the caller's entry may be a temporary.
        const TypeEntry& stored = byCode.emplace(entry.code, entry).first->second;
        byName.emplace(stored.name, &stored); // an existing name keeps its first entry
        ++nameCounts[stored.name];
        // True only for a class that is its own ArchiveRoot. Abstract entries have no type and are
        // skipped.
        if (stored.type && stored.family && *stored.type == *stored.family)
            familyNames.emplace(std::type_index(*stored.family), stored.name);
    }

    Registry();
};

struct ValueTypeName
{
    std::uint32_t code;
    const char* name;
};

// The value types: the element names of the text streams. 15 and 17 stay free.
constexpr ValueTypeName valueTypes[] = {
    {0, "int32"},       {1, "int16"},      {2, "int8"},        {3, "uint32"},   {4, "uint16"},
    {5, "uint8"},       {6, "vector"},     {7, "list"},        {8, "map"},      {9, "set"},
    {10, "float"},      {11, "double"},    {12, "bool"},       {13, "string"},  {14, "QUuid"},
    {16, "pair"},       {18, "NULL"},      {19, "bitset"},     {20, "QHash"},   {21, "QByteArray"},
    {22, "QDateTime"},  {23, "QDate"},     {24, "bitvector"},  {25, "QTime"},   {26, "QRect"},
    {27, "QSize"},      {28, "uint64"},    {29, "QPointF"},    {30, "QSizeF"},  {31, "QList"},
    {32, "QVariant"},   {33, "QStringList"}, {34, "array"},    {35, "DateTime"}, {36, "int64"},
    {37, "optional"},   {38, "QRectF"},    {39, "variant"},
};

// An entry with a name but no factory. Its family is void rather than null, so code that
// dereferences family still works.
TypeEntry abstractEntry(std::uint32_t code, const char* name)
{
    TypeEntry entry;
    entry.code = code;
    entry.name = QString::fromLatin1(name);
    entry.family = &typeid(void);
    return entry;
}

// The value types and the archive's own types are part of the registry from
// its first use, so they are there whatever order static initialisers run in.
Registry::Registry()
{
    // Built-in names go in before any other registration and so keep their place in byName:
    // typeCodeOf("map") stays 8 even if a later class also registers "map", though
    // typeNameIsShared(8) then becomes true.
    for (const ValueTypeName& v : valueTypes)
        add(abstractEntry(v.code, v.name));
    add(abstractEntry(50, "OldFormatArchiveDatabase"));
    add(abstractEntry(51, "ArchiveArray"));
    add(makeClassEntry<ObjectBase>(52, "ObjectBase"));
    add(makeClassEntry<DirectoryBase>(53, "DirectoryBase"));
    add(abstractEntry(54, "ArchiveFileObjectPtr"));
    add(makeClassEntry<ObjectTag>(55, "ObjectTag"));
    add(abstractEntry(56, "ArchiveDatabase"));
}

// Built on the first call, which may come from a static initialiser in another source file. The
// Registry constructor uses its own add() and must not come back through here, as the instance
// would still be under construction.
Registry& registry()
{
    static Registry instance;
    return instance;
}

[[noreturn]] void fail(const QString& text)
{
    throw std::runtime_error(text.toLatin1().toStdString());
}

const TypeEntry& entryForCode(std::uint32_t code)
{
    const auto& byCode = registry().byCode;
    auto it = byCode.find(code);
    if (it == byCode.end())
        fail(QStringLiteral("Bad registry lookup, id %1").arg(code));
    return it->second;
}

// The registered name of a family's root class for messages, or the
// compiler's name of the type when the root itself has no code.
QString familyName(const std::type_info& family)
{
    const Registry& r = registry();
    auto it = r.familyNames.find(std::type_index(family));
    return it != r.familyNames.end() ? it->second : QString::fromLatin1(family.name());
}

// The abstract check comes first, so code 13 reports an abstract object whatever family was asked
// for. Both checks run before create(), so a refused entry constructs nothing. The returned object
// keeps a pointer to the entry, which therefore has to be the registry's own.
CreatedObject make(const TypeEntry& entry, const std::type_info& family)
{
    if (!entry.create)
        fail(QStringLiteral("Trying to make an abstract object, id %1").arg(entry.code));
    if (*entry.family != family)
        fail(QStringLiteral("Unexpected type code %1 where %2 was expected").arg(entry.code).arg(familyName(family)));
    return CreatedObject(entry.create(), &entry);
}

// Answers of Detail::entryIsA, by code and wanted class.
struct KindCache
{
    // Lookups share the lock; only storing a new answer takes it exclusively.
    std::shared_mutex lock;
    std::map<std::pair<std::uint32_t, std::type_index>, bool> answers;
};

KindCache& kindCache()
{
    static KindCache cache;
    return cache;
}

} // namespace

// The source's pointer becomes null, so only the new owner destroys the object. The source keeps
// its entry, and its code() and family() still work.
CreatedObject::CreatedObject(CreatedObject&& other) noexcept
    : m_object(std::exchange(other.m_object, nullptr))
    , m_entry(other.m_entry)
{
}

CreatedObject::~CreatedObject()
{
    // Null after a move or a successful release(). Otherwise the entry's own destroy function is
    // needed, since a void pointer cannot be deleted as the right class.
    if (m_object)
        m_entry->destroy(m_object);
}

void registerType(const TypeEntry& entry)
{
    registry().add(entry);
}

QString typeName(std::uint32_t code)
{
    const auto& byCode = registry().byCode;
    auto it = byCode.find(code);
    if (it == byCode.end())
        fail(QStringLiteral("Bad registry lookup, number %1").arg(code));
    return it->second.name;
}

std::uint32_t typeCodeOf(const QString& name)
{
    const auto& byName = registry().byName;
    auto it = byName.find(name);
    if (it == byName.end())
        fail(QStringLiteral("Bad registry lookup, string %1").arg(name));
    return it->second->code;
}

// An unknown code gives false here, whereas typeName throws for it.
bool typeNameIsShared(std::uint32_t code)
{
    const Registry& r = registry();
    auto it = r.byCode.find(code);
    if (it == r.byCode.end())
        return false;
    auto count = r.nameCounts.find(it->second.name);
    return count != r.nameCounts.end() && count->second > 1;
}

bool isRegistered(std::uint32_t code)
{
    return registry().byCode.count(code) != 0;
}

const TypeEntry& typeEntryOf(std::uint32_t code)
{
    return entryForCode(code);
}

CreatedObject createObjectOfType(std::uint32_t code, const std::type_info& family)
{
    return make(entryForCode(code), family);
}

// With a shared name this makes the class registered first under it; reaching the others takes
// their code.
CreatedObject createObjectOfTag(const QString& name, const std::type_info& family)
{
    const auto& byName = registry().byName;
    auto it = byName.find(name);
    if (it == byName.end())
        fail(QStringLiteral("Bad registry lookup, tag %1").arg(name));
    return make(*it->second, family);
}

namespace Detail {

// The probe calls the entry's throwTypedNull, so the entry must not be abstract; createObjectAs
// tests create before coming here.
bool entryIsA(const TypeEntry& entry, const std::type_info& wanted, bool (*probe)(const TypeEntry&))
{
    KindCache& cache = kindCache();
    const auto key = std::make_pair(entry.code, std::type_index(wanted));
    {
        std::shared_lock read(cache.lock);
        auto it = cache.answers.find(key);
        if (it != cache.answers.end())
            return it->second;
    }
    // Probing runs with no lock held, as it throws and catches an exception. Two threads may both
    // probe the same pair; they get the same answer, and emplace keeps the first.
    const bool answer = probe(entry);
    std::unique_lock write(cache.lock);
    cache.answers.emplace(key, answer);
    return answer;
}

} // namespace Detail

// For code 53 and expected code 55 the text reads "Unexpected type code 53 where ObjectTag was
// expected". The expected code must be registered, or typeName throws its own lookup error
// instead.
void throwUnexpectedType(std::uint32_t code, std::uint32_t expectedCode)
{
    fail(QStringLiteral("Unexpected type code %1 where %2 was expected").arg(code).arg(typeName(expectedCode)));
}

} // namespace Archive
