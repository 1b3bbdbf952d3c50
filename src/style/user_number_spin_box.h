#pragma once

// The spin box of an object's user number (1 to 99999). Its arrows jump to the
// next number still free in the object's number pool, the object's own number
// counting as free. A typed number that is taken is refused as the box loses
// the focus or on Return: the owner keeps the own number, and the box holds
// the number typed, marked, with the reason, under the one rule for typed
// fields (RefusedText). Unbound (array -1) it ignores the arrows.

#include <QSpinBox>
#include <QString>
#include <QVariant>

class UserNumberSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    static constexpr int Unbound = -1;
    static constexpr int Maximum = 99999;

    explicit UserNumberSpinBox(QWidget* parent = nullptr);
    ~UserNumberSpinBox() override;

    // Set by the owner: the array and scope once (-1 unbinds), the own number
    // each time it shows a new value (-1 for none).
    int arrayId = Unbound;
    int scopeId = -1;
    int ownNumber = -1;

    // Shows the object's number as its own and as the value, signals
    // blocked; an invalid number (objects that differ) clears the box.
    void showNumber(const QVariant& number);

    void stepBy(int steps) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Why the typed number cannot be taken (it is another's); empty when it
    // can.
    QString takenNumberReason();
    void holdTaken(const QString& typed, const QString& reason);
    // The usage tracker's answers; 0 and false while no project is open.
    std::uint32_t nextFree(int value, bool up) const;
    bool isFree(int value) const;
};
