#pragma once

// What the scene and tag Toggle editors share: for the input turning off and
// for it turning on, either no change or an object of the sink to activate,
// chosen in a combo box. Choosing activation stores the sink's default object
// and puts the focus in that row's combo; a sink without one stores no change
// again. A sink of the wrong kind shows nothing selected, disables every
// control and keeps the stored values.

#include "helpers/configure_interaction_bindings/interaction_transform_properties_widget.h"

#include <cstdint>
#include <memory>

class InteractionPropertyKey;
class InteractionTransformDefinition;
class QComboBox;
class QLabel;
class VeskoSegmentedControl;

class PairTransformWidget : public InteractionTransformPropertiesWidget
{
    Q_OBJECT

public:
    enum Side { Off = 0, On = 1 };
    // Stored for a side that changes nothing.
    static constexpr std::uint32_t NoChange = 0xFFFFFFFFu;

    ~PairTransformWidget() override;

    void setEditor(InteractionBindingEditor& editor) final;

    VeskoSegmentedControl* control(Side side) const { return m_rows[side].control; }
    QComboBox* combo(Side side) const { return m_rows[side].combo; }
    // The object chosen on activation; NoChange when the sink has none.
    std::uint32_t defaultId() const { return m_defaultId; }

protected:
    explicit PairTransformWidget(QWidget* parent);

    void setTexts(const QString& offQuestion, const QString& onQuestion, const QString& noChange,
                  const QString& activate);

    // False when the copy is not of the edited class.
    virtual bool takeDefinition(const std::shared_ptr<InteractionTransformDefinition>& copy) = 0;
    // Points both combos at the sink's objects; false when the sink is not of
    // the edited kind.
    virtual bool loadSink(const InteractionPropertyKey& sink) = 0;
    virtual std::uint32_t sinkDefault() const = 0;
    // The combo row of an object id; -1 when it is not listed.
    virtual int rowOf(QComboBox& combo, std::uint32_t id) const = 0;
    virtual int idRole() const = 0;
    virtual std::uint32_t stored(Side side) const = 0;
    virtual void store(Side side, std::uint32_t id) = 0;

private:
    struct Row
    {
        QLabel* label = nullptr;
        VeskoSegmentedControl* control = nullptr;
        QComboBox* combo = nullptr;
    };

    void createRow(Side side);
    void showRow(Side side, std::uint32_t id);
    void clearRow(Side side);
    void onSegmentChanged(Side side, int index);
    void onActivated(Side side, int row);

    Row m_rows[2];
    std::uint32_t m_defaultId = NoChange;
    bool m_sinkLoaded = false;
};
