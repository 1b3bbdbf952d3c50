#pragma once

// The generic undo command that sets one property on a set of objects of one
// array through a getter and a setter of the object class. It keeps, per
// object, the value to write next: redo and undo are the same swap, so each
// restores what the other replaced. Objects that already carry the new value
// are left out; a command left with none is invalid and not pushed.

#include "commands/mergeable_command_id.h"
#include "pellin_widgets/app/archive_command.h"

#include "archive/access.h"
#include "archive/typed_access.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <type_traits>
#include <vector>

template <class T, class Value, class Arg, class GetterResult = Arg>
class SetPropertyCommand : public ArchiveCommand
{
public:
    using Getter = GetterResult (T::*)() const;
    using Setter = void (T::*)(Arg);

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
        : ArchiveCommand(text, parent)
        , m_getterKey(static_cast<Getter>(getter))
        , m_get([getter](const T& object) -> Value { return (static_cast<const GetterOwner&>(object).*getter)(); })
        , m_set([setter](T& object, Arg value) { (static_cast<SetterOwner&>(object).*setter)(value); })
        , m_arrayOf(std::move(arrayOf))
        , m_mergeable(mergeable)
        , m_mergeTag(mergeTag)
    {
        for (const std::uint32_t id : objects) {
            const Archive::ConstObjectPtr<T> object(Archive::get(m_arrayOf(), id));
            if (object && !(m_get(*object) == value))
                m_values[id] = Value(value);
        }
    }

    int id() const override
    {
        return Commands::mergeableCommandId<SetPropertyCommand>();
    }

    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* same = dynamic_cast<const SetPropertyCommand*>(other);
        if (!same || same->id() != id() || !m_mergeable || !same->m_mergeable || same->m_getterKey != m_getterKey ||
            same->m_mergeTag != m_mergeTag || same->m_values.size() != m_values.size())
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

protected:
    void doRedo() override { apply(); }
    void doUndo() override { apply(); }

private:
    void apply()
    {
        for (auto& [objectId, value] : m_values) {
            const Archive::ObjectPtr<T> object(Archive::getMod(m_arrayOf(), objectId));
            if (!object)
                continue;
            Value current = m_get(*object);
            m_set(*object, value);
            value = std::move(current);
        }
    }

    std::map<std::uint32_t, Value> m_values;
    // Tells commands of the same property apart for merging.
    Getter m_getterKey;
    std::function<Value(const T&)> m_get;
    std::function<void(T&, Arg)> m_set;
    std::function<Archive::ArrayId()> m_arrayOf;
    bool m_mergeable;
    std::int32_t m_mergeTag;
};
