#pragma once

// What the touch-station helper reads besides the services every helper has:
// the installed themes (the library and its list model), the project's tag
// tree and what creating a station needs. The application engine fills it;
// null members are absent (no themes installed, no tag tree).

#include "commands/abstract_create_station_command.h"

class DialogService;
class QAbstractItemModel;
class SpaceGroupCache;
class SpaceMetaData;
class TagModel;
class ThemeLibraryModel;
namespace Touch {
class ThemeLibrary;
}

struct TouchStationHelperContext
{
    ThemeLibraryModel* themeModel = nullptr;
    const Touch::ThemeLibrary* themes = nullptr;
    TagModel* tags = nullptr;
    // The colours of the fixture page tree's cards.
    const SpaceMetaData* spaces = nullptr;
    const SpaceGroupCache* spaceGroups = nullptr;
    StationCreationContext creation;
    // The project's spaces (the space model) for the welcome page's scene
    // controls; the file dialog for its pictures (the real one when null).
    QAbstractItemModel* spaceModel = nullptr;
    DialogService* dialogs = nullptr;
};
