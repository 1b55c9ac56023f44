<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL" sourcelanguage="pl_PL">
<context>
    <name>Application</name>
    <message>
        <source>dd.MM.yyyy HH:mm:ss</source>
        <translation>dd.MM.yyyy HH:mm:ss</translation>
    </message>
</context>
<context>
    <name>FixtureTableWindow</name>
    <message>
        <source>club</source>
        <translation>Klub</translation>
    </message>
</context>
<context>
    <name>GuardedApplication</name>
    <message>
        <source>Nieoczekiwany błąd: %1
Projekt pozostaje otwarty.</source>
        <translation>Nieoczekiwany błąd: %1
Projekt pozostaje otwarty.</translation>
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
    <message>
        <source>Brak urządzeń: dodaj je w „konfiguracja” (F2)</source>
        <translation>Brak urządzeń: dodaj je w „konfiguracja” (F2)</translation>
    </message>
    <message>
        <source>Nowy program: jedna pusta scena (program w projekcie zmienia się dopiero po „Zapisz”)</source>
        <translation>Nowy program: jedna pusta scena (program w projekcie zmienia się dopiero po „Zapisz”)</translation>
    </message>
    <message>
        <source>Zapisuje program w projekcie i w pliku config.led</source>
        <translation>Zapisuje program w projekcie i w pliku config.led</translation>
    </message>
    <message>
        <source>Wczytuje program z pliku (.seq) w miejsce bieżącego</source>
        <translation>Wczytuje program z pliku (.seq) w miejsce bieżącego</translation>
    </message>
    <message>
        <source>Zapisuje bieżący program do pliku (.seq)</source>
        <translation>Zapisuje bieżący program do pliku (.seq)</translation>
    </message>
    <message>
        <source>Poprzednia scena</source>
        <translation>Poprzednia scena</translation>
    </message>
    <message>
        <source>Następna scena</source>
        <translation>Następna scena</translation>
    </message>
    <message>
        <source>Numer bieżącej sceny</source>
        <translation>Numer bieżącej sceny</translation>
    </message>
    <message>
        <source>Liczba scen programu</source>
        <translation>Liczba scen programu</translation>
    </message>
    <message>
        <source>Dodaje na końcu programu kopię bieżącej sceny</source>
        <translation>Dodaje na końcu programu kopię bieżącej sceny</translation>
    </message>
    <message>
        <source>Wstawia przed bieżącą sceną jej kopię</source>
        <translation>Wstawia przed bieżącą sceną jej kopię</translation>
    </message>
    <message>
        <source>Usuwa bieżącą scenę (ostatnia scena zostaje)</source>
        <translation>Usuwa bieżącą scenę (ostatnia scena zostaje)</translation>
    </message>
    <message>
        <source>Sceny programu: kliknięcie przechodzi do sceny, Ctrl i Shift zaznaczają kilka, przeciągnięcie przenosi zaznaczone. Shift+←/→ zaznacza sąsiednie, Ctrl+X, Ctrl+C, Ctrl+V i Delete działają na zaznaczonych scenach, wklejając za bieżącą.</source>
        <translation>Sceny programu: kliknięcie przechodzi do sceny, Ctrl i Shift zaznaczają kilka, przeciągnięcie przenosi zaznaczone. Shift+←/→ zaznacza sąsiednie, Ctrl+X, Ctrl+C, Ctrl+V i Delete działają na zaznaczonych scenach, wklejając za bieżącą.</translation>
    </message>
    <message>
        <source>Liczba scen i czas całego programu</source>
        <translation>Liczba scen i czas całego programu</translation>
    </message>
    <message>
        <source>Wybór zakresu scen do skopiowania (Esc zamyka)</source>
        <translation>Wybór zakresu scen do skopiowania (Esc zamyka)</translation>
    </message>
    <message>
        <source>Kopiuje wybrany zakres scen</source>
        <translation>Kopiuje wybrany zakres scen</translation>
    </message>
    <message>
        <source>Pierwsza kopiowana scena</source>
        <translation>Pierwsza kopiowana scena</translation>
    </message>
    <message>
        <source>Ostatnia kopiowana scena</source>
        <translation>Ostatnia kopiowana scena</translation>
    </message>
    <message>
        <source>Zakres od następnej sceny</source>
        <translation>Zakres od następnej sceny</translation>
    </message>
    <message>
        <source>Zakres od poprzedniej sceny</source>
        <translation>Zakres od poprzedniej sceny</translation>
    </message>
    <message>
        <source>Zakres do następnej sceny</source>
        <translation>Zakres do następnej sceny</translation>
    </message>
    <message>
        <source>Zakres do poprzedniej sceny</source>
        <translation>Zakres do poprzedniej sceny</translation>
    </message>
    <message>
        <source>Wkleja skopiowane sceny przed bieżącą (za ostatnią, gdy bieżąca jest ostatnia)</source>
        <translation>Wkleja skopiowane sceny przed bieżącą (za ostatnią, gdy bieżąca jest ostatnia)</translation>
    </message>
    <message>
        <source>Czas sceny: minuty</source>
        <translation>Czas sceny: minuty</translation>
    </message>
    <message>
        <source>Czas sceny: sekundy</source>
        <translation>Czas sceny: sekundy</translation>
    </message>
    <message>
        <source>Czas sceny: setne części sekundy, co 0,05 s</source>
        <translation>Czas sceny: setne części sekundy, co 0,05 s</translation>
    </message>
    <message>
        <source>Czas sceny o minutę dłuższy</source>
        <translation>Czas sceny o minutę dłuższy</translation>
    </message>
    <message>
        <source>Czas sceny o minutę krótszy</source>
        <translation>Czas sceny o minutę krótszy</translation>
    </message>
    <message>
        <source>Czas sceny o sekundę dłuższy</source>
        <translation>Czas sceny o sekundę dłuższy</translation>
    </message>
    <message>
        <source>Czas sceny o sekundę krótszy</source>
        <translation>Czas sceny o sekundę krótszy</translation>
    </message>
    <message>
        <source>Czas sceny o 0,05 s dłuższy</source>
        <translation>Czas sceny o 0,05 s dłuższy</translation>
    </message>
    <message>
        <source>Czas sceny o 0,05 s krótszy</source>
        <translation>Czas sceny o 0,05 s krótszy</translation>
    </message>
    <message>
        <source>Czas zaznaczonych scen w sekundach, np. 2,5 albo 0:02,50; Enter zapisuje. ↑/↓ i kółko myszy: o 0,05 s, z Shift albo PgUp/PgDn: o sekundę</source>
        <translation>Czas zaznaczonych scen w sekundach, np. 2,5 albo 0:02,50; Enter zapisuje. ↑/↓ i kółko myszy: o 0,05 s, z Shift albo PgUp/PgDn: o sekundę</translation>
    </message>
    <message>
        <source>Czas zaznaczonych scen z odstępu między kolejnymi stuknięciami</source>
        <translation>Czas zaznaczonych scen z odstępu między kolejnymi stuknięciami</translation>
    </message>
    <message>
        <source>Czas i płynna zmiana ustawiane wszystkim scenom programu naraz</source>
        <translation>Czas i płynna zmiana ustawiane wszystkim scenom programu naraz</translation>
    </message>
    <message>
        <source>Scena przechodzi płynnie w następną</source>
        <translation>Scena przechodzi płynnie w następną</translation>
    </message>
    <message>
        <source>Odtwarza program w pętli na urządzeniach</source>
        <translation>Odtwarza program w pętli na urządzeniach</translation>
    </message>
    <message>
        <source>Zatrzymuje odtwarzanie i wraca do pierwszej sceny</source>
        <translation>Zatrzymuje odtwarzanie i wraca do pierwszej sceny</translation>
    </message>
    <message>
        <source>Zapisuje program w projekcie i zamyka edytor</source>
        <translation>Zapisuje program w projekcie i zamyka edytor</translation>
    </message>
