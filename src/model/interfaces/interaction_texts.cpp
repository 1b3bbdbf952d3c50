/*
 * Passes each text with its disambiguation and count to Qt's translation lookup.
 */
#include "model/interfaces/interaction_texts.h"

#include <QCoreApplication>

namespace Interactions {

QString tr(const char* sourceText, const char* disambiguation, int n)
{
    return QCoreApplication::translate("Interactions", sourceText, disambiguation, n);
}

} // namespace Interactions
