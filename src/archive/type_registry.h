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
#include <typeinfo>
#include <type_traits>

namespace Archive {

struct TypeEntry
{
    std::uint32_t code = 0;
    QString name;
    // Null for an abstract entry: its code can stand in a stream, nothing is made from it.
    void* (*create)() = nullptr;
    void (*destroy)(void*) = nullptr;
    const std::type_info* family = nullptr;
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

// "Bad registry lookup, id %1" or "Trying to make an abstract object, id %1".
CreatedObject createObjectOfType(std::uint32_t code);
// "Bad registry lookup, tag %1" or "Trying to make an abstract object, id %1".
CreatedObject createObjectOfTag(const QString& name);

// Creates the object for a stored code as a T: throws std::runtime_error when
// the code names something that is not a T (another family, or a sibling class).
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


template <class T>
std::unique_ptr<T> createObjectAs(std::uint32_t code)
{
    using Root = typename T::ArchiveRoot;
    CreatedObject created = createObjectOfType(code);
    std::unique_ptr<Root> root = created.release<Root>();
    if (!root)
        throwUnexpectedType(code, T::_getClassTag());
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
