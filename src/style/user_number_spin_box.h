#pragma once

// The spin box of an object's user number (1 to 99999). Its arrows jump to the
// next number still free in the object's number pool, the object's own number
// counting as free; a typed number that is taken goes back to the own number
// when the box loses the focus, and the box says why (on Return too, where
// the owner's model refuses it). Unbound (array -1) it ignores the arrows.

#include <QSpinBox>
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
    // Whether the typed number is another's; then the reason is shown.
    bool refusesTakenNumber();
    // The usage tracker's answers; 0 and false while no project is open.
    std::uint32_t nextFree(int value, bool up) const;
    bool isFree(int value) const;
};
