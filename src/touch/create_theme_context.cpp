// The version dispatch declared with ThemeContextData, kept beside the
// versions' contexts it makes so that the base does not depend on them.

#include "touch/theme_context_data.h"

#include "touch/v1/context_data.h"

namespace Touch {

std::unique_ptr<ThemeContextData> createThemeContext(const ThemeContextInputs& inputs, InterfaceVersion version)
{
    if (version.major == 1)
        return V1::createThemeContext(inputs);
    return nullptr;
}

} // namespace Touch
