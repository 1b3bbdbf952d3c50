#pragma once

// The base of the widgets that fill the tag-set page's "Tags" and
// "Properties" views: each serves one kind of tag set, is bound to one set
// of that kind at a time, says whether the page may go on or be committed,
// and follows changes of the set and its tags.

#include "helpers/configure_tags/configure_tags_services.h"
#include "pellin_widgets/translatable_widget.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <utility>

class ConfigureTagSetWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConfigureTagSetWidget)

public:
    explicit ConfigureTagSetWidget(const ConfigureTagsServices& services, QWidget* parent = nullptr);

    virtual std::uint8_t getTagSetType() const = 0;
    virtual bool isValid() const { return true; }
    virtual bool canCommit() { return true; }
    virtual void deactivate() {}
    virtual void tagChanged(std::uint32_t) {}
    // Title and text of the notice shown when canCommit refuses; empty: none.
    virtual std::pair<QString, QString> commitError() const { return {}; }

    // Binds the set when it exists and is of the widget's kind; otherwise
    // the widget keeps what it had.
    void setTagSet(std::uint32_t tagSetId);
    void refreshTagSet();
    std::int64_t tagSetId() const { return m_tagSetId; }

signals:
    void validityChanged();

protected:
    virtual void loadTagSet(std::uint32_t tagSetId) = 0;
    virtual void refresh(std::uint32_t tagSetId) = 0;

    ConfigureTagsServices m_services;

private:
    std::int64_t m_tagSetId = -1;
};
