<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="pl_PL">
<context>
    <name>FixtureTableWindow</name>
    <message>
        <source>club</source>
        <translation>Venue</translation>
    </message>
</context>
<context>
    <name>Prompts</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Do you want to save project?</source>
        <translation>Do you want to save the project?</translation>
    </message>
    <message>
        <source>Project files (*.prj)</source>
        <translation>Project files (*.prj)</translation>
    </message>
    <message>
        <source>Sequence files (*.seq)</source>
        <translation>Sequence files (*.seq)</translation>
    </message>
    <message>
        <source>Firmware files (*.upg)</source>
        <translation>Firmware files (*.upg)</translation>
    </message>
    <message>
        <source>Programowanie</source>
        <translation>Programming</translation>
    </message>
    <message>
        <source>Potwierdzenie</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Tak</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nie</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Plik zmieniony na dysku</source>
        <translation>File changed on disk</translation>
    </message>
    <message>
        <source>Nadpisz</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>Zapisz jako...</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>Wczytaj z dysku</source>
        <translation>Reload from disk</translation>
    </message>
</context>
<context>
    <name>zeridud::MainWindow</name>
    <message>
        <source>Otwórz</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Zapisz jako...</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>konfiguracja</source>
        <translation>fixtures</translation>
    </message>
    <message>
        <source>Edytuj program</source>
        <translation>Edit program</translation>
    </message>
    <message>
        <source>Programuj</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Programy</source>
        <translation>Programs</translation>
    </message>
    <message>
        <source>Zaznaczone grupy mają różne wartości</source>
        <translation>The selected groups have different values</translation>
    </message>
    <message>
        <source>Suwak</source>
        <translation>Slider</translation>
    </message>
    <message>
        <source>Cofnięto zmianę: program %1, scena %2</source>
        <translation>Undone: program %1, scene %2</translation>
    </message>
    <message>
        <source>Przywrócono zmianę: program %1, scena %2</source>
        <translation>Redone: program %1, scene %2</translation>
    </message>
</context>
</TS>
