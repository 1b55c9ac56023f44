<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL" sourcelanguage="pl_PL">
<context>
    <name>FixtureTableWindow</name>
    <message>
        <source>club</source>
        <translation>Klub</translation>
    </message>
</context>
<context>
    <name>ProgramEditorWindow</name>
    <message>
        <source>Edycja programu: </source>
        <translation>Edycja programu: </translation>
    </message>
    <message>
        <source>Nowa </source>
        <translation>Nowa </translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation>Zapisz</translation>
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
        <translation>  Sceny  </translation>
    </message>
    <message>
        <source>Dodaj</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Wstaw</source>
        <translation>Wstaw</translation>
    </message>
    <message>
        <source>Usuń</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Kopiuj sceny</source>
        <translation>Kopiuj sceny</translation>
    </message>
    <message>
        <source>Kopiuj od</source>
        <translation>Kopiuj od</translation>
    </message>
    <message>
        <source>Kopiuj do</source>
        <translation>Kopiuj do</translation>
    </message>
    <message>
        <source>Kopiuj</source>
        <translation>Kopiuj</translation>
    </message>
    <message>
        <source>Wklej</source>
        <translation>Wklej</translation>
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
        <translation>Czas sceny</translation>
    </message>
    <message>
        <source>Płynna zmiana</source>
        <translation>Płynna zmiana</translation>
    </message>
    <message>
        <source>Zmiany globalne</source>
        <translation>Zmiany globalne</translation>
    </message>
</context>
<context>
    <name>Prompts</name>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Do you want to save project?</source>
        <translation>Czy zapisać projekt?</translation>
    </message>
    <message>
        <source>Project files (*.prj)</source>
        <translation>Pliki projektu (*.prj)</translation>
    </message>
    <message>
        <source>Sequence files (*.seq)</source>
        <translation>Pliki programu (*.seq)</translation>
    </message>
    <message>
        <source>Firmware files (*.upg)</source>
        <translation>Pliki firmware (*.upg)</translation>
    </message>
    <message>
        <source>Programowanie</source>
        <translation>Programowanie</translation>
    </message>
    <message>
        <source>Potwierdzenie</source>
        <translation>Potwierdzenie</translation>
    </message>
    <message>
        <source>Tak</source>
        <translation>Tak</translation>
    </message>
    <message>
        <source>Nie</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Plik zmieniony na dysku</source>
        <translation>Plik zmieniony na dysku</translation>
    </message>
    <message>
        <source>Nadpisz</source>
        <translation>Nadpisz</translation>
    </message>
    <message>
        <source>Zapisz jako...</source>
        <translation>Zapisz jako...</translation>
    </message>
    <message>
        <source>Wczytaj z dysku</source>
        <translation>Wczytaj z dysku</translation>
    </message>
</context>
<context>
    <name>zeridud::MainWindow</name>
    <message>
        <source>Otwórz</source>
        <translation>Otwórz</translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Zapisz jako...</source>
        <translation>Zapisz jako...</translation>
    </message>
    <message>
        <source>konfiguracja</source>
        <translation>konfiguracja</translation>
    </message>
    <message>
        <source>Edytuj program</source>
        <translation>Edytuj program</translation>
    </message>
    <message>
        <source>Programuj</source>
        <translation>Programuj</translation>
    </message>
    <message>
        <source>Programy</source>
        <translation>Programy</translation>
    </message>
    <message>
        <source>Zaznaczone grupy mają różne wartości</source>
        <translation>Zaznaczone grupy mają różne wartości</translation>
    </message>
    <message>
        <source>Suwak</source>
        <translation>Suwak</translation>
    </message>
    <message>
        <source>Cofnięto zmianę: program %1, scena %2</source>
        <translation>Cofnięto zmianę: program %1, scena %2</translation>
    </message>
    <message>
        <source>Przywrócono zmianę: program %1, scena %2</source>
        <translation>Przywrócono zmianę: program %1, scena %2</translation>
    </message>
</context>
<context>
    <name>zeridud::ProgrammingWindow</name>
    <message>
        <source>Programowanie</source>
        <translation>Programowanie</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Lampy podłączone do tej samej linii DMX będą migać podczas programowania: odłącz je przed Start.</source>
        <translation>Lampy podłączone do tej samej linii DMX będą migać podczas programowania: odłącz je przed Start.</translation>
    </message>
    <message>
        <source>Plik firmware</source>
        <translation>Plik firmware</translation>
    </message>
    <message>
        <source>Wysyła firmware i wszystkie programy do sterownika (około 12 s)</source>
        <translation>Wysyła firmware i wszystkie programy do sterownika (około 12 s)</translation>
    </message>
    <message>
        <source>Postęp programowania sterownika</source>
        <translation>Postęp programowania sterownika</translation>
    </message>
    <message>
        <source>Liczba scen zapisywanych w sterowniku, z 786 mieszczących się w pamięci: sceny programów użytkownika i dodawanego do nich programu testowego</source>
        <translation>Liczba scen zapisywanych w sterowniku, z 786 mieszczących się w pamięci: sceny programów użytkownika i dodawanego do nich programu testowego</translation>
    </message>
    <message>
        <source>Zajęta pamięć scen sterownika</source>
        <translation>Zajęta pamięć scen sterownika</translation>
    </message>
    <message>
        <source>Sygnatura bloków: </source>
        <translation>Sygnatura bloków: </translation>
    </message>
    <message>
        <source>Firmware: nie wczytano pliku</source>
        <translation>Firmware: nie wczytano pliku</translation>
    </message>
    <message>
        <source>Firmware: %1 (%2) w %3</source>
        <translation>Firmware: %1 (%2) w %3</translation>
    </message>
    <message>
        <source>Firmware: %1 (%2)</source>
        <translation>Firmware: %1 (%2)</translation>
    </message>
    <message>
        <source>w %1</source>
        <translation>w %1</translation>
    </message>
    <message>
        <source>Gotowe.</source>
        <translation>Gotowe.</translation>
    </message>
</context>
</TS>
