/*
 * Builds a fixed list with one row for each creatable hardware type and turns a click on a row
 * into an undoable command. The type number travels in the row's Qt::UserRole data: the
 * constructor stores it there and create() reads it back, so the displayed name is never parsed.
 * The rows are made once and nothing here changes them afterwards.
 */
#include "widgets/remote_device_library_widget.h"

#include "appengine/services/undo_framework.h"
#include "commands/create_remote_device_command.h"
#include "model/core/hardware.h"
#include "style/abstract_vesko_item_delegate.h"

#include <QStandardItemModel>

#include <array>
#include <memory>

namespace {

// The remote DALI unit and the remote DMX unit, in this order.
constexpr std::array<std::uint8_t, 2> CreatableTypes{115, 114};

class RemoteDeviceItemDelegate : public AbstractVeskoItemDelegate
{
public:
    // Every row shares this one card template; the empty decorateCard() below leaves it as it is
    // for each index.
    explicit RemoteDeviceItemDelegate(QObject* parent) : AbstractVeskoItemDelegate(parent)
    {
        cardTemplate.layout = CardStyle::Medium;
    }
    void decorateCard(CardStyle&, const QModelIndex&) const override {}
};

} // namespace

RemoteDeviceLibraryWidget::RemoteDeviceLibraryWidget(UndoFramework& undo, const CommandServices& commands,
                                                     std::function<void()> endStationPlacement, QWidget* parent)
    : ProxyWidget<ShrinkWrappedListView>(parent)
    , m_undo(undo)
    , m_commands(commands)
    , m_endStationPlacement(std::move(endStationPlacement))
{
    setObjectName(QStringLiteral("remoteDeviceLibraryWidget"));
    ShrinkWrappedListView* list = view();
    list->setObjectName(QStringLiteral("remoteDeviceLibraryView"));
    list->setMouseTracking(true);
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setShrinkWrapDirections(ShrinkWrappedListView::WrapHeight);
    list->setItemDelegate(new RemoteDeviceItemDelegate(this));
    m_model = new QStandardItemModel(this);
    for (const std::uint8_t type : CreatableTypes) {
        auto* item = new QStandardItem(Hardware::hardwareTypeName(type));
        // Widened to unsigned so that toUInt() in create() gives the same number back, 115 for the
        // first row and 114 for the second.
        item->setData(unsigned(type), Qt::UserRole);
        // Replaces the item's default flags, so a row cannot be selected, edited or dragged.
        item->setFlags(Qt::ItemIsEnabled);
        m_model->appendRow(item);
    }
    list->setModel(m_model);
    connect(list, &QAbstractItemView::clicked, this, &RemoteDeviceLibraryWidget::create);
}

RemoteDeviceLibraryWidget::~RemoteDeviceLibraryWidget() = default;

void RemoteDeviceLibraryWidget::create(const QModelIndex& index)
{
    // An invalid index has no data: its type would read as 0 and a command would be made for that.
    if (!index.isValid())
        return;
    // Runs before the command is made and pushed. The test is needed because calling an empty
    // std::function throws.
    if (m_endStationPlacement)
        m_endStationPlacement();
    const auto type = std::uint8_t(index.data(Qt::UserRole).toUInt());
    auto command = std::make_unique<CreateRemoteDeviceCommand>(type, m_commands);
    m_undo.push(command);
}
