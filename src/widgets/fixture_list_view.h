#pragma once

// The fixtures tile's list: hovering a row highlights the fixture on the
// plan, and dragging rows out hands the drag to the fixture painter, one
// fixture or the selected fixtures the list shows, which decides the drop.
// Typing finds a fixture by any of the words it is known by (its name, its
// type and kind, its space), not only by the number its row begins with.

#include "widgets/browser_item_view.h"

#include <QElapsedTimer>
#include <QListView>
#include <QString>

class FixturePainter;

class FixtureListView : public BrowserItemView<QListView>
{
    Q_OBJECT

public:
    FixtureListView(ItemUnderMouse& itemUnderMouse, FixturePainter& painter, QWidget* parent = nullptr);
    ~FixtureListView() override;

    void setItemUnderMouse(const QModelIndex& index) override;
    // One selected row drags that fixture, more drag the fixtures of the
    // selected rows together (those the list shows, not the selection's
    // hidden ones), none nothing; Qt's offered actions are not used. Public, so that a drag can
    // be started without the platform's mouse.
    void startDrag(Qt::DropActions supportedActions) override;
    // Keys typed within the platform's key interval make one text, sought
    // from the current row on (a new text from the row after it); the row
    // found becomes current and selected, as Qt's own typing does.
    void keyboardSearch(const QString& search) override;

protected:
    // Leaving the list ends what was typed: the next text is a new one.
    void focusOutEvent(QFocusEvent* event) override;

private:
    FixturePainter& m_painter;
    QString m_typed;
    QElapsedTimer m_lastTyped;
};
