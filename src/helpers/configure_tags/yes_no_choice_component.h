#pragma once

// A yes/no option of a tag set on a switch; the question is the label.
// Each toggle commits.

#include "helpers/configure_tags/form_component.h"

class SwitchControl;

class YesNoChoiceComponent : public FormComponent
{
    Q_OBJECT

public:
    QVariant value() const override;
    void retranslate() override { retranslateQuestion(); }
    SwitchControl* switchControl() const { return m_switch; }

protected:
    QWidget* createEditor() override;
    void showValue(const QVariant& value) override;
    virtual void retranslateQuestion() = 0;
    virtual void commit(bool on) = 0;

private:
    SwitchControl* m_switch = nullptr;
};
