#pragma once

// Opening and closing the tabs of an editor whose open objects are saved with
// the project (a tab-bar state of the UI-state array, 35): an operation that
// creates or deletes an object with a tab opens or closes it in the same edit
// transaction, and the undo of a close reopens the tab where it was. Inside
// the caller's edit transaction; a state object that is missing or of another
// class is left alone.

#include <cstdint>

namespace TarnelOperations {

// Appends the tab (an id already open is listed again) and makes it current.
void openTab(std::uint32_t stateId, std::uint32_t tabId);
// Removes the first tab of that id; `index` is where it was, -1 when it was
// not open (nothing changes then). A closed current tab hands over to the one
// that takes its place, or to the new last one.
void closeTab(std::uint32_t stateId, std::uint32_t tabId, std::int32_t& index);
// The undo of closeTab: back at the index (clamped to the row) and current;
// index -1 does nothing.
void reopenTab(std::uint32_t stateId, std::uint32_t tabId, std::int32_t index);

} // namespace TarnelOperations
