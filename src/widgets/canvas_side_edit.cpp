#include "widgets/canvas_side_edit.h"

#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/input/pellin_double_spin_box.h"
#include "pellin_widgets/input/refusal_tip.h"
#include "pellin_widgets/input/refused_text.h"
#include "pellin_widgets/property/abstract_property_widget.h"
#include "property_models/canvas_property_model.h"

#include <QCoreApplication>

void writeCanvasSide(AbstractPropertyWidget& view, LengthSpinBox& box, unsigned propertyId, double millimetres)
{
    const QString typed = box.spinBox()->text();
    const auto whole = unsigned(millimetres);
    const auto* canvas = qobject_cast<const CanvasPropertyModel*>(view.model());
    const unsigned least = canvas ? canvas->leastSide(propertyId) : 0;
    if (whole >= least) {
        view.setValue(propertyId, whole);
        view.refreshValue(propertyId);
        return;
    }
    // Not raised to the least side unseen: that is a size nobody typed. The
    // canvas keeps its side, and the field holds the one typed, refused.
    view.refreshValue(propertyId);
    const QString reason =
        QCoreApplication::translate("CanvasSideEdit",
                                    "%1 would leave spaces outside the canvas: the least that holds them is %2.")
            .arg(typed, box.lengthText(least));
    if (!RefusedText::holdRefusedValue(*box.spinBox(), typed, reason))
        showRefusalTip(*box.spinBox(), reason);
}
