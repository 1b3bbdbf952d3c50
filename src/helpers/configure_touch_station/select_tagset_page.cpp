/*
 * Shows the top level of the coordinator's tagged-skins model as cards and turns a click on an
 * enabled one into tagSetPressed with its object id. The coordinator itself is not changed here;
 * acting on the id is left to the signal's receiver.
 */
#include "helpers/configure_touch_station/select_tagset_page.h"

#include "helpers/configure_touch_station/tagged_skins_model.h"
#include "helpers/configure_touch_station/theme_model_coordinator.h"
#include "models/tag_model.h"
#include "style/tag_set_delegate.h"

SelectTagsetPage::SelectTagsetPage(HelperWidget& helper, ThemeModelCoordinator& coordinator)
    : HelperListPage(helper)
    , m_coordinator(coordinator)
{
    setObjectName(QStringLiteral("selectTagsetPage"));
    auto* delegate = new TagSetDelegate(this);
    delegate->tagSetIdRole = TagModel::ObjectIdRole;
    delegate->cardTemplate.flags |= CardStyle::HasDisclosureArrow;
    setItemDelegate(delegate);
    setModel(&coordinator.taggedSkins());
    setTakenByKeys();
    connect(this, &HelperItemViewPage::clicked, this, [this](const QModelIndex& index) {
        if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled))
            return;
        // The flag, not the number, decides: a row without a readable id would otherwise be
        // reported as tag set 0.
        bool ok = false;
        const std::uint32_t id = index.data(TagModel::ObjectIdRole).toUInt(&ok);
        if (ok)
            emit tagSetPressed(id);
    });
    retranslate();
}

SelectTagsetPage::~SelectTagsetPage() = default;

void SelectTagsetPage::retranslate()
{
    setTitle(tr("Which tags will select the active skin?"));
}
