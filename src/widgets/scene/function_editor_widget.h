#pragma once

// The card of one further function of the selection (a gobo wheel, an iris,
// pan or tilt): the function's name as a vertical caption, its ranges as a
// column of buttons or, for one continuous range, a slider with a marker
// per distinct position, and a spin box for the position within the range
// the selected fixtures share. Every edit goes to the extended-function
// editor; the card shows the result when that editor tells valuesChanged.

#include "editors/extended_function_editor.h"
#include "property_models/common_value.h"
#include "widgets/scene/editor_card_widget.h"

#include <QPointer>

#include <cstdint>
#include <optional>
#include <vector>

class FunctionRangeButtons;
class FunctionSlider;
class PellinDoubleSpinBox;
class QStackedWidget;
class SemiScrollArea;
class VerticalLabel;

class FunctionEditorWidget : public EditorCardWidget
{
public:
    enum Page : int { SliderPage = 0, ButtonPage = 1 };

    // The editor is not owned and outlives the card.
    explicit FunctionEditorWidget(ExtendedFunctionEditor* editor, QWidget* parent = nullptr);
    ~FunctionEditorWidget() override;

    // Binds the card to a function; its values follow at the editor's next valuesChanged.
    void setFunction(int functionId);
    int functionId() const { return m_functionId; }
    bool sliderMode() const { return m_sliderMode; }
    void clear() override;

    VerticalLabel* caption() const { return m_caption; }
    FunctionSlider* slider() const { return m_slider; }
    FunctionRangeButtons* rangeButtons() const { return m_rangeButtons; }
    PellinDoubleSpinBox* spinBox() const { return m_spinBox; }
    QStackedWidget* stack() const { return m_stack; }

private:
    void refresh();
    void showPositions(const CommonValue<std::int32_t>& position, const std::vector<std::uint32_t>& positions);
    void showSpinValue(bool editable, const CommonValue<std::int32_t>& position, std::uint32_t maximum, bool centred);
    void onSpinBoxEdited();
    void onRangeClicked(int rangeIndex);
    void onSliderEdited(std::optional<std::uint32_t> value);
    void send(std::int32_t rangeIndex, std::int32_t position);

    QPointer<ExtendedFunctionEditor> m_editor;
    int m_functionId = -1;
    std::vector<ExtendedFunctionEditor::Range> m_ranges;
    CommonValue<std::int32_t> m_currentRange;
    // The range a typed number sets: the selection's common one, or the
    // only range of a slider card while the function is set on none of
    // them yet (a new scene), so that its box takes a click and the keys.
    std::optional<std::int32_t> m_typedRange;
    bool m_sliderMode = false;
    VerticalLabel* m_caption;
    FunctionSlider* m_slider;
    FunctionRangeButtons* m_rangeButtons;
    SemiScrollArea* m_scrollArea;
    PellinDoubleSpinBox* m_spinBox;
    QStackedWidget* m_stack;
};
