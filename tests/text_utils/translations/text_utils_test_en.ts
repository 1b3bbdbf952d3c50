<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>QObject</name>
    <message numerus="yes">
        <source>the fixture(s)</source>
        <translation>
            <numerusform>the one fixture</numerusform>
            <numerusform>the %n fixtures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>fixture(s)</source>
        <translation>
            <numerusform>fixture</numerusform>
            <numerusform>fixtures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the scene(s)</source>
        <translation>
            <numerusform>the scene</numerusform>
            <numerusform>the scenes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>scene(s)</source>
        <translation>
            <numerusform>scene</numerusform>
            <numerusform>scenes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>You can only create %1 more %2 in this project.</source>
        <translation>
            <numerusform>Only %1 more %2 fits in this project.</numerusform>
            <numerusform>Only %1 more %2 fit in this project.</numerusform>
        </translation>
    </message>
    <message>
        <source>Rotation</source>
        <comment>Content Target Property name</comment>
        <translation>Turning</translation>
    </message>
    <message>
        <source>Blur</source>
        <comment>Content Target Property name</comment>
        <translation>Softening</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>At startup on %1</source>
        <translation>Started up on %1 (translated)</translation>
    </message>
    <message>
        <source>local controller</source>
        <translation>this controller (translated)</translation>
    </message>
</context>
<context>
    <name>LunarEvent</name>
    <message>
        <source>Full Moon</source>
        <translation>Full Moon (translated)</translation>
    </message>
</context>
</TS>
