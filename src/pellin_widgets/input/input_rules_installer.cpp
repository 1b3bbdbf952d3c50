/*
 * Sorts widgets by class as they are polished and hands date fields, number spin boxes and line
 * edits to the helpers for their kind, keeping no state itself.
 */
#include "pellin_widgets/input/input_rules_installer.h"

#include "pellin_widgets/input/date_field_names.h"
#include "pellin_widgets/input/section_typing_filter.h"
#include "pellin_widgets/input/spin_box_range_filter.h"
#include "pellin_widgets/input/validator_typing_filter.h"
#include "pellin_widgets/input/whole_text_tool_tip.h"

#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLineEdit>
#include <QSpinBox>

// Filters nothing until it is passed to installEventFilter.
InputRulesInstaller::InputRulesInstaller(QObject* parent)
    : QObject(parent)
{
}

bool InputRulesInstaller::eventFilter(QObject* watched, QEvent* event)
{
    // Every event of the program passes here: only a widget's first polish
    // is looked at.
    if (event->type() != QEvent::Polish || !watched->isWidgetType())
        return false;
    if (auto* field = qobject_cast<QDateTimeEdit*>(watched)) {
        DateFieldNames::useTextLanguage(*field);
        SectionTypingFilter::install(*field);
    } else if (qobject_cast<QSpinBox*>(watched) || qobject_cast<QDoubleSpinBox*>(watched))
        SpinBoxRangeFilter::install(*static_cast<QAbstractSpinBox*>(watched));
    else if (auto* line = qobject_cast<QLineEdit*>(watched)) {
        // IPAddressEdit already calls this install in its own constructor, so for such a field
        // this is a second call.
        ValidatorTypingFilter::install(*line);
        WholeTextToolTip::install(*line);
    }
    // False lets the polish event go on to the widget; true would swallow it.
    return false;
}
