#pragma once

// A combo box whose rows show only a picture (a colour's swatch) shows no
// text for the row chosen, and Qt names a combo box by that text: a reader
// heard nothing of what was chosen. This keeps the box's description at the
// chosen row's accessible name (Qt::AccessibleTextRole, the name a reader
// hears for the row in the open list) while the box shows no text of its
// own for it, again when the choice, the rows or the language change (or
// the box shows or repaints: a choice made with its signals blocked). A
// description the box was given by its maker is left alone.

#include <QObject>
#include <QPointer>

class QAbstractItemModel;
class QComboBox;
class QEvent;

class ChosenRowDescription : public QObject
{
    Q_OBJECT

public:
    // Follows the combo box (once: a box already followed is left as it is).
    static void follow(QComboBox& box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ChosenRowDescription(QComboBox& box);

    void update();
    void watch(QAbstractItemModel* model);

    QComboBox& m_box;
    QPointer<QAbstractItemModel> m_model;
    QString m_given;
};
