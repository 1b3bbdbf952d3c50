#pragma once

// Icons of the application's theme by name: each requested (mode, state)
// variant whose SVG file exists in the theme's icon folder
// ("lmri:/icons/<name><suffix>.svg").

#include <QIcon>
#include <QString>

#include <utility>
#include <vector>

namespace Icons {

using Variant = std::pair<QIcon::Mode, QIcon::State>;

// Suffixes: (Normal, On) "_active", (Disabled, On) "_active_disabled",
// (Disabled, Off) "_disabled", (Selected, Off) "_selected", else none.
QString suffixOf(const Variant& variant);
QIcon loadIcon(const QString& name, const std::vector<Variant>& variants = {{QIcon::Normal, QIcon::Off}});

} // namespace Icons
