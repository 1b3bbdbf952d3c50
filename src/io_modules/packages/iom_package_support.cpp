/*
 * Translates text in the "QObject" context, falling back to the text itself.
 */
#include "io_modules/packages/iom_package_support.h"

#include <QCoreApplication>

QString IoM::tr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}
