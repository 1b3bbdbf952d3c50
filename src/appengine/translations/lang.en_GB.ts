<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="en">
<context>
    <name>DeviceItemDelegate</name>
    <message numerus="yes">
        <source>%n device(s) online</source>
        <translation>
            <numerusform>%n device online</numerusform>
            <numerusform>%n devices online</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VeskoGui</name>
    <message>
        <source>Unsaved</source>
        <translation>Unsaved</translation>
    </message>
    <message>
        <source>Switch to Light Theme</source>
        <translation>Switch to Light Theme</translation>
    </message>
    <message>
        <source>Switch to Dark Theme</source>
        <translation>Switch to Dark Theme</translation>
    </message>
</context>
<context>
    <name>VeskoPreferences</name>
    <message>
        <source>Snap to grid</source>
        <translation>Snap to grid</translation>
    </message>
</context>
</TS>
