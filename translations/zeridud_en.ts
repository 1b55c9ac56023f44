<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="pl_PL">
<context>
    <name>Application</name>
    <message>
        <source>dd.MM.yyyy HH:mm:ss</source>
        <translation>yyyy-MM-dd HH:mm:ss</translation>
    </message>
</context>
<context>
    <name>FixtureTableWindow</name>
    <message>
        <source>club</source>
        <translation>Venue</translation>
    </message>
</context>
<context>
    <name>GuardedApplication</name>
    <message>
        <source>Nieoczekiwany błąd: %1
Projekt pozostaje otwarty.</source>
        <translation>Unexpected error: %1
The project stays open.</translation>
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
    <message>
        <source>Brak urządzeń: dodaj je w „konfiguracja” (F2)</source>
        <translation>No fixtures: add them in “fixtures” (F2)</translation>
    </message>
    <message>
        <source>Nowy program: jedna pusta scena (program w projekcie zmienia się dopiero po „Zapisz”)</source>
        <translation>New program: one empty scene (the program in the project changes only on “Save”)</translation>
    </message>
    <message>
        <source>Zapisuje program w projekcie i w pliku config.led</source>
        <translation>Stores the program in the project and in config.led</translation>
    </message>
    <message>
        <source>Wczytuje program z pliku (.seq) w miejsce bieżącego</source>
        <translation>Loads a program from a file (.seq) in place of this one</translation>
    </message>
    <message>
        <source>Zapisuje bieżący program do pliku (.seq)</source>
        <translation>Saves this program to a file (.seq)</translation>
    </message>
    <message>
        <source>Poprzednia scena</source>
        <translation>Previous scene</translation>
    </message>
    <message>
        <source>Następna scena</source>
        <translation>Next scene</translation>
    </message>
    <message>
        <source>Numer bieżącej sceny</source>
        <translation>Current scene number</translation>
    </message>
    <message>
        <source>Liczba scen programu</source>
        <translation>Number of scenes in the program</translation>
    </message>
    <message>
        <source>Dodaje na końcu programu kopię bieżącej sceny</source>
        <translation>Adds a copy of the current scene at the end of the program</translation>
    </message>
    <message>
        <source>Wstawia przed bieżącą sceną jej kopię</source>
        <translation>Inserts a copy of the current scene before it</translation>
    </message>
    <message>
        <source>Usuwa bieżącą scenę (ostatnia scena zostaje)</source>
        <translation>Deletes the current scene (a program keeps its last scene)</translation>
    </message>
    <message>
        <source>Sceny programu: kliknięcie przechodzi do sceny, Ctrl i Shift zaznaczają kilka, przeciągnięcie przenosi zaznaczone. Shift+←/→ zaznacza sąsiednie, Ctrl+X, Ctrl+C, Ctrl+V i Delete działają na zaznaczonych scenach, wklejając za bieżącą.</source>
        <translation>Program scenes: a click goes to a scene, Ctrl and Shift select several, a drag moves the selected ones. Shift+←/→ extends the selection; Ctrl+X, Ctrl+C, Ctrl+V and Delete work on the selected scenes, pasting after the current one.</translation>
    </message>
    <message>
        <source>Liczba scen i czas całego programu</source>
        <translation>Scene count and total time of the program</translation>
    </message>
    <message>
        <source>Wybór zakresu scen do skopiowania (Esc zamyka)</source>
        <translation>Choose a range of scenes to copy (Esc closes)</translation>
    </message>
    <message>
        <source>Kopiuje wybrany zakres scen</source>
        <translation>Copies the chosen range of scenes</translation>
    </message>
    <message>
        <source>Pierwsza kopiowana scena</source>
        <translation>First scene to copy</translation>
    </message>
    <message>
        <source>Ostatnia kopiowana scena</source>
        <translation>Last scene to copy</translation>
    </message>
    <message>
        <source>Zakres od następnej sceny</source>
        <translation>Range from the next scene</translation>
    </message>
    <message>
        <source>Zakres od poprzedniej sceny</source>
        <translation>Range from the previous scene</translation>
    </message>
    <message>
        <source>Zakres do następnej sceny</source>
        <translation>Range to the next scene</translation>
    </message>
    <message>
        <source>Zakres do poprzedniej sceny</source>
        <translation>Range to the previous scene</translation>
    </message>
    <message>
        <source>Wkleja skopiowane sceny przed bieżącą (za ostatnią, gdy bieżąca jest ostatnia)</source>
        <translation>Pastes the copied scenes before the current one (after it, when it is the last)</translation>
    </message>
    <message>
        <source>Czas sceny: minuty</source>
        <translation>Scene time: minutes</translation>
    </message>
    <message>
        <source>Czas sceny: sekundy</source>
        <translation>Scene time: seconds</translation>
    </message>
    <message>
        <source>Czas sceny: setne części sekundy, co 0,05 s</source>
        <translation>Scene time: hundredths of a second, in steps of 0.05 s</translation>
    </message>
    <message>
        <source>Czas sceny o minutę dłuższy</source>
        <translation>Scene time one minute longer</translation>
    </message>
    <message>
        <source>Czas sceny o minutę krótszy</source>
        <translation>Scene time one minute shorter</translation>
    </message>
    <message>
        <source>Czas sceny o sekundę dłuższy</source>
        <translation>Scene time one second longer</translation>
    </message>
    <message>
        <source>Czas sceny o sekundę krótszy</source>
        <translation>Scene time one second shorter</translation>
    </message>
    <message>
        <source>Czas sceny o 0,05 s dłuższy</source>
        <translation>Scene time 0.05 s longer</translation>
    </message>
    <message>
        <source>Czas sceny o 0,05 s krótszy</source>
        <translation>Scene time 0.05 s shorter</translation>
    </message>
    <message>
        <source>Czas zaznaczonych scen w sekundach, np. 2,5 albo 0:02,50; Enter zapisuje. ↑/↓ i kółko myszy: o 0,05 s, z Shift albo PgUp/PgDn: o sekundę</source>
        <translation>Time of the selected scenes in seconds, e.g. 2.5 or 0:02.50; Enter sets it. ↑/↓ and the mouse wheel: by 0.05 s, with Shift or PgUp/PgDn: by a second</translation>
    </message>
    <message>
        <source>Czas zaznaczonych scen z odstępu między kolejnymi stuknięciami</source>
        <translation>Tap tempo: the time of the selected scenes from the interval between taps</translation>
    </message>
    <message>
        <source>Czas i płynna zmiana ustawiane wszystkim scenom programu naraz</source>
        <translation>Time and fade are set for all scenes of the program at once</translation>
    </message>
    <message>
        <source>Scena przechodzi płynnie w następną</source>
        <translation>The scene fades into the next one</translation>
    </message>
    <message>
        <source>Odtwarza program w pętli na urządzeniach</source>
        <translation>Plays the program in a loop on the fixtures</translation>
    </message>
    <message>
        <source>Zatrzymuje odtwarzanie i wraca do pierwszej sceny</source>
        <translation>Stops playback and goes back to the first scene</translation>
    </message>
    <message>
        <source>Zapisuje program w projekcie i zamyka edytor</source>
        <translation>Stores the program in the project and closes the editor</translation>
    </message>
