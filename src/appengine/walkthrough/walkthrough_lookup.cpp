/*
 * Searches the widgets below an object by class name, for classes that cannot be named as types
 * here. Both searches give null for a null start or no match.
 */
#include "appengine/walkthrough/walkthrough_lookup.h"

#include <QMetaObject>

#include <cstring>

namespace WalkthroughLookup {

bool isExactly(const QObject* object, const char* className)
{
    // Compares the meta-object's name, so a class without Q_OBJECT goes by the name of its nearest
    // base that has it.
    return object && std::strcmp(object->metaObject()->className(), className) == 0;
}

QWidget* ofExactClass(QObject* below, const char* className)
{
    if (!below)
        return nullptr;
    for (QWidget* widget : below->findChildren<QWidget*>())
        if (isExactly(widget, className))
            return widget;
    return nullptr;
}

QWidget* inheriting(QObject* below, const char* className)
{
    if (!below)
        return nullptr;
    for (QWidget* widget : below->findChildren<QWidget*>())
        if (widget->inherits(className))
            return widget;
    return nullptr;
}

} // namespace WalkthroughLookup
