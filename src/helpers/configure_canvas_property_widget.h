#pragma once

// The questions of the canvas helper's first page, bound to a canvas property
// model: the length unit, the background images (buttons of the background
// element model's actions), the canvas's width and height, whether the grid
// is shown and its spacing. Every edit goes to the model, which decides whether
// it becomes an edit of the project; the widget writes nothing itself. The
// spacing question shows only while the model offers it (the grid is shown),
// and turning the grid on moves the keyboard focus to the spacing box.

#include "pellin_widgets/property/abstract_property_widget.h"
#include "pellin_widgets/translatable_widget.h"

#include <memory>

namespace Pellin {
class LengthStrategy;
} // namespace Pellin
class BackgroundElementModel;
class CanvasPropertyModel;
class CardButton;
class LengthSpinBox;
class QComboBox;
class QLabel;
class QToolButton;
class SwitchControl;

class ConfigureCanvasPropertyWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    ConfigureCanvasPropertyWidget(CanvasPropertyModel& model, BackgroundElementModel& backgrounds,
                                  QWidget* parent = nullptr);
    ~ConfigureCanvasPropertyWidget() override;

    void updateValue(unsigned propertyId, const QVariant& value) override;
    void updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags) override;
    void retranslate() override;

    QComboBox* unitsBox() const { return m_units; }
    LengthSpinBox* widthBox() const { return m_width; }
    LengthSpinBox* heightBox() const { return m_height; }
    SwitchControl* gridSwitch() const { return m_grid; }
    LengthSpinBox* gridSpacingBox() const { return m_spacing; }
    QLabel* gridSpacingLabel() const { return m_spacingLabel; }
    CardButton* backgroundButton() const { return m_background; }
    CardButton* clearButton() const { return m_clear; }

private:
    QLabel* addQuestion(class QVBoxLayout* layout);
    LengthSpinBox* makeLength(const char* name, unsigned propertyId);
    // "Add a background..." while there is none, "Edit background..." after.
    void chooseBackgroundAction();

    BackgroundElementModel& m_backgrounds;
    std::shared_ptr<Pellin::LengthStrategy> m_strategy;
    QLabel* m_backgroundsLabel = nullptr;
    CardButton* m_background = nullptr;
    CardButton* m_clear = nullptr;
    QLabel* m_unitsLabel = nullptr;
    QLabel* m_sizeLabel = nullptr;
    QLabel* m_gridLabel = nullptr;
    QLabel* m_spacingLabel = nullptr;
    QLabel* m_times = nullptr;
    QComboBox* m_units = nullptr;
    LengthSpinBox* m_width = nullptr;
    LengthSpinBox* m_height = nullptr;
    QToolButton* m_fit = nullptr;
    SwitchControl* m_grid = nullptr;
    LengthSpinBox* m_spacing = nullptr;
};
