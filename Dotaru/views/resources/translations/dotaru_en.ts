<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>dotaru::DictionaryView</name>
    <message numerus="yes">
        <source>%n spellings</source>
        <translation>
            <numerusform>%n spelling</numerusform>
            <numerusform>%n spellings</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ignored words</source>
        <translation>
            <numerusform>%n ignored word</numerusform>
            <numerusform>%n ignored words</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>dotaru::OnOffHeader</name>
    <message numerus="yes">
        <source>On in %n apps.</source>
        <translation>
            <numerusform>On in %n app.</numerusform>
            <numerusform>On in %n apps.</numerusform>
        </translation>
    </message>
</context>
</TS>
