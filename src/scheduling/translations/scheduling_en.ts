<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Scheduling::EventSummaryModel</name>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n hour</numerusform>
            <numerusform>%n hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n second</numerusform>
            <numerusform>%n seconds</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n recurrence(s)</source>
        <translation>
            <numerusform>%n recurrence</numerusform>
            <numerusform>%n recurrences</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) before %1</source>
        <translation>
            <numerusform>%n minute before %1</numerusform>
            <numerusform>%n minutes before %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) after %1</source>
        <translation>
            <numerusform>%n minute after %1</numerusform>
            <numerusform>%n minutes after %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n minute(s) before %2</source>
        <translation>
            <numerusform>%1, %n minute before %2</numerusform>
            <numerusform>%1, %n minutes before %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n minute(s) after %2</source>
        <translation>
            <numerusform>%1, %n minute after %2</numerusform>
            <numerusform>%1, %n minutes after %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n day(s)</source>
        <translation>
            <numerusform>Every day</numerusform>
            <numerusform>Every %n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n day(s), stopping after %1</source>
        <translation>
            <numerusform>Every day, stopping after %1</numerusform>
            <numerusform>Every %n days, stopping after %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n day(s) until %1</source>
        <translation>
            <numerusform>Every day until %1</numerusform>
            <numerusform>Every %n days until %1</numerusform>
        </translation>
    </message>
</context>
</TS>