</context>
<context>
    <name>Prompts</name>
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
    <name>RecentProjectsMenu</name>
    <message>
        <source>Brak ostatnio otwieranych projektów</source>
        <translation>Brak ostatnio otwieranych projektów</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Błąd</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Pliki projektu (*.prj)|*.prj</source>
        <translation>Pliki projektu (*.prj)|*.prj</translation>
    </message>
    <message>
        <source>Pliki programu (*.seq)|*.seq</source>
        <translation>Pliki programu (*.seq)|*.seq</translation>
    </message>
    <message>
        <source>Pliki firmware (*.upg)|*.upg</source>
        <translation>Pliki firmware (*.upg)|*.upg</translation>
    </message>
    <message>
        <source>Wybierz plik firmware sterownika</source>
        <translation>Wybierz plik firmware sterownika</translation>
    </message>
    <message>
        <source>Programowanie</source>
        <translation>Programowanie</translation>
    </message>
    <message>
        <source>Odrzucić zmiany w tabeli urządzeń?</source>
        <translation>Odrzucić zmiany w tabeli urządzeń?</translation>
    </message>
    <message>
        <source>Czy zapisać projekt?</source>
        <translation>Czy zapisać projekt?</translation>
    </message>
    <message numerus="yes">
        <source>%n bajtów</source>
        <translation>
            <numerusform>%n bajt</numerusform>
            <numerusform>%n bajty</numerusform>
            <numerusform>%n bajtów</numerusform>
        </translation>
    </message>
    <message>
        <source>Błąd systemu nr %1.</source>
        <translation>Błąd systemu nr %1.</translation>
    </message>
    <message>
        <source>Pod tą nazwą nie ma zwykłego pliku.</source>
        <translation>Pod tą nazwą nie ma zwykłego pliku.</translation>
    </message>
    <message>
        <source>Dowiązanie symboliczne innego użytkownika we wspólnym folderze nie jest używane do zapisu.</source>
        <translation>Dowiązanie symboliczne innego użytkownika we wspólnym folderze nie jest używane do zapisu.</translation>
    </message>
    <message>
        <source>Od uruchomienia edytora plik został podmieniony na inny plik lub dowiązanie; nie zapisano, by go nie nadpisać.</source>
        <translation>Od uruchomienia edytora plik został podmieniony na inny plik lub dowiązanie; nie zapisano, by go nie nadpisać.</translation>
    </message>
    <message>
        <source>Folder docelowy nie istnieje.</source>
        <translation>Folder docelowy nie istnieje.</translation>
    </message>
    <message>
        <source>Od ostatniego odczytu lub zapisu plik został zmieniony przez inny program; nie zapisano, by go nie nadpisać.</source>
        <translation>Od ostatniego odczytu lub zapisu plik został zmieniony przez inny program; nie zapisano, by go nie nadpisać.</translation>
    </message>
    <message>
        <source>Plik jest właśnie zapisywany przez inny program.</source>
        <translation>Plik jest właśnie zapisywany przez inny program.</translation>
    </message>
    <message>
        <source>Brak uprawnień do zapisu.</source>
        <translation>Brak uprawnień do zapisu.</translation>
    </message>
    <message>
        <source>Brak miejsca na dysku.</source>
        <translation>Brak miejsca na dysku.</translation>
    </message>
    <message>
        <source>Plik jest za duży.</source>
        <translation>Plik jest za duży.</translation>
    </message>
    <message>
        <source>Pod tą nazwą jest folder.</source>
        <translation>Pod tą nazwą jest folder.</translation>
    </message>
    <message>
        <source>Nośnik jest tylko do odczytu.</source>
        <translation>Nośnik jest tylko do odczytu.</translation>
    </message>
    <message>
        <source>Nazwa pliku jest za długa.</source>
        <translation>Nazwa pliku jest za długa.</translation>
    </message>
    <message>
        <source>To nie jest zwykły plik, tylko na przykład kolejka FIFO albo urządzenie.</source>
        <translation>To nie jest zwykły plik, tylko na przykład kolejka FIFO albo urządzenie.</translation>
    </message>
    <message>
        <source>Plik jest za duży (%1).</source>
        <translation>Plik jest za duży (%1).</translation>
    </message>
    <message>
        <source>Zapis tego pliku został przerwany i plik jest niekompletny. Nie wiadomo, gdzie jest kopia jego poprzedniej zawartości.</source>
        <translation>Zapis tego pliku został przerwany i plik jest niekompletny. Nie wiadomo, gdzie jest kopia jego poprzedniej zawartości.</translation>
    </message>
    <message>
        <source>Zapis tego pliku został przerwany i plik jest niekompletny. Jego poprzednia zawartość jest w „%1”.</source>
        <translation>Zapis tego pliku został przerwany i plik jest niekompletny. Jego poprzednia zawartość jest w „%1”.</translation>
    </message>
    <message>
        <source>Plik nie istnieje.</source>
        <translation>Plik nie istnieje.</translation>
    </message>
    <message>
        <source>Część ścieżki nie jest folderem.</source>
        <translation>Część ścieżki nie jest folderem.</translation>
    </message>
    <message>
        <source>Brak uprawnień do odczytu.</source>
        <translation>Brak uprawnień do odczytu.</translation>
    </message>
    <message>
        <source>Dowiązania symboliczne tworzą pętlę albo jest ich za wiele.</source>
        <translation>Dowiązania symboliczne tworzą pętlę albo jest ich za wiele.</translation>
    </message>
    <message>
        <source>Błąd odczytu nośnika.</source>
        <translation>Błąd odczytu nośnika.</translation>
    </message>
    <message>
        <source>Nie można otworzyć pliku „%1”.</source>
        <translation>Nie można otworzyć pliku „%1”.</translation>
    </message>
    <message>
        <source>Nie udało się zapisać pliku „%1”.</source>
        <translation>Nie udało się zapisać pliku „%1”.</translation>
    </message>
    <message>
        <source>Plik „%1” został zmieniony przez inny program od chwili, gdy go wczytano lub zapisano.
