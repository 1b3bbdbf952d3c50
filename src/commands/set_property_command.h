#pragma once

// The generic undo command that sets one property on a set of objects of one
// array through a getter and a setter of the object class. It keeps, per
// object, the value to write next: redo and undo are the same swap, so each
// restores what the other replaced. Objects that already carry the new value
// are left out; a command left with none is invalid and not pushed.
//
// The values a run reads back are kept aside and become the command's own
// only once the edit has committed: a run that fails is rolled back by the
// archive, and the command must still hold what the objects hold then. A
// stored id that no longer names an object of the class (or names one of
// another class) is passed over, and its value kept.
//
// Mergeable commands of one class merge when they set the same property
// (the same getter) of the same objects, in the same order, under the same
// merge key; the earlier command keeps the values from before the first
// edit, so one undo restores them. A command whose run failed never merges.

#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/mergeable_command_id.h"
#include "pellin_core/id_set.h"
#include "pellin_widgets/app/archive_command.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

template <class T, class Value, class Arg, class GetterResult = Arg>
class SetPropertyCommand : public ArchiveCommand
{
public:
    using Getter = GetterResult (T::*)() const;
    using Setter = void (T::*)(Arg);
    // The archive array of T; called with a null pointer.
    using ArrayIdOf = std::function<unsigned(const T*)>;

    // The getter and the setter may be members of a base class of T (the
    // user name and number of every user-identified object are). Each is
    // called on the object seen as the class that declares it: calling a
    // base member through a pointer to a member of T makes the call on the
    // adjusted base subobject, which the sanitizer's dynamic type check
    // takes for an object of T and rejects.
    template <class GetterOwner, class SetterOwner>
        requires std::is_base_of_v<GetterOwner, T> && std::is_base_of_v<SetterOwner, T>
    SetPropertyCommand(const QString& text, const std::vector<std::uint32_t>& objects, Arg value,
                       GetterResult (GetterOwner::*getter)() const, void (SetterOwner::*setter)(Arg),
                       std::function<Archive::ArrayId()> arrayOf, bool mergeable = false, std::int32_t mergeTag = -1,
                       QUndoCommand* parent = nullptr)
        : SetPropertyCommand(text, getter, setter, std::move(arrayOf), mergeable, mergeTag, parent)
    {
        for (const std::uint32_t id : objects)
            record(id, value);
    }

    // Each object its own value.
    template <class GetterOwner, class SetterOwner>
    requires std::is_base_of_v<GetterOwner, T> && std::is_base_of_v<SetterOwner, T>
    SetPropertyCommand(const QString& text, const std::map<std::uint32_t, Value>& values,
                       GetterResult (GetterOwner::*getter)() const, void (SetterOwner::*setter)(Arg),
                       std::function<Archive::ArrayId()> arrayOf, bool mergeable = false, std::int32_t mergeTag = -1,
                       QUndoCommand* parent = nullptr)
        : SetPropertyCommand(text, getter, setter, std::move(arrayOf), mergeable, mergeTag, parent)
    {
        for (const auto& [id, value] : values)
            record(id, value);
    }

    // One object; an id of all ones builds an empty (invalid) command.
    template <class GetterOwner, class SetterOwner>
        requires std::is_base_of_v<GetterOwner, T> && std::is_base_of_v<SetterOwner, T>
    SetPropertyCommand(std::uint32_t objectId, Arg value, GetterResult (GetterOwner::*getter)() const,
                       const QString& text, void (SetterOwner::*setter)(Arg), ArrayIdOf arrayIdOf, bool mergeable,
                       std::int32_t mergeKey, QUndoCommand* parent = nullptr)
        : SetPropertyCommand(text, getter, setter, arrayFunction(std::move(arrayIdOf)), mergeable, mergeKey, parent)
    {
        if (objectId != 0xFFFFFFFFu)
            record(objectId, value);
    }

    // The objects whose bits are set, in ascending id. A setter that reports
    // whether it took the value (one that refuses malformed input) has its
    // answer ignored: its callers validate first.
    template <class GetterOwner, class SetterOwner, class SetterResult>
        requires std::is_base_of_v<GetterOwner, T> && std::is_base_of_v<SetterOwner, T>
    SetPropertyCommand(const Pellin::Bitvector& objects, Arg value, GetterResult (GetterOwner::*getter)() const,
                       const QString& text, SetterResult (SetterOwner::*setter)(Arg), ArrayIdOf arrayIdOf, bool mergeable,
                       std::int32_t mergeKey, QUndoCommand* parent = nullptr)
        : SetPropertyCommand(text, getter, setter, arrayFunction(std::move(arrayIdOf)), mergeable, mergeKey, parent)
    {
        for (auto id = objects.find_first(); id != Pellin::Bitvector::npos; id = objects.find_next(id))
            record(std::uint32_t(id), value);
    }

