<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="en">
<context>
    <name>ConfigureControllerMenuPage</name>
    <message numerus="yes">
        <source>%n user account(s)</source>
        <translation>
            <numerusform>%n user account</numerusform>
            <numerusform>%n user accounts</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UserDatabasePage</name>
    <message numerus="yes">
        <source>%1 already has the maximum number of %n user account(s).</source>
        <translation>
            <numerusform>%1 already has the maximum number of %n user account.</numerusform>
            <numerusform>%1 already has the maximum number of %n user accounts.</numerusform>
        </translation>
    </message>
</context>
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
    <name>ProjectSummaryPropertyModel</name>
    <message numerus="yes">
        <source>%n tag(s)</source>
        <translation>
            <numerusform>%n tag</numerusform>
            <numerusform>%n tags</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n scene(s) tagged</source>
        <translation>
            <numerusform>%n scene tagged</numerusform>
            <numerusform>%n scenes tagged</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n event(s)</source>
        <translation>
            <numerusform>%n event</numerusform>
            <numerusform>%n events</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n interaction(s)</source>
        <translation>
            <numerusform>%n interaction</numerusform>
            <numerusform>%n interactions</numerusform>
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
<context>
    <name>PatchUsageWidget</name>
    <message numerus="yes">
        <source>Used %1 of %n channel(s) (%2%)</source>
        <translation>
            <numerusform>Used %1 of %n channel (%2%)</numerusform>
            <numerusform>Used %1 of %n channels (%2%)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Used %n channel(s)</source>
        <translation>
            <numerusform>Used %n channel</numerusform>
            <numerusform>Used %n channels</numerusform>
        </translation>
    </message>
</context>
</TS>
