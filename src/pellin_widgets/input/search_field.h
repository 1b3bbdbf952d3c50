#pragma once

// The library's search box: a line edit with a magnifier drawn inside its left
// edge, the placeholder "Search" and a clear button. Escape empties it (and
// only in an empty field closes the window around it), and the up and down
// arrows leave as signals, so a list under the field can be driven while the
// keyboard stays in the field; a field given its result list instead moves
// the focus into the list with Down, on its current row or its first. The undo and redo keys are left to the
// application's commands instead of undoing the typing.

#include <QLineEdit>
#include <QPixmap>
#include <QPointer>

class QAbstractItemView;

class SearchField : public QLineEdit
{
    Q_OBJECT

public:
    explicit SearchField(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    // Where the magnifier is drawn.
    QRect iconRect() const;
    // The list that Down enters; none, the default, leaves Down to the signal.
    void setResultList(QAbstractItemView* list) { m_results = list; }

signals:
    void upPressed();
    void downPressed();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateIcon();
    int frameWidth() const;

    // Down into the result list; false without one or with nothing in it.
    bool enterResults();

    QPixmap m_icon;
    QPointer<QAbstractItemView> m_results;
};
