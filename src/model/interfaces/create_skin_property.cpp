// The factory declared with SkinProperty, kept beside the kinds it makes so
// that the base class does not depend on them.

#include "model/interfaces/skin_property.h"

#include "model/interfaces/double_skin_property.h"
#include "model/interfaces/int_skin_property.h"
#include "model/interfaces/plain_skin_property.h"
#include "model/interfaces/skin_property_kind.h"

std::unique_ptr<SkinProperty> createSkinProperty(int kind)
{
    switch (kind) {
    case SkinPropertyKind::Int:
        return std::make_unique<IntSkinProperty>();
    case SkinPropertyKind::Double:
        return std::make_unique<DoubleSkinProperty>();
    case SkinPropertyKind::Bool:
        return std::make_unique<BoolSkinProperty>();
    case SkinPropertyKind::String:
        return std::make_unique<StringSkinProperty>();
    case SkinPropertyKind::Colour:
        return std::make_unique<ColourSkinProperty>();
    case SkinPropertyKind::Image:
        return std::make_unique<ImageSkinProperty>();
    default:
        return nullptr;
    }
}