    int id() const override
    {
        return Commands::mergeableCommandId<SetPropertyCommand>();
    }

    bool mergeNext(const QUndoCommand* other) override
    {
        const auto* same = dynamic_cast<const SetPropertyCommand*>(other);
        // A failed run changed nothing: there is nothing to take in.
        if (!same || same->isObsolete() || same->id() != id() || !m_mergeable || !same->m_mergeable ||
            same->m_getterKey != m_getterKey || same->m_values.size() != m_values.size() ||
            same->m_mergeTag != m_mergeTag)
            return false;
        auto mine = m_values.begin();
        for (auto theirs = same->m_values.begin(); theirs != same->m_values.end(); ++theirs, ++mine) {
            if (theirs->first != mine->first)
                return false;
        }
        // This command keeps the values undo must restore.
        return true;
    }

    bool isValid() const override { return !m_values.empty(); }

    // The value each recorded object gets from the next run, by object id.
    const std::map<std::uint32_t, Value>& values() const { return m_values; }
    bool isMergeable() const { return m_mergeable; }
    std::int32_t mergeKey() const { return m_mergeTag; }

protected:
    void doRedo() override { apply(); }
    void doUndo() override { apply(); }
    // A subclass that overrides these calls them.
    void afterEdit() override
    {
        m_values.swap(m_readBack);
        m_readBack.clear();
    }
    void onEditFailure() override { m_readBack.clear(); }

private:
    template <class GetterOwner, class SetterOwner, class SetterResult = void>
    SetPropertyCommand(const QString& text, GetterResult (GetterOwner::*getter)() const,
                       SetterResult (SetterOwner::*setter)(Arg), std::function<Archive::ArrayId()> arrayOf, bool mergeable,
                       std::int32_t mergeTag, QUndoCommand* parent)
        : ArchiveCommand(text, parent)
        , m_getterKey(static_cast<Getter>(getter))
        , m_get([getter](const T& object) -> Value { return (static_cast<const GetterOwner&>(object).*getter)(); })
        , m_set([setter](T& object, Arg value) { (static_cast<SetterOwner&>(object).*setter)(value); })
        , m_arrayOf(std::move(arrayOf))
        , m_mergeable(mergeable)
        , m_mergeTag(mergeTag)
    {
    }

    static std::function<Archive::ArrayId()> arrayFunction(ArrayIdOf arrayIdOf)
    {
        return [arrayIdOf = std::move(arrayIdOf)] { return Archive::ArrayId(arrayIdOf(nullptr)); };
    }

    // Enters the object unless it is absent, of another class, or already
    // has the value (a NaN never equals itself, so it is always entered).
    void record(std::uint32_t id, Arg value)
    {
        const Archive::ConstObjectPtr<T> object(Archive::get(m_arrayOf(), id));
        if (object && !(m_get(*object) == value))
            m_values[id] = Value(value);
    }

    void apply()
    {
        const Archive::ArrayId array = m_arrayOf();
        m_readBack.clear();
        for (const auto& [objectId, value] : m_values) {
            // Asked before the writable copy: an object of another class
            // stays out of the transaction.
            if (!Archive::ConstObjectPtr<T>(Archive::getFromContext(array, objectId))) {
                m_readBack.emplace(objectId, value);
                continue;
            }
            const Archive::ObjectPtr<T> object(Archive::getMod(array, objectId));
            m_readBack.emplace(objectId, m_get(*object));
            m_set(*object, value);
        }
    }

    std::map<std::uint32_t, Value> m_values;
    // What the running edit read back; the command's values once it commits.
    std::map<std::uint32_t, Value> m_readBack;
    // Tells commands of the same property apart for merging.
    Getter m_getterKey;
    std::function<Value(const T&)> m_get;
    std::function<void(T&, Arg)> m_set;
    std::function<Archive::ArrayId()> m_arrayOf;
    bool m_mergeable;
    std::int32_t m_mergeTag;
};
