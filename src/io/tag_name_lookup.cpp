/*
 * Fetches a tag's name from TextUtils for the caching base class.
 */
#include "io/tag_name_lookup.h"

#include "text_utils/text_utils.h"

QString TagNameLookup::computeName(std::uint32_t id)
{
    return TextUtils::tagName(id);
}
