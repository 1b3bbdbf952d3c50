#pragma once

// The grid of the fixture sampler being edited in the pixel-grid editor: its
// row count, column count and angle as they take effect (the sampler's own,
// else the default fitted to its fixtures). Action 2 is "Best fit", enabled while a
// sampler is shown: it gives the shown samplers their fitted grid and
// rectangle back. Every change is one undo command: rows and columns only
// for one sampler shown, from 1 to the grid limit; an angle is brought into
// 0 to under 360 degrees first.

#include "property_models/vesko_property_model.h"

#include "pellin_core/id_set.h"

#include <QVariant>

#include <memory>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class FixtureSampler;
class QAction;
class UndoFramework;

class FixtureSamplerPropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    enum Property : unsigned {
        RowCount = 0,
        ColumnCount = 1,
        Angle = 2,
    };
    static constexpr std::size_t SamplerCapacity = 1830;

    enum ActionIndex : int { BestFitAction = 2 };

    // The undo framework takes the edits.
    explicit FixtureSamplerPropertyModel(UndoFramework& undo, QObject* parent = nullptr);
    ~FixtureSamplerPropertyModel() override;

    QVariant value(unsigned propertyId) const override;
    bool setValue(unsigned propertyId, const QVariant& value) override;
    std::vector<unsigned> propertyIds() const override;
    void retranslate() override;
    void updateIcons() override;
    QAction* action(int index) const override;

    // The sampler the editor works on, -1 for none.
    void setSampler(int samplerId);
    // No sampler shown any more (the project closes).
    void clearSelection();
    const Pellin::Bitvector& samplers() const { return m_samplers; }

    // Follow the open project's edits.
    void onFixtureSamplerArrayChanged(const Archive::ArrayChange<FixtureSampler>& changes);

    // The "Best fit" action's step; false when every shown sampler is automatic.
    bool bestFit();

private:
    void refresh();

    UndoFramework& m_undo;
    Pellin::Bitvector m_samplers;
    QVariant m_values[3];
    std::unique_ptr<QAction> m_bestFit;
};