Nadpisać go, zapisać projekt pod inną nazwą czy wczytać to, co jest na dysku?</source>
        <translation>Plik „%1” został zmieniony przez inny program od chwili, gdy go wczytano lub zapisano.
Nadpisać go, zapisać projekt pod inną nazwą czy wczytać to, co jest na dysku?</translation>
    </message>
    <message>
        <source>Zachowano go jako „%1”.</source>
        <translation>Zachowano go jako „%1”.</translation>
    </message>
    <message>
        <source>Nie udało się zachować jego kopii: %1</source>
        <translation>Nie udało się zachować jego kopii: %1</translation>
    </message>
    <message>
        <source>Plik „%1” nie jest plikiem projektu.</source>
        <translation>Plik „%1” nie jest plikiem projektu.</translation>
    </message>
    <message>
        <source>Plik „%1” nie jest plikiem programu.</source>
        <translation>Plik „%1” nie jest plikiem programu.</translation>
    </message>
    <message>
        <source>To tekst JSON; plik projektu robi z niego polecenie „zeridud-cli build”.</source>
        <translation>To tekst JSON; plik projektu robi z niego polecenie „zeridud-cli build”.</translation>
    </message>
    <message>
        <source>To tekst JSON; plik programu robi z niego polecenie „zeridud-cli build”.</source>
        <translation>To tekst JSON; plik programu robi z niego polecenie „zeridud-cli build”.</translation>
    </message>
    <message>
        <source>Plik „%1” jest uszkodzony lub niekompletny.</source>
        <translation>Plik „%1” jest uszkodzony lub niekompletny.</translation>
    </message>
    <message>
        <source>Niezgodność wersji.</source>
        <translation>Niezgodność wersji.</translation>
    </message>
    <message>
        <source>Zła wersja pliku</source>
        <translation>Zła wersja pliku</translation>
    </message>
    <message>
        <source>%1 (wersja w pliku: %2, oczekiwana: %3)</source>
        <translation>%1 (wersja w pliku: %2, oczekiwana: %3)</translation>
    </message>
    <message>
        <source>Plik ma tylko %1, brak numeru wersji.</source>
        <translation>Plik ma tylko %1, brak numeru wersji.</translation>
    </message>
    <message>
        <source>Plik kończy się przed liczbą urządzeń.</source>
        <translation>Plik kończy się przed liczbą urządzeń.</translation>
    </message>
    <message>
        <source>Po liczbie urządzeń zostało tylko %1, za mało na %2 programów.</source>
        <translation>Po liczbie urządzeń zostało tylko %1, za mało na %2 programów.</translation>
    </message>
    <message>
        <source>Liczba urządzeń (%1) jest większa, niż mieści reszta pliku (%2).</source>
        <translation>Liczba urządzeń (%1) jest większa, niż mieści reszta pliku (%2).</translation>
    </message>
    <message>
        <source>Urządzenie nr %1</source>
        <translation>Urządzenie nr %1</translation>
    </message>
    <message>
        <source>Program nr %1</source>
        <translation>Program nr %1</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>%1: plik kończy się przed liczbą scen.</source>
        <translation>%1: plik kończy się przed liczbą scen.</translation>
    </message>
    <message>
        <source>%1: liczba scen (%2) jest większa, niż mieści reszta pliku (%3).</source>
        <translation>%1: liczba scen (%2) jest większa, niż mieści reszta pliku (%3).</translation>
    </message>
    <message>
        <source>%1: plik kończy się przed długością nazwy.</source>
        <translation>%1: plik kończy się przed długością nazwy.</translation>
    </message>
    <message>
        <source>%1: długość nazwy (%2) jest większa, niż mieści reszta pliku (%3).</source>
        <translation>%1: długość nazwy (%2) jest większa, niż mieści reszta pliku (%3).</translation>
    </message>
    <message>
        <source>Plik ma %1, a plik projektu najwyżej %2.</source>
        <translation>Plik ma %1, a plik projektu najwyżej %2.</translation>
    </message>
    <message>
        <source>Plik ma %1, a plik programu najwyżej %2.</source>
        <translation>Plik ma %1, a plik programu najwyżej %2.</translation>
    </message>
    <message>
        <source>Kopia niezapisanych zmian nie została zapisana: %1</source>
        <translation>Kopia niezapisanych zmian nie została zapisana: %1</translation>
    </message>
    <message>
        <source>Nie można odczytać pliku firmware „%1”.</source>
        <translation>Nie można odczytać pliku firmware „%1”.</translation>
    </message>
    <message>
        <source>Nie znaleziono pliku „%1” w „%2”.</source>
        <translation>Nie znaleziono pliku „%1” w „%2”.</translation>
    </message>
    <message>
        <source>Wskaż plik firmware w następnym oknie.</source>
        <translation>Wskaż plik firmware w następnym oknie.</translation>
    </message>
    <message>
        <source>Brak Pamięci</source>
        <translation>Brak Pamięci</translation>
    </message>
    <message numerus="yes">
        <source>Pokaz ma %n scen, sterownik mieści %1.</source>
        <translation>
            <numerusform>Pokaz ma %n scenę, sterownik mieści %1.</numerusform>
            <numerusform>Pokaz ma %n sceny, sterownik mieści %1.</numerusform>
            <numerusform>Pokaz ma %n scen, sterownik mieści %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Plik firmware jest za duży: %1 (najwyżej %2).</source>
        <translation>Plik firmware jest za duży: %1 (najwyżej %2).</translation>
    </message>
    <message>
        <source>Plik firmware jest nieprawidłowy: liczba bloków firmware (%1) musi być mniejsza niż %2.</source>
        <translation>Plik firmware jest nieprawidłowy: liczba bloków firmware (%1) musi być mniejsza niż %2.</translation>
    </message>
    <message>
        <source>Plik firmware „%1” jest niekompletny: ma %2, a sam nagłówek wymaga %3.</source>
        <translation>Plik firmware „%1” jest niekompletny: ma %2, a sam nagłówek wymaga %3.</translation>
    </message>
    <message>
        <source>Plik firmware „%1” jest niekompletny: ma %2, a %3 bloków firmware z nagłówka wymaga %4.</source>
        <translation>Plik firmware „%1” jest niekompletny: ma %2, a %3 bloków firmware z nagłówka wymaga %4.</translation>
    </message>
    <message>
        <source>Program %1 ma za dużo scen (%2); jeden program może mieć najwyżej %3 scen.</source>
        <translation>Program %1 ma za dużo scen (%2); jeden program może mieć najwyżej %3 scen.</translation>
    </message>
    <message>
        <source>Pokaz nie mieści się w pamięci sterownika przy tym pliku firmware. Liczba scen: %1, miejsce na: %2.</source>
        <translation>Pokaz nie mieści się w pamięci sterownika przy tym pliku firmware. Liczba scen: %1, miejsce na: %2.</translation>
    </message>
    <message>
        <source>Nie wybrano pliku firmware.</source>
        <translation>Nie wybrano pliku firmware.</translation>
    </message>
    <message>
        <source>Nie odczytano pliku firmware.</source>
        <translation>Nie odczytano pliku firmware.</translation>
    </message>
    <message>
        <source>Za dużo scen: %1, sterownik mieści %2.</source>
        <translation>Za dużo scen: %1, sterownik mieści %2.</translation>
    </message>
    <message>
        <source>Brak scen do zapisania.</source>
        <translation>Brak scen do zapisania.</translation>
    </message>
    <message>
        <source>Programowanie sterownika jest niemożliwe.</source>
        <translation>Programowanie sterownika jest niemożliwe.</translation>
    </message>
    <message>
        <source>Zapisanych %1 z %2 scen</source>
        <translation>Zapisanych %1 z %2 scen</translation>
    </message>
    <message>
        <source>Ustawienie frameSignature w pliku ustawień jest nieprawidłowe: „%1”. Sygnatura bloków to 32 cyfry szesnastkowe (16 bajtów) z opisu firmware sterownika.</source>
        <translation>Ustawienie frameSignature w pliku ustawień jest nieprawidłowe: „%1”. Sygnatura bloków to 32 cyfry szesnastkowe (16 bajtów) z opisu firmware sterownika.</translation>
    </message>
    <message numerus="yes">
        <source>%n scen użytkownika</source>
        <translation>
            <numerusform>%n scena użytkownika</numerusform>
            <numerusform>%n sceny użytkownika</numerusform>
            <numerusform>%n scen użytkownika</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n scen programu testowego</source>
        <translation>
            <numerusform>%n scena programu testowego</numerusform>
            <numerusform>%n sceny programu testowego</numerusform>
            <numerusform>%n scen programu testowego</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 + %2</source>
        <translation>%1 + %2</translation>
    </message>
    <message numerus="yes">
        <source>Sterownik zaprogramowany: %n scen.</source>
        <translation>
            <numerusform>Sterownik zaprogramowany: %n scena.</numerusform>
            <numerusform>Sterownik zaprogramowany: %n sceny.</numerusform>
            <numerusform>Sterownik zaprogramowany: %n scen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Sterownik zaprogramowany: %n scen (%1).</source>
        <translation>
            <numerusform>Sterownik zaprogramowany: %n scena (%1).</numerusform>
            <numerusform>Sterownik zaprogramowany: %n sceny (%1).</numerusform>
            <numerusform>Sterownik zaprogramowany: %n scen (%1).</numerusform>
        </translation>
    </message>
    <message>
        <source>%1%, pozostało %2 s</source>
        <translation>%1%, pozostało %2 s</translation>
    </message>
    <message>
        <source>po wysłaniu %1 z %2 bloków</source>
        <translation>po wysłaniu %1 z %2 bloków</translation>
    </message>
    <message>
        <source>Utracono połączenie z konwerterem USB-&gt;DMX %1.</source>
        <translation>Utracono połączenie z konwerterem USB-&gt;DMX %1.</translation>
    </message>
    <message>
        <source>Zapis wyjścia DMX do pliku %1 został przerwany %2.</source>
        <translation>Zapis wyjścia DMX do pliku %1 został przerwany %2.</translation>
    </message>
    <message>
        <source>Zapis wyjścia DMX do pliku %1 został przerwany %2: %3.</source>
        <translation>Zapis wyjścia DMX do pliku %1 został przerwany %2: %3.</translation>
    </message>
    <message>
        <source>Konwerter USB-&gt;DMX przestał przyjmować dane %1.</source>
        <translation>Konwerter USB-&gt;DMX przestał przyjmować dane %1.</translation>
    </message>
    <message>
        <source>Programowanie przerwane %1.</source>
        <translation>Programowanie przerwane %1.</translation>
    </message>
    <message>
        <source>Sterownik nie jest zaprogramowany.</source>
        <translation>Sterownik nie jest zaprogramowany.</translation>
    </message>
    <message>
        <source>Programowanie idzie tylko przez konwerter USB-&gt;DMX, nigdy przez OLA.</source>
        <translation>Programowanie idzie tylko przez konwerter USB-&gt;DMX, nigdy przez OLA.</translation>
    </message>
    <message>
        <source>Nie można utworzyć pliku zapisu: %1</source>
        <translation>Nie można utworzyć pliku zapisu: %1</translation>
    </message>
    <message>
        <source>olad nie działa albo nie przyjmuje połączeń; podgląd ruszy sam, gdy olad wystartuje.</source>
        <translation>olad nie działa albo nie przyjmuje połączeń; podgląd ruszy sam, gdy olad wystartuje.</translation>
    </message>
    <message>
        <source>Nie znaleziono konwertera: podłącz go do portu USB.</source>
        <translation>Nie znaleziono konwertera: podłącz go do portu USB.</translation>
    </message>
    <message>
        <source>Konwerter jest podłączony, ale brak uprawnień do jego otwarcia: zainstaluj regułę udev z %1 i podłącz konwerter ponownie.</source>
        <translation>Konwerter jest podłączony, ale brak uprawnień do jego otwarcia: zainstaluj regułę udev z %1 i podłącz konwerter ponownie.</translation>
    </message>
    <message>
        <source>Nie udało się otworzyć konwertera.</source>
        <translation>Nie udało się otworzyć konwertera.</translation>
    </message>
    <message>
        <source>Nie udało się otworzyć konwertera: %1</source>
        <translation>Nie udało się otworzyć konwertera: %1</translation>
    </message>
    <message>
        <source>Brak połączenia z OLA (OLA, universe %1)</source>
        <translation>Brak połączenia z OLA (OLA, universe %1)</translation>
    </message>
    <message>
        <source>Brak połączenia z konwerterem USB-&gt;DMX</source>
        <translation>Brak połączenia z konwerterem USB-&gt;DMX</translation>
    </message>
    <message>
        <source>Zapis wyjścia DMX do pliku %1 został przerwany.</source>
        <translation>Zapis wyjścia DMX do pliku %1 został przerwany.</translation>
    </message>
    <message>
        <source>Zapis wyjścia DMX do pliku %1 został przerwany: %2</source>
        <translation>Zapis wyjścia DMX do pliku %1 został przerwany: %2</translation>
    </message>
    <message>
        <source>Utracono połączenie z olad (OLA, universe %1).
