#include "helpers/configure_tags/tag_sets_page.h"

#include "appengine/services/undo_framework.h"
#include "commands/delete_tag_set_command.h"
#include "commands/deletion_question.h"
#include "helpers/configure_tags/numbered_tag_set_model.h"
#include "helpers/helper_widget.h"
#include "models/tag_model.h"
#include "style/action_text.h"
#include "style/object_view_widget.h"
#include "style/tag_set_delegate.h"
#include "style/vesko_title_label.h"
#include "text_utils/text_utils.h"

#include <QAbstractItemView>
#include <QAction>
#include <QItemSelectionModel>
#include <QVBoxLayout>

namespace {

// The tag-set array's capacity.
constexpr std::size_t TagSetBits = 40;

} // namespace

TagSetsPage::TagSetsPage(HelperWidget& helper, const ConfigureTagsServices& services)
    : HelperPage(helper)
    , m_services(services)
    , m_selection(TagSetBits)
{
    createWidgets();
    setupModel();
    updateActionsAndTitle();
}

TagSetsPage::~TagSetsPage()
{
    // The view lets go of the model before the model goes.
    m_list->view()->setModel(nullptr);
}

void TagSetsPage::createWidgets()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_title = new VeskoTitleLabel(this);
    layout->addWidget(m_title);
    m_list = ObjectViewWidget::create(this, this);
    m_list->setObjectName(QStringLiteral("tagSetList"));
    layout->addWidget(m_list, 1);
    setFocusProxy(m_list);
    connect(m_list, &ObjectViewWidget::addNewItem, this, &TagSetsPage::createNewTagSet);
    connect(m_list, &ObjectViewWidget::editItems, this, [this] {
        const std::size_t first = m_selection.find_first();
        if (first != Pellin::Bitvector::npos)
            emit editTagSet(std::uint32_t(first));
    });
    connect(m_list, &ObjectViewWidget::deleteItems, this, [this] { deleteSelectedTagSets(); });
    connect(m_list->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        emit editTagSet(index.data(TagModel::ObjectIdRole).toUInt());
    });
}

void TagSetsPage::setupModel()
{
    m_model = std::make_unique<NumberedTagSetModel>();
    m_model->setSourceModel(&m_services.tags);
    m_list->setModel(m_model.get());
    auto* delegate = new TagSetDelegate(m_list->view());
    delegate->tagSetIdRole = TagModel::ObjectIdRole;
    m_list->setItemDelegate(delegate);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model.get(), signal, this, &TagSetsPage::updateActionsAndTitle);
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, &TagSetsPage::updateActionsAndTitle);
    connect(m_list->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TagSetsPage::updateSelection);
}

void TagSetsPage::setAddActionText(QAction* action)
{
    setActionText(action, tr("Add"), tr("Create a new tag set"));
}

void TagSetsPage::setEditActionText(QAction* action)
{
    setActionText(action, tr("Edit"), tr("Modify the selected tag set"));
}

void TagSetsPage::setDeleteActionText(QAction* action)
{
    setActionText(action, tr("Delete"), tr("Remove the selected tag sets"));
}

void TagSetsPage::retranslate()
{
    updateActionsAndTitle();
}

void TagSetsPage::updateActionsAndTitle()
{
    const bool rows = m_model->rowCount() > 0;
    m_list->action(ObjectViewWidget::EditAction)->setVisible(rows);
    m_list->action(ObjectViewWidget::DeleteAction)->setVisible(rows);
    m_title->setText(rows ? tr("Tag sets") : tr("There are no tag sets."));
    updateSelection();
}

void TagSetsPage::updateSelection()
{
    m_selection.reset();
    std::size_t selected = 0;
    for (const QModelIndex& index : m_list->selectedIndexes()) {
        const std::uint32_t id = index.data(TagModel::ObjectIdRole).toUInt();
        if (id >= m_selection.size())
            m_selection.resize(id + 1);
        if (!m_selection.test(id)) {
            m_selection.set(id);
            ++selected;
        }
    }
    m_list->action(ObjectViewWidget::DeleteAction)->setEnabled(selected > 0);
    m_list->action(ObjectViewWidget::EditAction)->setEnabled(selected == 1);
}

void TagSetsPage::deleteSelectedTagSets()
{
    const std::size_t count = m_selection.count();
    if (count == 0)
        return;
    const QString question =
        count == 1 ? tr("Do you want to delete %1?")
                         .arg(TextUtils::tagSetName(std::uint32_t(m_selection.find_first())).text)
                   : tr("Do you want to delete these tag sets?");
    // What goes with the sets is said before they go.
    const QString what = count == 1 ? TextUtils::tagSetName(std::uint32_t(m_selection.find_first())).text
                                    : tr("%n tag set(s)", nullptr, int(count));
    const QString consequences =
        Commands::deletionConsequences(what, Commands::eventsRecallingTagsOf(m_selection),
                                       Commands::interactionsChangedByDeletingTagSets(m_selection));
    const QVariant answer = showMessage(tr("Delete tag set"),
                                        consequences.isEmpty() ? question : question + QLatin1Char(' ') + consequences,
                                        {HelperChoice{tr("Cancel"), QString(), HelperChoiceKind::Reject, false},
                                         HelperChoice{tr("Delete"), QString(), HelperChoiceKind::Destructive, true}});
    if (!answer.isValid() || !answer.toBool())
        return;
    auto command = std::make_unique<DeleteTagSetCommand>(m_selection, m_services.commands);
    m_services.undo.push(command);
}
