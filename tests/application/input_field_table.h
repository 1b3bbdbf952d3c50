#pragma once

// The rows of the in-program input tables: a field where the user meets it,
// and what is typed into it with what must come of it. Each table's fixture
// opens its helper or panel, hands the field over as a Place, and checkTyping
// types (Ctrl+A, the keys, then a click into the next field) and checks what
// the field shows, the reason it gives at the field (its tool tip) and what
// its owner holds afterwards.

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace AppTest::InputFieldTable {

// A field where the user meets it: what is typed into, where the user
// clicks next, and what the field shows and its owner holds.
struct Place
{
    QWidget* typedInto = nullptr;
    QWidget* next = nullptr;
    std::function<QString()> shown;
    // Empty for an owner that stores only when its helper closes: the
    // opener then leaves what it holds in the text checkTyping is given.
    std::function<QString()> stored;
};

struct Typing
{
    const char* keys;
    const char* shown;
    // The start of the reason shown at the field; empty when none is.
    const char* reason;
    const char* stored;
};

// Opens the field's helper or panel, runs the typing there and closes it.
using Open = std::function<void(const std::function<void(Place&)>& typing)>;

// How the text reaches the field: key by key, or pasted with Ctrl+V.
enum class Entry { Typed, Pasted };

// A field of a table, opened by a member of the table's fixture.
template <class Fixture>
struct Row
{
    const char* area;
    const char* field;
    void (Fixture::*open)(const std::function<void(Place&)>& typing);
    std::vector<Typing> typings;
};

// Ctrl+A and the keys (or the text pasted), then a click into the next
// field. The reasons shown at the field: the tool tip standing after the
// typing, and the one after the click (a click hides the first).
QStringList typeAndLeave(Place& place, const QString& keys, Entry entry = Entry::Typed);

// One typing through the opener, checked. afterClose is where the opener
// leaves what the owner holds once the helper closed, for a Place without
// `stored`; it is cleared first.
void checkTyping(const Open& open, const Typing& typing, QString& afterClose, Entry entry = Entry::Typed);

// The rows but those opened by one of `dropped`.
template <class Fixture>
std::vector<Row<Fixture>> rowsWithout(const std::vector<Row<Fixture>>& rows,
                                      const std::vector<decltype(Row<Fixture>::open)>& dropped)
{
    std::vector<Row<Fixture>> kept;
    for (const Row<Fixture>& row : rows)
        if (std::find(dropped.begin(), dropped.end(), row.open) == dropped.end())
            kept.push_back(row);
    return kept;
}

// After a typing the field took (no reason shown): the project saved,
// closed and opened again by `reopen`, then the field, opened afresh without
// typing, shows what was typed, and its owner (when the Place says) holds
// what it stored.
void checkReopened(const Open& open, const Typing& typing, const std::function<void()>& reopen);

// Every typing of every row, each in a helper or panel opened afresh; with
// `reopen`, only those the field takes, each checked again after a save and
// a reopen.
template <class Fixture>
void checkRows(Fixture& fixture, const std::vector<Row<Fixture>>& rows, QString& afterClose, Entry entry = Entry::Typed,
               const std::function<void()>& reopen = {})
{
    for (const Row<Fixture>& row : rows) {
        for (const Typing& typing : row.typings) {
            SCOPED_TRACE(std::string(row.area) + ", " + row.field + (entry == Entry::Pasted ? ": pasted " : ": ")
                         + typing.keys);
            const Open open = [&](const auto& run) { (fixture.*row.open)(run); };
            // Refused typings are the plain table's: what a field took is
            // checked again after the reopen.
            if (reopen && *typing.reason)
                continue;
            checkTyping(open, typing, afterClose, entry);
            if (reopen)
                checkReopened(open, typing, reopen);
        }
    }
}

} // namespace AppTest::InputFieldTable
