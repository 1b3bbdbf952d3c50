#pragma once

// The base of the widgets that edit the settings of one kind of interaction
// transform. The properties page hands a widget the binding editor each time
// it shows it; the widget then edits the editor's working copy in place and
// never issues undo commands (the page commits or drops the copy). A widget
// whose values can be incomplete answers isValid() and emits
// validityChanged() whenever that answer may have changed.

#include "pellin_widgets/translatable_widget.h"

#include <QWidget>

class InteractionBindingEditor;
class QDoubleSpinBox;

class InteractionTransformPropertiesWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit InteractionTransformPropertiesWidget(QWidget* parent = nullptr);
    ~InteractionTransformPropertiesWidget() override;

    // Takes the editor's working copy and shows its values.
    virtual void setEditor(InteractionBindingEditor& editor) = 0;
    virtual bool isValid() const { return true; }

    // A level box: percent of the stored fraction, steps of 1, two decimals;
    // values outside the range cannot be typed.
    static QDoubleSpinBox* createPercentSpinBox(double minimum, double maximum, QWidget* parent);

signals:
    void validityChanged();
};
