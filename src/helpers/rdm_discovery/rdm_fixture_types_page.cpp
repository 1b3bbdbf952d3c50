/*
 * Lists the rows of the key mapping model and words the subtitle by whether a type is still
 * unknown. The model's signal brings the subtitle up to date after new devices or a choice by the
 * user.
 */
#include "helpers/rdm_discovery/rdm_fixture_types_page.h"

#include "helpers/rdm_discovery/rdm_fixture_type_delegate.h"
#include "helpers/rdm_discovery/rdm_key_mapping_model.h"

#include <QListView>

RdmFixtureTypesPage::RdmFixtureTypesPage(HelperWidget& helper, RdmKeyMappingModel& model,
                                         const FixtureLibrary& library)
    : HelperListPage(helper), m_model(model), m_delegate(new RdmFixtureTypeDelegate(library, this))
{
    setObjectName(QStringLiteral("rdmFixtureTypesPage"));
    setModel(&m_model);
    setItemDelegate(m_delegate);
    setTakenByKeys();
    connect(&m_model, &RdmKeyMappingModel::unknownTypeCountChanged, this, &RdmFixtureTypesPage::retranslate);
    retranslate();
}

void RdmFixtureTypesPage::retranslate()
{
    setTitle(tr("Identify the fixture types"));
    setSubtitle(m_model.hasUnknownTypes() ? tr("Some of the discovered devices are not in the library.")
                                          : tr("All of the discovered devices have been matched to the library."));
}

void RdmFixtureTypesPage::styleChanged()
{
    // The delegate holds loaded icons, so they are replaced first and the view is then repainted;
    // no model data changes that would cause a repaint.
    m_delegate->reloadIcons();
    view()->viewport()->update();
}
