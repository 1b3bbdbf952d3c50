#pragma once

// The device types that no fixture carries, each matched to a library type
// or unknown; clicking one lets the user choose its type.

#include "helpers/helper_list_page.h"

class FixtureLibrary;
class RdmFixtureTypeDelegate;
class RdmKeyMappingModel;

class RdmFixtureTypesPage : public HelperListPage
{
    Q_OBJECT

public:
    RdmFixtureTypesPage(HelperWidget& helper, RdmKeyMappingModel& model, const FixtureLibrary& library);

    void retranslate() override;
    void styleChanged() override;

private:
    RdmKeyMappingModel& m_model;
    RdmFixtureTypeDelegate* m_delegate;
};
