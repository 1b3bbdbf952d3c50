#pragma once

// Gives objects of one array new user numbers in one step. Each entry holds
// an object's current number and the number to put next; redo and undo are
// the same exchange: every current number goes back to its pool first, so
// two objects may swap numbers in one command, then each object takes its
// target, claims it and the two numbers change places. A number is valid
// when it is one of the entries' own current numbers or free in the pool of
// the object's scope; a number the pool does not hold (0, or 100000 and
// above) never is. Consecutive edits of one object merge into one step that
// returns to the number from before the first, and the number in between is
// free again. Only the first redo moves the pool's search for the next free
// number past the new one; undo and redo leave it where it is.

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "commands/mergeable_command_id.h"
#include "commands/value_swap_command.h"
#include "operations/operation_messages.h"

#include <QCoreApplication>

#include <cstdint>
#include <map>
#include <set>
#include <utility>

template <class T>
class RenumberObjectsCommand : public ValueSwapCommand
{
public:
    struct Numbers
    {
        std::uint32_t current = 0;
        std::uint32_t target = 0;
    };

    RenumberObjectsCommand(const QString& text, const CommandServices& services,
                           TarnelOperations::OperationMessages* messages = nullptr, QUndoCommand* parent = nullptr)
        : ValueSwapCommand(text, services, parent)
        , m_messages(messages)
    {
    }
    // One object to a new number; nothing is recorded when it has it already.
    RenumberObjectsCommand(std::uint32_t objectId, std::uint32_t number, const QString& text,
                           const CommandServices& services, QUndoCommand* parent = nullptr)
        : ValueSwapCommand(text, services, parent)
        , m_messages(nullptr)
    {
        addEntry(objectId, number);
    }

    // Records the object unless it is missing or already has the number.
    void addEntry(std::uint32_t objectId, std::uint32_t number)
    {
        const auto object = Archive::findObject<T>(objectId);
        if (object && object->getUserNumber() != number)
            m_entries[objectId] = Numbers{object->getUserNumber(), number};
    }
    const std::map<std::uint32_t, Numbers>& entries() const { return m_entries; }

    int id() const override { return Commands::mergeableCommandId<RenumberObjectsCommand<T>>(); }

    bool isValid() const override
    {
        if (m_entries.empty())
            return false;
        std::set<std::uint32_t> currents;
        for (const auto& [object, numbers] : m_entries)
            currents.insert(numbers.current);
        for (const auto& [object, numbers] : m_entries) {
            if (numbers.target == 0 ||
                (!currents.count(numbers.target) &&
                 !UsageTracker::isUserNumberFree(T::_getArrayId(), numbers.target, userNumberScope(object)))) {
                refuse(numbers.target);
                return false;
            }
        }
        return true;
    }

    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* later = dynamic_cast<const RenumberObjectsCommand<T>*>(other);
        if (!later || later->m_entries.size() != 1 || m_entries.size() != 1 ||
            later->m_entries.begin()->first != m_entries.begin()->first)
            return false;
        // The later command has run: its current number is the one it set.
        m_entries.begin()->second.current = later->m_entries.begin()->second.current;
        return true;
    }

protected:
    // The pool an object's number belongs to (the tag set of a tag; the
    // object itself where the pool also keeps a number-to-object lookup);
    // -1 (none) here.
    virtual std::uint32_t userNumberScope(std::uint32_t) const { return UsageRecords::NoId; }
    // After an object took its number, inside the transaction.
    virtual void userNumberChanged(std::uint32_t) {}

    void swap() override
    {
        for (const auto& [object, numbers] : m_entries)
            UsageTracker::releaseUserNumber(T::_getArrayId(), numbers.current, userNumberScope(object));
        // Only the first run moves the pool's search past the new numbers.
        const bool firstRun = state() == New;
        for (auto& [object, numbers] : m_entries) {
            if (const auto editable = Archive::editObject<T>(object))
                editable->setUserNumber(numbers.target);
            UsageTracker::claimUserNumber(T::_getArrayId(), numbers.target, firstRun, userNumberScope(object));
            userNumberChanged(object);
            std::swap(numbers.current, numbers.target);
        }
    }

private:
    void refuse(std::uint32_t number) const
    {
        if (!m_messages)
            return;
        TarnelOperations::OperationMessages::Message message;
        message.title = text();
        message.text = QCoreApplication::translate("RenumberObjectsCommand", "The number %1 is already in use.")
                           .arg(number);
        message.icon = TarnelOperations::OperationMessages::Icon::Warning;
        m_messages->show(message);
    }

    std::map<std::uint32_t, Numbers> m_entries;
    TarnelOperations::OperationMessages* m_messages;
};
