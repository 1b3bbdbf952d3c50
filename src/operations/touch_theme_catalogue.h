#pragma once

// What the station operations read of the touch runtime's theme catalogue:
// the first theme and a theme by key, each with its key, revision and skins.
// The touch runtime implements it; the operations stay below it.

#include <QUuid>

#include <cstdint>
#include <optional>
#include <vector>

namespace TarnelOperations {

struct TouchThemeInfo
{
    QUuid key;
    std::int32_t revision = 0;
    std::vector<std::int32_t> skinIds;
};

class TouchThemeCatalogue
{
public:
    virtual ~TouchThemeCatalogue() = default;
    // None when the catalogue is empty.
    virtual std::optional<TouchThemeInfo> firstTheme() const = 0;
    virtual std::optional<TouchThemeInfo> findTheme(const QUuid& key) const = 0;
};

} // namespace TarnelOperations
