/*
 * Copies themes of the touch library into the plain records the station operations use. firstTheme
 * goes through findTheme, so a null or unknown key gives no theme in both.
 */
#include "commands/touch_theme_library_catalogue.h"

#include "touch/theme_library.h"

std::optional<TarnelOperations::TouchThemeInfo> TouchThemeLibraryCatalogue::firstTheme() const
{
    return findTheme(m_library.firstThemeUuid());
}

std::optional<TarnelOperations::TouchThemeInfo> TouchThemeLibraryCatalogue::findTheme(const QUuid& key) const
{
    const Touch::ThemeInfo* theme = key.isNull() ? nullptr : m_library.find(key);
    if (!theme)
        return std::nullopt;
    TarnelOperations::TouchThemeInfo info;
    info.key = theme->uuid;
    info.revision = theme->revision;
    for (const Touch::ThemeSkin& skin : theme->skins)
        info.skinIds.push_back(std::int32_t(skin.id));
    return info;
}
