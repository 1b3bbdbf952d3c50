#include "widgets/canvas_side_edit.h"

#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/input/pellin_double_spin_box.h"
#include "pellin_widgets/input/refusal_tip.h"
#include "pellin_widgets/property/abstract_property_widget.h"

#include <QCoreApplication>

void writeCanvasSide(AbstractPropertyWidget& view, LengthSpinBox& box, unsigned propertyId, double millimetres)
{
    const QString typed = box.spinBox()->text();
    const auto whole = unsigned(millimetres);
    view.setValue(propertyId, whole);
    view.refreshValue(propertyId);
    if (box.value() == double(whole))
        return;
    showRefusalTip(
        *box.spinBox(),
        QCoreApplication::translate(
            "CanvasSideEdit", "%1 would leave spaces outside the canvas: it stays at %2, the least that holds them.")
            .arg(typed, box.spinBox()->text()));
}
