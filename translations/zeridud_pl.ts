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
</TS>
