#pragma once

// A tag set as a theme sees it (QML type "TagSet"): its id and name. The
// tag-set list model makes one per row; a wrapper a theme creates itself
// reads id 4294967295 and "Invalid TagSet". It keeps its own copy of the two
// values, so it never reads a row the tag-set model has since replaced.

#include "touch/touch_ids.h"

#include <QObject>
#include <QString>

namespace Touch {
struct TagSet;
} // namespace Touch

namespace Touch::V1 {

class QmlTagSet : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    explicit QmlTagSet(QObject* parent = nullptr);
    explicit QmlTagSet(const Touch::TagSet& tagSet, QObject* parent = nullptr);
    ~QmlTagSet() override;

    uint id() const { return m_id; }
    QString name() const { return m_name; }

private:
    TagSetId m_id = NoId;
    QString m_name;
};

} // namespace Touch::V1
