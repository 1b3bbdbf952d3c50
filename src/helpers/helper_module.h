#pragma once

// A group of pages that several helpers share (preparing a controller, for
// example). The module builds its pages into its host helper and keeps, by
// its own page keys, the ids the host registered them under; navigation and
// questions go through the host.

#include "helpers/helper_choice.h"
#include "helpers/helper_navigation.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <map>
#include <optional>

class HelperWidget;

class HelperModule : public QObject
{
    Q_OBJECT

public:
    explicit HelperModule(HelperWidget& host, QObject* parent = nullptr);

    // Builds the pages into the host and maps them (mapPage).
    virtual void createPages() {}

    // False for an unknown key.
    bool goToPage(unsigned key);
    bool goBackToPage(unsigned key);
    std::optional<HelperPageId> pageId(unsigned key) const;

    QVariant showMessage(const QString& title, const QString& text, const QList<HelperChoice>& choices);
    void showNotice(const QString& title, const QString& text, const QString& buttonText);

    HelperWidget& host() const { return m_host; }

protected:
    void mapPage(unsigned key, HelperPageId id) { m_pageIds[key] = id; }

private:
    HelperWidget& m_host;
    std::map<unsigned, HelperPageId> m_pageIds;
};
