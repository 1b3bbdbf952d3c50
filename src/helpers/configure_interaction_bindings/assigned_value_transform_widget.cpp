#include "helpers/configure_interaction_bindings/assigned_value_transform_widget.h"

#include "helpers/configure_interaction_bindings/assigned_value_proxy_model.h"
#include "helpers/configure_interaction_bindings/value_input_dialog.h"
#include "style/icons.h"
#include "style/vesko_subtitle_label.h"

#include <QAction>
#include <QKeyEvent>
#include <QListView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The dialog's cursor placements (ValueInputDialog::showValue).
constexpr int SelectAll = 0;
constexpr int CursorAtEnd = 2;

} // namespace

AssignedValueTransformWidget::AssignedValueTransformWidget(QWidget* parent)
    : InteractionTransformPropertiesWidget(parent)
{
    m_editAction = new QAction(this);
    m_editAction->setObjectName(QStringLiteral("editValue"));
    m_editAction->setEnabled(false);
    m_clearAction = new QAction(this);
    m_clearAction->setObjectName(QStringLiteral("clearValue"));
    m_clearAction->setEnabled(false);
    connect(m_editAction, &QAction::triggered, this, [this] { openValueDialog(commonValue(), SelectAll); });
    connect(m_clearAction, &QAction::triggered, this, [this] { applyToSelection(QVariant()); });
}

AssignedValueTransformWidget::~AssignedValueTransformWidget() = default;

void AssignedValueTransformWidget::setUp(AssignedValueProxyModel* model, QAbstractItemDelegate* delegate,
                                         ValueInputDialog* dialog)
{
    m_model = model;
    m_promptLabel = new VeskoSubtitleLabel(this);
    auto* tools = new QToolBar(this);
    auto* spacer = new QWidget(tools);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tools->addWidget(spacer);
    tools->addAction(m_editAction);
    tools->addAction(m_clearAction);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("valueList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setModel(model);
    m_list->setItemDelegate(delegate);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_promptLabel);
    column->addWidget(tools);
    column->addWidget(m_list, 1);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AssignedValueTransformWidget::updateActions);
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        openValueDialog(index.data(AssignedValueProxyModel::ValueRole), SelectAll);
    });
    m_dialog = dialog;
    m_dialog->hide();
    connect(m_dialog, &ValueInputDialog::finished, this, &AssignedValueTransformWidget::onDialogFinished);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_list);
    m_list->installEventFilter(this);
    loadIcons();
}

void AssignedValueTransformWidget::loadIcons()
{
    const std::vector<Icons::Variant> variants{{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}};
    m_editAction->setIcon(Icons::loadIcon(QStringLiteral("edit"), variants));
    m_clearAction->setIcon(Icons::loadIcon(QStringLiteral("delete"), variants));
}

void AssignedValueTransformWidget::updateActions()
{
    const bool selected = m_list && m_list->selectionModel() && m_list->selectionModel()->hasSelection();
    m_editAction->setEnabled(selected);
    m_clearAction->setEnabled(selected);
}

QVariant AssignedValueTransformWidget::commonValue() const
{
    QVariant common;
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    for (const QModelIndex& row : rows) {
        const QVariant value = row.data(AssignedValueProxyModel::ValueRole);
        if (!value.isValid() || (common.isValid() && !m_model->sameValue(common, value)))
            return {};
        common = value;
    }
    return common;
}

void AssignedValueTransformWidget::openValueDialog(const QVariant& value, int selection)
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    if (m_dialog->isVisible() || rows.isEmpty())
        return;
    if (value.isValid())
        m_dialog->showValue(value, selection);
    else
        m_dialog->clear();
    m_dialog->setSubtitle(rows.size() == 1 ? oneObjectSubtitle(objectName(m_model->objectIdAt(rows.constFirst())))
                                           : selectedObjectsSubtitle());
    m_dialog->show();
    m_dialog->raise();
    m_dialog->setFocus(Qt::OtherFocusReason);
}

void AssignedValueTransformWidget::applyToSelection(const QVariant& value)
{
    // The rows are read before any value changes and kept as persistent
    // indexes, so they stay right whatever the proxy reports meanwhile.
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    std::vector<QPersistentModelIndex> kept(rows.begin(), rows.end());
    for (const QPersistentModelIndex& row : kept) {
        if (row.isValid())
            m_model->setData(row, value, AssignedValueProxyModel::ValueRole);
    }
}

void AssignedValueTransformWidget::onDialogFinished(const QVariant& result)
{
    if (result.isValid())
        applyToSelection(result);
    m_list->setFocus(Qt::OtherFocusReason);
}

bool AssignedValueTransformWidget::handleListKey(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        openValueDialog(digitValue(key - Qt::Key_0), CursorAtEnd);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_list->selectionModel()->hasSelection())
            openValueDialog(commonValue(), SelectAll);
        return true;
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        applyToSelection(QVariant());
        return true;
    }
    return false;
}

bool AssignedValueTransformWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress && handleListKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return InteractionTransformPropertiesWidget::eventFilter(watched, event);
}

void AssignedValueTransformWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        loadIcons();
    InteractionTransformPropertiesWidget::changeEvent(event);
}
