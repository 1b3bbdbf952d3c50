#pragma once

// The project's KiNET power supplies as cards (title the IP address,
// subtitle the type) under a tool bar: Add leads to the choice of source,
// Delete removes the selected supplies with their universes after asking,
// Edit (or a double-click, F2) opens the selected supply's address.
// Every visit starts with nothing selected.

#include "helpers/helper_page.h"
#include "pellin_core/id_set.h"

class KinetPowerSupplyModel;
class ObjectViewWidget;
class UndoFramework;
class VeskoTitleLabel;
struct ConfigureOutputsHelperServices;

class KinetOutputsPage : public HelperPage
{
    Q_OBJECT

public:
    KinetOutputsPage(HelperWidget& helper, ConfigureOutputsHelperServices& services);

    void retranslate() override;
    void onActivated() override;

    ObjectViewWidget* objectView() const { return m_objectView; }
    VeskoTitleLabel* header() const { return m_header; }
    const Pellin::Bitvector& selectedIds() const { return m_selectedIds; }

    void deleteSelected();
    // Opens the one selected card's address editor.
    void editSelectedAddress();

signals:
    void addPowerSupply();

private:
    void updateSelection();
    void updateRows();

    ConfigureOutputsHelperServices& m_services;
    VeskoTitleLabel* m_header;
    ObjectViewWidget* m_objectView;
    Pellin::Bitvector m_selectedIds;
};
