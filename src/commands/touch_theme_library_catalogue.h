#pragma once

// The touch runtime's theme library as the station operations read it: the
// first theme (in the library's own order) and a theme by key, each with its
// revision and its skins in manifest order.

#include "operations/touch_theme_catalogue.h"

namespace Touch {
class ThemeLibrary;
} // namespace Touch

class TouchThemeLibraryCatalogue : public TarnelOperations::TouchThemeCatalogue
{
public:
    explicit TouchThemeLibraryCatalogue(const Touch::ThemeLibrary& library)
        : m_library(library)
    {
    }

    std::optional<TarnelOperations::TouchThemeInfo> firstTheme() const override;
    std::optional<TarnelOperations::TouchThemeInfo> findTheme(const QUuid& key) const override;

private:
    const Touch::ThemeLibrary& m_library;
};
