<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="en">
<context>
    <name>RecurrenceEdit</name>
    <message numerus="yes">
        <source>day(s)</source>
        <comment>Every %n day(s)</comment>
        <translation>
            <numerusform>day</numerusform>
            <numerusform>days</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Browser</name>
    <message numerus="yes">
        <source>There are no fixtures in %1: a scene lights the fixtures placed in its space, and %n fixture(s) of the project are not on the plan yet. Close the scene editor and drag them from the Fixtures list onto %1 to place them.</source>
        <translation>
            <numerusform>There are no fixtures in %1: a scene lights the fixtures placed in its space, and %Ln fixture of the project is not on the plan yet. Close the scene editor and drag it from the Fixtures list onto %1 to place it.</numerusform>
            <numerusform>There are no fixtures in %1: a scene lights the fixtures placed in its space, and %Ln fixtures of the project are not on the plan yet. Close the scene editor and drag them from the Fixtures list onto %1 to place them.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message numerus="yes">
        <source>%n new ballast(s) answer at their short addresses now, so keeping the patch cannot keep them either.</source>
        <translation>
            <numerusform>A new ballast answers at its short address now, so keeping the patch cannot keep it either.</numerusform>
            <numerusform>New ballasts answer at their short addresses now, so keeping the patch cannot keep them either.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 and %Ln more</numerusform>
            <numerusform>%1 and %Ln more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n fixture(s) patched to %1 (%2).</source>
        <translation>
            <numerusform>%Ln fixture is patched to %1 (%2).</numerusform>
            <numerusform>%Ln fixtures are patched to %1 (%2).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n fixture(s) patched to these outputs (%1).</source>
        <translation>
            <numerusform>%Ln fixture is patched to these outputs (%1).</numerusform>
            <numerusform>%Ln fixtures are patched to these outputs (%1).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CalendarNames</name>
    <message>
        <source>en_US</source>
        <comment>locale name of the language of these texts</comment>
        <translation>en_GB</translation>
    </message>
