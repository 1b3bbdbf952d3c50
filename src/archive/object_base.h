#pragma once

#include "archive/archive_error.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <utility>

namespace Archive {

class InStream;
class OutStream;

// Base of every persistent project object. Objects are shared between
// threads once committed and never change in place: an edit works on a clone.
class ObjectBase
{
public:
    // The family a type code of this class belongs to: a stored code is only
    // ever turned into an object of the family the reader expects.
    using ArchiveRoot = ObjectBase;

    ObjectBase() = default;
    // A copy belongs to no array yet, so clones start with the invalid id.
    ObjectBase(const ObjectBase&) {}
    ObjectBase& operator=(const ObjectBase&) { return *this; }

    virtual void load(InStream& in);
    virtual void save(OutStream& out) const;
    virtual std::uint32_t getInstanceTag() const { return _getClassTag(); }
    virtual ~ObjectBase() = default;
    // A new heap copy of every field but the object id; the base has nothing to copy.
    virtual std::unique_ptr<ObjectBase> clone() const { return nullptr; }
    // The same copy as a shared object, as an edit holds it. Classes edited
    // by the thousand make it in one allocation (ARCHIVE_CLONE); the rest
    // wrap clone().
    virtual std::shared_ptr<ObjectBase> cloneShared() const { return std::shared_ptr<ObjectBase>(clone()); }

    static constexpr std::uint32_t _getClassTag() { return 52; }

    ObjectId getObjectId() const { return m_objectId; }
    void setObjectId(ObjectId id) { m_objectId = id; }

private:
    ObjectId m_objectId = INVALID_OBJECT;
};

// Declares the type-code accessors of an archived class.
#define ARCHIVE_TYPE_CODE(code)                                                      \
    static constexpr std::uint32_t _getClassTag() { return (code); }                 \
    std::uint32_t getInstanceTag() const override { return (code); }

// Declares both copies of an archived class, the shared one made with its
// object in one allocation.
#define ARCHIVE_CLONE(Class)                                                                                  \
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<Class>(*this); }    \
    std::shared_ptr<Archive::ObjectBase> cloneShared() const override { return std::make_shared<Class>(*this); }

// The object as a T, or null when it is of another class. An object of
// exactly T is recognised without the cost of a full dynamic cast, which
// every typed pointer made from an untyped one would otherwise pay.
template <class T>
T* objectAs(ObjectBase* object)
{
    if constexpr (requires { static_cast<T*>(std::declval<ObjectBase*>()); }) {
        if (object && typeid(*object) == typeid(T))
            return static_cast<T*>(object);
    }
    return dynamic_cast<T*>(object);
}

template <class T>
const T* objectAs(const ObjectBase* object)
{
    return objectAs<const T>(const_cast<ObjectBase*>(object));
}

// Whether an object is of the class an edit wants.
using ClassFilter = bool (*)(const ObjectBase& object);

// The full address of one object. Stream form: array id, object id, database
// id as three uint32 values; the owner wraps it in tag 55.
struct ObjectTag
{
    DatabaseId databaseId = NO_ID;
    ArrayId arrayId = NO_ID;
    ObjectId objectId = NO_ID;

    using ArchiveRoot = ObjectTag;
    static constexpr std::uint32_t _getClassTag() { return 55; }
    std::uint32_t getInstanceTag() const { return 55; }

    void load(InStream& in);
    void save(OutStream& out) const;

    bool operator==(const ObjectTag&) const = default;
};

// An object reference as the database hands it out: the object with the
// sequence number and time stamp of the slot it came from. Besides null, the
// pointer values 1 and 2 are markers the database uses and never objects.
class PointerBase
{
public:
    // A deleter that owns nothing, for the marker values.
    struct CustomDeleter
    {
        void operator()(ObjectBase*) const {}
    };

    PointerBase() = default;
    explicit PointerBase(std::shared_ptr<ObjectBase> object, std::uint32_t sequenceNumber = 0,
                         std::uint32_t timeStamp = 0)
        : m_object(std::move(object))
        , m_sequenceNumber(sequenceNumber)
        , m_timeStamp(timeStamp)
    {
    }

    // A reference holding the marker value 1 or 2.
    static PointerBase marker(std::uintptr_t value, std::uint32_t sequenceNumber = 0, std::uint32_t timeStamp = 0);

    std::uintptr_t pointerValue() const { return reinterpret_cast<std::uintptr_t>(m_object.get()); }
    bool holdsObject() const { return pointerValue() >= 3; }
    bool isNull() const { return pointerValue() == 0; }

    // The object, or null for null and the markers.
    const ObjectBase* object() const { return holdsObject() ? m_object.get() : nullptr; }
    const std::shared_ptr<ObjectBase>& shared() const { return m_object; }

    std::uint32_t getSequenceNumber() const { return m_sequenceNumber; }
    std::uint32_t getTimeStamp() const { return m_timeStamp; }
    void setSequenceNumber(std::uint32_t n) { m_sequenceNumber = n; }
    void setTimeStamp(std::uint32_t t) { m_timeStamp = t; }

protected:
    std::shared_ptr<ObjectBase> m_object;
    std::uint32_t m_sequenceNumber = 0;
    std::uint32_t m_timeStamp = 0;
};

// The committed object of an array slot (declared with its default argument
// in archive/access.h).
PointerBase get(ArrayId arrayId, ObjectId objectId, DatabaseId databaseId);

// A read-only typed view of a committed object of class T. Converting an
// untyped reference keeps marker 1 and objects of class T (or derived); it is
// null for null, marker 2 and objects of other classes. Sequence number and
// time stamp are always kept.
template <class T>
class ConstObjectPtr : public PointerBase
{
public:
    ConstObjectPtr() = default;
    ConstObjectPtr(const PointerBase& untyped) { assign(untyped); }
    // Reads the committed object of that id from the array that holds the
    // objects of T (named by T::_getArrayId()); database id 0 is the current one.
    template <class U = T>
        requires requires { U::_getArrayId(); }
    ConstObjectPtr(ObjectId objectId, DatabaseId databaseId)
    {
        assign(Archive::get(U::_getArrayId(), objectId, databaseId));
    }
    ConstObjectPtr& operator=(const PointerBase& untyped)
    {
        assign(untyped);
        return *this;
    }

    const T* get() const { return m_typed; }
    const T* operator->() const { return m_typed; }
    const T& operator*() const { return *m_typed; }
    explicit operator bool() const { return m_typed != nullptr; }

protected:
    void assign(const PointerBase& untyped)
    {
        m_sequenceNumber = untyped.getSequenceNumber();
        m_timeStamp = untyped.getTimeStamp();
        m_typed = nullptr;
        const std::uintptr_t value = untyped.pointerValue();
        if (value == 1) {
            m_object = untyped.shared();
        } else if (value >= 3) {
            if (auto* typed = objectAs<T>(untyped.shared().get())) {
                m_object = untyped.shared();
                m_typed = typed;
            } else {
                m_object.reset();
            }
        } else {
            m_object.reset();
        }
    }

    T* m_typed = nullptr;
};

// The editable reference handed out for edits.
template <class T>
class ObjectPtr : public ConstObjectPtr<T>
{
public:
    ObjectPtr() = default;
    ObjectPtr(const PointerBase& untyped) : ConstObjectPtr<T>(untyped) {}

    T* get() const { return this->m_typed; }
    T* operator->() const { return this->m_typed; }
    T& operator*() const { return *this->m_typed; }
};

// Base of pointers to objects kept in files of their own.
class FileObjectPtrBase
{
public:
    static std::mutex& fileObjectLock();
};

} // namespace Archive
