import QtQml

// A window whose root is no item: loads, shows nothing.
QtObject {
    property string shown: project ? "yes" : "no"
}
