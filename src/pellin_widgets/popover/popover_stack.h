#pragma once

// The process-wide stack of open popovers, bottom first. Entries are weak: a
// popover deleted while open (its window went away) is dropped, never left
// dangling. GUI thread only.

#include <QPointer>

#include <vector>

class PopoverWidget;

namespace Popover::Stack {

void push(PopoverWidget* popover);
void remove(PopoverWidget* popover);
// The live entries, bottom first.
std::vector<PopoverWidget*> entries();
PopoverWidget* top();

} // namespace Popover::Stack
