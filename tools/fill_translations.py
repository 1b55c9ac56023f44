#!/usr/bin/env python3
"""Fills the translations lupdate left unfinished from the tables below, and fails on any other.

    tools/fill_translations.py translations/zeridud_pl.ts translations/zeridud_en.ts

Run after `cmake --build build --target update_translations` when a text was added: give the new
text its Polish and English words here first."""
import re
import sys
from xml.sax.saxutils import escape

POLISH = {
    "club": "Klub",
}
ENGLISH = {
    "Brak urządzeń: dodaj je w „konfiguracja” (F2)": "No fixtures: add them in “fixtures” (F2)",
    "Grupy: %1": "Groups: %1",
    "bez priorytetu czasu rzeczywistego (ani SCHED_FIFO, ani RealtimeKit): przy obciążonym komputerze odstępy ramek DMX mogą się wahać":
        "without real-time priority (neither SCHED_FIFO nor RealtimeKit): on a busy computer the DMX frames may come unevenly",
    "club": "Venue",
    "Potwierdzenie": "Confirmation",
    "Tak": "Yes",
    "Nie": "No",
    "Anuluj": "Cancel",
    "Plik zmieniony na dysku": "File changed on disk",
    "Nadpisz": "Overwrite",
    "Zapisz jako...": "Save as...",
    "Wczytaj z dysku": "Reload from disk",
    "Otwórz": "Open",
    "Zapisz": "Save",
    "konfiguracja": "fixtures",
    "Edytuj program": "Edit program",
    "Programuj": "Program",
    "Programy": "Programs",
    "Zaznaczone grupy mają różne wartości": "The selected groups have different values",
    "Suwak": "Slider",
    "Cofnięto zmianę: program %1, scena %2": "Undone: program %1, scene %2",
    "Przywrócono zmianę: program %1, scena %2": "Redone: program %1, scene %2",
    "Start": "Start",
    "Lampy podłączone do tej samej linii DMX będą migać podczas programowania: odłącz je przed Start.":
        "Fixtures on the same DMX line will flicker while the controller is programmed: disconnect them before Start.",
    "Plik firmware": "Firmware file",
    "Wysyła firmware i wszystkie programy do sterownika (około 12 s)":
        "Sends the firmware and all programs to the controller (about 12 s)",
    "Postęp programowania sterownika": "Progress of the controller's programming",
    "Liczba scen zapisywanych w sterowniku, z 786 mieszczących się w pamięci: sceny programów "
    "użytkownika i dodawanego do nich programu testowego":
        "Scenes written to the controller, of the 786 its memory holds: the scenes of the user's programs "
        "and of the test program added to them",
    "Zajęta pamięć scen sterownika": "Scene memory of the controller in use",
    "Sygnatura bloków: ": "Block signature: ",
    "Firmware: nie wczytano pliku": "Firmware: no file read",
    "Firmware: %1 (%2) w %3": "Firmware: %1 (%2) in %3",
    "Firmware: %1 (%2)": "Firmware: %1 (%2)",
    "w %1": "in %1",
    "Gotowe.": "Done.",
    "Edycja programu: ": "Program editor: ",
    "Nowa ": "New ",
    "Import": "Import",
    "Export": "Export",
    "  Sceny  ": "  Scenes  ",
    "Dodaj": "Add",
    "Wstaw": "Insert",
    "Usuń": "Delete",
    "Kopiuj sceny": "Copy scenes",
    "Kopiuj od": "Copy from",
    "Kopiuj do": "Copy to",
    "Kopiuj": "Copy",
    "Wklej": "Paste",
    "min": "min",
    "sec": "sec",
    "0.1sec": "0.1sec",
    "Tempo": "Tempo",
    "Play": "Play",
    "Stop": "Stop",
    "OK": "OK",
    "Czas sceny": "Scene time",
    "Płynna zmiana": "Fade",
    "Zmiany globalne": "Global changes",
    "Nowy program: jedna pusta scena (program w projekcie zmienia się dopiero po „Zapisz”)":
        "New program: one empty scene (the program in the project changes only on “Save”)",
    "Zapisuje program w projekcie i w pliku config.led": "Stores the program in the project and in config.led",
    "Wczytuje program z pliku (.seq) w miejsce bieżącego": "Loads a program from a file (.seq) in place of this one",
    "Zapisuje bieżący program do pliku (.seq)": "Saves this program to a file (.seq)",
    "Poprzednia scena": "Previous scene",
    "Następna scena": "Next scene",
    "Numer bieżącej sceny": "Current scene number",
    "Liczba scen programu": "Number of scenes in the program",
    "Dodaje na końcu programu kopię bieżącej sceny": "Adds a copy of the current scene at the end of the program",
    "Wstawia przed bieżącą sceną jej kopię": "Inserts a copy of the current scene before it",
    "Usuwa bieżącą scenę (ostatnia scena zostaje)": "Deletes the current scene (a program keeps its last scene)",
    "Sceny programu: kliknięcie przechodzi do sceny, Ctrl i Shift zaznaczają kilka, przeciągnięcie przenosi "
    "zaznaczone. Shift+←/→ zaznacza sąsiednie, Ctrl+X, Ctrl+C, Ctrl+V i Delete działają na zaznaczonych "
    "scenach, wklejając za bieżącą.":
        "Program scenes: a click goes to a scene, Ctrl and Shift select several, a drag moves the selected ones. "
        "Shift+←/→ extends the selection; Ctrl+X, Ctrl+C, Ctrl+V and Delete work on the selected scenes, "
        "pasting after the current one.",
    "Liczba scen i czas całego programu": "Scene count and total time of the program",
    "Wybór zakresu scen do skopiowania (Esc zamyka)": "Choose a range of scenes to copy (Esc closes)",
    "Kopiuje wybrany zakres scen": "Copies the chosen range of scenes",
    "Pierwsza kopiowana scena": "First scene to copy",
    "Ostatnia kopiowana scena": "Last scene to copy",
    "Zakres od następnej sceny": "Range from the next scene",
    "Zakres od poprzedniej sceny": "Range from the previous scene",
    "Zakres do następnej sceny": "Range to the next scene",
    "Zakres do poprzedniej sceny": "Range to the previous scene",
    "Wkleja skopiowane sceny przed bieżącą (za ostatnią, gdy bieżąca jest ostatnia)":
        "Pastes the copied scenes before the current one (after it, when it is the last)",
    "Czas sceny: minuty": "Scene time: minutes",
    "Czas sceny: sekundy": "Scene time: seconds",
    "Czas sceny: setne części sekundy, co 0,05 s": "Scene time: hundredths of a second, in steps of 0.05 s",
    "Czas sceny o minutę dłuższy": "Scene time one minute longer",
    "Czas sceny o minutę krótszy": "Scene time one minute shorter",
    "Czas sceny o sekundę dłuższy": "Scene time one second longer",
    "Czas sceny o sekundę krótszy": "Scene time one second shorter",
    "Czas sceny o 0,05 s dłuższy": "Scene time 0.05 s longer",
    "Czas sceny o 0,05 s krótszy": "Scene time 0.05 s shorter",
    "Czas zaznaczonych scen w sekundach, np. 2,5 albo 0:02,50; Enter zapisuje. ↑/↓ i kółko myszy: o 0,05 s, "
    "z Shift albo PgUp/PgDn: o sekundę":
        "Time of the selected scenes in seconds, e.g. 2.5 or 0:02.50; Enter sets it. ↑/↓ and the mouse wheel: "
        "by 0.05 s, with Shift or PgUp/PgDn: by a second",
    "Czas zaznaczonych scen z odstępu między kolejnymi stuknięciami":
        "Tap tempo: the time of the selected scenes from the interval between taps",
    "Czas i płynna zmiana ustawiane wszystkim scenom programu naraz":
        "Time and fade are set for all scenes of the program at once",
    "Scena przechodzi płynnie w następną": "The scene fades into the next one",
    "Odtwarza program w pętli na urządzeniach": "Plays the program in a loop on the fixtures",
    "Zatrzymuje odtwarzanie i wraca do pierwszej sceny": "Stops playback and goes back to the first scene",
    "Zapisuje program w projekcie i zamyka edytor": "Stores the program in the project and closes the editor",
    "Scena %1, %2": "Scene %1, %2",
    "Scena %1, %2, płynna zmiana": "Scene %1, %2, fade",
    "Sceny programu": "Program scenes",
    "Następne urządzenie dodane przez >> będzie typu RGB (3 kanały)":
        "The next fixture added with >> is RGB (3 channels)",
    "Następne urządzenie dodane przez >> będzie typu RGBW (4 kanały)":
        "The next fixture added with >> is RGBW (4 channels)",
    "Następne urządzenie dodane przez >> będzie suwakiem (1 kanał)":
        "The next fixture added with >> is a slider (1 channel)",
    "Dodaje urządzenie wybranego typu nad najwyższym zajętym kanałem":
        "Adds a fixture of the chosen type above the highest channel in use",
    "Usuwa urządzenie z zaznaczonego wiersza": "Removes the fixture in the selected row",
    "Nazwa, adres startowy DMX (1–48) i grupa wizualizacji; błędne wartości są czerwone":
        "Name, DMX start address (1–48) and visualiser group; invalid values are red",
    "Sprawdza adresy i grupy, zapisuje listę w config.led i zamyka okno":
        "Checks the addresses and groups, saves the list in config.led and closes the window",
    "Otwiera plik projektu (.prj). Prawy przycisk lub przytrzymanie: ostatnio otwierane projekty":
        "Opens a project file (.prj). Right-click or hold: recent projects",
    "Zapisuje projekt w jego pliku": "Saves the project in its file",
    "Zapisuje projekt w nowym pliku": "Saves the project in a new file",
    "Urządzenia klubu: typy, adresy DMX i grupy wizualizacji":
        "The venue's fixtures: types, DMX addresses and visualiser groups",
    "Otwiera edytor scen wybranego programu": "Opens the scene editor of the selected program",
    "Zapisuje firmware i wszystkie programy w sterowniku": "Writes the firmware and all programs to the controller",
    "Wersja programu": "Editor version",
    "Programy 1–30: ← i → wybierają sąsiedni program": "Programs 1–30: ← and → pick the neighbouring program",
    "Wizualizacja grup urządzeń. Podwójne kliknięcie tła zaznacza wszystkie grupy, następne odznacza wszystkie":
        "Visualiser of the fixture groups. A double-click on the background selects all groups, the next one "
        "deselects them all",
    "Grupy, które ustawiają suwaki": "The groups the faders set",
    "%1: strzałki ±1, PgUp/PgDn ±16, Home 255, End 0, cyfry i Enter wpisują wartość":
        "%1: arrows ±1, PgUp/PgDn ±16, Home 255, End 0, digits and Enter type a value",
    "Czerwony": "Red",
    "Zielony": "Green",
    "Niebieski": "Blue",
    "Biały (i suwaki)": "White (and sliders)",
    "Kolor zaznaczonych grup; podwójne kliknięcie otwiera wybór koloru":
        "Colour of the selected groups; a double-click opens the colour picker",
    "Poziom białego zaznaczonych grup": "White level of the selected groups",
    "Program %1: kliknięcie wybiera, podwójne kliknięcie otwiera edytor (← →, Enter)":
        "Program %1: a click selects it, a double-click opens the editor (← →, Enter)",
    "Kliknięcie zaznacza tylko tę grupę, Ctrl+kliknięcie dodaje ją lub zdejmuje, Shift+kliknięcie zaznacza "
    "grupy od ostatnio klikniętej; prawy przycisk zaczyna zakres, następne kliknięcie go kończy; Esc zdejmuje "
    "zaznaczenie":
        "A click selects only this group, Ctrl+click adds or removes it, Shift+click selects the groups from "
        "the last one clicked; a right-click starts a range, the next click ends it; Esc clears the selection",
    "Brak ostatnio otwieranych projektów": "No recent projects",
    "Plik „%1” został zmieniony przez inny program. Przed zapisem edytor zapyta, co zrobić.":
        "Another program changed the file “%1”. The editor will ask what to do before saving.",
    "Plik „%1” zapisuje właśnie inny program. Edytor wczyta go, gdy zapis się skończy.":
        "Another program is saving the file “%1”. The editor will read it once the save is done.",
    "Nie udało się wczytać pliku „%1”: inny program wciąż go zapisuje. Edytor nie zapisze go bez pytania.":
        "The file “%1” could not be read: another program is still saving it. The editor will not save it "
        "without asking.",
    "Konwerter USB->DMX": "USB-DMX converter",
    "Zapis do pliku": "Recording to file",
    "Dokąd idzie podgląd. Programowanie sterownika zawsze idzie przez konwerter USB->DMX":
        "Where the preview goes. Programming the controller always goes through the USB-DMX converter",
    "uniwersum ": "universe ",
    "Uniwersum OLA, do którego idzie podgląd": "The OLA universe the preview goes to",
    "Nieoczekiwany błąd: %1\nProjekt pozostaje otwarty.": "Unexpected error: %1\nThe project stays open.",
    # A QDateTime format: the date as English writes it without doubt about the day and month.
    "dd.MM.yyyy HH:mm:ss": "yyyy-MM-dd HH:mm:ss",
}

