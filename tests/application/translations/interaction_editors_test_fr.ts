<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Interactions</name>
    <message>
        <source>Edit the Threshold properties</source>
        <translation>Modifier les propriétés du seuil</translation>
    </message>
</context>
<context>
    <name>FractionThresholdTransformWidget</name>
    <message>
        <source>At what level would you like the threshold?</source>
        <translation>À quel niveau placer le seuil ?</translation>
    </message>
    <message>
        <source>Below the threshold</source>
        <translation>Sous le seuil</translation>
    </message>
    <message>
        <source>Above the threshold</source>
        <translation>Au-dessus du seuil</translation>
    </message>
</context>
</TS>
