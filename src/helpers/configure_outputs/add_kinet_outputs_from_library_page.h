#pragma once

// Adds a number (1 to 100) of KiNET power supplies of one library type, each
// with one universe per port. The chosen type is kept between visits; the
// quantity starts at 1 on each visit.

#include "helpers/helper_page.h"

class KinetPowerSupplyLibrarySortProxy;
class QComboBox;
class QLabel;
class QSpinBox;
class VeskoTitleLabel;
struct ConfigureOutputsHelperServices;

class AddKinetOutputsFromLibraryPage : public HelperPage
{
    Q_OBJECT

public:
    AddKinetOutputsFromLibraryPage(HelperWidget& helper, ConfigureOutputsHelperServices& services);

    void retranslate() override;
    void onActivated() override;

    // Pushes the creation of the chosen supplies; true when it ran.
    bool add();

    QComboBox* typeBox() const { return m_typeBox; }
    QSpinBox* quantityBox() const { return m_quantityBox; }

private:
    ConfigureOutputsHelperServices& m_services;
    VeskoTitleLabel* m_title;
    QLabel* m_typeLabel;
    QLabel* m_quantityLabel;
    KinetPowerSupplyLibrarySortProxy* m_sorted;
    QComboBox* m_typeBox;
    QSpinBox* m_quantityBox;
};