Edytor działa dalej bez wyjścia i połączy się ponownie, gdy olad wróci.</source>
        <translation>Utracono połączenie z olad (OLA, universe %1).
Edytor działa dalej bez wyjścia i połączy się ponownie, gdy olad wróci.</translation>
    </message>
    <message>
        <source>Utracono połączenie z konwerterem USB-&gt;DMX.
Edytor działa dalej bez wyjścia i otworzy konwerter sam, gdy zostanie znów podłączony.</source>
        <translation>Utracono połączenie z konwerterem USB-&gt;DMX.
Edytor działa dalej bez wyjścia i otworzy konwerter sam, gdy zostanie znów podłączony.</translation>
    </message>
    <message>
        <source>OLA, universe %1: olad działa</source>
        <translation>OLA, universe %1: olad działa</translation>
    </message>
    <message>
        <source>Zapis do pliku %1</source>
        <translation>Zapis do pliku %1</translation>
    </message>
    <message>
        <source>Konwerter USB-&gt;DMX podłączony</source>
        <translation>Konwerter USB-&gt;DMX podłączony</translation>
    </message>
    <message>
        <source>OLA, universe %1: olad nie działa, czekam</source>
        <translation>OLA, universe %1: olad nie działa, czekam</translation>
    </message>
    <message>
        <source>Nie można zapisywać do pliku %1</source>
        <translation>Nie można zapisywać do pliku %1</translation>
    </message>
    <message>
        <source>Konwerter USB-&gt;DMX bez uprawnień (reguła udev)</source>
        <translation>Konwerter USB-&gt;DMX bez uprawnień (reguła udev)</translation>
    </message>
    <message>
        <source>Brak konwertera USB-&gt;DMX</source>
        <translation>Brak konwertera USB-&gt;DMX</translation>
    </message>
    <message>
        <source>Konwertera USB-&gt;DMX nie da się otworzyć</source>
        <translation>Konwertera USB-&gt;DMX nie da się otworzyć</translation>
    </message>
    <message>
        <source>OLA, universe %1: utracono olad, czekam</source>
        <translation>OLA, universe %1: utracono olad, czekam</translation>
    </message>
    <message>
        <source>Zapis do pliku przerwany</source>
        <translation>Zapis do pliku przerwany</translation>
    </message>
    <message>
        <source>Konwerter USB-&gt;DMX utracony, czekam</source>
        <translation>Konwerter USB-&gt;DMX utracony, czekam</translation>
    </message>
    <message>
        <source>Brak wyjścia DMX</source>
        <translation>Brak wyjścia DMX</translation>
    </message>
    <message>
        <source>bez priorytetu czasu rzeczywistego</source>
        <translation>bez priorytetu czasu rzeczywistego</translation>
    </message>
    <message>
        <source>Lp.</source>
        <translation>Lp.</translation>
    </message>
    <message>
        <source>Nazwa</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Adr. start</source>
        <translation>Adr. start</translation>
    </message>
    <message>
        <source>Adr. end</source>
        <translation>Adr. end</translation>
    </message>
    <message>
        <source>Urządzenie</source>
        <translation>Urządzenie</translation>
    </message>
    <message>
        <source>Vizualizer</source>
        <translation>Vizualizer</translation>
    </message>
    <message>
        <source>Suwak</source>
        <translation>Suwak</translation>
    </message>
    <message>
        <source>adres %1</source>
        <translation>adres %1</translation>
    </message>
    <message>
        <source>adresy %1–%2</source>
        <translation>adresy %1–%2</translation>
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
        <translation>%1 i %2</translation>
    </message>
    <message>
        <source>%1 nachodzi na wiersz %2</source>
        <translation>%1 nachodzi na wiersz %2</translation>
    </message>
    <message>
        <source>%1 nachodzi na wiersze %2</source>
        <translation>%1 nachodzi na wiersze %2</translation>
    </message>
    <message>
        <source>%1 nachodzą na wiersz %2</source>
        <translation>%1 nachodzą na wiersz %2</translation>
    </message>
    <message>
        <source>%1 nachodzą na wiersze %2</source>
        <translation>%1 nachodzą na wiersze %2</translation>
    </message>
    <message>
        <source>adres %1 nie został przyjęty (urządzenie ma adres %2); wpisz go ponownie</source>
        <translation>adres %1 nie został przyjęty (urządzenie ma adres %2); wpisz go ponownie</translation>
    </message>
    <message>
        <source>wpisz adres startowy</source>
        <translation>wpisz adres startowy</translation>
    </message>
    <message>
        <source>wpisz adres startowy %1</source>
        <translation>wpisz adres startowy %1</translation>
    </message>
    <message>
        <source>nieznany typ urządzenia: jego adresu nie można zmienić</source>
        <translation>nieznany typ urządzenia: jego adresu nie można zmienić</translation>
    </message>
    <message>
        <source>„%1” nie jest liczbą; wpisz adres %2</source>
        <translation>„%1” nie jest liczbą; wpisz adres %2</translation>
    </message>
    <message>
        <source>adres %1 jest poza zakresem %2: %3 zajmuje %4, ostatni kanał to %5</source>
        <translation>adres %1 jest poza zakresem %2: %3 zajmuje %4, ostatni kanał to %5</translation>
    </message>
    <message numerus="yes">
        <source>%n kanałów</source>
        <translation>
            <numerusform>%n kanał</numerusform>
            <numerusform>%n kanały</numerusform>
            <numerusform>%n kanałów</numerusform>
        </translation>
    </message>
    <message>
        <source>wpisz grupę wizualizacji %1</source>
        <translation>wpisz grupę wizualizacji %1</translation>
    </message>
    <message>
        <source>„%1” nie jest liczbą; wpisz grupę %2</source>
        <translation>„%1” nie jest liczbą; wpisz grupę %2</translation>
    </message>
    <message>
        <source>grupa 0 oznacza brak grupy; wpisz grupę %1</source>
        <translation>grupa 0 oznacza brak grupy; wpisz grupę %1</translation>
    </message>
    <message>
        <source>grupa %1 jest poza zakresem %2 (grup nie może być więcej niż urządzeń)</source>
        <translation>grupa %1 jest poza zakresem %2 (grup nie może być więcej niż urządzeń)</translation>
    </message>
    <message>
        <source>grupa %1 nie została przyjęta (urządzenie ma grupę %2); wpisz ją ponownie</source>
        <translation>grupa %1 nie została przyjęta (urządzenie ma grupę %2); wpisz ją ponownie</translation>
    </message>
    <message>
        <source>Wiersz %1: %2.</source>
        <translation>Wiersz %1: %2.</translation>
    </message>
    <message>
        <source>Nieprawidłowy adres DMX.</source>
        <translation>Nieprawidłowy adres DMX.</translation>
    </message>
    <message>
        <source>Nieprawidłowy index Viz.</source>
        <translation>Nieprawidłowy index Viz.</translation>
    </message>
    <message>
        <source>Wpisz czas w sekundach, np. 2,5 albo 0:02,50.</source>
        <translation>Wpisz czas w sekundach, np. 2,5 albo 0:02,50.</translation>
    </message>
    <message>
        <source>Czas sceny musi być dłuższy niż 0 s.</source>
        <translation>Czas sceny musi być dłuższy niż 0 s.</translation>
    </message>
    <message>
        <source>Czas sceny zmienia się co 0,05 s.</source>
        <translation>Czas sceny zmienia się co 0,05 s.</translation>
    </message>
    <message>
        <source>Najdłuższy czas sceny to %1.</source>
        <translation>Najdłuższy czas sceny to %1.</translation>
    </message>
    <message>
        <source>Program %1 ma zmiany, które nie zostały zapisane. Zapisać je?</source>
        <translation>Program %1 ma zmiany, które nie zostały zapisane. Zapisać je?</translation>
    </message>
    <message>
        <source>Edycja programu: %1</source>
        <translation>Edycja programu: %1</translation>
    </message>
    <message>
        <source>Edycja programu: %1*</source>
        <translation>Edycja programu: %1*</translation>
    </message>
    <message numerus="yes">
        <source>%n scen, razem %1</source>
        <translation>
            <numerusform>%n scena, razem %1</numerusform>
            <numerusform>%n sceny, razem %1</numerusform>
            <numerusform>%n scen, razem %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Ostrzeżenie</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>Plik roboczy „%1” jest już otwarty w innym edytorze zeridud (w tym folderze albo przez dowiązanie z innego).</source>
        <translation>Plik roboczy „%1” jest już otwarty w innym edytorze zeridud (w tym folderze albo przez dowiązanie z innego).</translation>
    </message>
    <message>
        <source>Nie udało się zablokować pliku roboczego „%1”. Jeśli ten plik jest otwarty także w innym edytorze zeridud, zapisy obu edytorów będą się nadpisywać.</source>
        <translation>Nie udało się zablokować pliku roboczego „%1”. Jeśli ten plik jest otwarty także w innym edytorze zeridud, zapisy obu edytorów będą się nadpisywać.</translation>
    </message>
    <message>
        <source>Przywrócić niezapisane zmiany z %1?</source>
        <translation>Przywrócić niezapisane zmiany z %1?</translation>
    </message>
