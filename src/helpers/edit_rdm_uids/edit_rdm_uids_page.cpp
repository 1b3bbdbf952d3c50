#include "helpers/edit_rdm_uids/edit_rdm_uids_page.h"

#include "appengine/services/undo_framework.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/transponders.h"
#include "commands/add_rdm_uid_to_fixture_command.h"
#include "commands/remove_rdm_uid_from_fixture_command.h"
#include "fixture_library/fixture_rdm_uids_model.h"
#include "helpers/helper_undo_manager.h"
#include "helpers/helper_widget.h"
#include "model/programming/fixture.h"
#include "style/future_variant.h"
#include "style/object_view_widget.h"
#include "style/overlay_host_widget.h"
#include "style/vesko_header_label.h"
#include "style/vesko_item_delegate.h"
#include "text_utils/text_utils.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QVBoxLayout>

namespace {

QString dialogText(const char* text)
{
    return QCoreApplication::translate("ValidatedInputDialog", text);
}

} // namespace

QString EditRdmUidsPage::UidInputDialog::titleText() const
{
    return dialogText("Enter the UID of your device");
}

QString EditRdmUidsPage::UidInputDialog::labelText() const
{
    return dialogText("UID");
}

QString EditRdmUidsPage::UidInputDialog::invalidText() const
{
    return dialogText("The UID is not valid.");
}

QString EditRdmUidsPage::UidInputDialog::placeholderText() const
{
    return dialogText("Manufacturer:Device(:Subdevice)");
}

EditRdmUidsPage::EditRdmUidsPage(HelperWidget& helper, UndoFramework& undo, std::uint32_t fixtureId)
    : HelperPage(std::make_unique<HelperUndoManager>(undo), helper)
    , m_undo(undo)
    , m_fixtureId(fixtureId)
    , m_fixtureName(TextUtils::fixtureName(fixtureId, true))
    , m_model(std::make_unique<FixtureRdmUidsModel>(this))
{
    setObjectName(QStringLiteral("editRdmUidsPage"));
    m_model->setFixtureId(fixtureId);
    m_header = new VeskoHeaderLabel(this);
    m_list = ObjectViewWidget::create(nullptr, this);
    m_list->setObjectName(QStringLiteral("rdmUidList"));
    m_list->setModel(m_model.get());
    m_list->setItemDelegate(new VeskoItemDelegate(m_list));
    m_list->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->action(ObjectViewWidget::DeleteAction)->setVisible(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_list, 1);
    m_dialog = new UidInputDialog(overlayHostWidget(this));
    m_dialog->setRegularExpression(uidPattern());
    m_dialog->hide();
    connect(m_list, &ObjectViewWidget::addNewItem, m_dialog, [this] { m_dialog->show(); });
    connect(m_dialog, &VeskoOverlayDialog::finished, this, [this](const QVariant& result) {
        if (result.isValid())
            addUidFromText(result.toString());
    });
    connect(m_list, &ObjectViewWidget::deleteItems, this, &EditRdmUidsPage::deleteSelected);
    connect(m_list->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &EditRdmUidsPage::updateDeleteAction);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model.get(), signal, this, &EditRdmUidsPage::updateDeleteAction);
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, &EditRdmUidsPage::updateDeleteAction);
    if (Archive::getCurrentDatabase() != Archive::NO_ID && Archive::getArray(Fixture::_getArrayId())) {
        m_fixtures = std::make_unique<Archive::ArrayTransponder>(Fixture::_getArrayId(), 0);
        // Read the fixture once the commit is delivered, not inside the delivery.
        m_fixtures->callback = [this](const Archive::ArrayChangeSignal&) {
            QMetaObject::invokeMethod(this, [this] { m_model->refresh(); }, Qt::QueuedConnection);
        };
    }
    updateDeleteAction();
    retranslate();
}

EditRdmUidsPage::~EditRdmUidsPage()
{
    m_fixtures.reset();
}

const QRegularExpression& EditRdmUidsPage::uidPattern()
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("([0-9a-fA-F]{4}):([0-9a-fA-F]{8})(?::(51[0-2]|50[0-9]|[0-4]?[0-9]?[0-9]))?")));
    return pattern;
}

std::optional<Rdm::DeviceId> EditRdmUidsPage::parseUid(const QString& text)
{
    const QRegularExpressionMatch match = uidPattern().match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto manufacturer = static_cast<std::uint16_t>(match.captured(1).toUInt(nullptr, 16));
    const auto device = static_cast<std::uint32_t>(match.captured(2).toUInt(nullptr, 16));
    const auto subDevice = static_cast<std::uint16_t>(match.captured(3).isEmpty() ? 0 : match.captured(3).toUInt());
    return Rdm::DeviceId(manufacturer, subDevice, device);
}

bool EditRdmUidsPage::addUidFromText(const QString& text)
{
    const std::optional<Rdm::DeviceId> uid = parseUid(text);
    if (!uid)
        return false;
    m_lastAdded = false;
    m_model->addUid(*uid);
    return m_lastAdded;
}

void EditRdmUidsPage::addUid(std::uint32_t fixtureId, const Rdm::DeviceId& uid)
{
    const std::uint32_t holder = UsageTracker::getFixtureByRdmUid(uid.toNumber());
    if (holder != UsageRecords::NoId && holder != fixtureId) {
        m_notice.reset(showMessageAsync(tr("The UID is already in use."),
                                        tr("%1 already carries the UID %2.")
                                            .arg(TextUtils::fixtureName(holder, true), uid.toString()),
                                        tr("OK")));
        return;
    }
    auto command = std::make_unique<AddRdmUidToFixtureCommand>(fixtureId, uid.toNumber());
    m_lastAdded = m_undo.push(command);
    m_model->refresh();
}

void EditRdmUidsPage::removeUid(std::uint32_t fixtureId, const Rdm::DeviceId& uid)
{
    auto command = std::make_unique<RemoveRdmUidFromFixtureCommand>(fixtureId, uid.toNumber());
    m_undo.push(command);
    m_model->refresh();
}

void EditRdmUidsPage::deleteSelected()
{
    const QModelIndexList selected = m_list->selectedIndexes();
    if (selected.isEmpty())
        return;
    m_list->clearSelection();
    if (selected.first().isValid())
        m_model->removeUid(selected.first().row());
}

void EditRdmUidsPage::updateDeleteAction()
{
    m_list->action(ObjectViewWidget::DeleteAction)->setEnabled(!m_list->selectedIndexes().isEmpty());
}

void EditRdmUidsPage::retranslate()
{
    m_header->setTitle(tr("Edit the RDM UIDs for %1").arg(m_fixtureName));
    if (undoManager())
        undoManager()->text = tr("Edit RDM UIDs");
}
