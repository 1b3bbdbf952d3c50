#pragma once

// What the tagged-skins model asks of the theme coordinator that owns it: the
// default skin and the names of the current theme's skins.

#include "touch/touch_ids.h"

#include <QString>

class SkinNames
{
public:
    virtual Touch::SkinId defaultSkin() const = 0;
    // The skin's name in the current theme; empty when unknown.
    virtual QString skinName(Touch::SkinId skin) const = 0;

protected:
    ~SkinNames() = default;
};