</context>
<context>
    <name>Prompts</name>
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
    <name>RecentProjectsMenu</name>
    <message>
        <source>Brak ostatnio otwieranych projektów</source>
        <translation>No recent projects</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Pliki projektu (*.prj)|*.prj</source>
        <translation>Project files (*.prj)|*.prj</translation>
    </message>
    <message>
        <source>Pliki programu (*.seq)|*.seq</source>
        <translation>Sequence files (*.seq)|*.seq</translation>
    </message>
    <message>
        <source>Pliki firmware (*.upg)|*.upg</source>
        <translation>Firmware files (*.upg)|*.upg</translation>
    </message>
    <message>
        <source>Wybierz plik firmware sterownika</source>
        <translation>Choose the controller's firmware file</translation>
    </message>
    <message>
        <source>Programowanie</source>
        <translation>Programming</translation>
    </message>
    <message>
        <source>Odrzucić zmiany w tabeli urządzeń?</source>
        <translation>Discard the changes to the fixture table?</translation>
    </message>
    <message>
        <source>Czy zapisać projekt?</source>
        <translation>Do you want to save project?</translation>
    </message>
    <message numerus="yes">
        <source>%n bajtów</source>
        <translation>
            <numerusform>%n byte</numerusform>
            <numerusform>%n bytes</numerusform>
        </translation>
    </message>
    <message>
        <source>Błąd systemu nr %1.</source>
        <translation>System error %1.</translation>
    </message>
    <message>
        <source>Pod tą nazwą nie ma zwykłego pliku.</source>
        <translation>There is no regular file under this name.</translation>
    </message>
    <message>
        <source>Dowiązanie symboliczne innego użytkownika we wspólnym folderze nie jest używane do zapisu.</source>
        <translation>A symbolic link of another user in a shared folder is not used for saving.</translation>
    </message>
    <message>
        <source>Od uruchomienia edytora plik został podmieniony na inny plik lub dowiązanie; nie zapisano, by go nie nadpisać.</source>
        <translation>Since the editor started, the file was replaced by another file or a link; nothing was saved, so as not to overwrite it.</translation>
    </message>
    <message>
        <source>Folder docelowy nie istnieje.</source>
        <translation>The destination folder does not exist.</translation>
    </message>
    <message>
        <source>Od ostatniego odczytu lub zapisu plik został zmieniony przez inny program; nie zapisano, by go nie nadpisać.</source>
        <translation>Another program changed the file since it was last read or saved; nothing was saved, so as not to overwrite it.</translation>
    </message>
    <message>
        <source>Plik jest właśnie zapisywany przez inny program.</source>
        <translation>Another program is saving the file right now.</translation>
    </message>
    <message>
        <source>Brak uprawnień do zapisu.</source>
        <translation>No permission to write.</translation>
    </message>
    <message>
        <source>Brak miejsca na dysku.</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>Plik jest za duży.</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>Pod tą nazwą jest folder.</source>
        <translation>There is a folder under this name.</translation>
    </message>
    <message>
        <source>Nośnik jest tylko do odczytu.</source>
        <translation>The medium is read-only.</translation>
    </message>
    <message>
        <source>Nazwa pliku jest za długa.</source>
        <translation>The file name is too long.</translation>
    </message>
    <message>
        <source>To nie jest zwykły plik, tylko na przykład kolejka FIFO albo urządzenie.</source>
        <translation>This is not a regular file but, for example, a FIFO or a device.</translation>
    </message>
    <message>
        <source>Plik jest za duży (%1).</source>
        <translation>The file is too large (%1).</translation>
    </message>
    <message>
        <source>Zapis tego pliku został przerwany i plik jest niekompletny. Nie wiadomo, gdzie jest kopia jego poprzedniej zawartości.</source>
        <translation>A save of this file was cut off and the file is incomplete. Where a copy of its previous contents is, is not known.</translation>
    </message>
    <message>
        <source>Zapis tego pliku został przerwany i plik jest niekompletny. Jego poprzednia zawartość jest w „%1”.</source>
        <translation>A save of this file was cut off and the file is incomplete. Its previous contents are in “%1”.</translation>
    </message>
    <message>
        <source>Plik nie istnieje.</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>Część ścieżki nie jest folderem.</source>
        <translation>A part of the path is not a folder.</translation>
    </message>
    <message>
        <source>Brak uprawnień do odczytu.</source>
        <translation>No permission to read.</translation>
    </message>
    <message>
        <source>Dowiązania symboliczne tworzą pętlę albo jest ich za wiele.</source>
        <translation>The symbolic links form a loop or there are too many of them.</translation>
    </message>
    <message>
        <source>Błąd odczytu nośnika.</source>
        <translation>The medium could not be read.</translation>
    </message>
    <message>
        <source>Nie można otworzyć pliku „%1”.</source>
        <translation>Cannot open the file “%1”.</translation>
    </message>
    <message>
        <source>Nie udało się zapisać pliku „%1”.</source>
        <translation>The file “%1” could not be saved.</translation>
    </message>
    <message>
        <source>Plik „%1” został zmieniony przez inny program od chwili, gdy go wczytano lub zapisano.
