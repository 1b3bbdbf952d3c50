#include "helpers/edit_rdm_uids/edit_rdm_uids_helper.h"

#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "commands/add_rdm_uid_to_fixture_command.h"
#include "commands/remove_rdm_uid_from_fixture_command.h"
#include "helpers/helper_page.h"
#include "model/output/rdm_device_id.h"
#include "model/programming/fixture.h"
#include "text_utils/text_utils.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The fixture keeps the manufacturer above the 32-bit device number.
QString uidText(std::uint64_t uid)
{
    return Rdm::DeviceId(static_cast<std::uint16_t>((uid >> 32) & 0xFFFF), 0, static_cast<std::uint32_t>(uid))
        .toString();
}

} // namespace

EditRdmUidsHelper::EditRdmUidsHelper(UndoFramework& undo, std::uint32_t fixtureId, QWidget* parent)
    : HelperWidget(parent), m_undo(undo), m_fixtureId(fixtureId)
{
    setObjectName(QStringLiteral("editRdmUidsHelper"));
    setWindowTitle(tr("RDM addresses of %1").arg(TextUtils::fixtureName(fixtureId, true)));
    setTitle(windowTitle());
    auto* page = new HelperPage(*this);
    page->setButtonMask(HelperNavigation::Finish);
    auto* layout = new QVBoxLayout(page);
    m_list = new QListWidget(page);
    m_list->setObjectName(QStringLiteral("uidList"));
    layout->addWidget(m_list, 1);
    auto* row = new QHBoxLayout;
    m_entry = new QLineEdit(page);
    m_entry->setObjectName(QStringLiteral("uidEntry"));
    m_entry->setPlaceholderText(QStringLiteral("0000:00000000"));
    auto* add = new QPushButton(tr("Add"), page);
    auto* remove = new QPushButton(tr("Remove"), page);
    row->addWidget(m_entry, 1);
    row->addWidget(add);
    row->addWidget(remove);
    layout->addLayout(row);
    connect(add, &QPushButton::clicked, this, [this] {
        if (addText(m_entry->text()))
            m_entry->clear();
    });
    connect(m_entry, &QLineEdit::returnPressed, add, &QPushButton::click);
    connect(remove, &QPushButton::clicked, this, [this] { removeRow(m_list->currentRow()); });
    addPage(UidsPage, page);
    goToPage(UidsPage);
    reload();
}

EditRdmUidsHelper::~EditRdmUidsHelper() = default;

QString EditRdmUidsHelper::finishButtonText() const
{
    return tr("Close");
}

bool EditRdmUidsHelper::start()
{
    return bool(Archive::findObject<Fixture>(m_fixtureId));
}

void EditRdmUidsHelper::reload()
{
    const auto fixture = Archive::findObject<Fixture>(m_fixtureId);
    m_listed = fixture ? fixture->getRdmUids() : std::vector<std::uint64_t>();
    m_list->clear();
    for (const std::uint64_t uid : m_listed)
        m_list->addItem(uidText(uid));
}

bool EditRdmUidsHelper::addText(const QString& text)
{
    const Rdm::DeviceId::Parsed parsed = Rdm::DeviceId::fromString(text);
    if (!parsed.valid)
        return false;
    auto command = std::make_unique<AddRdmUidToFixtureCommand>(m_fixtureId, parsed.id.uid());
    const bool added = m_undo.push(command);
    reload();
    return added;
}

bool EditRdmUidsHelper::removeRow(int row)
{
    if (row < 0 || row >= int(m_listed.size()))
        return false;
    auto command = std::make_unique<RemoveRdmUidFromFixtureCommand>(m_fixtureId, m_listed[std::size_t(row)]);
    const bool removed = m_undo.push(command);
    reload();
    return removed;
}
