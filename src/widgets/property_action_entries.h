#pragma once

// Fills a menu from the QActions a property model owns, by action index, in
// the order given; a negative index puts a separator there. The menus of
// project objects are made this way, so that each entry is the model's own
// action with its text, icon, enabled state and handler.

#include <initializer_list>

class AbstractPropertyModel;
class QMenu;

namespace PropertyActionEntries {

inline constexpr int Separator = -1;

// Indices the model has no action for are left out.
void add(QMenu& menu, const AbstractPropertyModel& model, std::initializer_list<int> entries);

} // namespace PropertyActionEntries