</context>
<context>
    <name>FromBrowserFixturePainterPolicy</name>
    <message numerus="yes">
        <source>Add %n fixture(s) to %1.</source>
        <translation>
            <numerusform>Add %Ln fixture to %1.</numerusform>
            <numerusform>Add %Ln fixtures to %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Drop on a space to place the %n fixture(s) not yet on the plan, or on the patch to set their addresses. Press Escape to cancel.</source>
        <translation>
            <numerusform>Drop on a space to place the fixture not yet on the plan, or on the patch to set their addresses. Press Escape to cancel.</numerusform>
            <numerusform>Drop on a space to place the %Ln fixtures not yet on the plan, or on the patch to set their addresses. Press Escape to cancel.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nothing was placed: the %n fixture(s) dragged are on the plan already.</source>
        <translation>
            <numerusform>Nothing was placed: the fixture dragged is on the plan already.</numerusform>
            <numerusform>Nothing was placed: the %Ln fixtures dragged are on the plan already.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nothing was placed: the drop was outside every space. Drop the %n fixture(s) on a space to place them.</source>
        <translation>
            <numerusform>Nothing was placed: the drop was outside every space. Drop the fixture on a space to place it.</numerusform>
            <numerusform>Nothing was placed: the drop was outside every space. Drop the %Ln fixtures on a space to place them.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SchedulePage</name>
    <message numerus="yes">
        <source>%n event(s) scheduled</source>
        <translation>
            <numerusform>%Ln event scheduled</numerusform>
            <numerusform>%Ln events scheduled</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ConfigureControllerMenuPage</name>
    <message numerus="yes">
        <source>%n user account(s)</source>
        <translation>
            <numerusform>%Ln user account</numerusform>
            <numerusform>%Ln user accounts</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UserDatabasePage</name>
    <message numerus="yes">
        <source>%1 already has the maximum number of %n user account(s).</source>
        <translation>
            <numerusform>%1 already has the maximum number of %Ln user account.</numerusform>
            <numerusform>%1 already has the maximum number of %Ln user accounts.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FreeformSpacePainterState</name>
    <message numerus="yes">
        <source>Point taken back, %n left.</source>
        <translation>
            <numerusform>Point taken back, %Ln left.</numerusform>
            <numerusform>Point taken back, %Ln left.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DeviceItemDelegate</name>
    <message numerus="yes">
        <source>%n device(s) online</source>
        <translation>
            <numerusform>%Ln device online</numerusform>
            <numerusform>%Ln devices online</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProjectSummaryPropertyModel</name>
    <message numerus="yes">
        <source>%n tag(s)</source>
        <translation>
            <numerusform>%Ln tag</numerusform>
            <numerusform>%Ln tags</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n scene(s) tagged</source>
        <translation>
            <numerusform>%Ln scene tagged</numerusform>
            <numerusform>%Ln scenes tagged</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n event(s)</source>
        <translation>
            <numerusform>%Ln event</numerusform>
            <numerusform>%Ln events</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n interaction(s)</source>
        <translation>
            <numerusform>%Ln interaction</numerusform>
            <numerusform>%Ln interactions</numerusform>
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
    <name>PatchReplaceQuestion</name>
    <message numerus="yes">
        <source>%n new ballast(s) answer at their short addresses now, so keeping the patch cannot keep them either.</source>
        <translation>
            <numerusform>A new ballast answers at its short address now, so keeping the patch cannot keep it either.</numerusform>
            <numerusform>New ballasts answer at their short addresses now, so keeping the patch cannot keep them either.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 and %Ln more</numerusform>
            <numerusform>%1 and %Ln more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>These addresses are in use: patching here unpatches %n fixture(s): %1.</source>
        <translation>
            <numerusform>These addresses are in use: patching here unpatches %Ln fixture: %1.</numerusform>
            <numerusform>These addresses are in use: patching here unpatches %Ln fixtures: %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PatchUsageWidget</name>
    <message numerus="yes">
        <source>Used %1 of %n channel(s) (%2%)</source>
        <translation>
            <numerusform>Used %1 of %Ln channel (%2%)</numerusform>
            <numerusform>Used %1 of %Ln channels (%2%)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Used %n channel(s)</source>
        <translation>
            <numerusform>Used %Ln channel</numerusform>
            <numerusform>Used %Ln channels</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n channel(s) on this universe</source>
        <translation>
            <numerusform>%1 of %Ln channel on this universe</numerusform>
            <numerusform>%1 of %Ln channels on this universe</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n address(es) on this bus</source>
        <translation>
            <numerusform>%1 of %Ln address on this bus</numerusform>
            <numerusform>%1 of %Ln addresses on this bus</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>DALI: %1 of %2 addresses on %n bus(es)</source>
        <translation>
            <numerusform>DALI: %1 of %2 addresses on %Ln bus</numerusform>
            <numerusform>DALI: %1 of %2 addresses on %Ln buses</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PatchView</name>
    <message numerus="yes">
        <source>These fixtures need %n channel(s), more than the %1 of this universe.</source>
        <translation>
            <numerusform>These fixtures need %Ln channel, more than the %1 of this universe.</numerusform>
            <numerusform>These fixtures need %Ln channels, more than the %1 of this universe.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Up to %n of them fit here: drop them in parts, a universe at a time.</source>
        <translation>
            <numerusform>Up to %Ln of them fits here: drop them in parts, a universe at a time.</numerusform>
            <numerusform>Up to %Ln of them fit here: drop them in parts, a universe at a time.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WholeTextToolTip</name>
    <message numerus="yes">
        <source>(%n character(s) in all)</source>
        <translation>
            <numerusform>(%Ln character in all)</numerusform>
            <numerusform>(%Ln characters in all)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ArrayCreationToolPropertyModel</name>
    <message numerus="yes">
        <source>Stopped at %n fixture(s), as many as the project can still take.</source>
        <translation>
            <numerusform>Stopped at %Ln fixture, as many as the project can still take.</numerusform>
            <numerusform>Stopped at %Ln fixtures, as many as the project can still take.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Room is left for %n more fixture(s) of this type; the project holds %1 fixtures at most.</source>
        <translation>
            <numerusform>Room is left for %Ln more fixture of this type; the project holds %1 fixtures at most.</numerusform>
            <numerusform>Room is left for %Ln more fixtures of this type; the project holds %1 fixtures at most.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AddDiscoveredKinetOutputsPage</name>
    <message numerus="yes">
        <source>%n KiNET power supply(s) discovered.</source>
        <translation>
            <numerusform>%Ln KiNET power supply discovered.</numerusform>
            <numerusform>%Ln KiNET power supplies discovered.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ConfigureTagsHelper</name>
    <message numerus="yes">
        <source>The maximum number of %n set(s) of tags have already been created.</source>
        <translation>
            <numerusform>The maximum number of %Ln set of tags has already been created.</numerusform>
            <numerusform>The maximum number of %Ln sets of tags have already been created.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The maximum number of %n tag(s) have already been created.</source>
        <translation>
            <numerusform>The maximum number of %Ln tag has already been created.</numerusform>
            <numerusform>The maximum number of %Ln tags have already been created.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The maximum number of %n tag(s) have already been created in the tag set.</source>
        <translation>
            <numerusform>The maximum number of %Ln tag has already been created in the tag set.</numerusform>
            <numerusform>The maximum number of %Ln tags have already been created in the tag set.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DaliController</name>
    <message numerus="yes">
        <source>the search sent %1 frames without closing on the ballasts, as their answers were lost or garbled; %n ballast(s) without a short address were counted before it stopped, and more may be on the bus</source>
        <translation>
            <numerusform>the search sent %1 frames without closing on the ballasts, as their answers were lost or garbled; %Ln ballast without a short address was counted before it stopped, and more may be on the bus</numerusform>
            <numerusform>the search sent %1 frames without closing on the ballasts, as their answers were lost or garbled; %Ln ballasts without a short address were counted before it stopped, and more may be on the bus</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1; %n ballast(s) without a short address were counted before, and more may be on the bus</source>
        <translation>
            <numerusform>%1; %Ln ballast without a short address was counted before, and more may be on the bus</numerusform>
            <numerusform>%1; %Ln ballasts without a short address were counted before, and more may be on the bus</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DaliDiscoveryHelper</name>
    <message numerus="yes">
        <source>Are you sure you want to address the %n ballast(s)?</source>
        <translation>
            <numerusform>Are you sure you want to address the ballast?</numerusform>
            <numerusform>Are you sure you want to address the ballasts?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DaliPatchSummaryPage</name>
    <message numerus="yes">
        <source>Show the new fixture(s) in the browser</source>
        <translation>
            <numerusform>Show the new fixture in the browser</numerusform>
            <numerusform>Show the new fixtures in the browser</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DaliDiscoveryHelperEngine</name>
    <message numerus="yes">
        <source>The %n new fixture(s) are not placed on a plan: Show the new fixture(s) in the browser selects them in the browser&apos;s fixture list and closes this helper; drag them from there onto the plan.</source>
        <translation>
            <numerusform>The new fixture is not placed on a plan: Show the new fixture in the browser selects it in the browser&apos;s fixture list and closes this helper; drag it from there onto the plan.</numerusform>
            <numerusform>The %Ln new fixtures are not placed on a plan: Show the new fixtures in the browser selects them in the browser&apos;s fixture list and closes this helper; drag them from there onto the plan.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Replaced: %n ballast(s)</source>
        <translation>
            <numerusform>Replaced: %Ln ballast</numerusform>
            <numerusform>Replaced: %Ln ballasts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Patched anew with another type: %n ballast(s)</source>
        <translation>
            <numerusform>Patched anew with another type: %Ln ballast</numerusform>
            <numerusform>Patched anew with another type: %Ln ballasts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Added: %n new ballast(s)</source>
        <translation>
            <numerusform>Added: %Ln new ballast</numerusform>
            <numerusform>Added: %Ln new ballasts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Removed or without power: %n ballast(s)</source>
        <translation>
            <numerusform>Removed or without power: %Ln ballast</numerusform>
            <numerusform>Removed or without power: %Ln ballasts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Not patched: %n ballast(s) without a short address</source>
        <translation>
            <numerusform>Not patched: %Ln ballast without a short address</numerusform>
            <numerusform>Not patched: %Ln ballasts without a short address</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The ballast(s) at %1 are new: Patch makes them new fixtures.</source>
        <translation>
            <numerusform>The ballast at %1 is new: Patch makes it a new fixture.</numerusform>
            <numerusform>The ballasts at %1 are new: Patch makes them new fixtures.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %n fixture(s) leave(s) the patch.</source>
        <translation>
            <numerusform>; %Ln fixture leaves the patch.</numerusform>
            <numerusform>; %Ln fixtures leave the patch.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Keeps %n fixture(s)</source>
        <translation>
            <numerusform>Keeps %Ln fixture</numerusform>
            <numerusform>Keeps %Ln fixtures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The ballast(s) addressed now at %1 replace(s) the project&apos;s ballast(s) that did not answer there: Patch asks whether each takes over that fixture or becomes a new one.</source>
        <translation>
            <numerusform>The ballast addressed now at %1 replaces the project&apos;s ballast that did not answer there: Patch asks whether it takes over that fixture or becomes a new one.</numerusform>
            <numerusform>The ballasts addressed now at %1 replace the project&apos;s ballasts that did not answer there: Patch asks whether each takes over that fixture or becomes a new one.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Patch leaves the %n ballast(s) without a short address unpatched: a fixture is patched at a short address.</source>
        <translation>
            <numerusform>Patch leaves the ballast without a short address unpatched: a fixture is patched at a short address.</numerusform>
            <numerusform>Patch leaves the %Ln ballasts without a short address unpatched: a fixture is patched at a short address.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Not patched: %n ballast(s) answer without a short address, and a fixture is patched at one. Address ballasts on the ballasts page gives them one; then patch again.</source>
        <translation>
            <numerusform>Not patched: %Ln ballast answers without a short address, and a fixture is patched at one. Address ballasts on the ballasts page gives it one; then patch again.</numerusform>
            <numerusform>Not patched: %Ln ballasts answer without a short address, and a fixture is patched at one. Address ballasts on the ballasts page gives them one; then patch again.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Not patched: %n ballast(s) answer without a short address, and a fixture is patched at one. All 64 short addresses of this bus are in use: they must go on another bus.</source>
        <translation>
            <numerusform>Not patched: %Ln ballast answers without a short address, and a fixture is patched at one. All 64 short addresses of this bus are in use: it must go on another bus.</numerusform>
            <numerusform>Not patched: %Ln ballasts answer without a short address, and a fixture is patched at one. All 64 short addresses of this bus are in use: they must go on another bus.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Clears this bus&apos;s patch and patches the ballasts found anew; the %n fixture(s) found again stay.</source>
        <translation>
            <numerusform>Clears this bus&apos;s patch and patches the ballasts found anew; the %Ln fixture found again stays.</numerusform>
            <numerusform>Clears this bus&apos;s patch and patches the ballasts found anew; the %Ln fixtures found again stay.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Keeps the patch where no ballast answers or several share a short address, and patches the ballasts found over the rest; the %n fixture(s) found again stay.</source>
        <translation>
            <numerusform>Keeps the patch where no ballast answers or several share a short address, and patches the ballasts found over the rest; the %Ln fixture found again stays.</numerusform>
            <numerusform>Keeps the patch where no ballast answers or several share a short address, and patches the ballasts found over the rest; the %Ln fixtures found again stay.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Takes fixture(s) %1 off the patch, left on the plan without patch.</source>
        <translation>
            <numerusform>Takes fixture %1 off the patch, left on the plan without patch.</numerusform>
            <numerusform>Takes fixtures %1 off the patch, left on the plan without patch.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Deletes fixture(s) %1.</source>
        <translation>
            <numerusform>Deletes fixture %1.</numerusform>
            <numerusform>Deletes fixtures %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new ballast(s) answer at their short addresses now, so keeping the patch cannot keep the fixture(s) patched there either.</source>
        <translation>
            <numerusform>A new ballast answers at its short address now, so keeping the patch cannot keep the fixture patched there either.</numerusform>
            <numerusform>New ballasts answer at their short addresses now, so keeping the patch cannot keep the fixtures patched there either.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 and %Ln more</numerusform>
            <numerusform>%1 and %Ln more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Kept: %n ballast(s)</source>
        <translation>
            <numerusform>Kept: %Ln ballast</numerusform>
            <numerusform>Kept: %Ln ballasts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ballast(s) found at another short address than their fixture is patched at: %1. Patch moves each fixture to its ballast&apos;s new address; nothing else of the fixture changes.</source>
        <translation>
            <numerusform>%Ln ballast found at another short address than its fixture is patched at: %1. Patch moves the fixture to its ballast&apos;s new address; nothing else of the fixture changes.</numerusform>
            <numerusform>%Ln ballasts found at another short address than their fixture is patched at: %1. Patch moves each fixture to its ballast&apos;s new address; nothing else of the fixture changes.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>This will assign an address to all ballasts that don&apos;t have one. The ballast(s) at short address(es) %1 did not answer: removed or without power.</source>
        <translation>
            <numerusform>This will assign an address to all ballasts that don&apos;t have one. The ballast at short address %1 did not answer: removed or without power.</numerusform>
            <numerusform>This will assign an address to all ballasts that don&apos;t have one. The ballasts at short addresses %1 did not answer: removed or without power.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Keep their addresses for their fixtures, and %1; or give them to new ballasts too, and %2, and %3.</source>
        <translation>
            <numerusform>Keep its address for its fixture, and %1; or give it to a new ballast too, and %2, and %3.</numerusform>
            <numerusform>Keep their addresses for their fixtures, and %1; or give them to new ballasts too, and %2, and %3.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Keep their addresses for their fixtures, or give them to new ballasts too: either way %1.</source>
        <translation>
            <numerusform>Keep its address for its fixture, or give it to a new ballast too: either way %1.</numerusform>
            <numerusform>Keep their addresses for their fixtures, or give them to new ballasts too: either way %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the new ballast(s) get(s) %1</source>
        <translation>
            <numerusform>the new ballast gets %1</numerusform>
            <numerusform>the new ballasts get %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the new ballast(s) at %1 answer(s) to the patch of the fixture(s) whose ballast(s) did not answer there until you patch again</source>
        <translation>
            <numerusform>the new ballast at %1 answers to the patch of the fixture whose ballast did not answer there until you patch again</numerusform>
            <numerusform>the new ballasts at %1 answer to the patch of the fixtures whose ballasts did not answer there until you patch again</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>short address(es) %1</source>
        <translation>
            <numerusform>short address %1</numerusform>
            <numerusform>short addresses %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, and %n more get none, as no other short address is free</source>
        <translation>
            <numerusform>%1, and %Ln more gets none, as no other short address is free</numerusform>
            <numerusform>%1, and %Ln more get none, as no other short address is free</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Short address(es) %1 stay free for their fixtures, whose ballasts did not answer.</source>
        <translation>
            <numerusform>Short address %1 stays free for its fixture, whose ballast did not answer.</numerusform>
            <numerusform>Short addresses %1 stay free for their fixtures, whose ballasts did not answer.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Replaced: the fixture(s) of the old ballast(s) drive the new one(s) at their short address, with their place, groups and scenes: %1.</source>
        <translation>
            <numerusform>Replaced: the fixture of the old ballast drives the new one at its short address, with its place, groups and scenes: %1.</numerusform>
            <numerusform>Replaced: the fixtures of the old ballasts drive the new ones at their short addresses, with their place, groups and scenes: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Ballast(s) %1 did not answer: removed or without power.</source>
        <translation>
            <numerusform>Ballast %1 did not answer: removed or without power.</numerusform>
            <numerusform>Ballasts %1 did not answer: removed or without power.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The fixture(s) drive(s) no ballast now: the levels go to short address(es) %1, where no ballast answers, and light nothing until a ballast answers there again.</source>
        <translation>
            <numerusform>The fixture drives no ballast now: the levels go to short address %1, where no ballast answers, and light nothing until a ballast answers there again.</numerusform>
            <numerusform>The fixtures drive no ballast now: the levels go to short addresses %1, where no ballast answers, and light nothing until a ballast answers there again.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A new ballast answers at short address(es) %1 in place of the project&apos;s ballast, which did not answer: Patch asks whether it takes over that fixture or becomes a new one.</source>
        <translation>
            <numerusform>A new ballast answers at short address %1 in place of the project&apos;s ballast, which did not answer: Patch asks whether it takes over that fixture or becomes a new one.</numerusform>
            <numerusform>New ballasts answer at short addresses %1 in place of the project&apos;s ballasts, which did not answer: Patch asks whether each takes over its fixture or becomes a new one.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Fixture(s) %1 stay with the new ballasts at their short addresses.</source>
        <translation>
            <numerusform>Fixture %1 stays with the new ballast at its short address.</numerusform>
            <numerusform>Fixtures %1 stay with the new ballasts at their short addresses.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DaliBallastReplacementPage</name>
    <message numerus="yes">
        <source>Choose for each new ballast whether it takes over the fixture of the ballast it replaced, then press Next.</source>
        <translation>
            <numerusform>Choose whether the new ballast takes over the fixture of the ballast it replaced, then press Next.</numerusform>
            <numerusform>Choose for each new ballast whether it takes over the fixture of the ballast it replaced, then press Next.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new ballast(s) answer where the project&apos;s ballasts did not.</source>
        <translation>
            <numerusform>A new ballast answers where the project&apos;s ballast did not.</numerusform>
            <numerusform>%Ln new ballasts answer where the project&apos;s ballasts did not.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DaliDiscoveryDeviceInterface</name>
    <message numerus="yes">
        <source>%n ballast(s) discovered.</source>
        <translation>
            <numerusform>%Ln ballast discovered.</numerusform>
            <numerusform>%Ln ballasts discovered.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DiscoverKinetOutputsPage</name>
    <message numerus="yes">
        <source>%n KiNET power supplies discovered.</source>
        <translation>
            <numerusform>%Ln KiNET power supply discovered.</numerusform>
            <numerusform>%Ln KiNET power supplies discovered.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FixtureLibraryErrorsPage</name>
    <message numerus="yes">
        <source>There are %n error(s) in the fixture library.</source>
        <translation>
            <numerusform>There is %Ln error in the fixture library.</numerusform>
            <numerusform>There are %Ln errors in the fixture library.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImportMediaClipCommand</name>
    <message numerus="yes">
        <source>%n file(s) could not be imported: they are not media files, are empty or cannot be read.</source>
        <translation>
            <numerusform>%Ln file could not be imported: it is not a media file, is empty or cannot be read.</numerusform>
            <numerusform>%Ln files could not be imported: they are not media files, are empty or cannot be read.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>IntegrationMetaData</name>
    <message numerus="yes">
        <source>There are %n mapping(s).</source>
        <translation>
            <numerusform>There is %Ln mapping.</numerusform>
            <numerusform>There are %Ln mappings.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>KorvIntegrationReportPreviewWidget</name>
    <message numerus="yes">
        <source>%n more error(s) not listed</source>
        <translation>
            <numerusform>%Ln more error not listed</numerusform>
            <numerusform>%Ln more errors not listed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Encountered %n error(s) when parsing the report</source>
        <translation>
            <numerusform>Encountered %Ln error when parsing the report</numerusform>
            <numerusform>Encountered %Ln errors when parsing the report</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OnlineFixtureModelsPage</name>
    <message numerus="yes">
        <source>Download %n fixture(s)</source>
        <translation>
            <numerusform>Download %Ln fixture</numerusform>
            <numerusform>Download %Ln fixtures</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PresetTemplateLibraryPopup</name>
    <message numerus="yes">
        <source>%n result(s)</source>
        <translation>
            <numerusform>%Ln result</numerusform>
            <numerusform>%Ln results</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n preset(s) hidden</source>
        <translation>
            <numerusform>%Ln preset hidden</numerusform>
            <numerusform>%Ln presets hidden</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message numerus="yes">
        <source>%n more unread notification(s)</source>
        <translation>
            <numerusform>%Ln more unread notification</numerusform>
            <numerusform>%Ln more unread notifications</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n unread notification(s)</source>
        <translation>
            <numerusform>%Ln unread notification</numerusform>
            <numerusform>%Ln unread notifications</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>There are not enough free fixture numbers to create %n fixture(s).</source>
        <translation>
            <numerusform>There are not enough free fixture numbers to create %Ln fixture.</numerusform>
            <numerusform>There are not enough free fixture numbers to create %Ln fixtures.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n more fixture number(s) must be freed first.</source>
        <translation>
            <numerusform>%Ln more fixture number must be freed first.</numerusform>
            <numerusform>%Ln more fixture numbers must be freed first.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>You can only create %n more frame array(s) in this project.</source>
        <translation>
            <numerusform>You can only create %Ln more frame array in this project.</numerusform>
            <numerusform>You can only create %Ln more frame arrays in this project.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>You can only create %n more group(s) in this project.</source>
        <translation>
            <numerusform>You can only create %Ln more group in this project.</numerusform>
            <numerusform>You can only create %Ln more groups in this project.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the fixture(s)</source>
        <translation>
            <numerusform>the fixture</numerusform>
            <numerusform>the fixtures</numerusform>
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
        <source>the fixture element(s)</source>
        <translation>
            <numerusform>the fixture element</numerusform>
            <numerusform>the fixture elements</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>fixture element(s)</source>
        <translation>
            <numerusform>fixture element</numerusform>
            <numerusform>fixture elements</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the fixture instance(s)</source>
        <translation>
            <numerusform>the fixture instance</numerusform>
            <numerusform>the fixture instances</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>fixture instance(s)</source>
        <translation>
            <numerusform>fixture instance</numerusform>
            <numerusform>fixture instances</numerusform>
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
        <source>the function(s)</source>
        <translation>
            <numerusform>the function</numerusform>
            <numerusform>the functions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>function(s)</source>
        <translation>
            <numerusform>function</numerusform>
            <numerusform>functions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the custom preset(s)</source>
        <translation>
            <numerusform>the custom preset</numerusform>
            <numerusform>the custom presets</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>custom preset(s)</source>
        <translation>
            <numerusform>custom preset</numerusform>
            <numerusform>custom presets</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the font(s)</source>
        <translation>
            <numerusform>the font</numerusform>
            <numerusform>the fonts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>font(s)</source>
        <translation>
            <numerusform>font</numerusform>
            <numerusform>fonts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the interface(s)</source>
        <translation>
            <numerusform>the interface</numerusform>
            <numerusform>the interfaces</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>interface(s)</source>
        <translation>
            <numerusform>interface</numerusform>
            <numerusform>interfaces</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the timeline(s)</source>
        <translation>
            <numerusform>the timeline</numerusform>
            <numerusform>the timelines</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>timeline(s)</source>
        <translation>
            <numerusform>timeline</numerusform>
            <numerusform>timelines</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the trigger(s)</source>
        <translation>
            <numerusform>the trigger</numerusform>
            <numerusform>the triggers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>trigger(s)</source>
        <translation>
            <numerusform>trigger</numerusform>
            <numerusform>triggers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the remote devices(s)</source>
        <translation>
            <numerusform>the remote device</numerusform>
            <numerusform>the remote devices</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>remote device(s)</source>
        <translation>
            <numerusform>remote device</numerusform>
            <numerusform>remote devices</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the power supplies.</source>
        <translation>
            <numerusform>the power supply</numerusform>
            <numerusform>the power supplies</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>power supply(s)</source>
        <translation>
            <numerusform>power supply</numerusform>
            <numerusform>power supplies</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the layout(s)</source>
        <translation>
            <numerusform>the layout</numerusform>
            <numerusform>the layouts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>layout(s)</source>
        <translation>
            <numerusform>layout</numerusform>
            <numerusform>layouts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the page(s)</source>
        <translation>
            <numerusform>the page</numerusform>
            <numerusform>the pages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>page(s)</source>
        <translation>
            <numerusform>page</numerusform>
            <numerusform>pages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the control(s)</source>
        <translation>
            <numerusform>the control</numerusform>
            <numerusform>the controls</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>control(s)</source>
        <translation>
            <numerusform>control</numerusform>
            <numerusform>controls</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the theme(s)</source>
        <translation>
            <numerusform>the theme</numerusform>
            <numerusform>the themes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>theme(s)</source>
        <translation>
            <numerusform>theme</numerusform>
            <numerusform>themes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the folder(s)</source>
        <translation>
            <numerusform>the folder</numerusform>
            <numerusform>the folders</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>folder(s)</source>
        <translation>
            <numerusform>folder</numerusform>
            <numerusform>folders</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the universes(s)</source>
        <translation>
            <numerusform>the universe</numerusform>
            <numerusform>the universes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>universe(s)</source>
        <translation>
            <numerusform>universe</numerusform>
            <numerusform>universes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the fixture personalities.</source>
        <translation>
            <numerusform>the fixture personality</numerusform>
            <numerusform>the fixture personalities</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>fixture personality(s)</source>
        <translation>
            <numerusform>fixture personality</numerusform>
            <numerusform>fixture personalities</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the composition(s)</source>
        <translation>
            <numerusform>the composition</numerusform>
            <numerusform>the compositions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>composition(s)</source>
        <translation>
            <numerusform>composition</numerusform>
            <numerusform>compositions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the IO module(s)</source>
        <translation>
            <numerusform>the IO module</numerusform>
            <numerusform>the IO modules</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>IO module(s)</source>
        <translation>
            <numerusform>IO module</numerusform>
            <numerusform>IO modules</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the instance(s)</source>
        <translation>
            <numerusform>the instance</numerusform>
            <numerusform>the instances</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>instance(s)</source>
        <translation>
            <numerusform>instance</numerusform>
            <numerusform>instances</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the space(s)</source>
        <translation>
            <numerusform>the space</numerusform>
            <numerusform>the spaces</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>space(s)</source>
        <translation>
            <numerusform>space</numerusform>
            <numerusform>spaces</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the tag set(s)</source>
        <translation>
            <numerusform>the tag set</numerusform>
            <numerusform>the tag sets</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>tag set(s)</source>
        <translation>
            <numerusform>tag set</numerusform>
            <numerusform>tag sets</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the tag(s)</source>
        <translation>
            <numerusform>the tag</numerusform>
            <numerusform>the tags</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>tag(s)</source>
        <translation>
            <numerusform>tag</numerusform>
            <numerusform>tags</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the eDMX pass-through bus(es)</source>
        <translation>
            <numerusform>the eDMX pass-through bus</numerusform>
            <numerusform>the eDMX pass-through buses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>eDMX pass-through bus(es)</source>
        <translation>
            <numerusform>eDMX pass-through bus</numerusform>
            <numerusform>eDMX pass-through buses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the third party device(s)</source>
        <translation>
            <numerusform>the third party device</numerusform>
            <numerusform>the third party devices</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>third party device(s)</source>
        <translation>
            <numerusform>third party device</numerusform>
            <numerusform>third party devices</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message numerus="yes">
        <source>%n device(s)</source>
        <translation>
            <numerusform>%Ln device</numerusform>
            <numerusform>%Ln devices</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The group contains %n fixture(s).</source>
        <translation>
            <numerusform>The group contains %Ln fixture.</numerusform>
            <numerusform>The group contains %Ln fixtures.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The groups contain the same %n fixture(s).</source>
        <translation>
            <numerusform>The groups contain the same %Ln fixture.</numerusform>
            <numerusform>The groups contain the same %Ln fixtures.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The groups contain %n fixture(s) in total.</source>
        <translation>
            <numerusform>The groups contain %Ln fixture in total.</numerusform>
            <numerusform>The groups contain %Ln fixtures in total.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of them is/are in all of the groups.</source>
        <translation>
            <numerusform>%Ln of them is in all of the groups.</numerusform>
            <numerusform>%Ln of them are in all of the groups.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RdmDiscoveredDevicesPage</name>
    <message numerus="yes">
        <source>%n device(s) discovered.</source>
        <translation>
            <numerusform>%Ln device discovered.</numerusform>
            <numerusform>%Ln devices discovered.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RdmDiscoveryProgressPage</name>
    <message numerus="yes">
        <source>%n device(s) discovered.</source>
        <translation>
            <numerusform>%Ln device discovered.</numerusform>
            <numerusform>%Ln devices discovered.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Scheduling::EventSummaryModel</name>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%Ln day</numerusform>
            <numerusform>%Ln days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%Ln hour</numerusform>
            <numerusform>%Ln hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%Ln minute</numerusform>
            <numerusform>%Ln minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%Ln second</numerusform>
            <numerusform>%Ln seconds</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n recurrence(s)</source>
        <translation>
            <numerusform>%Ln recurrence</numerusform>
            <numerusform>%Ln recurrences</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) before %1</source>
        <translation>
            <numerusform>%Ln minute before %1</numerusform>
            <numerusform>%Ln minutes before %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) after %1</source>
        <translation>
            <numerusform>%Ln minute after %1</numerusform>
            <numerusform>%Ln minutes after %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n minute(s) before %2</source>
        <translation>
            <numerusform>%1, %Ln minute before %2</numerusform>
            <numerusform>%1, %Ln minutes before %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n minute(s) after %2</source>
        <translation>
            <numerusform>%1, %Ln minute after %2</numerusform>
            <numerusform>%1, %Ln minutes after %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n day(s)</source>
        <translation>
            <numerusform>Every day</numerusform>
            <numerusform>Every %Ln days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n day(s), stopping after %1</source>
        <translation>
            <numerusform>Every day, stopping after %1</numerusform>
            <numerusform>Every %Ln days, stopping after %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n day(s) until %1</source>
        <translation>
            <numerusform>Every day until %1</numerusform>
            <numerusform>Every %Ln days until %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SelectFixtureModelsPage</name>
    <message numerus="yes">
        <source>There are %n error(s)</source>
        <translation>
            <numerusform>There is %Ln error</numerusform>
            <numerusform>There are %Ln errors</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SelectProtocolHelperPage</name>
    <message numerus="yes">
        <source>%n universe(s)</source>
        <translation>
            <numerusform>%Ln universe</numerusform>
            <numerusform>%Ln universes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TarnelOperations</name>
    <message numerus="yes">
        <source>You can only add %n more piece(s) of media in this project.</source>
        <translation>
            <numerusform>You can only add %Ln more piece of media in this project.</numerusform>
            <numerusform>You can only add %Ln more pieces of media in this project.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UniverseItemDelegate</name>
    <message numerus="yes">
        <source>%n channel(s) used</source>
        <translation>
            <numerusform>%Ln channel used</numerusform>
            <numerusform>%Ln channels used</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ValidatePatchHelperPage</name>
    <message numerus="yes">
        <source>You need to unpatch %n more channel(s)</source>
        <translation>
            <numerusform>You need to unpatch %Ln more channel</numerusform>
            <numerusform>You need to unpatch %Ln more channels</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new ballast(s) answer at their short addresses now, so keeping the patch cannot keep them either.</source>
        <translation>
            <numerusform>A new ballast answers at its short address now, so keeping the patch cannot keep it either.</numerusform>
            <numerusform>New ballasts answer at their short addresses now, so keeping the patch cannot keep them either.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 and %Ln more</numerusform>
            <numerusform>%1 and %Ln more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Unpatch only the %n fixture(s) that do not fit</source>
        <translation>
            <numerusform>Unpatch only the fixture that does not fit</numerusform>
            <numerusform>Unpatch only the %Ln fixtures that do not fit</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ValidatePatchUniverseItemDelegate</name>
    <message numerus="yes">
        <source>%n channel(s) used</source>
        <translation>
            <numerusform>%Ln channel used</numerusform>
            <numerusform>%Ln channels used</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VeskoOperations</name>
    <message numerus="yes">
        <source>You can only create %n more eDMX output(s) in this project.</source>
        <translation>
            <numerusform>You can only create %Ln more eDMX output in this project.</numerusform>
            <numerusform>You can only create %Ln more eDMX outputs in this project.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Pellin::LengthUnit</name>
    <message>
        <source>Millimeters</source>
        <translation>Millimetres</translation>
    </message>
    <message>
        <source>Centimeters</source>
        <translation>Centimetres</translation>
    </message>
    <message>
        <source>Meters</source>
        <translation>Metres</translation>
    </message>
