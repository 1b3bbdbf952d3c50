#pragma once

// Edits a tag Advance transform: sequential or random order, and all tags of
// the sink tag set or a custom ordered choice of them. The candidates are the
// set's tags in the set's own order.

#include "helpers/configure_interaction_bindings/advance_transform_widget.h"

class TagAdvanceTransformDefinition;

class TagAdvanceTransformWidget : public AdvanceTransformWidget
{
    Q_OBJECT

public:
    explicit TagAdvanceTransformWidget(QWidget* parent = nullptr);
    ~TagAdvanceTransformWidget() override;

    void retranslate() override;

protected:
    bool takeDefinition(const std::shared_ptr<InteractionTransformDefinition>& copy) override;
    int ownerOf(const InteractionPropertyKey& sink) const override;
    std::vector<std::uint32_t> candidatesOf(int owner) const override;
    bool exists(std::uint32_t id) const override;
    int customContent() const override;
    int mode() const override;
    int content() const override;
    void storeMode(int mode) override;
    void storeContent(int content) override;
    std::vector<std::uint32_t> storedList() const override;
    void storeList(std::vector<std::uint32_t> ids) override;
    bool hasDefinition() const override { return bool(m_definition); }
    void updateContentTexts() override;

private:
    std::shared_ptr<TagAdvanceTransformDefinition> m_definition;
};
