#pragma once

// The base of the editors of one tag on the tag page: each serves the tags
// of one kind of tag set, shows one tag at a time and follows its changes.

#include "helpers/configure_tags/configure_tags_services.h"

#include <QWidget>

#include <cstdint>

class ConfigureTagWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ConfigureTagWidget(const ConfigureTagsServices& services, QWidget* parent = nullptr);

    virtual std::uint8_t tagSetType() const = 0;
    virtual void retranslate() {}
    virtual bool isValid() const { return true; }

    // Shows the tag when it and its set exist and the set is of the widget's
    // kind; -1 detaches the widget. Otherwise it keeps what it showed.
    void setTag(std::int64_t tagId);
    void refresh();
    std::int64_t tagId() const { return m_tagId; }

signals:
    void validityChanged();

protected:
    virtual void applyTag(std::int64_t tagId) = 0;
    virtual void load(std::int64_t tagId) = 0;

    ConfigureTagsServices m_services;

private:
    std::int64_t m_tagId = -1;
};
