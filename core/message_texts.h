#pragma once
// The three messages of a computation, by kind, as UTF-8: the window's error
// box, the clipboard and pasmir-calc's standard error show the same words.
#include <cstdint>
#include <string_view>

// Kind 1: a size the mode cannot use (and, for one field, a field without a
// value); 2: a general tolerance below 0,5 mm; 3: no value for a side of a fit
// or for a general class. Empty for any other kind.
inline std::string_view ErrorMessageText(std::uint8_t Kind) {
    switch (Kind) {
        case 1: return "Brak wartosci lub błędna wartosc";
        case 2: return "Dla wymiarów nominalnych < 0,5 odchyłki graniczne są oznaczane indywidualnie";
        case 3: return "Brak wartosci";
        default: return {};
    }
}
