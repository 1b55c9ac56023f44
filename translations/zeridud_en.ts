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
    <name>ProgramEditorWindow</name>
    <message>
        <source>Edycja programu: </source>
        <translation>Program editor: </translation>
    </message>
    <message>
        <source>Nowa </source>
        <translation>New </translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>  Sceny  </source>
        <translation>  Scenes  </translation>
    </message>
    <message>
        <source>Dodaj</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Wstaw</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Usuń</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Kopiuj sceny</source>
        <translation>Copy scenes</translation>
    </message>
    <message>
        <source>Kopiuj od</source>
        <translation>Copy from</translation>
    </message>
    <message>
        <source>Kopiuj do</source>
        <translation>Copy to</translation>
    </message>
    <message>
        <source>Kopiuj</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Wklej</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>sec</translation>
    </message>
    <message>
        <source>0.1sec</source>
        <translation>0.1sec</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Czas sceny</source>
        <translation>Scene time</translation>
    </message>
    <message>
        <source>Płynna zmiana</source>
        <translation>Fade</translation>
    </message>
    <message>
        <source>Zmiany globalne</source>
        <translation>Global changes</translation>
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
<context>
    <name>zeridud::ProgrammingWindow</name>
    <message>
        <source>Programowanie</source>
        <translation>Programming</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Lampy podłączone do tej samej linii DMX będą migać podczas programowania: odłącz je przed Start.</source>
        <translation>Fixtures on the same DMX line will flicker while the controller is programmed: disconnect them before Start.</translation>
    </message>
    <message>
        <source>Plik firmware</source>
        <translation>Firmware file</translation>
    </message>
    <message>
        <source>Wysyła firmware i wszystkie programy do sterownika (około 12 s)</source>
        <translation>Sends the firmware and all programs to the controller (about 12 s)</translation>
    </message>
    <message>
        <source>Postęp programowania sterownika</source>
        <translation>Progress of the controller's programming</translation>
    </message>
    <message>
        <source>Liczba scen zapisywanych w sterowniku, z 786 mieszczących się w pamięci: sceny programów użytkownika i dodawanego do nich programu testowego</source>
        <translation>Scenes written to the controller, of the 786 its memory holds: the scenes of the user's programs and of the test program added to them</translation>
    </message>
    <message>
        <source>Zajęta pamięć scen sterownika</source>
        <translation>Scene memory of the controller in use</translation>
    </message>
    <message>
        <source>Sygnatura bloków: </source>
        <translation>Block signature: </translation>
    </message>
    <message>
        <source>Firmware: nie wczytano pliku</source>
        <translation>Firmware: no file read</translation>
    </message>
    <message>
        <source>Firmware: %1 (%2) w %3</source>
        <translation>Firmware: %1 (%2) in %3</translation>
    </message>
    <message>
        <source>Firmware: %1 (%2)</source>
        <translation>Firmware: %1 (%2)</translation>
    </message>
    <message>
        <source>w %1</source>
        <translation>in %1</translation>
    </message>
    <message>
        <source>Gotowe.</source>
        <translation>Done.</translation>
    </message>
</context>
</TS>