Nadpisać go, zapisać projekt pod inną nazwą czy wczytać to, co jest na dysku?</source>
        <translation>The file “%1” was changed by another program since it was read or saved.
Overwrite it, save the project under another name, or load what is on disk?</translation>
    </message>
    <message>
        <source>Zachowano go jako „%1”.</source>
        <translation>It was kept as “%1”.</translation>
    </message>
    <message>
        <source>Nie udało się zachować jego kopii: %1</source>
        <translation>A copy of it could not be kept: %1</translation>
    </message>
    <message>
        <source>Plik „%1” nie jest plikiem projektu.</source>
        <translation>The file “%1” is not a project file.</translation>
    </message>
    <message>
        <source>Plik „%1” nie jest plikiem programu.</source>
        <translation>The file “%1” is not a program file.</translation>
    </message>
    <message>
        <source>To tekst JSON; plik projektu robi z niego polecenie „zeridud-cli build”.</source>
        <translation>It is a JSON text; the command “zeridud-cli build” makes a project file of it.</translation>
    </message>
    <message>
        <source>To tekst JSON; plik programu robi z niego polecenie „zeridud-cli build”.</source>
        <translation>It is a JSON text; the command “zeridud-cli build” makes a program file of it.</translation>
    </message>
    <message>
        <source>Plik „%1” jest uszkodzony lub niekompletny.</source>
        <translation>The file “%1” is damaged or incomplete.</translation>
    </message>
    <message>
        <source>Niezgodność wersji.</source>
        <translation>Version mismatch.</translation>
    </message>
    <message>
        <source>Zła wersja pliku</source>
        <translation>Wrong file version</translation>
    </message>
    <message>
        <source>%1 (wersja w pliku: %2, oczekiwana: %3)</source>
        <translation>%1 (version in the file: %2, expected: %3)</translation>
    </message>
    <message>
        <source>Plik ma tylko %1, brak numeru wersji.</source>
        <translation>The file has only %1, no version number.</translation>
    </message>
    <message>
        <source>Plik kończy się przed liczbą urządzeń.</source>
        <translation>The file ends before the number of fixtures.</translation>
    </message>
    <message>
        <source>Po liczbie urządzeń zostało tylko %1, za mało na %2 programów.</source>
        <translation>After the number of fixtures only %1 are left, too few for %2 programs.</translation>
    </message>
    <message>
        <source>Liczba urządzeń (%1) jest większa, niż mieści reszta pliku (%2).</source>
        <translation>The number of fixtures (%1) is more than the rest of the file (%2) holds.</translation>
    </message>
    <message>
        <source>Urządzenie nr %1</source>
        <translation>Fixture %1</translation>
    </message>
    <message>
        <source>Program nr %1</source>
        <translation>Program %1</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>%1: plik kończy się przed liczbą scen.</source>
        <translation>%1: the file ends before the number of scenes.</translation>
    </message>
    <message>
        <source>%1: liczba scen (%2) jest większa, niż mieści reszta pliku (%3).</source>
        <translation>%1: the number of scenes (%2) is more than the rest of the file (%3) holds.</translation>
    </message>
    <message>
        <source>%1: plik kończy się przed długością nazwy.</source>
        <translation>%1: the file ends before the length of the name.</translation>
    </message>
    <message>
        <source>%1: długość nazwy (%2) jest większa, niż mieści reszta pliku (%3).</source>
        <translation>%1: the length of the name (%2) is more than the rest of the file (%3) holds.</translation>
    </message>
    <message>
        <source>Plik ma %1, a plik projektu najwyżej %2.</source>
        <translation>The file has %1; a project file has at most %2.</translation>
    </message>
    <message>
        <source>Plik ma %1, a plik programu najwyżej %2.</source>
        <translation>The file has %1; a program file has at most %2.</translation>
    </message>
    <message>
        <source>Kopia niezapisanych zmian nie została zapisana: %1</source>
        <translation>The copy of the unsaved changes was not written: %1</translation>
    </message>
    <message>
        <source>Nie można odczytać pliku firmware „%1”.</source>
        <translation>Cannot read the firmware file “%1”.</translation>
    </message>
    <message>
        <source>Nie znaleziono pliku „%1” w „%2”.</source>
        <translation>The file “%1” was not found in “%2”.</translation>
    </message>
    <message>
        <source>Wskaż plik firmware w następnym oknie.</source>
        <translation>Choose the firmware file in the next window.</translation>
    </message>
    <message>
        <source>Brak Pamięci</source>
        <translation>Out of memory</translation>
    </message>
    <message numerus="yes">
        <source>Pokaz ma %n scen, sterownik mieści %1.</source>
        <translation>
            <numerusform>The show has %n scene; the controller holds %1.</numerusform>
            <numerusform>The show has %n scenes; the controller holds %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Plik firmware jest za duży: %1 (najwyżej %2).</source>
        <translation>The firmware file is too large: %1 (at most %2).</translation>
    </message>
    <message>
        <source>Plik firmware jest nieprawidłowy: liczba bloków firmware (%1) musi być mniejsza niż %2.</source>
        <translation>The firmware file is invalid: the number of firmware blocks (%1) must be less than %2.</translation>
    </message>
    <message>
        <source>Plik firmware „%1” jest niekompletny: ma %2, a sam nagłówek wymaga %3.</source>
        <translation>The firmware file “%1” is incomplete: it has %2, and its header alone needs %3.</translation>
    </message>
    <message>
        <source>Plik firmware „%1” jest niekompletny: ma %2, a %3 bloków firmware z nagłówka wymaga %4.</source>
        <translation>The firmware file “%1” is incomplete: it has %2, and the %3 firmware blocks its header names need %4.</translation>
    </message>
    <message>
        <source>Program %1 ma za dużo scen (%2); jeden program może mieć najwyżej %3 scen.</source>
        <translation>Program %1 has too many scenes (%2); a program may have at most %3 scenes.</translation>
    </message>
    <message>
        <source>Pokaz nie mieści się w pamięci sterownika przy tym pliku firmware. Liczba scen: %1, miejsce na: %2.</source>
        <translation>The show does not fit the controller's memory with this firmware file. Scenes: %1, room for: %2.</translation>
    </message>
    <message>
        <source>Nie wybrano pliku firmware.</source>
        <translation>No firmware file was chosen.</translation>
    </message>
    <message>
        <source>Nie odczytano pliku firmware.</source>
        <translation>The firmware file was not read.</translation>
    </message>
    <message>
        <source>Za dużo scen: %1, sterownik mieści %2.</source>
        <translation>Too many scenes: %1; the controller holds %2.</translation>
    </message>
    <message>
        <source>Brak scen do zapisania.</source>
        <translation>There are no scenes to write.</translation>
    </message>
    <message>
        <source>Programowanie sterownika jest niemożliwe.</source>
        <translation>The controller cannot be programmed.</translation>
    </message>
    <message>
        <source>Zapisanych %1 z %2 scen</source>
        <translation>%1 of %2 scenes written</translation>
    </message>
    <message>
        <source>Ustawienie frameSignature w pliku ustawień jest nieprawidłowe: „%1”. Sygnatura bloków to 32 cyfry szesnastkowe (16 bajtów) z opisu firmware sterownika.</source>
        <translation>The setting frameSignature in the settings file is invalid: “%1”. The block signature is 32 hexadecimal digits (16 bytes) from the description of the controller's firmware.</translation>
    </message>
    <message numerus="yes">
        <source>%n scen użytkownika</source>
        <translation>
            <numerusform>%n user scene</numerusform>
            <numerusform>%n user scenes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n scen programu testowego</source>
        <translation>
            <numerusform>%n test program scene</numerusform>
            <numerusform>%n test program scenes</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 + %2</source>
        <translation>%1 + %2</translation>
    </message>
    <message numerus="yes">
        <source>Sterownik zaprogramowany: %n scen.</source>
        <translation>
            <numerusform>Controller programmed: %n scene.</numerusform>
            <numerusform>Controller programmed: %n scenes.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Sterownik zaprogramowany: %n scen (%1).</source>
        <translation>
            <numerusform>Controller programmed: %n scene (%1).</numerusform>
            <numerusform>Controller programmed: %n scenes (%1).</numerusform>
        </translation>
    </message>
    <message>
        <source>%1%, pozostało %2 s</source>
        <translation>%1%, %2 s left</translation>
    </message>
    <message>
        <source>po wysłaniu %1 z %2 bloków</source>
        <translation>after %1 of %2 blocks were sent</translation>
    </message>
    <message>
        <source>Utracono połączenie z konwerterem USB-&gt;DMX %1.</source>
        <translation>The connection to the USB-DMX converter was lost %1.</translation>
    </message>
    <message>
        <source>Zapis wyjścia DMX do pliku %1 został przerwany %2.</source>
        <translation>The recording of the DMX output to %1 was cut off %2.</translation>
    </message>
    <message>
        <source>Zapis wyjścia DMX do pliku %1 został przerwany %2: %3.</source>
        <translation>The recording of the DMX output to %1 was cut off %2: %3.</translation>
    </message>
    <message>
        <source>Konwerter USB-&gt;DMX przestał przyjmować dane %1.</source>
        <translation>The USB-DMX converter stopped taking data %1.</translation>
    </message>
    <message>
        <source>Programowanie przerwane %1.</source>
        <translation>Programming stopped %1.</translation>
    </message>
    <message>
        <source>Sterownik nie jest zaprogramowany.</source>
        <translation>The controller is not programmed.</translation>
    </message>
    <message>
        <source>Programowanie idzie tylko przez konwerter USB-&gt;DMX, nigdy przez OLA.</source>
        <translation>Programming goes only through the USB-DMX converter, never through OLA.</translation>
    </message>
    <message>
        <source>Nie można utworzyć pliku zapisu: %1</source>
        <translation>Cannot create the recording file: %1</translation>
    </message>
    <message>
        <source>olad nie działa albo nie przyjmuje połączeń; podgląd ruszy sam, gdy olad wystartuje.</source>
        <translation>olad is not running or takes no connections; preview starts by itself once olad runs.</translation>
    </message>
    <message>
        <source>Nie znaleziono konwertera: podłącz go do portu USB.</source>
        <translation>No converter found: plug it into a USB port.</translation>
    </message>
    <message>
        <source>Konwerter jest podłączony, ale brak uprawnień do jego otwarcia: zainstaluj regułę udev z %1 i podłącz konwerter ponownie.</source>
        <translation>The converter is plugged in, but there is no permission to open it: install the udev rule from %1 and plug the converter in again.</translation>
    </message>
    <message>
        <source>Nie udało się otworzyć konwertera.</source>
        <translation>The converter could not be opened.</translation>
    </message>
    <message>
        <source>Nie udało się otworzyć konwertera: %1</source>
        <translation>The converter could not be opened: %1</translation>
    </message>
    <message>
        <source>Brak połączenia z OLA (OLA, universe %1)</source>
        <translation>No connection to OLA (OLA, universe %1)</translation>
    </message>
    <message>
        <source>Brak połączenia z konwerterem USB-&gt;DMX</source>
        <translation>No connection to the USB-DMX converter</translation>
    </message>
    <message>
        <source>Zapis wyjścia DMX do pliku %1 został przerwany.</source>
        <translation>The recording of the DMX output to %1 was cut off.</translation>
    </message>
    <message>
        <source>Zapis wyjścia DMX do pliku %1 został przerwany: %2</source>
        <translation>The recording of the DMX output to %1 was cut off: %2</translation>
    </message>
    <message>
        <source>Utracono połączenie z olad (OLA, universe %1).
