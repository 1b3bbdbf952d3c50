#pragma once

// The walkthroughs the program offers, as a list: the title for display,
// the UUID under Qt::UserRole + 1; a row is enabled while its walkthrough is
// available and is never selectable (told as that changes). A new sequence of steps is made each
// time one is started.

#include <QAbstractListModel>
#include <QUuid>

#include <memory>
#include <vector>

class Walkthrough;
class WalkthroughSequence;

class WalkthroughLibrary : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int UuidRole = Qt::UserRole + 1;

    WalkthroughLibrary();
    ~WalkthroughLibrary() override;

    // Appends a walkthrough; its row follows its availability.
    void add(std::unique_ptr<Walkthrough> walkthrough);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    Walkthrough* find(const QUuid& uuid) const;
    // False for a UUID the library does not know.
    bool isAvailable(const QUuid& uuid) const;
    // None for an unknown or unavailable walkthrough.
    std::unique_ptr<WalkthroughSequence> createSequence(const QUuid& uuid) const;

private:
    void refreshRow(const QUuid& uuid);

    std::vector<std::unique_ptr<Walkthrough>> m_walkthroughs;
    // Each row's availability as the views were last told it.
    std::vector<bool> m_told;
};
