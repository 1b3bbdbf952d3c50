/*
 * Keeps a map from name to skin in which the set is the sole owner of each skin, so copying a set
 * clones its skins. Insertion, renaming and loading all end in insertSkin, which takes the key
 * from the skin itself and lets the newcomer win over one of the same name. Pointers handed out by
 * skin() stay valid only while that skin remains in the set.
 */
#include "model/interfaces/interface_skin_set.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/interfaces/interface_skin.h"

namespace {

// Adds up to 24 bytes; load passes it to readCount as the least room one stored skin can take.
constexpr quint64 MinSkinEntry = 2 + 4 + 4 + 4 + 2 + 8;

} // namespace

// ---- InterfaceSkinSet ----

InterfaceSkinSet::InterfaceSkinSet(const InterfaceSkinSet& other)
    : m_itemType(other.m_itemType)
{
    for (const auto& [name, skin] : other.m_skins)
        m_skins.emplace(name, std::make_unique<InterfaceSkin>(*skin));
}

InterfaceSkinSet& InterfaceSkinSet::operator=(const InterfaceSkinSet& other)
{
    if (this != &other) {
        // The copy is finished before any member changes, so an exception while cloning leaves
        // this set as it was.
        InterfaceSkinSet copy(other);
        m_itemType = copy.m_itemType;
        m_skins = std::move(copy.m_skins);
    }
    return *this;
}

InterfaceSkinSet::~InterfaceSkinSet() = default;

InterfaceSkin* InterfaceSkinSet::skin(const QString& name, bool create)
{
    const auto found = m_skins.find(name);
    if (found != m_skins.end())
        return found->second.get();
    if (!create)
        return nullptr;
    return m_skins.emplace(name, std::make_unique<InterfaceSkin>(name, m_itemType)).first->second.get();
}

const InterfaceSkin* InterfaceSkinSet::skin(const QString& name) const
{
    const auto found = m_skins.find(name);
    return found == m_skins.end() ? nullptr : found->second.get();
}

void InterfaceSkinSet::insertSkin(std::unique_ptr<InterfaceSkin> skin)
{
    if (!skin)
        return;
    const QString name = skin->getName();
    m_skins.insert_or_assign(name, std::move(skin));
}

void InterfaceSkinSet::renameSkin(const QString& oldName, const QString& newName)
{
    // Extracting first means that renaming to the current name simply puts the skin back, and the
    // skin object keeps its address. An unknown old name changes nothing.
    auto node = m_skins.extract(oldName);
    if (node.empty())
        return;
    std::unique_ptr<InterfaceSkin> skin = std::move(node.mapped());
    skin->setName(newName);
    insertSkin(std::move(skin));
}

void InterfaceSkinSet::load(Archive::InStream& in)
{
    quint32 itemType = 0;
    in >> itemType;
    m_itemType = static_cast<int>(itemType);
    m_skins.clear();
    const quint32 count = in.readCount(MinSkinEntry);
    for (quint32 i = 0; i < count; ++i) {
        auto skin = std::make_unique<InterfaceSkin>();
        Archive::readRecord(in, *skin);
        // A name that occurs twice in the stream leaves the later skin, so the set can end up
        // smaller than count.
        insertSkin(std::move(skin));
    }
}

void InterfaceSkinSet::save(Archive::OutStream& out) const
{
    out << quint32(m_itemType) << quint32(m_skins.size());
    for (const auto& [name, skin] : m_skins)
        Archive::writeRecord(out, *skin);
}
