/*
 * Ties the installed themes to one project folder: setting a different folder empties the list,
 * setting the same one keeps it.
 */
#include "touch/touch_theme_library.h"

TouchThemeLibrary::TouchThemeLibrary(bool developerMode)
    : m_developerMode(developerMode)
{
}

TouchThemeLibrary::~TouchThemeLibrary() = default;

void TouchThemeLibrary::setProjectFolder(const QString& folder)
{
    if (folder == m_projectFolder)
        return;
    // The project's themes go with their project.
    m_themes.clear();
    m_projectFolder = folder;
}
