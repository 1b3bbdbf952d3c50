#pragma once

// The timing of the selected timeline elements, at the right of the timeline
// editor: start, end, length, fade and release as time fields, and skew type
// and direction as lists, over the element editor's element-time model. A row
// shows only while the model marks it visible (the time rows once anything is
// selected; the skew rows never with that model). Differing values show an
// empty field. A value the model refuses is read back at once, so the field
// always ends up showing the model's value.

#include "pellin_widgets/property/abstract_property_widget.h"
#include "pellin_widgets/translatable_widget.h"

#include <array>

class NaturalTimeEditWidget;
class QComboBox;
class QLabel;

class TimelineElementTimeWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    static constexpr int TimeRows = 5;
    static constexpr int RowCount = 7;

    // The model may be null (nothing bound) and is held weakly.
    explicit TimelineElementTimeWidget(AbstractPropertyModel* model, QWidget* parent = nullptr);
    ~TimelineElementTimeWidget() override;

    void updateValue(unsigned propertyId, const QVariant& value) override;
    void updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags) override;
    void retranslate() override;

    // Ids 0 to 4.
    NaturalTimeEditWidget* timeField(unsigned propertyId) const;
    QComboBox* skewTypeBox() const { return m_skewType; }
    QComboBox* skewDirectionBox() const { return m_skewDirection; }
    QLabel* label(unsigned propertyId) const;

private:
    void writeTime(unsigned propertyId);
    void writeChoice(unsigned propertyId, QComboBox* box, int index);
    QWidget* editor(unsigned propertyId) const;

    std::array<NaturalTimeEditWidget*, TimeRows> m_times{};
    QComboBox* m_skewType;
    QComboBox* m_skewDirection;
    std::array<QLabel*, RowCount> m_labels{};
};
