#pragma once

// The canvas section of the properties panel: the length unit, the canvas's
// width and height in that unit, the background colour, the grid (shown,
// its colour, spacing and subdivisions) and the "Fit to background" button,
// bound to a canvas property model. Every edit goes to the model, which
// decides whether it becomes an edit of the project; a side the model raises
// to hold what is placed on the canvas shows the side kept, with the reason.

#include "pellin_widgets/property/abstract_property_widget.h"

#include <memory>

namespace Pellin {
class LengthStrategy;
} // namespace Pellin
class LengthSpinBox;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QSpinBox;
class QToolButton;

class CanvasPropertyWidget : public AbstractPropertyWidget
{
    Q_OBJECT

public:
    // The strategy the lengths are shown with; not null.
    explicit CanvasPropertyWidget(std::shared_ptr<Pellin::LengthStrategy> strategy, QWidget* parent = nullptr);
    ~CanvasPropertyWidget() override;

    void updateValue(unsigned propertyId, const QVariant& value) override;
    void updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags) override;

    // Colours as the panel writes them: "#AARRGGBB".
    static QString colourText(unsigned argb);
    // A "#RRGGBB" or "#AARRGGBB" text; false for anything else.
    static bool parseColour(const QString& text, unsigned& argb);

protected:
    void modelChanged(AbstractPropertyModel* oldModel, AbstractPropertyModel* newModel) override;

private:
    QLineEdit* makeColourField(unsigned propertyId, const char* name);
    QWidget* editor(unsigned propertyId) const;

    std::shared_ptr<Pellin::LengthStrategy> m_strategy;
    QFormLayout* m_form = nullptr;
    QComboBox* m_units = nullptr;
    LengthSpinBox* m_width = nullptr;
    LengthSpinBox* m_height = nullptr;
    QLineEdit* m_background = nullptr;
    QCheckBox* m_gridVisible = nullptr;
    QLineEdit* m_gridColour = nullptr;
    LengthSpinBox* m_gridSpacing = nullptr;
    QSpinBox* m_gridSubdivisions = nullptr;
    QToolButton* m_fit = nullptr;
};