Edytor działa dalej bez wyjścia i połączy się ponownie, gdy olad wróci.</source>
        <translation>The connection to olad (OLA, universe %1) was lost.
The editor goes on without output and connects again once olad is back.</translation>
    </message>
    <message>
        <source>Utracono połączenie z konwerterem USB-&gt;DMX.
Edytor działa dalej bez wyjścia i otworzy konwerter sam, gdy zostanie znów podłączony.</source>
        <translation>The connection to the USB-DMX converter was lost.
The editor goes on without output and opens the converter by itself once it is plugged in again.</translation>
    </message>
    <message>
        <source>OLA, universe %1: olad działa</source>
        <translation>OLA, universe %1: olad is running</translation>
    </message>
    <message>
        <source>Zapis do pliku %1</source>
        <translation>Recording to %1</translation>
    </message>
    <message>
        <source>Konwerter USB-&gt;DMX podłączony</source>
        <translation>USB-DMX converter connected</translation>
    </message>
    <message>
        <source>OLA, universe %1: olad nie działa, czekam</source>
        <translation>OLA, universe %1: olad is not running, waiting</translation>
    </message>
    <message>
        <source>Nie można zapisywać do pliku %1</source>
        <translation>Cannot record to %1</translation>
    </message>
    <message>
        <source>Konwerter USB-&gt;DMX bez uprawnień (reguła udev)</source>
        <translation>USB-DMX converter without permission (udev rule)</translation>
    </message>
    <message>
        <source>Brak konwertera USB-&gt;DMX</source>
        <translation>No USB-DMX converter</translation>
    </message>
    <message>
        <source>Konwertera USB-&gt;DMX nie da się otworzyć</source>
        <translation>The USB-DMX converter cannot be opened</translation>
    </message>
    <message>
        <source>OLA, universe %1: utracono olad, czekam</source>
        <translation>OLA, universe %1: olad lost, waiting</translation>
    </message>
    <message>
        <source>Zapis do pliku przerwany</source>
        <translation>Recording stopped</translation>
    </message>
    <message>
        <source>Konwerter USB-&gt;DMX utracony, czekam</source>
        <translation>USB-DMX converter lost, waiting</translation>
    </message>
    <message>
        <source>Brak wyjścia DMX</source>
        <translation>No DMX output</translation>
    </message>
    <message>
        <source>bez priorytetu czasu rzeczywistego</source>
        <translation>without real-time priority</translation>
    </message>
    <message>
        <source>Lp.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Nazwa</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Adr. start</source>
        <translation>Start addr.</translation>
    </message>
    <message>
        <source>Adr. end</source>
        <translation>End addr.</translation>
    </message>
    <message>
        <source>Urządzenie</source>
        <translation>Fixture</translation>
    </message>
    <message>
        <source>Vizualizer</source>
        <translation>Visualiser</translation>
    </message>
    <message>
        <source>Suwak</source>
        <translation>Slider</translation>
    </message>
    <message>
        <source>adres %1</source>
        <translation>address %1</translation>
    </message>
    <message>
        <source>adresy %1–%2</source>
        <translation>addresses %1–%2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 i %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>%1 nachodzi na wiersz %2</source>
        <translation>%1 overlaps row %2</translation>
    </message>
    <message>
        <source>%1 nachodzi na wiersze %2</source>
        <translation>%1 overlaps rows %2</translation>
    </message>
    <message>
        <source>%1 nachodzą na wiersz %2</source>
        <translation>%1 overlap row %2</translation>
    </message>
    <message>
        <source>%1 nachodzą na wiersze %2</source>
        <translation>%1 overlap rows %2</translation>
    </message>
    <message>
        <source>adres %1 nie został przyjęty (urządzenie ma adres %2); wpisz go ponownie</source>
        <translation>address %1 was not taken (the fixture has address %2); type it again</translation>
    </message>
    <message>
        <source>wpisz adres startowy</source>
        <translation>type the start address</translation>
    </message>
    <message>
        <source>wpisz adres startowy %1</source>
        <translation>type a start address %1</translation>
    </message>
    <message>
        <source>nieznany typ urządzenia: jego adresu nie można zmienić</source>
        <translation>unknown fixture type: its address cannot be changed</translation>
    </message>
    <message>
        <source>„%1” nie jest liczbą; wpisz adres %2</source>
        <translation>“%1” is not a number; type an address %2</translation>
    </message>
    <message>
        <source>adres %1 jest poza zakresem %2: %3 zajmuje %4, ostatni kanał to %5</source>
        <translation>address %1 is outside %2: a %3 takes %4, the last channel is %5</translation>
    </message>
    <message numerus="yes">
        <source>%n kanałów</source>
        <translation>
            <numerusform>%n channel</numerusform>
            <numerusform>%n channels</numerusform>
        </translation>
    </message>
    <message>
        <source>wpisz grupę wizualizacji %1</source>
        <translation>type a visualiser group %1</translation>
    </message>
    <message>
        <source>„%1” nie jest liczbą; wpisz grupę %2</source>
        <translation>“%1” is not a number; type a group %2</translation>
    </message>
    <message>
        <source>grupa 0 oznacza brak grupy; wpisz grupę %1</source>
        <translation>group 0 means no group; type a group %1</translation>
    </message>
    <message>
        <source>grupa %1 jest poza zakresem %2 (grup nie może być więcej niż urządzeń)</source>
        <translation>group %1 is outside %2 (there cannot be more groups than fixtures)</translation>
    </message>
    <message>
        <source>grupa %1 nie została przyjęta (urządzenie ma grupę %2); wpisz ją ponownie</source>
        <translation>group %1 was not taken (the fixture has group %2); type it again</translation>
    </message>
    <message>
        <source>Wiersz %1: %2.</source>
        <translation>Row %1: %2.</translation>
    </message>
    <message>
        <source>Nieprawidłowy adres DMX.</source>
        <translation>Invalid DMX address.</translation>
    </message>
    <message>
        <source>Nieprawidłowy index Viz.</source>
        <translation>Invalid Viz index.</translation>
    </message>
    <message>
        <source>Wpisz czas w sekundach, np. 2,5 albo 0:02,50.</source>
        <translation>Type the time in seconds, e.g. 2.5 or 0:02.50.</translation>
    </message>
    <message>
        <source>Czas sceny musi być dłuższy niż 0 s.</source>
        <translation>A scene must last longer than 0 s.</translation>
    </message>
    <message>
        <source>Czas sceny zmienia się co 0,05 s.</source>
        <translation>A scene's time goes in steps of 0.05 s.</translation>
    </message>
    <message>
        <source>Najdłuższy czas sceny to %1.</source>
        <translation>The longest scene time is %1.</translation>
    </message>
    <message>
        <source>Program %1 ma zmiany, które nie zostały zapisane. Zapisać je?</source>
        <translation>Program %1 has changes that were not saved. Save them?</translation>
    </message>
    <message>
        <source>Edycja programu: %1</source>
        <translation>Editing program: %1</translation>
    </message>
    <message>
        <source>Edycja programu: %1*</source>
        <translation>Editing program: %1*</translation>
    </message>
    <message numerus="yes">
        <source>%n scen, razem %1</source>
        <translation>
            <numerusform>%n scene, %1 in all</numerusform>
            <numerusform>%n scenes, %1 in all</numerusform>
        </translation>
    </message>
    <message>
        <source>Ostrzeżenie</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Plik roboczy „%1” jest już otwarty w innym edytorze zeridud (w tym folderze albo przez dowiązanie z innego).</source>
        <translation>The working file “%1” is already open in another zeridud editor (in this folder, or through a link from another).</translation>
    </message>
    <message>
        <source>Nie udało się zablokować pliku roboczego „%1”. Jeśli ten plik jest otwarty także w innym edytorze zeridud, zapisy obu edytorów będą się nadpisywać.</source>
        <translation>The working file “%1” could not be locked. If another zeridud editor has it open too, the two editors will overwrite each other's saves.</translation>
    </message>
    <message>
        <source>Przywrócić niezapisane zmiany z %1?</source>
        <translation>Restore the unsaved changes from %1?</translation>
    </message>
