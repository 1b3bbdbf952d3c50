/*
 * Uses the context of QObject::tr, so both find the same translations.
 */
#include "project_file/project_file_texts.h"

#include <QCoreApplication>

QString ProjectFileTexts::tr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}
