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
    "Error": "Błąd",
    "Do you want to save project?": "Czy zapisać projekt?",
    "Project files (*.prj)": "Pliki projektu (*.prj)",
    "Sequence files (*.seq)": "Pliki programu (*.seq)",
    "Firmware files (*.upg)": "Pliki firmware (*.upg)",
}
ENGLISH = {
    "club": "Venue",
    "Error": "Error",
    "Do you want to save project?": "Do you want to save the project?",
    "Project files (*.prj)": "Project files (*.prj)",
    "Sequence files (*.seq)": "Sequence files (*.seq)",
    "Firmware files (*.upg)": "Firmware files (*.upg)",
    "Programowanie": "Programming",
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
}

MESSAGE = re.compile(r"(<source>)(.*?)(</source>\s*<translation)( type=\"unfinished\")?>(.*?)(</translation>)", re.S)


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
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    for source in missing:
        print(f"{path}: no English for {source!r}", file=sys.stderr)
    return not missing


if __name__ == "__main__":
    ok = all([fill(p) for p in sys.argv[1:]])
    sys.exit(0 if ok else 1)
