#pragma once

// What the scene and tag Advance editors share: the order question (sequential
// or random), the content question (everything the sink offers, or a custom
// ordered choice) and the card lists of the custom choice, shown only while
// the content is custom. Every change goes straight into the working copy; a
// custom list is rewritten at once when a card is added, removed or moved.
// The subset keeps the user's last custom choice while the editor is shown,
// so leaving custom and coming back restores it. Ids the stored custom list
// names that no longer exist are not shown, and stay stored until the user
// edits the list.

#include "helpers/configure_interaction_bindings/interaction_transform_properties_widget.h"
#include "io/ordered_subset_of_object_ids.h"

#include <cstdint>
#include <memory>
#include <vector>

class CachingNameLookup;
class InteractionPropertyKey;
class InteractionTransformDefinition;
class ObjectIdSubsetWidget;
class QLabel;
class VeskoSegmentedControl;

class AdvanceTransformWidget : public InteractionTransformPropertiesWidget
{
    Q_OBJECT

public:
    ~AdvanceTransformWidget() override;

    void setEditor(InteractionBindingEditor& editor) final;

    // The space or tag set whose members are offered; -1 for none.
    int ownerId() const { return m_ownerId; }
    VeskoSegmentedControl* orderControl() const { return m_orderControl; }
    VeskoSegmentedControl* contentControl() const { return m_contentControl; }
    ObjectIdSubsetWidget* subsetWidget() const { return m_subsetWidget; }
    OrderedSubsetOfObjectIds& subset() { return m_subset; }

protected:
    // The content segments carry the values 0 to contentCount - 1. The
    // subset's cards are named through `names`; a sink of the owner array (a
    // space's, a tag set's) offers its members.
    AdvanceTransformWidget(std::unique_ptr<CachingNameLookup> names, std::uint32_t ownerArrayId, int contentCount,
                           QWidget* parent);

    struct Texts
    {
        QString order;
        QString content;
        QString sequential;
        QString random;
        QString custom;
        QString included;
        QString excluded;
    };
    void applyTexts(const Texts& texts);
    void setContentText(int content, const QString& text);

    // False when the copy is not of the edited class (nothing is edited).
    virtual bool takeDefinition(const std::shared_ptr<InteractionTransformDefinition>& copy) = 0;
    virtual std::vector<std::uint32_t> candidatesOf(int owner) const = 0;
    virtual bool exists(std::uint32_t id) const = 0;
    virtual int customContent() const = 0;
    virtual int mode() const = 0;
    virtual int content() const = 0;
    virtual void storeMode(int mode) = 0;
    virtual void storeContent(int content) = 0;
    virtual std::vector<std::uint32_t> storedList() const = 0;
    virtual void storeList(std::vector<std::uint32_t> ids) = 0;
    virtual bool hasDefinition() const = 0;
    virtual void updateContentTexts() = 0;

private:
    int ownerOf(const InteractionPropertyKey& sink) const;
    void reloadSubset();
    void storeSubset();
    void onOrderChanged(int index);
    void onContentChanged(int index);
    void showSubsetForContent();

    OrderedSubsetOfObjectIds m_subset;
    std::unique_ptr<CachingNameLookup> m_names;
    std::uint32_t m_ownerArrayId;
    int m_ownerId = -1;
    QLabel* m_orderLabel = nullptr;
    VeskoSegmentedControl* m_orderControl = nullptr;
    QLabel* m_contentLabel = nullptr;
    VeskoSegmentedControl* m_contentControl = nullptr;
    ObjectIdSubsetWidget* m_subsetWidget = nullptr;
};
