#pragma once

// The fixed catalogue of effect preset templates, added to a library once
// each; the order of addition is the row order of the library's list and
// the order in which a project that knows none of them numbers them. Their
// icons are taken from the given store, and drawn into it when it has none.

namespace PresetTemplates {

class DrawnIcons;
class Library;

void addCatalogueTemplates(Library& library, DrawnIcons& icons);

} // namespace PresetTemplates
