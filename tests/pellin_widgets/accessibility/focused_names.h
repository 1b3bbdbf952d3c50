#pragma once

// Which objects of an accessibility tree tell a reader they have the
// keyboard focus: a reader takes each as the focus, so one at most is.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QObject>
#include <QString>

#include <string>
#include <vector>

namespace AccessibilityTest {

// The names (or class names) of every object under the interface that
// reports the focus.
inline void collectFocused(QAccessibleInterface* face, std::vector<std::string>& found)
{
    if (!face || !face->isValid())
        return;
    if (face->state().focused) {
        const QString name = face->text(QAccessible::Name);
        found.push_back(name.isEmpty() && face->object() ? face->object()->metaObject()->className()
                                                         : name.toStdString());
    }
    for (int i = 0; i < face->childCount(); ++i)
        collectFocused(face->child(i), found);
}

} // namespace AccessibilityTest
