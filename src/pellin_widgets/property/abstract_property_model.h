#pragma once

// The base of the property models: numbered properties of the selected
// objects with values, flags, a relative-change setter and actions, which the
// property panels show and edit. An invalid value means the selected objects
// differ.

#include <QFlags>
#include <QObject>
#include <QVariant>

#include <vector>

class QAction;

class AbstractPropertyModel : public QObject
{
    Q_OBJECT

public:
    enum Flag {
        NoFlags = 0,
        Enabled = 0x1,  // the editor accepts input
        Visible = 0x2,  // the editor and its label are shown
        Placeholder = 0x100, // the value is a default, shown as placeholder text
        Warning = 0x1000, // the panel shows the property's warning
    };
    Q_DECLARE_FLAGS(Flags, Flag)
    Q_FLAG(Flags)

    using QObject::QObject;
    ~AbstractPropertyModel() override;

    // Invalid by default and for ids the model does not define.
    virtual QVariant value(unsigned propertyId) const;
    // True when the edit was made.
    virtual bool setValue(unsigned propertyId, const QVariant& value);
    // A relative change, from an editor stepped while the objects differ.
    virtual bool offsetValue(unsigned propertyId, const QVariant& offset);
    // Enabled and visible by default.
    virtual Flags flags(unsigned propertyId) const;
    virtual QAction* action(int index) const;
    // The ids a panel reads when the model is attached and clears when it is
    // detached, in that order.
    virtual std::vector<unsigned> propertyIds() const;
    // Sets the translated texts of the model's actions.
    virtual void retranslate();
    // Emit valueChanged / flagsChanged with the id's current value / flags.
    virtual void notifyValueChanged(unsigned propertyId);
    virtual void notifyFlagsChanged(unsigned propertyId);

signals:
    void valueChanged(unsigned propertyId, const QVariant& value);
    void flagsChanged(unsigned propertyId, AbstractPropertyModel::Flags flags);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AbstractPropertyModel::Flags)
