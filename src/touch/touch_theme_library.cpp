#include "touch/touch_theme_library.h"

TouchThemeLibrary::TouchThemeLibrary(bool developerMode)
    : m_developerMode(developerMode)
{
}

TouchThemeLibrary::~TouchThemeLibrary() = default;
