#pragma once

// The items of a Qt Quick scene a test looks for by object name, walked
// through the visual children (list and repeater delegates have no QObject
// parent, so findChild does not reach them).

#include <QQuickItem>
#include <QString>

#include <vector>

namespace AppTest {

// Every item below the root (itself included) with the name; only those
// shown when `visibleOnly` (a hidden item hides what is below it).
inline std::vector<QQuickItem*> namedItems(QQuickItem* root, const QString& name, bool visibleOnly = true)
{
    std::vector<QQuickItem*> found;
    std::vector<QQuickItem*> pending{root};
    while (!pending.empty()) {
        QQuickItem* item = pending.back();
        pending.pop_back();
        if (!item || (visibleOnly && !item->isVisible()))
            continue;
        if (item->objectName() == name)
            found.push_back(item);
        for (QQuickItem* child : item->childItems())
            pending.push_back(child);
    }
    return found;
}

} // namespace AppTest
