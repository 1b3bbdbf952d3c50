#pragma once

// The reader's tree of a window as the desktop's bridge walks it, with the
// application's own interfaces installed as the program installs them at its
// start (the framework's, and the names given to controls as they are shown,
// the tests' application installs as the program's does).

#include "appengine/app/vesko_accessible_factories.h"
#include "pellin_widgets/accessibility/accessible_factories.h"

#include <QAccessible>
#include <QApplication>
#include <QStringList>
#include <QWidget>

#include <set>

namespace AppTest {

class ProgramReaderInterfaces
{
public:
    ProgramReaderInterfaces() { AccessibleFactories::install(VeskoAccessibleFactories::application()); }
    ~ProgramReaderInterfaces()
    {
        for (auto factory : VeskoAccessibleFactories::application())
            QAccessible::removeFactory(factory);
    }
    ProgramReaderInterfaces(const ProgramReaderInterfaces&) = delete;
    ProgramReaderInterfaces& operator=(const ProgramReaderInterfaces&) = delete;
};

// Every object under `root` a reader can move to (focusable, shown) whose
// name is empty: heard only as its role ("push button", "edit"). Each
// described by its role and its objects' classes up to the window.
inline QStringList unnamedFocusableUnder(QWidget* root)
{
    QStringList unnamed;
    std::set<QAccessibleInterface*> seen;
    const auto walk = [&](const auto& self, QAccessibleInterface* at, int depth) -> void {
        if (!at || !at->isValid() || depth > 60 || !seen.insert(at).second)
            return;
        const QAccessible::State state = at->state();
        if (state.invisible || state.offscreen)
            return;
        if (state.focusable && at->text(QAccessible::Name).trimmed().isEmpty()) {
            QString path = QStringLiteral("role %1").arg(int(at->role()));
            QAccessibleInterface* owner = at;
            while (owner && !owner->object())
                owner = owner->parent();
            if (owner != at)
                path += QStringLiteral(" in");
            for (QObject* object = owner ? owner->object() : nullptr; object; object = object->parent())
                path += QStringLiteral(" < %1(%2)").arg(QString::fromLatin1(object->metaObject()->className()),
                                                         object->objectName());
            unnamed << path;
        }
        // The grid's thousands of cells are named by their own table
        // interface; a few hundred children are enough to find a nameless one.
        const int children = at->childCount();
        for (int i = 0; i < children && i < 600; ++i)
            self(self, at->child(i), depth + 1);
    };
    walk(walk, QAccessible::queryAccessibleInterface(root), 0);
    return unnamed;
}

} // namespace AppTest