</context>
<context>
    <name>RefusedText</name>
    <message numerus="yes">
        <source>This field takes at most %n characters.</source>
        <translation>
            <numerusform>This field takes at most %Ln character.</numerusform>
            <numerusform>This field takes at most %Ln characters.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SpinBoxRangeFilter</name>
    <message numerus="yes">
        <source>%1 has more decimal places than the %n this field takes.</source>
        <translation>
            <numerusform>%1 has more decimal places than the %Ln this field takes.</numerusform>
            <numerusform>%1 has more decimal places than the %Ln this field takes.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ValidatorTypingFilter</name>
    <message numerus="yes">
        <source>The pasted text has %n characters: </source>
        <translation>
            <numerusform>The pasted text has %Ln character: </numerusform>
            <numerusform>The pasted text has %Ln characters: </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>this field takes at most %n, so nothing of it was taken.</source>
        <translation>
            <numerusform>this field takes at most %Ln, so nothing of it was taken.</numerusform>
            <numerusform>this field takes at most %Ln, so nothing of it was taken.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DeletionQuestion</name>
    <message numerus="yes">
        <source>%n event(s)</source>
        <translation>
            <numerusform>%Ln event</numerusform>
            <numerusform>%Ln events</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n interaction(s)</source>
        <translation>
            <numerusform>%Ln interaction</numerusform>
            <numerusform>%Ln interactions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n scene(s)</source>
        <translation>
            <numerusform>%Ln scene</numerusform>
            <numerusform>%Ln scenes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n space(s)</source>
        <translation>
            <numerusform>%Ln space</numerusform>
            <numerusform>%Ln spaces</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TagSetsPage</name>
    <message numerus="yes">
        <source>%n tag set(s)</source>
        <translation>
            <numerusform>%Ln tag set</numerusform>
            <numerusform>%Ln tag sets</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Dali</name>
    <message numerus="yes">
        <source>%n ballast(s) answer at a short address of their own.</source>
        <translation>
            <numerusform>%Ln ballast answers at a short address of its own.</numerusform>
            <numerusform>%Ln ballasts answer at a short address of their own.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n short address(es) answered for more than one ballast: %1. Click one to resolve its clash.</source>
        <translation>
            <numerusform>%Ln short address answered for more than one ballast: %1. Click it to resolve its clash.</numerusform>
            <numerusform>%Ln short addresses answered for more than one ballast: %1. Click one to resolve its clash.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ballast(s) answer without a short address.</source>
        <translation>
            <numerusform>%Ln ballast answers without a short address.</numerusform>
            <numerusform>%Ln ballasts answer without a short address.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A DALI bus holds 64 short addresses and %n are free: Address ballasts gives them out, the others must go on another bus.</source>
        <translation>
            <numerusform>A DALI bus holds 64 short addresses and %Ln is free: Address ballasts gives it out, the others must go on another bus.</numerusform>
            <numerusform>A DALI bus holds 64 short addresses and %Ln are free: Address ballasts gives them out, the others must go on another bus.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n answer(s) arrived twice and were taken once.</source>
        <translation>
            <numerusform>%Ln answer arrived twice and was taken once.</numerusform>
            <numerusform>%Ln answers arrived twice and were taken once.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ballast(s) got a short address: %1.</source>
        <translation>
            <numerusform>%Ln ballast got a short address: %1.</numerusform>
            <numerusform>%Ln ballasts got a short address: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ballast(s) got none: %1. A DALI bus holds 64 short addresses and all are in use: these ballasts must go on another bus.</source>
        <translation>
            <numerusform>%Ln ballast got none: %1. A DALI bus holds 64 short addresses and all are in use: this ballast must go on another bus.</numerusform>
            <numerusform>%Ln ballasts got none: %1. A DALI bus holds 64 short addresses and all are in use: these ballasts must go on another bus.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ballast(s) got none and now hold no short address: %1. A DALI bus holds 64 short addresses and all were given out: these ballasts must go on another bus.</source>
        <translation>
            <numerusform>%Ln ballast got none and now holds no short address: %1. A DALI bus holds 64 short addresses and all were given out: this ballast must go on another bus.</numerusform>
            <numerusform>%Ln ballasts got none and now hold no short address: %1. A DALI bus holds 64 short addresses and all were given out: these ballasts must go on another bus.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Scheduling</name>
    <message numerus="yes">
        <source>%n hours</source>
        <translation>
            <numerusform>%Ln hour</numerusform>
            <numerusform>%Ln hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%Ln minute</numerusform>
            <numerusform>%Ln minutes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VeskoPlanScene</name>
    <message numerus="yes">
        <source>Move %n Fixture(s)</source>
        <translation>
            <numerusform>Move %Ln Fixture</numerusform>
            <numerusform>Move %Ln Fixtures</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AssignmentRefusalText</name>
    <message numerus="yes">
        <source>%1 drives at most %n channel(s)</source>
        <translation>
            <numerusform>%1 drives at most %Ln channel</numerusform>
            <numerusform>%1 drives at most %Ln channels</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; the project patches %n channel(s) to it.</source>
        <translation>
            <numerusform>; the project patches %Ln channel to it.</numerusform>
            <numerusform>; the project patches %Ln channels to it.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>KinetOutputsPage</name>
    <message numerus="yes">
        <source>Delete the power supply and unpatch %n fixture(s)?</source>
        <translation>
            <numerusform>Delete the power supply and unpatch the fixture?</numerusform>
            <numerusform>Delete the power supply and unpatch the %Ln fixtures?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Delete the %1 power supplies and unpatch %n fixture(s)?</source>
        <translation>
            <numerusform>Delete the %1 power supplies and unpatch the fixture?</numerusform>
            <numerusform>Delete the %1 power supplies and unpatch the %Ln fixtures?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UniverseHelperPage</name>
    <message numerus="yes">
        <source>Delete the output and unpatch %n fixture(s)?</source>
        <translation>
            <numerusform>Delete the output and unpatch the fixture?</numerusform>
            <numerusform>Delete the output and unpatch the %Ln fixtures?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Delete the %1 outputs and unpatch %n fixture(s)?</source>
        <translation>
            <numerusform>Delete the %1 outputs and unpatch the fixture?</numerusform>
            <numerusform>Delete the %1 outputs and unpatch the %Ln fixtures?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FixturePropertyModel</name>
    <message numerus="yes">
        <source>Taken off the plan, %n fixture(s) stay patched in the project (%1); delete them in the browser's Fixtures list.</source>
        <translation>
            <numerusform>Taken off the plan, %1 stays patched in the project; delete it in the browser's Fixtures list.</numerusform>
            <numerusform>Taken off the plan, %Ln fixtures stay patched in the project (%1); delete them in the browser's Fixtures list.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n fixture(s) deleted with their places on the plan, having no patch (%1). Undo brings them back.</source>
        <translation>
            <numerusform>Deleted with its place on the plan, having no patch: %1. Undo brings it back.</numerusform>
            <numerusform>%Ln fixtures deleted with their places on the plan, having no patch (%1). Undo brings them back.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FromPatchFixturePainterPolicy</name>
    <message numerus="yes">
        <source>%1 stands at %n place(s) on the plan now, all one fixture. For a new fixture, drag a type from the library.</source>
        <translation>
            <numerusform>%1 stands at %Ln place on the plan now. For a new fixture, drag a type from the library.</numerusform>
            <numerusform>%1 stands at %Ln places on the plan now, all one fixture. For a new fixture, drag a type from the library.</numerusform>
        </translation>
    </message>
</context>
</TS>
