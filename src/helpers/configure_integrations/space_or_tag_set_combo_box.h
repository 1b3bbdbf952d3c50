#pragma once

// Chooses the target of a mapping: a space, a tag set or nothing ("Ignore").
// It holds no items; it draws the current choice (array 45 a space, 46 a tag
// set, anything else "Ignore") and opens its own chooser, which reports a
// choice through activated(arrayId, objectId).

#include <QComboBox>
#include <QIcon>

#include <cstdint>

class SpaceOrTagSetComboBoxPopup;

class SpaceOrTagSetComboBox : public QComboBox
{
    Q_OBJECT

public:
    using Popup = SpaceOrTagSetComboBoxPopup;

    SpaceOrTagSetComboBox(QAbstractItemModel& spaces, QAbstractItemModel& tagSets, QWidget* parent = nullptr);
    ~SpaceOrTagSetComboBox() override;

    // Stores the choice and repaints; no signal.
    void setCurrent(std::int32_t arrayId, std::int32_t objectId);
    std::int32_t arrayId() const { return m_arrayId; }
    std::int32_t objectId() const { return m_objectId; }
    Popup* popup() const { return m_popup; }

    void showPopup() override;
    void hidePopup() override;
    void initStyleOption(QStyleOptionComboBox* option) const override;

signals:
    void activated(std::int32_t arrayId, std::int32_t objectId);

protected:
    void changeEvent(QEvent* event) override;

private:
    void loadIcons();

    std::int32_t m_arrayId = -1;
    std::int32_t m_objectId = -1;
    QIcon m_spaceIcon;
    QIcon m_tagSetIcon;
    Popup* m_popup = nullptr;
};