</context>
<context>
    <name>SceneTimeline</name>
    <message>
        <source>Scena %1, %2, płynna zmiana</source>
        <translation>Scene %1, %2, fade</translation>
    </message>
    <message>
        <source>Scena %1, %2</source>
        <translation>Scene %1, %2</translation>
    </message>
    <message>
        <source>Sceny programu</source>
        <translation>Program scenes</translation>
    </message>
</context>
<context>
    <name>zeridud::FileWatch</name>
    <message>
        <source>Plik „%1” został zmieniony przez inny program. Przed zapisem edytor zapyta, co zrobić.</source>
        <translation>Another program changed the file “%1”. The editor will ask what to do before saving.</translation>
    </message>
    <message>
        <source>Plik „%1” zapisuje właśnie inny program. Edytor wczyta go, gdy zapis się skończy.</source>
        <translation>Another program is saving the file “%1”. The editor will read it once the save is done.</translation>
    </message>
    <message>
        <source>Nie udało się wczytać pliku „%1”: inny program wciąż go zapisuje. Edytor nie zapisze go bez pytania.</source>
        <translation>The file “%1” could not be read: another program is still saving it. The editor will not save it without asking.</translation>
    </message>
</context>
<context>
    <name>zeridud::FixtureTableWindow</name>
    <message>
        <source>Suwak</source>
        <translation>Slider</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Następne urządzenie dodane przez &gt;&gt; będzie typu RGB (3 kanały)</source>
        <translation>The next fixture added with &gt;&gt; is RGB (3 channels)</translation>
    </message>
    <message>
        <source>Następne urządzenie dodane przez &gt;&gt; będzie typu RGBW (4 kanały)</source>
        <translation>The next fixture added with &gt;&gt; is RGBW (4 channels)</translation>
    </message>
    <message>
        <source>Następne urządzenie dodane przez &gt;&gt; będzie suwakiem (1 kanał)</source>
        <translation>The next fixture added with &gt;&gt; is a slider (1 channel)</translation>
    </message>
    <message>
        <source>Dodaje urządzenie wybranego typu nad najwyższym zajętym kanałem</source>
        <translation>Adds a fixture of the chosen type above the highest channel in use</translation>
    </message>
    <message>
        <source>Usuwa urządzenie z zaznaczonego wiersza</source>
        <translation>Removes the fixture in the selected row</translation>
    </message>
    <message>
        <source>Nazwa, adres startowy DMX (1–48) i grupa wizualizacji; błędne wartości są czerwone</source>
        <translation>Name, DMX start address (1–48) and visualiser group; invalid values are red</translation>
    </message>
    <message>
        <source>Sprawdza adresy i grupy, zapisuje listę w config.led i zamyka okno</source>
        <translation>Checks the addresses and groups, saves the list in config.led and closes the window</translation>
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
    <message>
        <source>Brak urządzeń: dodaj je w „konfiguracja” (F2)</source>
        <translation>No fixtures: add them in “fixtures” (F2)</translation>
    </message>
    <message>
        <source>Grupy: %1</source>
        <translation>Groups: %1</translation>
    </message>
    <message>
        <source>Otwiera plik projektu (.prj). Prawy przycisk lub przytrzymanie: ostatnio otwierane projekty</source>
        <translation>Opens a project file (.prj). Right-click or hold: recent projects</translation>
    </message>
    <message>
        <source>Zapisuje projekt w jego pliku</source>
        <translation>Saves the project in its file</translation>
    </message>
    <message>
        <source>Zapisuje projekt w nowym pliku</source>
        <translation>Saves the project in a new file</translation>
    </message>
    <message>
        <source>Urządzenia klubu: typy, adresy DMX i grupy wizualizacji</source>
        <translation>The venue's fixtures: types, DMX addresses and visualiser groups</translation>
    </message>
    <message>
        <source>Otwiera edytor scen wybranego programu</source>
        <translation>Opens the scene editor of the selected program</translation>
    </message>
    <message>
        <source>Zapisuje firmware i wszystkie programy w sterowniku</source>
        <translation>Writes the firmware and all programs to the controller</translation>
    </message>
    <message>
        <source>Wersja programu</source>
        <translation>Editor version</translation>
    </message>
    <message>
        <source>Programy 1–30: ← i → wybierają sąsiedni program</source>
        <translation>Programs 1–30: ← and → pick the neighbouring program</translation>
    </message>
    <message>
        <source>Wizualizacja grup urządzeń. Podwójne kliknięcie tła zaznacza wszystkie grupy, następne odznacza wszystkie</source>
        <translation>Visualiser of the fixture groups. A double-click on the background selects all groups, the next one deselects them all</translation>
    </message>
    <message>
        <source>Grupy, które ustawiają suwaki</source>
        <translation>The groups the faders set</translation>
    </message>
    <message>
        <source>%1: strzałki ±1, PgUp/PgDn ±16, Home 255, End 0, cyfry i Enter wpisują wartość</source>
        <translation>%1: arrows ±1, PgUp/PgDn ±16, Home 255, End 0, digits and Enter type a value</translation>
    </message>
    <message>
        <source>Czerwony</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Zielony</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Niebieski</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Biały (i suwaki)</source>
        <translation>White (and sliders)</translation>
    </message>
    <message>
        <source>Kolor zaznaczonych grup; podwójne kliknięcie otwiera wybór koloru</source>
        <translation>Colour of the selected groups; a double-click opens the colour picker</translation>
    </message>
    <message>
        <source>Poziom białego zaznaczonych grup</source>
        <translation>White level of the selected groups</translation>
    </message>
    <message>
        <source>Program %1: kliknięcie wybiera, podwójne kliknięcie otwiera edytor (← →, Enter)</source>
        <translation>Program %1: a click selects it, a double-click opens the editor (← →, Enter)</translation>
    </message>
    <message>
        <source>Kliknięcie zaznacza tylko tę grupę, Ctrl+kliknięcie dodaje ją lub zdejmuje, Shift+kliknięcie zaznacza grupy od ostatnio klikniętej; prawy przycisk zaczyna zakres, następne kliknięcie go kończy; Esc zdejmuje zaznaczenie</source>
        <translation>A click selects only this group, Ctrl+click adds or removes it, Shift+click selects the groups from the last one clicked; a right-click starts a range, the next click ends it; Esc clears the selection</translation>
    </message>
