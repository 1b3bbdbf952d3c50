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
#include <utility>

class HelperPage;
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
    // The host's next free id counting down from -1 (as unsigned): module
    // pages never meet the host's own ids, which count up from 0.
    HelperPageId nextPageId() const;
    // Builds a page with the host as parent, registers it under the next
    // free id and maps key to that id.
    template <typename Page, typename... Args>
    Page* createPage(unsigned key, Args&&... args)
    {
        auto* page = new Page(m_host, std::forward<Args>(args)...);
        registerPage(key, page);
        return page;
    }

private:
    void registerPage(unsigned key, HelperPage* page);

    HelperWidget& m_host;
    std::map<unsigned, HelperPageId> m_pageIds;
};
