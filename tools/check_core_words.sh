#!/bin/bash
# Fails when the core holds a word for the user: everything it tells is a report that the windows
# and the command-line tool word, so no Polish belongs anywhere in src/ outside src/ui and src/app,
# comments included. Polish letters and quotes give most texts away; the words below catch those
# written without them.
#
#   check_core_words.sh SOURCE_DIR
set -euo pipefail
root="$1"
mapfile -t files < <(find "$root/src" \( -path "$root/src/ui" -o -path "$root/src/app" \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
status=0
if grep -nP '[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ„”]' "${files[@]}"; then
    echo "Polish letters in the core (above): word them in src/ui/words instead" >&2
    status=1
fi
words='Plik|pliku|nie|jest|Brak|Zapis|Zapisz|Wpisz|wpisz|Programy|Suwak|Klub|konfiguracja|Edycja|Gotowe|'
words+='scena|sceny|scen|razem|Sterownik|sterownik|Nazwa|Wiersz|wiersz|adres|adresy|grupa|Grupy|Wybierz|'
words+='konwerter|Konwerter|czekam|programu|projektu|urządzenie|Urzadzenie'
if grep -nP "\"[^\"]*\\b($words)\\b[^\"]*\"" "${files[@]}"; then
    echo "Polish words in the core's strings (above): word them in src/ui/words instead" >&2
    status=1
fi
exit $status
