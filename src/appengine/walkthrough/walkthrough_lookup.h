#pragma once

// How steps find their widgets: the first match of a recursive search below
// a widget (the main window, a panel or a helper), by class, by class and
// object name, or by the exact class name of a widget whose class lives in
// a later layer (a helper dialog, a subclass of it does not count).

#include <QObject>
#include <QString>
#include <QWidget>

namespace WalkthroughLookup {

template <class T>
T* first(QObject* below)
{
    return below ? below->findChild<T*>() : nullptr;
}

template <class T>
T* named(QObject* below, const char* name)
{
    return below ? below->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// The first widget below whose own class is exactly that one.
QWidget* ofExactClass(QObject* below, const char* className);
// Whether the object's own class is exactly that one.
bool isExactly(const QObject* object, const char* className);
// The first widget below that is of that class or inherits it.
QWidget* inheriting(QObject* below, const char* className);

} // namespace WalkthroughLookup
