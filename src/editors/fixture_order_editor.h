#pragma once

// The plan mode that sets the order of fixtures by drawing through them.
// Until its drawing exists it shows the stored orders and announces nothing.

#include "appengine/services/vesko_state_text.h"
#include "pellin_core/id_set.h"

#include <QObject>

#include <cstdint>

class FixtureOrderEditor : public QObject
{
    Q_OBJECT

public:
    explicit FixtureOrderEditor(QObject* parent = nullptr);
    ~FixtureOrderEditor() override;

    // Texts follow the language in use.
    void retranslate();

    // The order the editor shows for the fixture; -1 for none.
    std::int32_t order(std::uint32_t fixtureId) const;

    // The title and tip of the "EditFixtureOrder" mode, set when editing starts.
    VeskoStateText& stateText() { return m_stateText; }

signals:
    // The fixtures whose shown order changed.
    void orderChanged(const Pellin::Bitvector& fixtures);

private:
    VeskoStateText m_stateText;
};
