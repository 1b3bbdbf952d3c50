#pragma once

// The base of the property panels: a widget bound weakly to a property model.
// It fills every editor from the model when attached, follows the model's
// value and flag changes, clears the editors when detached and passes the
// user's edits back. The static update functions put a value into one kind of
// editor with its signals blocked, so showing a value never reads as an edit;
// an invalid value (the selected objects differ) puts the editor into its
// cleared state or delta mode.

#include "pellin_widgets/property/abstract_property_model.h"

#include <QPointer>
#include <QWidget>

class DeltaDoubleSpinBox;
class DeltaSpinBox;
class LengthSpinBox;
class NaturalTimeEditWidget;
class PellinSlider;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class QTextEdit;
class SegmentedControl;

class AbstractPropertyWidget : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
    ~AbstractPropertyWidget() override;

    AbstractPropertyModel* model() const { return m_model; }
    // Clears the old model's editors, then fills them from the new one.
    void setModel(AbstractPropertyModel* model);

    // The model's setters; false when the model is gone.
    bool setValue(unsigned propertyId, const QVariant& value);
    bool offsetValue(unsigned propertyId, const QVariant& offset);
    void refreshValue(unsigned propertyId);
    void refreshFlags(unsigned propertyId);

    // Shows a value in the property's editor; invalid: the objects differ.
    virtual void updateValue(unsigned propertyId, const QVariant& value) = 0;
    virtual void updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags) = 0;

    static void updateSpinBox(QSpinBox* box, const QVariant& value);
    static void updateDeltaSpinBox(DeltaSpinBox* box, const QVariant& value);
    static void updateDoubleSpinBox(QDoubleSpinBox* box, const QVariant& value);
    static void updateDeltaDoubleSpinBox(DeltaDoubleSpinBox* box, const QVariant& value);
    static void updateLengthSpinBox(LengthSpinBox* box, const QVariant& value);
    static void updateCheckableButton(QAbstractButton* button, const QVariant& value);
    static void updateCheckBox(QCheckBox* box, const QVariant& value);
    static void updateComboBox(QComboBox* box, const QVariant& value, int role = Qt::UserRole);
    static void updateSegmentedControl(SegmentedControl* control, const QVariant& value);
    static void updateNaturalTimeEdit(NaturalTimeEditWidget* field, const QVariant& value);
    static void updateSlider(PellinSlider* slider, const QVariant& value);
    static void updateLineEdit(QLineEdit* field, const QVariant& value);
    static void updateTextEdit(QTextEdit* field, const QVariant& value);

protected:
    virtual void modelChanged(AbstractPropertyModel* oldModel, AbstractPropertyModel* newModel);

private:
    QPointer<AbstractPropertyModel> m_model;
};
