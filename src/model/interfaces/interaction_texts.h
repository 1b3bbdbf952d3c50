#pragma once

// The translation context of the interaction texts, apart from the property
// registry so that the value types can name themselves without it.

#include <QString>

namespace Interactions {

// Every interaction text of the program is translated in this one context.
QString tr(const char* sourceText, const char* disambiguation = nullptr, int n = -1);

} // namespace Interactions
