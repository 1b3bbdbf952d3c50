#pragma once

// The fixed catalogue of effect preset templates, added to a library once
// each; the order of addition is the row order of the library's list.

namespace PresetTemplates {

class Library;

void addCatalogueTemplates(Library& library);

} // namespace PresetTemplates