# The reports the core gives (src/ui/words/report_texts.cpp).
REPORT_ENGLISH = {
    'Błąd': 'Error',
    'Pliki projektu (*.prj)|*.prj': 'Project files (*.prj)|*.prj',
    'Pliki programu (*.seq)|*.seq': 'Sequence files (*.seq)|*.seq',
    'Pliki firmware (*.upg)|*.upg': 'Firmware files (*.upg)|*.upg',
    'Wybierz plik firmware sterownika': "Choose the controller's firmware file",
    'Programowanie': 'Programming',
    'Odrzucić zmiany w tabeli urządzeń?': 'Discard the changes to the fixture table?',
    'Czy zapisać projekt?': 'Do you want to save project?',
    'Błąd systemu nr %1.': 'System error %1.',
    'Pod tą nazwą nie ma zwykłego pliku.': 'There is no regular file under this name.',
    'Dowiązanie symboliczne innego użytkownika we wspólnym folderze nie jest używane do zapisu.': 'A symbolic link of another user in a shared folder is not used for saving.',
    'Od uruchomienia edytora plik został podmieniony na inny plik lub dowiązanie; nie zapisano, by go nie nadpisać.': 'Since the editor started, the file was replaced by another file or a link; nothing was saved, so as not to overwrite it.',
    'Folder docelowy nie istnieje.': 'The destination folder does not exist.',
    'Od ostatniego odczytu lub zapisu plik został zmieniony przez inny program; nie zapisano, by go nie nadpisać.': 'Another program changed the file since it was last read or saved; nothing was saved, so as not to overwrite it.',
    'Plik jest właśnie zapisywany przez inny program.': 'Another program is saving the file right now.',
    'Brak uprawnień do zapisu.': 'No permission to write.',
    'Brak miejsca na dysku.': 'The disk is full.',
    'Plik jest za duży.': 'The file is too large.',
    'Pod tą nazwą jest folder.': 'There is a folder under this name.',
    'Nośnik jest tylko do odczytu.': 'The medium is read-only.',
    'Nazwa pliku jest za długa.': 'The file name is too long.',
    'To nie jest zwykły plik, tylko na przykład kolejka FIFO albo urządzenie.': 'This is not a regular file but, for example, a FIFO or a device.',
    'Plik jest za duży (%1).': 'The file is too large (%1).',
    'Zapis tego pliku został przerwany i plik jest niekompletny. Nie wiadomo, gdzie jest kopia jego poprzedniej zawartości.': 'A save of this file was cut off and the file is incomplete. Where a copy of its previous contents is, is not known.',
    'Zapis tego pliku został przerwany i plik jest niekompletny. Jego poprzednia zawartość jest w „%1”.': 'A save of this file was cut off and the file is incomplete. Its previous contents are in “%1”.',
    'Plik nie istnieje.': 'The file does not exist.',
    'Część ścieżki nie jest folderem.': 'A part of the path is not a folder.',
    'Brak uprawnień do odczytu.': 'No permission to read.',
    'Dowiązania symboliczne tworzą pętlę albo jest ich za wiele.': 'The symbolic links form a loop or there are too many of them.',
    'Błąd odczytu nośnika.': 'The medium could not be read.',
    'Nie można otworzyć pliku „%1”.': 'Cannot open the file “%1”.',
    'Nie udało się zapisać pliku „%1”.': 'The file “%1” could not be saved.',
    'Plik „%1” został zmieniony przez inny program od chwili, gdy go wczytano lub zapisano.\nNadpisać go, zapisać projekt pod inną nazwą czy wczytać to, co jest na dysku?': 'The file “%1” was changed by another program since it was read or saved.\nOverwrite it, save the project under another name, or load what is on disk?',
    'Zachowano go jako „%1”.': 'It was kept as “%1”.',
    'Nie udało się zachować jego kopii: %1': 'A copy of it could not be kept: %1',
    'Plik „%1” nie jest plikiem projektu.': 'The file “%1” is not a project file.',
    'Plik „%1” nie jest plikiem programu.': 'The file “%1” is not a program file.',
    'To tekst JSON; plik projektu robi z niego polecenie „zeridud-cli build”.': 'It is a JSON text; the command “zeridud-cli build” makes a project file of it.',
    'To tekst JSON; plik programu robi z niego polecenie „zeridud-cli build”.': 'It is a JSON text; the command “zeridud-cli build” makes a program file of it.',
    'Plik „%1” jest uszkodzony lub niekompletny.': 'The file “%1” is damaged or incomplete.',
    'Niezgodność wersji.': 'Version mismatch.',
    'Zła wersja pliku': 'Wrong file version',
    '%1 (wersja w pliku: %2, oczekiwana: %3)': '%1 (version in the file: %2, expected: %3)',
    'Plik ma tylko %1, brak numeru wersji.': 'The file has only %1, no version number.',
    'Plik kończy się przed liczbą urządzeń.': 'The file ends before the number of fixtures.',
    'Po liczbie urządzeń zostało tylko %1, za mało na %2 programów.': 'After the number of fixtures only %1 are left, too few for %2 programs.',
    'Liczba urządzeń (%1) jest większa, niż mieści reszta pliku (%2).': 'The number of fixtures (%1) is more than the rest of the file (%2) holds.',
    'Urządzenie nr %1': 'Fixture %1',
    'Program nr %1': 'Program %1',
    'Program': 'Program',
    '%1: plik kończy się przed liczbą scen.': '%1: the file ends before the number of scenes.',
    '%1: liczba scen (%2) jest większa, niż mieści reszta pliku (%3).': '%1: the number of scenes (%2) is more than the rest of the file (%3) holds.',
    '%1: plik kończy się przed długością nazwy.': '%1: the file ends before the length of the name.',
    '%1: długość nazwy (%2) jest większa, niż mieści reszta pliku (%3).': '%1: the length of the name (%2) is more than the rest of the file (%3) holds.',
    'Plik ma %1, a plik projektu najwyżej %2.': 'The file has %1; a project file has at most %2.',
    'Plik ma %1, a plik programu najwyżej %2.': 'The file has %1; a program file has at most %2.',
    'Kopia niezapisanych zmian nie została zapisana: %1': 'The copy of the unsaved changes was not written: %1',
    'Nie można odczytać pliku firmware „%1”.': 'Cannot read the firmware file “%1”.',
    'Nie znaleziono pliku „%1” w „%2”.': 'The file “%1” was not found in “%2”.',
    'Wskaż plik firmware w następnym oknie.': 'Choose the firmware file in the next window.',
    'Brak Pamięci': 'Out of memory',
    'Plik firmware jest za duży: %1 (najwyżej %2).': 'The firmware file is too large: %1 (at most %2).',
    'Plik firmware jest nieprawidłowy: liczba bloków firmware (%1) musi być mniejsza niż %2.': 'The firmware file is invalid: the number of firmware blocks (%1) must be less than %2.',
    'Plik firmware „%1” jest niekompletny: ma %2, a sam nagłówek wymaga %3.': 'The firmware file “%1” is incomplete: it has %2, and its header alone needs %3.',
    'Plik firmware „%1” jest niekompletny: ma %2, a %3 bloków firmware z nagłówka wymaga %4.': 'The firmware file “%1” is incomplete: it has %2, and the %3 firmware blocks its header names need %4.',
    'Program %1 ma za dużo scen (%2); jeden program może mieć najwyżej %3 scen.': 'Program %1 has too many scenes (%2); a program may have at most %3 scenes.',
    'Pokaz nie mieści się w pamięci sterownika przy tym pliku firmware. Liczba scen: %1, miejsce na: %2.': "The show does not fit the controller's memory with this firmware file. Scenes: %1, room for: %2.",
    'Nie wybrano pliku firmware.': 'No firmware file was chosen.',
    'Nie odczytano pliku firmware.': 'The firmware file was not read.',
    'Za dużo scen: %1, sterownik mieści %2.': 'Too many scenes: %1; the controller holds %2.',
    'Brak scen do zapisania.': 'There are no scenes to write.',
    'Programowanie sterownika jest niemożliwe.': 'The controller cannot be programmed.',
    'Zapisanych %1 z %2 scen': '%1 of %2 scenes written',
    'Ustawienie frameSignature w pliku ustawień jest nieprawidłowe: „%1”. Sygnatura bloków to 32 cyfry szesnastkowe (16 bajtów) z opisu firmware sterownika.': "The setting frameSignature in the settings file is invalid: “%1”. The block signature is 32 hexadecimal digits (16 bytes) from the description of the controller's firmware.",
    '%1 + %2': '%1 + %2',
    '%1%, pozostało %2 s': '%1%, %2 s left',
    'po wysłaniu %1 z %2 bloków': 'after %1 of %2 blocks were sent',
    'Utracono połączenie z konwerterem USB->DMX %1.': 'The connection to the USB-DMX converter was lost %1.',
    'Zapis wyjścia DMX do pliku %1 został przerwany %2.': 'The recording of the DMX output to %1 was cut off %2.',
    'Zapis wyjścia DMX do pliku %1 został przerwany %2: %3.': 'The recording of the DMX output to %1 was cut off %2: %3.',
    'Konwerter USB->DMX przestał przyjmować dane %1.': 'The USB-DMX converter stopped taking data %1.',
    'Programowanie przerwane %1.': 'Programming stopped %1.',
    'Sterownik nie jest zaprogramowany.': 'The controller is not programmed.',
    'Programowanie idzie tylko przez konwerter USB->DMX, nigdy przez OLA.': 'Programming goes only through the USB-DMX converter, never through OLA.',
    'Nie można utworzyć pliku zapisu: %1': 'Cannot create the recording file: %1',
    'olad nie działa albo nie przyjmuje połączeń; podgląd ruszy sam, gdy olad wystartuje.': 'olad is not running or takes no connections; preview starts by itself once olad runs.',
    'Nie znaleziono konwertera: podłącz go do portu USB.': 'No converter found: plug it into a USB port.',
    'Konwerter jest podłączony, ale brak uprawnień do jego otwarcia: zainstaluj regułę udev z %1 i podłącz konwerter ponownie.': 'The converter is plugged in, but there is no permission to open it: install the udev rule from %1 and plug the converter in again.',
    'Nie udało się otworzyć konwertera.': 'The converter could not be opened.',
    'Nie udało się otworzyć konwertera: %1': 'The converter could not be opened: %1',
    'Brak połączenia z OLA (OLA, universe %1)': 'No connection to OLA (OLA, universe %1)',
    'Brak połączenia z konwerterem USB->DMX': 'No connection to the USB-DMX converter',
    'Zapis wyjścia DMX do pliku %1 został przerwany.': 'The recording of the DMX output to %1 was cut off.',
    'Zapis wyjścia DMX do pliku %1 został przerwany: %2': 'The recording of the DMX output to %1 was cut off: %2',
    'Utracono połączenie z olad (OLA, universe %1).\nEdytor działa dalej bez wyjścia i połączy się ponownie, gdy olad wróci.': 'The connection to olad (OLA, universe %1) was lost.\nThe editor goes on without output and connects again once olad is back.',
    'Utracono połączenie z konwerterem USB->DMX.\nEdytor działa dalej bez wyjścia i otworzy konwerter sam, gdy zostanie znów podłączony.': 'The connection to the USB-DMX converter was lost.\nThe editor goes on without output and opens the converter by itself once it is plugged in again.',
    'OLA, universe %1: olad działa': 'OLA, universe %1: olad is running',
    'Zapis do pliku %1': 'Recording to %1',
    'Konwerter USB->DMX podłączony': 'USB-DMX converter connected',
    'OLA, universe %1: olad nie działa, czekam': 'OLA, universe %1: olad is not running, waiting',
    'Nie można zapisywać do pliku %1': 'Cannot record to %1',
    'Konwerter USB->DMX bez uprawnień (reguła udev)': 'USB-DMX converter without permission (udev rule)',
    'Brak konwertera USB->DMX': 'No USB-DMX converter',
    'Konwertera USB->DMX nie da się otworzyć': 'The USB-DMX converter cannot be opened',
    'OLA, universe %1: utracono olad, czekam': 'OLA, universe %1: olad lost, waiting',
    'Zapis do pliku przerwany': 'Recording stopped',
    'Konwerter USB->DMX utracony, czekam': 'USB-DMX converter lost, waiting',
    'Brak wyjścia DMX': 'No DMX output',
    'bez priorytetu czasu rzeczywistego': 'without real-time priority',
    'Lp.': 'No.',
    'Nazwa': 'Name',
    'Adr. start': 'Start addr.',
    'Adr. end': 'End addr.',
    'Urządzenie': 'Fixture',
    'Vizualizer': 'Visualiser',
    'Suwak': 'Slider',
    'adres %1': 'address %1',
    'adresy %1–%2': 'addresses %1–%2',
    '%1 (%2)': '%1 (%2)',
    '%1, %2': '%1, %2',
    '%1 i %2': '%1 and %2',
    '%1 nachodzi na wiersz %2': '%1 overlaps row %2',
    '%1 nachodzi na wiersze %2': '%1 overlaps rows %2',
    '%1 nachodzą na wiersz %2': '%1 overlap row %2',
    '%1 nachodzą na wiersze %2': '%1 overlap rows %2',
    'adres %1 nie został przyjęty (urządzenie ma adres %2); wpisz go ponownie': 'address %1 was not taken (the fixture has address %2); type it again',
    'wpisz adres startowy': 'type the start address',
    'wpisz adres startowy %1': 'type a start address %1',
    'nieznany typ urządzenia: jego adresu nie można zmienić': 'unknown fixture type: its address cannot be changed',
    '„%1” nie jest liczbą; wpisz adres %2': '“%1” is not a number; type an address %2',
    'adres %1 jest poza zakresem %2: %3 zajmuje %4, ostatni kanał to %5': 'address %1 is outside %2: a %3 takes %4, the last channel is %5',
    'wpisz grupę wizualizacji %1': 'type a visualiser group %1',
    '„%1” nie jest liczbą; wpisz grupę %2': '“%1” is not a number; type a group %2',
    'grupa 0 oznacza brak grupy; wpisz grupę %1': 'group 0 means no group; type a group %1',
    'grupa %1 jest poza zakresem %2 (grup nie może być więcej niż urządzeń)': 'group %1 is outside %2 (there cannot be more groups than fixtures)',
    'grupa %1 nie została przyjęta (urządzenie ma grupę %2); wpisz ją ponownie': 'group %1 was not taken (the fixture has group %2); type it again',
    'Wiersz %1: %2.': 'Row %1: %2.',
    'Nieprawidłowy adres DMX.': 'Invalid DMX address.',
    'Nieprawidłowy index Viz.': 'Invalid Viz index.',
    'Wpisz czas w sekundach, np. 2,5 albo 0:02,50.': 'Type the time in seconds, e.g. 2.5 or 0:02.50.',
    'Czas sceny musi być dłuższy niż 0 s.': 'A scene must last longer than 0 s.',
    'Czas sceny zmienia się co 0,05 s.': "A scene's time goes in steps of 0.05 s.",
    'Najdłuższy czas sceny to %1.': 'The longest scene time is %1.',
    'Program %1 ma zmiany, które nie zostały zapisane. Zapisać je?': 'Program %1 has changes that were not saved. Save them?',
    'Edycja programu: %1': 'Editing program: %1',
    'Edycja programu: %1*': 'Editing program: %1*',
    'Ostrzeżenie': 'Warning',
    'Plik roboczy „%1” jest już otwarty w innym edytorze zeridud (w tym folderze albo przez dowiązanie z innego).': 'The working file “%1” is already open in another zeridud editor (in this folder, or through a link from another).',
    'Nie udało się zablokować pliku roboczego „%1”. Jeśli ten plik jest otwarty także w innym edytorze zeridud, zapisy obu edytorów będą się nadpisywać.': "The working file “%1” could not be locked. If another zeridud editor has it open too, the two editors will overwrite each other's saves.",
    'Przywrócić niezapisane zmiany z %1?': 'Restore the unsaved changes from %1?',
}
# Counted reports: their forms, Polish (one, few, many) and English (one, other).
REPORT_POLISH_FORMS = {
    '%n bajtów': ['%n bajt', '%n bajty', '%n bajtów'],
    'Pokaz ma %n scen, sterownik mieści %1.': ['Pokaz ma %n scenę, sterownik mieści %1.', 'Pokaz ma %n sceny, sterownik mieści %1.', 'Pokaz ma %n scen, sterownik mieści %1.'],
    '%n scen użytkownika': ['%n scena użytkownika', '%n sceny użytkownika', '%n scen użytkownika'],
    '%n scen programu testowego': ['%n scena programu testowego', '%n sceny programu testowego', '%n scen programu testowego'],
    'Sterownik zaprogramowany: %n scen.': ['Sterownik zaprogramowany: %n scena.', 'Sterownik zaprogramowany: %n sceny.', 'Sterownik zaprogramowany: %n scen.'],
    'Sterownik zaprogramowany: %n scen (%1).': ['Sterownik zaprogramowany: %n scena (%1).', 'Sterownik zaprogramowany: %n sceny (%1).', 'Sterownik zaprogramowany: %n scen (%1).'],
    '%n kanałów': ['%n kanał', '%n kanały', '%n kanałów'],
    '%n scen, razem %1': ['%n scena, razem %1', '%n sceny, razem %1', '%n scen, razem %1'],
}
REPORT_ENGLISH_FORMS = {
    '%n bajtów': ['%n byte', '%n bytes'],
    'Pokaz ma %n scen, sterownik mieści %1.': ['The show has %n scene; the controller holds %1.', 'The show has %n scenes; the controller holds %1.'],
    '%n scen użytkownika': ['%n user scene', '%n user scenes'],
    '%n scen programu testowego': ['%n test program scene', '%n test program scenes'],
    'Sterownik zaprogramowany: %n scen.': ['Controller programmed: %n scene.', 'Controller programmed: %n scenes.'],
    'Sterownik zaprogramowany: %n scen (%1).': ['Controller programmed: %n scene (%1).', 'Controller programmed: %n scenes (%1).'],
    '%n kanałów': ['%n channel', '%n channels'],
    '%n scen, razem %1': ['%n scene, %1 in all', '%n scenes, %1 in all'],
}
ENGLISH.update(REPORT_ENGLISH)
POLISH_FORMS = {**REPORT_POLISH_FORMS, "%Ln bajtów": ["%Ln bajt", "%Ln bajty", "%Ln bajtów"]}
ENGLISH_FORMS = {**REPORT_ENGLISH_FORMS, "%Ln bajtów": ["%Ln byte", "%Ln bytes"]}

