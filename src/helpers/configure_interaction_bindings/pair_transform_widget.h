#pragma once

// What the scene and tag Toggle editors share: for the input turning off and
// for it turning on, either no change or an object of the sink to activate,
// chosen in a combo box. Choosing activation stores the sink's default object
// and puts the focus in that row's combo; a sink without one stores no change
// again. A sink of the wrong kind shows nothing selected, disables every
// control and keeps the stored values.

#include "helpers/configure_interaction_bindings/two_sided_transform_widget.h"

#include <cstdint>
#include <memory>

class InteractionPropertyKey;
class InteractionTransformDefinition;
class QComboBox;

class PairTransformWidget : public TwoSidedTransformWidget
{
    Q_OBJECT

public:
    // Stored for a side that changes nothing.
    static constexpr std::uint32_t NoChange = 0xFFFFFFFFu;

    ~PairTransformWidget() override;

    void setEditor(InteractionBindingEditor& editor) final;

    QComboBox* combo(Side side) const { return m_combos[side]; }
    // The object chosen on activation; NoChange when the sink has none.
    std::uint32_t defaultId() const { return m_defaultId; }

protected:
    // The combos' models give an object's id in idRole.
    PairTransformWidget(int idRole, QWidget* parent);

    // False when the copy is not of the edited class.
    virtual bool takeDefinition(const std::shared_ptr<InteractionTransformDefinition>& copy) = 0;
    // Points both combos at the sink's objects; false when the sink is not of
    // the edited kind.
    virtual bool loadSink(const InteractionPropertyKey& sink) = 0;
    virtual std::uint32_t sinkDefault() const = 0;
    // The combo row of an object id; -1 when it is not listed. By default
    // the row whose idRole holds the id.
    virtual int rowOf(QComboBox& combo, std::uint32_t id) const;
    virtual std::uint32_t stored(Side side) const = 0;
    virtual void store(Side side, std::uint32_t id) = 0;
    void onSegmentChanged(Side side, int segment) override;

private:
    QComboBox* createCombo(Side side);
    void showRow(Side side, std::uint32_t id);
    void clearRow(Side side);
    void onActivated(Side side, int row);

    QComboBox* m_combos[2] = {};
    int m_idRole;
    std::uint32_t m_defaultId = NoChange;
    bool m_sinkLoaded = false;
};
