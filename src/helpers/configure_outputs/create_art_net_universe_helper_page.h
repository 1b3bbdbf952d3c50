#pragma once

// Adds Art-Net universes from typed port addresses (0 to 32767) or from the
// Net, Sub-Net and Universe boxes, which write the text; typing updates the
// boxes in turn: one address shows its parts, the sixteen universes of one
// sub-net (by the sub-net bits) show Net and Sub-Net with "All universes in
// sub-net" checked, anything else empties the boxes.

#include "helpers/configure_outputs/create_universe_helper_page.h"

class QCheckBox;
class QSpinBox;

class CreateArtNetUniverseHelperPage : public CreateUniverseHelperPage
{
    Q_OBJECT

public:
    CreateArtNetUniverseHelperPage(HelperWidget& helper, QAbstractItemModel& universes);

    void retranslate() override;
    void onActivated() override;

    QSpinBox* netBox() const { return m_netBox; }
    QSpinBox* subNetBox() const { return m_subNetBox; }
    QSpinBox* universeBox() const { return m_universeBox; }
    QCheckBox* wholeSubNetBox() const { return m_wholeSubNetBox; }

    // True when the addresses are sixteen in a row of one sub-net's bits.
    static bool isWholeSubNet(const QList<Universe::Address>& addresses);

private:
    void onBoxesChanged();
    void onTextChanged();
    void showBoxes(const QList<Universe::Address>& addresses);

    QLabel* m_netLabel;
    QLabel* m_subNetLabel;
    QLabel* m_universeLabel;
    QSpinBox* m_netBox;
    QSpinBox* m_subNetBox;
    QSpinBox* m_universeBox;
    QCheckBox* m_wholeSubNetBox;
};
