#pragma once

// The editor of a 24-hour-rhythm tag: its name, number and when it starts
// each day, a fixed time or a sun event with an offset; the start commits
// its own edits.

#include "helpers/configure_tags/common_tag_widget.h"

#include <memory>

class AstroOrActualTimeComponent;

class AstroOrActualTagWidget : public CommonTagWidget
{
    Q_OBJECT

public:
    explicit AstroOrActualTagWidget(const ConfigureTagsServices& services, QWidget* parent = nullptr);
    ~AstroOrActualTagWidget() override;

    void retranslate() override;
    AstroOrActualTimeComponent* startComponent() const { return m_start.get(); }

protected:
    void applyTag(std::int64_t tagId) override;
    void load(std::int64_t tagId) override;

private:
    std::unique_ptr<AstroOrActualTimeComponent> m_start;
};
