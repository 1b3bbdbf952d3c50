#pragma once

// The user number of a tag set or tag in a user-number spin box (1 to
// 99999), stepping through the numbers still free in the object's pool. A
// finished edit commits; the number the object has already makes nothing,
// and a number another object of the pool holds is refused by the command.

#include "helpers/configure_tags/form_component.h"

class UserNumberSpinBox;

class NumberComponent : public FormComponent
{
    Q_OBJECT

public:
    QVariant value() const override;
    void retranslate() override;

    void setUserNumberArray(int array);
    void setUserNumberScope(int scope);
    // Empty box, no pool: the arrows do nothing.
    void clear();
    UserNumberSpinBox* spinBox() const { return m_spinBox; }

protected:
    QWidget* createEditor() override;
    // Also the object's own number, which stays reachable while stepping.
    void showValue(const QVariant& value) override;
    virtual void commit() = 0;

private:
    UserNumberSpinBox* m_spinBox = nullptr;
};