</context>
<context>
    <name>SceneTimeline</name>
    <message>
        <source>Scena %1, %2, płynna zmiana</source>
        <translation>Scena %1, %2, płynna zmiana</translation>
    </message>
    <message>
        <source>Scena %1, %2</source>
        <translation>Scena %1, %2</translation>
    </message>
    <message>
        <source>Sceny programu</source>
        <translation>Sceny programu</translation>
    </message>
</context>
<context>
    <name>zeridud::FileWatch</name>
    <message>
        <source>Plik „%1” został zmieniony przez inny program. Przed zapisem edytor zapyta, co zrobić.</source>
        <translation>Plik „%1” został zmieniony przez inny program. Przed zapisem edytor zapyta, co zrobić.</translation>
    </message>
    <message>
        <source>Plik „%1” zapisuje właśnie inny program. Edytor wczyta go, gdy zapis się skończy.</source>
        <translation>Plik „%1” zapisuje właśnie inny program. Edytor wczyta go, gdy zapis się skończy.</translation>
    </message>
    <message>
        <source>Nie udało się wczytać pliku „%1”: inny program wciąż go zapisuje. Edytor nie zapisze go bez pytania.</source>
        <translation>Nie udało się wczytać pliku „%1”: inny program wciąż go zapisuje. Edytor nie zapisze go bez pytania.</translation>
    </message>
