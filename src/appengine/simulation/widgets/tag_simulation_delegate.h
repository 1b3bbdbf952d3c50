#pragma once

// The tag chips of the tag simulation panel: a tag the running engine holds
// active is filled in the highlight colour; a left click, a double click or
// Space (Select) on a tag activates it in the playback engine, even when it
// is active already (the engine decides what that means for its tag set).
// Tag-set headings take no input and never show the keyboard focus.

#include "style/tagging_item_delegate.h"

#include <cstdint>
#include <functional>

class PlaybackEngine;

class TagSimulationDelegate : public TaggingItemDelegate
{
    Q_OBJECT

public:
    // Activates one tag.
    using Activate = std::function<void(std::uint32_t tagId)>;

    // Activates no tag until told how (activateOn for a playback engine).
    explicit TagSimulationDelegate(QObject* parent = nullptr);
    // Activates the tag on the engine at the engine's time.
    static Activate activateOn(PlaybackEngine& engine);

    int rowKind(const QModelIndex& index) const override;
    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    void setActivate(Activate activate) { m_activate = std::move(activate); }

private:
    Activate m_activate;
};
