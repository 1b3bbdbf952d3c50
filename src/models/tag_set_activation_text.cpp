/*
 * Turns a tag-set kind number into one sentence. The text is looked up in the translation context
 * "QObject" on each call, so it follows the translators installed at that moment.
 */
#include "models/tag_set_activation_text.h"

#include "appengine/services/application_identity.h"

#include <QCoreApplication>

QString tagSetActivationText(int tagSetType)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("QObject", text); };
    switch (tagSetType) {
    case 1:
        return tr("Activated by the position of the sun");
    case 2:
        return tr("Activated at fixed or astronomical times");
    case 3:
        return tr("Activated on different days of the week");
    case 4:
        return tr("Activated during specific periods of the day");
    case 5:
        return tr("Activated in an emergency situation");
    case 6:
        return tr("Activated in different periods of the year");
    case 8:
        // The name is filled in after translation, so a translated text has to keep %1 for it to
        // appear.
        return tr("Activated by turning the dial on %1").arg(VeskoIdentity::controllerName);
    case 254:
        return tr("Activated by the user");
    default:
        return {};
    }
}
