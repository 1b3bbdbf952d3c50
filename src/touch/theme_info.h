#pragma once

// One touch theme of the theme library, as its manifest "theme.json"
// describes it, with the folder it was read from. Preview paths are relative
// to that folder and never leave it.

#include "model/stations/touch_station.h"
#include "touch/touch_ids.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <map>
#include <vector>

namespace Touch {

struct ThemeSkin
{
    bool operator==(const ThemeSkin&) const = default;
    SkinId id = 0;
    QString name;
};

struct ThemeInfo
{
    QUuid uuid;
    std::int32_t revision = 0;
    QString name;
    // In manifest order; an id named twice stays twice.
    std::vector<ThemeSkin> skins;
    Orientation orientationOverride = Orientation::Unspecified;
    QString path;
    QString preview;
    // One per distinct skin id: the first preview named for it.
    std::map<SkinId, QString> skinPreviews;
};

// The files of a theme the station editor shows.
struct ThemeFiles
{
    QString path;
    QString preview;
    std::map<SkinId, QString> skinPreviews;
};

} // namespace Touch
