#pragma once

// The time of day at which a type-of-day or season set changes its tag.
// Each change of the time commits; the changes of one set merge.

#include "helpers/configure_tags/form_component.h"

class QTimeEdit;

class TimeOfDayComponent : public FormComponent
{
    Q_OBJECT

public:
    // The QTime shown.
    QVariant value() const override;
    void retranslate() override;
    QTimeEdit* timeEdit() const { return m_edit; }

protected:
    QWidget* createEditor() override;
    void showValue(const QVariant& value) override;

private:
    QTimeEdit* m_edit = nullptr;
};
