#pragma once

// The skins of one item type by name. Stream form: uint32 item type, uint32
// count, the skins between tags 148 in name order.

#include "archive/record_code.h"
#include "model/interfaces/interface_skin.h"

#include <QString>

#include <map>
#include <memory>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class InterfaceSkinSet
{
public:
    ARCHIVE_RECORD_CODE(InterfaceSkinSet, 149)

    using SkinMap = std::map<QString, std::unique_ptr<InterfaceSkin>>;

    InterfaceSkinSet() = default;
    explicit InterfaceSkinSet(int itemType) : m_itemType(itemType) {}
    InterfaceSkinSet(const InterfaceSkinSet& other);
    InterfaceSkinSet& operator=(const InterfaceSkinSet& other);
    ~InterfaceSkinSet();

    int getItemType() const { return m_itemType; }
    void setItemType(int itemType) { m_itemType = itemType; }
    const SkinMap& getSkins() const { return m_skins; }

    // The skin of exactly that name; when absent and `create` is set a new
    // empty skin of the set's item type is filed under the name as given.
    InterfaceSkin* skin(const QString& name, bool create);
    const InterfaceSkin* skin(const QString& name) const;
    // Takes the skin, replacing one of the same name.
    void insertSkin(std::unique_ptr<InterfaceSkin> skin);
    // Refiles the skin under the single-line new name, replacing one filed there.
    void renameSkin(const QString& oldName, const QString& newName);
    void removeSkin(const QString& name) { m_skins.erase(name); }

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

private:
    int m_itemType = 0;
    SkinMap m_skins;
};