</context>
<context>
    <name>zeridud::OutputChoiceControl</name>
    <message>
        <source>Konwerter USB-&gt;DMX</source>
        <translation>USB-DMX converter</translation>
    </message>
    <message>
        <source>Zapis do pliku</source>
        <translation>Recording to file</translation>
    </message>
    <message>
        <source>Dokąd idzie podgląd. Programowanie sterownika zawsze idzie przez konwerter USB-&gt;DMX</source>
        <translation>Where the preview goes. Programming the controller always goes through the USB-DMX converter</translation>
    </message>
    <message>
        <source>uniwersum </source>
        <translation>universe </translation>
    </message>
    <message>
        <source>Uniwersum OLA, do którego idzie podgląd</source>
        <translation>The OLA universe the preview goes to</translation>
    </message>
</context>
<context>
    <name>zeridud::OutputStatusLabel</name>
    <message>
        <source>bez priorytetu czasu rzeczywistego (ani SCHED_FIFO, ani RealtimeKit): przy obciążonym komputerze odstępy ramek DMX mogą się wahać</source>
        <translation>without real-time priority (neither SCHED_FIFO nor RealtimeKit): on a busy computer the DMX frames may come unevenly</translation>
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
    <message numerus="yes">
        <source>%Ln bajtów</source>
        <translation>
            <numerusform>%Ln byte</numerusform>
            <numerusform>%Ln bytes</numerusform>
        </translation>
    </message>
</context>
</TS>
