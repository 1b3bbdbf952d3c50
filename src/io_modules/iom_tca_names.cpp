/*
 * Looks up a template's name by kind and type number and puts it, with the module's name, into a
 * message text. A missing module or template gives empty names instead of an error.
 */
#include "io_modules/iom_tca_names.h"

#include "model/interfaces/io_m_type_key.h"

#include <stdexcept>

namespace IoM {

QString templateName(const Archive::ConstObjectPtr<IoModule>& module, std::uint32_t kind, std::uint16_t typeNumber)
{
    if (!module)
        return {};
    try {
        return module->templateForKey(IoMTypeKey(kind, typeNumber)).name;
    } catch (const std::out_of_range&) {
        return {};
    }
}

QString tcaHandlerName(const QString& text, const Archive::ConstObjectPtr<IoModule>& module, std::uint32_t kind,
                       std::uint16_t typeNumber)
{
    return text.arg(templateName(module, kind, typeNumber), module ? module->getPackage().name : QString());
}

} // namespace IoM
