#pragma once

// The factories of the interfaces of ours that readers of the screen hear,
// each layer's in one table, in the order they are asked. Qt asks its
// factories from the one installed last, for each of a widget's classes
// from the most particular up, and takes the first answer: a factory that
// answers whatever class it is asked at (a menu's, a label's of ours) is
// heard over one later in the table. A table asked before another (the
// application's before the framework's) is installed after it.

#include <QAccessible>

#include <span>

namespace AccessibleFactories {

// The framework's: Qt's own controls and views, dialogs, the application.
std::span<const QAccessible::InterfaceFactory> framework();

// Installs the table's factories so that Qt asks them in the table's order
// and before any installed earlier.
void install(std::span<const QAccessible::InterfaceFactory> table);

} // namespace AccessibleFactories
