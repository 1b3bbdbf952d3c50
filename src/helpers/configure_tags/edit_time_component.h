#pragma once

// A duration of a tag set in a natural time field (seconds with a number of
// decimal places). Every change of the text that reads as a new time
// commits at once; the commands merge, so a run of changes is one undo step.

#include "helpers/configure_tags/form_component.h"

class NaturalTimeEditWidget;

class EditTimeComponent : public FormComponent
{
    Q_OBJECT

public:
    // Milliseconds as int.
    QVariant value() const override;
    NaturalTimeEditWidget* timeEdit() const { return m_edit; }

protected:
    QWidget* createEditor() override;
    void showValue(const QVariant& value) override;
    virtual int decimals() const { return 0; }
    virtual void commit(int milliseconds) = 0;

private:
    NaturalTimeEditWidget* m_edit = nullptr;
};
