#pragma once

// The minutes of inactivity (1 to 60) after which an occupancy set switches
// to unoccupied, stored as seconds. Each step commits; the steps of a run
// merge into one undo step (with the plain timeout too: the same property).

#include "helpers/configure_tags/form_component.h"

class QSpinBox;

class OccupancyTimeoutComponent : public FormComponent
{
    Q_OBJECT

public:
    // Minutes as int.
    QVariant value() const override;
    void retranslate() override;
    QSpinBox* spinBox() const { return m_spinBox; }

protected:
    QWidget* createEditor() override;
    void showValue(const QVariant& value) override;

private:
    void commit(int minutes);

    QSpinBox* m_spinBox = nullptr;
};