</context>
<context>
    <name>zeridud::FixtureTableWindow</name>
    <message>
        <source>Suwak</source>
        <translation>Suwak</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Następne urządzenie dodane przez &gt;&gt; będzie typu RGB (3 kanały)</source>
        <translation>Następne urządzenie dodane przez &gt;&gt; będzie typu RGB (3 kanały)</translation>
    </message>
    <message>
        <source>Następne urządzenie dodane przez &gt;&gt; będzie typu RGBW (4 kanały)</source>
        <translation>Następne urządzenie dodane przez &gt;&gt; będzie typu RGBW (4 kanały)</translation>
    </message>
    <message>
        <source>Następne urządzenie dodane przez &gt;&gt; będzie suwakiem (1 kanał)</source>
        <translation>Następne urządzenie dodane przez &gt;&gt; będzie suwakiem (1 kanał)</translation>
    </message>
    <message>
        <source>Dodaje urządzenie wybranego typu nad najwyższym zajętym kanałem</source>
        <translation>Dodaje urządzenie wybranego typu nad najwyższym zajętym kanałem</translation>
    </message>
    <message>
        <source>Usuwa urządzenie z zaznaczonego wiersza</source>
        <translation>Usuwa urządzenie z zaznaczonego wiersza</translation>
    </message>
    <message>
        <source>Nazwa, adres startowy DMX (1–48) i grupa wizualizacji; błędne wartości są czerwone</source>
        <translation>Nazwa, adres startowy DMX (1–48) i grupa wizualizacji; błędne wartości są czerwone</translation>
    </message>
    <message>
        <source>Sprawdza adresy i grupy, zapisuje listę w config.led i zamyka okno</source>
        <translation>Sprawdza adresy i grupy, zapisuje listę w config.led i zamyka okno</translation>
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
    <message>
        <source>Brak urządzeń: dodaj je w „konfiguracja” (F2)</source>
        <translation>Brak urządzeń: dodaj je w „konfiguracja” (F2)</translation>
    </message>
    <message>
        <source>Grupy: %1</source>
        <translation>Grupy: %1</translation>
    </message>
    <message>
        <source>Otwiera plik projektu (.prj). Prawy przycisk lub przytrzymanie: ostatnio otwierane projekty</source>
        <translation>Otwiera plik projektu (.prj). Prawy przycisk lub przytrzymanie: ostatnio otwierane projekty</translation>
    </message>
    <message>
        <source>Zapisuje projekt w jego pliku</source>
        <translation>Zapisuje projekt w jego pliku</translation>
    </message>
    <message>
        <source>Zapisuje projekt w nowym pliku</source>
        <translation>Zapisuje projekt w nowym pliku</translation>
    </message>
    <message>
        <source>Urządzenia klubu: typy, adresy DMX i grupy wizualizacji</source>
        <translation>Urządzenia klubu: typy, adresy DMX i grupy wizualizacji</translation>
    </message>
    <message>
        <source>Otwiera edytor scen wybranego programu</source>
        <translation>Otwiera edytor scen wybranego programu</translation>
    </message>
    <message>
        <source>Zapisuje firmware i wszystkie programy w sterowniku</source>
        <translation>Zapisuje firmware i wszystkie programy w sterowniku</translation>
    </message>
    <message>
        <source>Wersja programu</source>
        <translation>Wersja programu</translation>
    </message>
    <message>
        <source>Programy 1–30: ← i → wybierają sąsiedni program</source>
        <translation>Programy 1–30: ← i → wybierają sąsiedni program</translation>
    </message>
    <message>
        <source>Wizualizacja grup urządzeń. Podwójne kliknięcie tła zaznacza wszystkie grupy, następne odznacza wszystkie</source>
        <translation>Wizualizacja grup urządzeń. Podwójne kliknięcie tła zaznacza wszystkie grupy, następne odznacza wszystkie</translation>
    </message>
    <message>
        <source>Grupy, które ustawiają suwaki</source>
        <translation>Grupy, które ustawiają suwaki</translation>
    </message>
    <message>
        <source>%1: strzałki ±1, PgUp/PgDn ±16, Home 255, End 0, cyfry i Enter wpisują wartość</source>
        <translation>%1: strzałki ±1, PgUp/PgDn ±16, Home 255, End 0, cyfry i Enter wpisują wartość</translation>
    </message>
    <message>
        <source>Czerwony</source>
        <translation>Czerwony</translation>
    </message>
    <message>
        <source>Zielony</source>
        <translation>Zielony</translation>
    </message>
    <message>
        <source>Niebieski</source>
        <translation>Niebieski</translation>
    </message>
    <message>
        <source>Biały (i suwaki)</source>
        <translation>Biały (i suwaki)</translation>
    </message>
    <message>
        <source>Kolor zaznaczonych grup; podwójne kliknięcie otwiera wybór koloru</source>
        <translation>Kolor zaznaczonych grup; podwójne kliknięcie otwiera wybór koloru</translation>
    </message>
    <message>
        <source>Poziom białego zaznaczonych grup</source>
        <translation>Poziom białego zaznaczonych grup</translation>
    </message>
    <message>
        <source>Program %1: kliknięcie wybiera, podwójne kliknięcie otwiera edytor (← →, Enter)</source>
        <translation>Program %1: kliknięcie wybiera, podwójne kliknięcie otwiera edytor (← →, Enter)</translation>
    </message>
    <message>
        <source>Kliknięcie zaznacza tylko tę grupę, Ctrl+kliknięcie dodaje ją lub zdejmuje, Shift+kliknięcie zaznacza grupy od ostatnio klikniętej; prawy przycisk zaczyna zakres, następne kliknięcie go kończy; Esc zdejmuje zaznaczenie</source>
        <translation>Kliknięcie zaznacza tylko tę grupę, Ctrl+kliknięcie dodaje ją lub zdejmuje, Shift+kliknięcie zaznacza grupy od ostatnio klikniętej; prawy przycisk zaczyna zakres, następne kliknięcie go kończy; Esc zdejmuje zaznaczenie</translation>
    </message>
