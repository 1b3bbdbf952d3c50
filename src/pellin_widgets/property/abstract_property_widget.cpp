/*
 * Moves property values between a model and the editors of a panel. setModel detaches the old
 * model, blanks its ids, fills from the new model, connects to it and finally calls modelChanged.
 * After that the model's signals drive updateValue and updateFlags, which the subclass implements,
 * while edits travel back through setValue and offsetValue. The static helpers each translate a
 * QVariant into the state of one kind of editor.
 */
#include "pellin_widgets/property/abstract_property_widget.h"

#include "pellin_widgets/input/delta_double_spin_box.h"
#include "pellin_widgets/input/delta_spin_box.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/input/natural_time_edit_widget.h"
#include "pellin_widgets/input/pellin_slider.h"
#include "pellin_widgets/input/segmented_control.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextEdit>

#include <algorithm>
#include <chrono>
#include <limits>

AbstractPropertyWidget::~AbstractPropertyWidget()
{
    // The subclass that implements updateValue and updateFlags is already destroyed here, so a
    // signal sent during the rest of the teardown would reach a pure virtual.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
}

void AbstractPropertyWidget::setModel(AbstractPropertyModel* model)
{
    AbstractPropertyModel* old = m_model;
    if (old == model)
        return;
    if (old) {
        // Disconnected before the clearing, so that a change in the old model cannot refill an
        // editor just blanked.
        disconnect(old, nullptr, this, nullptr);
        for (unsigned id : old->propertyIds()) {
            updateValue(id, QVariant());
            updateFlags(id, AbstractPropertyModel::Flags());
        }
    }
    // While the old ids are cleared model() still returns the old model; from here on updateValue
    // and updateFlags see the new one.
    m_model = model;
    if (model) {
        for (unsigned id : model->propertyIds()) {
            updateValue(id, model->value(id));
            updateFlags(id, model->flags(id));
        }
        // A direct connection updates the editor inside the emit, so it is current by the time the
        // model's notification returns.
        connect(model, &AbstractPropertyModel::valueChanged, this, &AbstractPropertyWidget::updateValue,
                Qt::DirectConnection);
        connect(model, &AbstractPropertyModel::flagsChanged, this, &AbstractPropertyWidget::updateFlags,
                Qt::DirectConnection);
    }
    // Runs last, with the editors filled and the signals connected. Either argument may be null,
    // but not both, as equal models return early.
    modelChanged(old, model);
}

void AbstractPropertyWidget::modelChanged(AbstractPropertyModel*, AbstractPropertyModel*)
{
}

bool AbstractPropertyWidget::setValue(unsigned propertyId, const QVariant& value)
{
    return m_model ? m_model->setValue(propertyId, value) : false;
}

bool AbstractPropertyWidget::offsetValue(unsigned propertyId, const QVariant& offset)
{
    return m_model ? m_model->offsetValue(propertyId, offset) : false;
}

// Reads one property again for this panel alone: the model emits nothing, so its other listeners
// are not disturbed.
void AbstractPropertyWidget::refreshValue(unsigned propertyId)
{
    if (m_model)
        updateValue(propertyId, m_model->value(propertyId));
}

void AbstractPropertyWidget::refreshFlags(unsigned propertyId)
{
    if (m_model)
        updateFlags(propertyId, m_model->flags(propertyId));
}

void AbstractPropertyWidget::updateSpinBox(QSpinBox* box, const QVariant& value)
{
    const QSignalBlocker blocker(box);
    if (value.isValid()) {
        box->setValue(value.toInt());
    } else {
        // clear() empties the text but keeps the number beneath it. Parking that at the minimum
        // lets the user retype the former value and have it count as a change: with minimum 0 and
        // 5 shown before, typing 5 goes from 0 to 5.
        box->setValue(box->minimum());
        box->clear();
    }
}

void AbstractPropertyWidget::updateDeltaSpinBox(DeltaSpinBox* box, const QVariant& value)
{
    const QSignalBlocker blocker(box);
    if (value.isValid()) {
        box->setValue(value.toInt());
        box->setDeltaMode(false);
    } else {
        // The box's number is left as it was; just the mode tells that the objects differ.
        box->setDeltaMode(true);
    }
}

