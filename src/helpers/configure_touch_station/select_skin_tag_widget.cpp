/*
 * Lists the tags of one tag set by rooting a list view at that set's row in the coordinator's
 * tagged-skins model. The coordinator's signal moves the root when the skin tag set changes, and
 * clicks are passed on unaltered as tagSelected.
 */
#include "helpers/configure_touch_station/select_skin_tag_widget.h"

#include "helpers/configure_touch_station/tagged_skins_model.h"
#include "helpers/configure_touch_station/theme_model_coordinator.h"
#include "style/tag_set_delegate.h"

#include <QListView>
#include <QVBoxLayout>

SelectSkinTagWidget::SelectSkinTagWidget(ThemeModelCoordinator& coordinator, QWidget* parent)
    : QWidget(parent)
    , m_coordinator(coordinator)
{
    m_view = new QListView(this);
    m_view->setObjectName(QStringLiteral("skinTags"));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setMouseTracking(true);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    // A plain card per tag: no tag-set band, the skin as the second line.
    auto* delegate = new TagSetDelegate(m_view);
    delegate->tagSetIdRole = -1;
    delegate->subtitleRole = TaggedSkinsModel::SkinNameRole;
    delegate->cardTemplate.flags |= CardStyle::HasSubtitle | CardStyle::HasDisclosureArrow;
    m_view->setItemDelegate(delegate);
    // The view does not own this model, so the coordinator's model has to outlive it. Set it
    // before any root index, since setModel resets the root.
    m_view->setModel(&coordinator.taggedSkins());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(m_view, &QListView::clicked, this, &SelectSkinTagWidget::tagSelected);
    connect(&coordinator, &ThemeModelCoordinator::currentSkinTagsetChanged, this, &SelectSkinTagWidget::showTagSet);
    // The signal reports later changes only, so the first root is set here; an empty optional is
    // looked up as 0xFFFFFFFF.
    showTagSet(coordinator.skinTagSet().value_or(0xFFFFFFFFu));
}

SelectSkinTagWidget::~SelectSkinTagWidget() = default;

void SelectSkinTagWidget::setRootIndex(const QModelIndex& index)
{
    // An invalid index roots the view at the model's top level.
    m_view->setRootIndex(index);
}

void SelectSkinTagWidget::showTagSet(std::uint32_t tagSetId)
{
    setRootIndex(m_coordinator.taggedSkins().indexOfTagSet(tagSetId));
}