</context>
<context>
    <name>zeridud::OutputChoiceControl</name>
    <message>
        <source>Konwerter USB-&gt;DMX</source>
        <translation>Konwerter USB-&gt;DMX</translation>
    </message>
    <message>
        <source>Zapis do pliku</source>
        <translation>Zapis do pliku</translation>
    </message>
    <message>
        <source>Dokąd idzie podgląd. Programowanie sterownika zawsze idzie przez konwerter USB-&gt;DMX</source>
        <translation>Dokąd idzie podgląd. Programowanie sterownika zawsze idzie przez konwerter USB-&gt;DMX</translation>
    </message>
    <message>
        <source>uniwersum </source>
        <translation>uniwersum </translation>
    </message>
    <message>
        <source>Uniwersum OLA, do którego idzie podgląd</source>
        <translation>Uniwersum OLA, do którego idzie podgląd</translation>
    </message>
</context>
<context>
    <name>zeridud::OutputStatusLabel</name>
    <message>
        <source>bez priorytetu czasu rzeczywistego (ani SCHED_FIFO, ani RealtimeKit): przy obciążonym komputerze odstępy ramek DMX mogą się wahać</source>
        <translation>bez priorytetu czasu rzeczywistego (ani SCHED_FIFO, ani RealtimeKit): przy obciążonym komputerze odstępy ramek DMX mogą się wahać</translation>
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
    <message numerus="yes">
        <source>%Ln bajtów</source>
        <translation>
            <numerusform>%Ln bajt</numerusform>
            <numerusform>%Ln bajty</numerusform>
            <numerusform>%Ln bajtów</numerusform>
        </translation>
    </message>
</context>
</TS>
