#pragma once

// The network view's rows as tiles: the product picture of the device
// model, the row's name, and below it the product name with the device
// number and, on a second line, the connection status ("Offline", the found
// serial, "%n device(s) online", "Unassigned"; a controller's serial with its
// connection, each state with a mark of its own: "K1234, ● Connected", and
// while the last upload to it did not complete, that and what it still runs
// on a line of its own: "K1234, ● Connected" / "last upload incomplete: no
// project").

#include "style/abstract_vesko_item_delegate.h"

#include <QIcon>
#include <QSize>

#include <cstdint>
#include <map>

class DeviceItemDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    // The network model's roles this delegate reads.
    enum Role {
        NodeKeyRole = 260,
        VariantRole = 261,
        FoundSerialRole = 262,
        PresenceRole = 263,
        ColourRole = 264,
        NumberRole = 267,
        HoveredRole = 268,
        // A controller's connection in words, with its mark.
        ConnectionRole = 269,
        // True while the row's controller runs with security off.
        SecurityOffRole = 270,
        // The last upload to the row's controller did not complete, in words.
        UploadNoticeRole = 271
    };

    struct Image
    {
        QIcon icon;
        QSize size;
    };

    explicit DeviceItemDelegate(QObject* parent = nullptr);
    ~DeviceItemDelegate() override;

    // Keeps the pictures already loaded.
    void loadImages();
    const std::map<std::uint8_t, Image>& images() const { return m_images; }

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
    int preferredWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static QString deviceText(const QModelIndex& index);
    static QString statusText(const QModelIndex& index);
    // The card's whole text, its name and every line under it, as its tool
    // tip shows it: a narrow card cuts the ends of long reasons.
    static QString wholeText(const QModelIndex& index);

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    std::map<std::uint8_t, Image> m_images;
};
