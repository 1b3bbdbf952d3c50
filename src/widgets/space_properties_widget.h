#pragma once

// The properties panel's view of the selected spaces: name, number and colour
// always shown; under "Properties" the placement (X and Y within the canvas)
// and the dependency type, whose rows the model hides for selections that
// have none. Edits go to the space property model; a refused number or
// position shows the model's value again. The canvas size bounds X and Y.
// Its tool bar: "Enable space edits", "Edit effect order..." and "Edit pixel
// grid..." at the left, "Delete" at the right.

#include "pellin_widgets/property/abstract_property_widget.h"
#include "pellin_widgets/translatable_widget.h"
#include "widgets/properties_view.h"

#include <memory>

namespace Pellin {
class LengthStrategy;
} // namespace Pellin
class LengthSpinBox;
class QAbstractItemModel;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class SpacePropertyModel;
class UserNumberSpinBox;
class VeskoProgressiveDisclosureButton;

class SpacePropertiesWidget : public PropertiesView<TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>>
{
    Q_OBJECT

public:
    struct Sources
    {
        SpacePropertyModel* spaces = nullptr;
        // The project canvas; its property 3 is the canvas size in millimetres.
        AbstractPropertyModel* canvas = nullptr;
        // The colours offered, each in item data role 257.
        QAbstractItemModel* colours = nullptr;
        std::shared_ptr<Pellin::LengthStrategy> lengths;
    };

    explicit SpacePropertiesWidget(const Sources& sources, QWidget* parent = nullptr);
    ~SpacePropertiesWidget() override;

    void updateValue(unsigned propertyId, const QVariant& value) override;
    void updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags) override;
    void retranslate() override;

    QLineEdit* nameEdit() const { return m_name; }
    UserNumberSpinBox* numberBox() const { return m_number; }
    QComboBox* colourBox() const { return m_colour; }
    QComboBox* typeBox() const { return m_type; }
    LengthSpinBox* xBox() const { return m_x; }
    LengthSpinBox* yBox() const { return m_y; }
    VeskoProgressiveDisclosureButton* disclosure() const { return m_disclosure; }
    QWidget* dependency() const { return m_dependency; }

    // The model's value of a position as written: halves away from zero.
    static quint32 roundedMillimetres(double millimetres);

private:
    QLabel* makeLabel(const char* name, Qt::Alignment alignment);
    QWidget* buildPlacement(QWidget* parent);
    void connectEditors();
    void onCanvasValue(unsigned propertyId, const QVariant& value);
    void writePosition(unsigned propertyId, double millimetres);

    AbstractPropertyModel* m_canvas;
    QLabel* m_spaceTitle;
    QLabel* m_placementTitle;
    QLabel* m_dependencyTitle;
    QLabel* m_nameLabel;
    QLabel* m_numberLabel;
    QLabel* m_colourLabel;
    QLabel* m_xLabel;
    QLabel* m_yLabel;
    QLabel* m_typeLabel;
    QLineEdit* m_name;
    UserNumberSpinBox* m_number;
    QComboBox* m_colour;
    QComboBox* m_type;
    LengthSpinBox* m_x;
    LengthSpinBox* m_y;
    VeskoProgressiveDisclosureButton* m_disclosure;
    QWidget* m_dependency = nullptr;
    std::shared_ptr<Pellin::LengthStrategy> m_lengths;
};
