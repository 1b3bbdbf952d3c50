/*
 * Supplies the text of a scene name when the base class needs one.
 */
#include "io/scene_name_lookup.h"

#include "text_utils/text_utils.h"

QString SceneNameLookup::computeName(std::uint32_t id)
{
    return TextUtils::sceneName(id, false);
}
