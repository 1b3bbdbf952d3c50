#pragma once

// The factories of the application's own interfaces for readers of the
// screen (its views, its main window, cards, the walkthrough's bubble,
// overlay dialogs), in the order they are asked: before the framework's
// (AccessibleFactories::framework()), which the application installs
// first.

#include <QAccessible>

#include <span>

namespace VeskoAccessibleFactories {

std::span<const QAccessible::InterfaceFactory> application();

} // namespace VeskoAccessibleFactories