void AbstractPropertyWidget::updateDoubleSpinBox(QDoubleSpinBox* box, const QVariant& value)
{
    const QSignalBlocker blocker(box);
    if (value.isValid()) {
        box->setValue(value.toDouble());
    } else {
        box->setValue(box->minimum());
        box->clear();
    }
}

void AbstractPropertyWidget::updateDeltaDoubleSpinBox(DeltaDoubleSpinBox* box, const QVariant& value)
{
    const QSignalBlocker blocker(box);
    if (value.isValid()) {
        // The value passes through float, so a double of 0.1 arrives as about 0.1000000015.
        box->setValue(static_cast<double>(value.toFloat()));
        box->setDeltaMode(false);
    } else {
        box->setDeltaMode(true);
    }
}

void AbstractPropertyWidget::updateLengthSpinBox(LengthSpinBox* box, const QVariant& value)
{
    const QSignalBlocker blocker(box);
    if (value.isValid()) {
        box->setValue(value.toDouble());
    } else {
        // A blocker silences one object, so the inner box needs its own, or clearing it would
        // emit.
        const QSignalBlocker innerBlocker(box->spinBox());
        box->spinBox()->clear();
    }
}

void AbstractPropertyWidget::updateCheckableButton(QAbstractButton* button, const QVariant& value)
{
    const QSignalBlocker blocker(button);
    // A plain button has no mixed state, so an invalid value leaves it as it is.
    if (value.isValid() && button->isCheckable())
        button->setChecked(value.toBool());
}

void AbstractPropertyWidget::updateCheckBox(QCheckBox* box, const QVariant& value)
{
    const QSignalBlocker blocker(box);
    if (value.isValid()) {
        // With tristate left on, the user's clicks would also step through the partial state.
        box->setTristate(false);
        box->setCheckState(value.toBool() ? Qt::Checked : Qt::Unchecked);
    } else {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
    }
}

void AbstractPropertyWidget::updateComboBox(QComboBox* box, const QVariant& value, int role)
{
    const QSignalBlocker blocker(box);
    // findData gives -1 for a value not in the list, so an unknown value selects nothing, just
    // like an invalid one.
    box->setCurrentIndex(value.isValid() ? box->findData(value, role, Qt::MatchExactly | Qt::MatchCaseSensitive)
                                         : -1);
}

void AbstractPropertyWidget::updateSegmentedControl(SegmentedControl* control, const QVariant& value)
{
    const QSignalBlocker blocker(control);
    control->setCurrentIndex(value.isValid() ? control->findData(value) : -1);
}

void AbstractPropertyWidget::updateNaturalTimeEdit(NaturalTimeEditWidget* field, const QVariant& value)
{
    const QSignalBlocker blocker(field);
    // A count at or above the "no value" sentinel would read as an empty field.
    const auto toTime = [](qint64 count) {
        // Clamped as 64-bit before the narrowing cast, so a huge count cannot wrap; a count equal
        // to NoTime becomes NoTime - 1.
        return static_cast<millisecs>(std::clamp<qint64>(count, std::numeric_limits<millisecs>::min(),
                                                         NaturalTimeValidator::NoTime - 1));
    };
    // Tested first because QVariant has no built-in conversion from chrono milliseconds to a
    // number: toLongLong would fail and the field would be cleared.
    if (value.metaType() == QMetaType::fromType<std::chrono::milliseconds>()) {
        field->setTime(toTime(value.value<std::chrono::milliseconds>().count()));
        return;
    }
    // Stays false for an invalid value and for one that is not a number, and both clear the field;
    // a string "1500" converts and sets 1500.
    bool ok = false;
    const qint64 count = value.isValid() ? value.toLongLong(&ok) : 0;
    if (ok)
        field->setTime(toTime(count));
    else
        field->clear();
}

void AbstractPropertyWidget::updateSlider(PellinSlider* slider, const QVariant& value)
{
    const QSignalBlocker blocker(slider);
    if (value.isValid())
        slider->setValue(value.toInt());
    else
        slider->clear();
}

void AbstractPropertyWidget::updateLineEdit(QLineEdit* field, const QVariant& value)
{
    const QSignalBlocker blocker(field);
    if (value.isValid())
        field->setText(value.toString());
    else
        field->clear();
}

void AbstractPropertyWidget::updateTextEdit(QTextEdit* field, const QVariant& value)
{
    const QSignalBlocker blocker(field);
    if (value.isValid())
        field->setPlainText(value.toString());
    else
        field->clear();
}
