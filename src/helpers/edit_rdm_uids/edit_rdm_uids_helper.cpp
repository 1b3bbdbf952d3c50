#include "helpers/edit_rdm_uids/edit_rdm_uids_helper.h"

#include "archive/typed_access.h"
#include "helpers/edit_rdm_uids/edit_rdm_uids_page.h"
#include "model/programming/fixture.h"

EditRdmUidsHelper::EditRdmUidsHelper(UndoFramework& undo, std::uint32_t fixtureId, QWidget* parent)
    : HelperWidget(parent), m_fixtureId(fixtureId)
{
    setObjectName(QStringLiteral("editRdmUidsHelper"));
    m_page = new EditRdmUidsPage(*this, undo, fixtureId);
    m_page->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    // Cancel with edits asks "Discard all changes made?" (the page's undo
    // manager has something to revert).
    addPage(UidsPage, m_page);
    retranslate();
    goToPage(UidsPage);
}

EditRdmUidsHelper::~EditRdmUidsHelper() = default;

void EditRdmUidsHelper::retranslate()
{
    setWindowTitle(tr("Edit RDM UIDs"));
    setTitle(tr("Edit RDM UIDs"));
    HelperWidget::retranslate();
}

bool EditRdmUidsHelper::start()
{
    return bool(Archive::findObject<Fixture>(m_fixtureId));
}