MESSAGE = re.compile(r"(<message>\s*<source>)(.*?)(</source>\s*<translation)( type=\"unfinished\")?>(.*?)(</translation>)", re.S)
NUMERUS = re.compile(r"(<message numerus=\"yes\">\s*<source>)(.*?)(</source>\s*<translation)( type=\"unfinished\")?>(.*?)(</translation>)", re.S)


def unescape(text):
    return text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", '"').replace("&apos;", "'").replace("&amp;", "&")


def fill(path):
    english = "_en." in path
    table = ENGLISH if english else POLISH
    with open(path, encoding="utf-8") as f:
        text = f.read()
    missing = []

    def word(m):
        source = unescape(m.group(2))
        if source in table:
            target = table[source]
        elif not english:
            target = source  # a Polish text is its own Polish
        else:
            missing.append(source)
            return m.group(0)
        return f"{m.group(1)}{m.group(2)}{m.group(3)}>{escape(target)}{m.group(6)}"

    text = MESSAGE.sub(word, text)

    forms_table = ENGLISH_FORMS if english else POLISH_FORMS

    def forms(m):
        source = unescape(m.group(2))
        if source not in forms_table:
            missing.append(source)
            return m.group(0)
        filled = "".join(f"\n            <numerusform>{escape(f)}</numerusform>" for f in forms_table[source])
        return f"{m.group(1)}{m.group(2)}{m.group(3)}>{filled}\n        {m.group(6)}"

    text = NUMERUS.sub(forms, text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    for source in missing:
        print(f"{path}: no English for {source!r}", file=sys.stderr)
    return not missing


if __name__ == "__main__":
    ok = all([fill(p) for p in sys.argv[1:]])
    sys.exit(0 if ok else 1)
