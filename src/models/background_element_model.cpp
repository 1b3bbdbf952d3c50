#include "models/background_element_model.h"

#include "model/core/background_element.h"
#include "property_models/background_element_property_model.h"
#include "style/action_text.h"
#include "style/icons.h"

#include <QAction>

BackgroundElementModel::BackgroundElementModel(BackgroundElementPropertyModel& properties, QObject* parent)
    : QObject(parent)
    , m_properties(properties)
    , m_add(std::make_unique<QAction>())
    , m_editBackground(std::make_unique<QAction>())
    , m_replace(std::make_unique<QAction>())
    , m_delete(std::make_unique<QAction>())
    , m_clear(std::make_unique<QAction>())
    , m_raise(std::make_unique<QAction>())
    , m_lower(std::make_unique<QAction>())
    , m_bringToTop(std::make_unique<QAction>())
    , m_sendToBottom(std::make_unique<QAction>())
    , m_selection(capacity)
{
    for (QAction* action : {m_delete.get(), m_raise.get(), m_lower.get(), m_bringToTop.get(), m_sendToBottom.get()})
        action->setEnabled(false);
    connect(m_add.get(), &QAction::triggered, this, &BackgroundElementModel::beginNewElement);
    connect(m_replace.get(), &QAction::triggered, this, &BackgroundElementModel::beginEditSelected);
    connect(m_delete.get(), &QAction::triggered, this, [this] { deleteElements(m_selection); });
    connect(m_clear.get(), &QAction::triggered, this, [this] { clearElements(); });
    connect(m_raise.get(), &QAction::triggered, this, [this] { raiseElements(m_selection); });
    connect(m_lower.get(), &QAction::triggered, this, [this] { lowerElements(m_selection); });
    connect(m_bringToTop.get(), &QAction::triggered, this, [this] { bringElementsToTop(m_selection); });
    connect(m_sendToBottom.get(), &QAction::triggered, this, [this] { sendElementsToBottom(m_selection); });
    retranslate();
    updateIcons();
}

BackgroundElementModel::~BackgroundElementModel() = default;

void BackgroundElementModel::retranslate()
{
    setActionText(m_add.get(), tr("Add a background..."), tr("Import background images for the canvas"));
    setActionText(m_editBackground.get(), tr("Edit background..."), tr("Configure background images"));
    setActionText(m_replace.get(), tr("Edit"), tr("Replace the selected image"));
    setActionText(m_delete.get(), tr("Delete"), tr("Remove the selected image from background"));
    setActionText(m_clear.get(), tr("Clear background"), tr("Remove background from canvas"));
    setActionText(m_raise.get(), tr("Raise"), tr("Raise the selected image"));
    setActionText(m_lower.get(), tr("Lower"), tr("Lower the selected image"));
    setActionText(m_bringToTop.get(), tr("Bring to top"), tr("Bring the selected images to the top"));
    setActionText(m_sendToBottom.get(), tr("Send to bottom"), tr("Send the selected images to the bottom"));
}

void BackgroundElementModel::updateIcons()
{
    const std::pair<QAction*, const char*> icons[] = {
        {m_add.get(), "add"},     {m_replace.get(), "edit"},     {m_delete.get(), "delete"},
        {m_raise.get(), "raise"}, {m_lower.get(), "lower"},      {m_bringToTop.get(), "send_to_front"},
        {m_sendToBottom.get(), "send_to_back"},
    };
    for (const auto& [action, name] : icons)
        action->setIcon(Icons::loadIcon(QString::fromLatin1(name)));
}

void BackgroundElementModel::updateActions()
{
    const bool any = elementCount() != 0;
    for (QAction* action : {m_editBackground.get(), m_clear.get()}) {
        action->setVisible(any);
        action->setEnabled(any);
    }
    const std::size_t selected = m_selection.count();
    for (QAction* action : {m_delete.get(), m_bringToTop.get(), m_sendToBottom.get()})
        action->setEnabled(selected > 0);
    for (QAction* action : {m_replace.get(), m_raise.get(), m_lower.get()})
        action->setEnabled(selected == 1);
}

bool BackgroundElementModel::isSelected(std::uint32_t id) const
{
    return id < m_selection.size() && m_selection.test(id);
}

void BackgroundElementModel::select(std::int64_t id, int flags)
{
    if (flags & ClearFirst)
        m_selection.reset();
    if (id >= 0 && std::size_t(id) < m_selection.size()) {
        if (flags & Select)
            m_selection.set(std::size_t(id));
        else if (flags & Deselect)
            m_selection.reset(std::size_t(id));
    }
    updateActions();
}

void BackgroundElementModel::setSelection(const Pellin::Bitvector& ids, int flags)
{
    if (flags & ClearFirst)
        m_selection.reset();
    if (ids.size() == m_selection.size() && ids.any()) {
        if (flags & Select)
            m_selection |= ids;
        else if (flags & Deselect)
            m_selection -= ids;
    }
    updateActions();
}

void BackgroundElementModel::clearSelection()
{
    if (m_selection.none())
        return;
    m_selection.reset();
    updateActions();
}

void BackgroundElementModel::keepListedSelection()
{
    Pellin::Bitvector listed(capacity);
    for (int index = 0; index < elementCount(); ++index)
        if (const std::uint32_t id = elementIdAt(index); id < capacity && m_selection.test(id))
            listed.set(id);
    setSelection(listed, ClearFirst | Select);
}

void BackgroundElementModel::beginNewElement()
{
    if (m_editing)
        return;
    m_editedId = -1;
    m_editing = true;
    m_properties.reset();
    emit editStarted();
}

void BackgroundElementModel::beginEditSelected()
{
    if (m_editing || m_selection.count() != 1)
        return;
    const std::uint32_t id = std::uint32_t(m_selection.find_first());
    const BackgroundElement* current = element(id);
    if (!current)
        return;
    m_editedId = id;
    m_editing = true;
    m_properties.loadElement(*current);
    emit editStarted();
}

bool BackgroundElementModel::commitEdit()
{
    if (!m_editing)
        return false;
    const std::optional<BackgroundElement> built = m_properties.toElement();
    if (!built)
        return false;
    const bool done = m_editedId < 0 ? createElement(*built) : replaceElement(std::uint32_t(m_editedId), *built);
    if (!done)
        return false;
    m_properties.setValue(BackgroundElementPropertyModel::ImagePath, QString());
    m_editing = false;
    return true;
}

void BackgroundElementModel::cancelEdit()
{
    m_editing = false;
}
