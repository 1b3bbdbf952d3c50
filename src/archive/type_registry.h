#pragma once

// The process-wide registry of type codes: value types (0-39), the archive's
// own types (50-56) and the project model's classes and records (100 up).
// Binary streams write codes as tags, text streams write the registered names,
// and readers of polymorphic members create objects from the code they find.
//
// Every entry knows the family (root class) of what its factory makes, so a
// code read from a file only ever creates an object of the family the reader
// expects: a crafted file cannot make a record be treated as an object.

#include <QString>

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Archive {

struct TypeEntry
{
    std::uint32_t code = 0;
    QString name;
    // Null for an abstract entry: its code can stand in a stream, nothing is made from it.
    void* (*create)() = nullptr;
    void (*destroy)(void*) = nullptr;
    const std::type_info* family = nullptr;
    // The class the factory makes; null for an abstract entry.
    const std::type_info* type = nullptr;
    // Throws a null pointer of the class the factory makes, so that a reader
    // can learn by catching it whether that class is the one it expects (or
    // derives from it) without making an object. Null for an abstract entry.
    void (*throwTypedNull)() = nullptr;
};

// An object made by a factory, owned until released as its family's root type.
class CreatedObject
{
public:
    CreatedObject(void* object, const TypeEntry* entry) : m_object(object), m_entry(entry) {}
    CreatedObject(CreatedObject&& other) noexcept;
    CreatedObject(const CreatedObject&) = delete;
    CreatedObject& operator=(const CreatedObject&) = delete;
    ~CreatedObject();

    std::uint32_t code() const { return m_entry->code; }
    const std::type_info& family() const { return *m_entry->family; }

    // Takes ownership as Root* when the object is of that family, else null (the object stays owned here).
    template <class Root>
    std::unique_ptr<Root> release()
    {
        if (!m_object || *m_entry->family != typeid(Root))
            return nullptr;
        return std::unique_ptr<Root>(static_cast<Root*>(std::exchange(m_object, nullptr)));
    }

private:
    void* m_object;
    const TypeEntry* m_entry;
};

// Throws std::logic_error "Duplicate registration for code %1" for a code already registered.
void registerType(const TypeEntry& entry);

// "Bad registry lookup, number %1"
QString typeName(std::uint32_t code);
// "Bad registry lookup, string %1"; a name shared by several codes gives the first registered.
std::uint32_t typeCodeOf(const QString& name);
bool isRegistered(std::uint32_t code);
// Whether the code's registered name also names another code (the text
// streams then write the code beside the name).
bool typeNameIsShared(std::uint32_t code);

// The entry of a code: "Bad registry lookup, id %1" for a code never registered.
const TypeEntry& typeEntryOf(std::uint32_t code);

// Creates the object of a code that must belong to `family` (the root class of
// what the reader expects). The family is checked before the factory runs, so
// a stored code of another family never constructs anything. Errors: "Bad
// registry lookup, id %1", "Trying to make an abstract object, id %1",
// "Unexpected type code %1 where %2 was expected" (%2 the family's class name).
CreatedObject createObjectOfType(std::uint32_t code, const std::type_info& family);
// The same by registered name: "Bad registry lookup, tag %1" for an unknown name.
CreatedObject createObjectOfTag(const QString& name, const std::type_info& family);

// Creates the object for a stored code as a T: throws std::runtime_error when
// the code names something that is not a T (another family, or a sibling
// class). Nothing is constructed before the code has passed these checks.
template <class T>
std::unique_ptr<T> createObjectAs(std::uint32_t code);

// "Unexpected type code %1 where %2 was expected", %2 the registered name of the expected class.
[[noreturn]] void throwUnexpectedType(std::uint32_t code, std::uint32_t expectedCode);

// Registration helpers.
template <class T>
TypeEntry makeClassEntry(std::uint32_t code, const char* name)
{
    using Root = typename T::ArchiveRoot;
    TypeEntry entry;
    entry.code = code;
    entry.name = QString::fromLatin1(name);
    entry.create = []() -> void* { return static_cast<Root*>(new T()); };
    entry.destroy = [](void* p) { delete static_cast<Root*>(p); };
    entry.family = &typeid(Root);
    entry.type = &typeid(T);
    entry.throwTypedNull = []() { throw static_cast<T*>(nullptr); };
    return entry;
}

template <class T>
void registerClass(std::uint32_t code, const char* name)
{
    registerType(makeClassEntry<T>(code, name));
}

template <class Root>
void registerAbstract(std::uint32_t code, const char* name)
{
    TypeEntry entry;
    entry.code = code;
    entry.name = QString::fromLatin1(name);
    entry.family = &typeid(Root);
    registerType(entry);
}

namespace Detail {

// Whether the entry's class is a T, learnt from the type of the null pointer
// it throws; the answer is kept per code and class, so each pair is asked once.
template <class T>
bool entryMakesA(const TypeEntry& entry)
{
    try {
        entry.throwTypedNull();
    } catch (T*) {
        return true;
    } catch (...) {
    }
    return false;
}

bool entryIsA(const TypeEntry& entry, const std::type_info& wanted, bool (*probe)(const TypeEntry&));

} // namespace Detail

template <class T>
std::unique_ptr<T> createObjectAs(std::uint32_t code)
{
    using Root = typename T::ArchiveRoot;
    // An abstract entry makes nothing and says so below; a class that is not
    // a T goes no further.
    const TypeEntry& entry = typeEntryOf(code);
    if (entry.create && *entry.family != typeid(Root))
        throwUnexpectedType(code, T::_getClassTag());
    if constexpr (!std::is_same_v<Root, T>) {
        if (entry.create && !Detail::entryIsA(entry, typeid(T), &Detail::entryMakesA<T>))
            throwUnexpectedType(code, T::_getClassTag());
    }
    CreatedObject created = createObjectOfType(code, typeid(Root));
    std::unique_ptr<Root> root = created.release<Root>();
    if constexpr (std::is_same_v<Root, T>) {
        return root;
    } else {
        T* typed = dynamic_cast<T*>(root.get());
        if (!typed)
            throwUnexpectedType(code, T::_getClassTag());
        root.release();
        return std::unique_ptr<T>(typed);
    }
}

} // namespace Archive
