#pragma once

// The one-line texts of interactions that lists, pickers and the binding
// editor show: a binding (its source, " - ", its sink), one property, the
// object that provides a property, a binding's source as the editor lists
// it, a transform, and the problems the binding check found. They read the
// current project database and keep no state.

#include <QString>

#include <cstdint>
#include <memory>

class GpioProperties;
class InteractionPropertyKey;
class InteractionTransformDefinition;

namespace Interactions {

// Null for -1 and for an id that names no binding; an end not set reads as
// nothing.
QString bindingText(std::int32_t bindingId, const GpioProperties& gpio);
QString propertyText(const InteractionPropertyKey& key, const GpioProperties& gpio);
// The key only tells DALI properties apart.
QString providerText(const InteractionPropertyKey& key, std::uint32_t providerArray, std::uint32_t providerId);
QString sourceText(const InteractionPropertyKey& key, const GpioProperties& gpio);
// Null for a class the texts do not describe (a derived one included).
QString transformText(const std::shared_ptr<const InteractionTransformDefinition>& definition);
// The sentences for the check's problem flags, joined by spaces; empty for none.
QString problemText(std::uint32_t flags);

} // namespace Interactions
