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
//
// The pools are usage records of the project database, so a failed run's
// rollback restores them with the objects; the entries change places only
// once the edit has committed, so that after a failure the command still
// describes what the project holds. A failed command never merges.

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
#include <vector>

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

    // Numbers from this one up are never free.
    static constexpr std::uint32_t NumberLimit = 100000;

    bool isValid() const override
    {
        if (m_entries.empty())
            return false;
        std::set<std::uint32_t> currents;
        for (const auto& [object, numbers] : m_entries)
            currents.insert(numbers.current);
        for (const auto& [object, numbers] : m_entries) {
            if (numbers.target == 0 || numbers.target >= NumberLimit ||
                (!currents.count(numbers.target) &&
                 !UsageTracker::isUserNumberFree(T::_getArrayId(), numbers.target, numberScope(object)))) {
                refuse(numbers.target);
                return false;
            }
        }
        return true;
    }

    bool mergeNext(const QUndoCommand* other) override
    {
        const auto* later = dynamic_cast<const RenumberObjectsCommand<T>*>(other);
        if (!later || later->isObsolete() || later->m_entries.size() != 1 || m_entries.size() != 1 ||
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
    virtual std::uint32_t numberScope(std::uint32_t) const { return UsageRecords::NoId; }
    // After an object took its number, inside the transaction.
    virtual void objectRenumbered(std::uint32_t) {}

    void swap() override
    {
        // An object that is gone (or an id now holding another class) is
        // passed over: its number is no longer this command's to move.
        std::vector<std::pair<Archive::ObjectPtr<T>, const Numbers*>> present;
        for (const auto& [object, numbers] : m_entries) {
            if (auto editable = Archive::editObject<T>(object)) {
                UsageTracker::releaseUserNumber(T::_getArrayId(), numbers.current, numberScope(object));
                present.emplace_back(std::move(editable), &numbers);
            }
        }
        // Only the first run moves the pool's search past the new numbers.
        const bool firstRun = state() == New;
        for (const auto& [editable, numbers] : present) {
            const auto object = std::uint32_t(editable->getObjectId());
            editable->setUserNumber(numbers->target);
            UsageTracker::claimUserNumber(T::_getArrayId(), numbers->target, firstRun, numberScope(object));
            objectRenumbered(object);
        }
    }
    // A subclass that overrides it calls it first.
    void afterEdit() override
    {
        ValueSwapCommand::afterEdit();
        for (auto& [object, numbers] : m_entries)
            std::swap(numbers.current, numbers.target);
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
